/*
 * Wires the How-to buttons of the function panels to their guidance windows. ConnectButtons walks
 * the row table and finds each panel on the window by object name, then the button inside that
 * panel. It connects the button's click to the row's member-function handler, which opens a guide
 * window held by reference in GuideWindows. THowToCheckA4PatForm serves two buttons: each opener
 * sets its caption, title, label position and height.
 */
#include "app/HowToOpeners.h"

#include <QPushButton>

#include "guide/DazezeHowToBidAdjust.h"
#include "guide/DazezeHowToCheckA4Pat.h"
#include "guide/DazezeHowToCheckA4Pat2.h"
#include "guide/DazezeHowToCheckA4normal.h"
#include "guide/DazezeHowToCheckCDR.h"
#include "guide/DazezeHowToFirstDotAdjust.h"
#include "guide/DazezeHowToHdAngAdjust.h"
#include "guide/DazezeHowToPWAdjust.h"
#include "guide/DazezeHowToTopMarginAdjust.h"
#include "link/ControlNames.h"

namespace dazeze::app {
namespace {

using H = HowToOpeners;

// Both Bi-D panels share one handler. Table() exposes these same rows.
constexpr HowToOpeners::Row kHowToButtons[] = {
    {names::kHeadAngAdjustPnl, names::kHeadAngularAdjustHowToBtn, &H::HeadAngularAdjustHowToBtnClick},
    {names::kBidPrintPnl, names::kBidPrintHowToAdjustBtn, &H::BidPrintHowToAdjustBtnClick},
    {names::kBidInputPnl, names::kBidInputHowToAdjustBtn, &H::BidPrintHowToAdjustBtnClick},
    {names::kPWSensorAdjustPnl, names::kPWSensorHowToAdjustBtn, &H::PWSensorHowToAdjustBtnClick},
    {names::kLandMarginAdjustPnl, names::kFirstDotHowToBtn, &H::Button3Click},
    {names::kTopMarginMainPnl, names::kTopMarginHowToBtn, &H::HowToTopMarginAdjustBtnClick},
    {names::kG0SCheckPrintPnl, names::kHowToCheckA4PatNormal, &H::HowToCheckA4PatNormalClick},
    {names::kA4CheckPrintPnl, names::kHowToCheckA4Pat, &H::HowToCheckA4PatClick},
    {names::kA4PhotoCheckPrintPnl, names::kHowToPhotoPaperPrint, &H::HowToPhotoPaperPrintClick},
    {names::kCDRPrintPnl, names::kHowToCheckCDRBtn, &H::HowToCheckCDRBtnClick},
};

// The one guide window that serves two sheets is arranged by its opener.
struct A4CheckOpening {
    const char* caption;
    const char* title;
    int label5Left;
    int height;
};

// The photo quality ink jet sheet gets height 310 and a title that names both adjustments. The
// photo paper sheet gets height 200, with Label5 at 136.
constexpr A4CheckOpening kPhotoQualityOpening = {guide::kA4PhotoQualityCaption1,
                                                 "Bi-D adjustment, Head angular adjustment", 320, 310};
constexpr A4CheckOpening kPhotoPaperOpening = {guide::kA4PhotoPaperCaption1, "Bi-D adjustment", 136, 200};

// Sets all four fields of an opening, so each opening overwrites the whole arrangement the other
// one left.
void Arrange(guide::THowToCheckA4PatForm& page, const A4CheckOpening& opening) {
    page.setWindowTitle(QString::fromLatin1(opening.caption));
    page.SetTitle(QString::fromLatin1(opening.title));
    page.MoveLabel5(opening.label5Left);
    page.SetWindowHeight(opening.height);
}

}  // namespace

std::span<const HowToOpeners::Row> HowToOpeners::Table() { return kHowToButtons; }

void HowToOpeners::HeadAngularAdjustHowToBtnClick() { guides_.hdAngAdjust.Open(); }
void HowToOpeners::BidPrintHowToAdjustBtnClick() { guides_.bidAdjust.Open(); }
void HowToOpeners::PWSensorHowToAdjustBtnClick() { guides_.pwAdjust.Open(); }
void HowToOpeners::Button3Click() { guides_.firstDotAdjust.Open(); }
void HowToOpeners::HowToTopMarginAdjustBtnClick() { guides_.topMarginAdjust.Open(); }
void HowToOpeners::HowToCheckA4PatNormalClick() { guides_.checkA4PatNormal.Open(); }

void HowToOpeners::HowToCheckA4PatClick() {
    // Arranged before opening, so the window appears already laid out for this sheet.
    Arrange(guides_.checkA4Pat, kPhotoQualityOpening);
    guides_.checkA4Pat.Open();
}

// This one shows the window before arranging it.
void HowToOpeners::HowToPhotoPaperPrintClick() {
    guides_.checkA4Pat.Open();
    Arrange(guides_.checkA4Pat, kPhotoPaperOpening);
}

void HowToOpeners::HowToCheckCDRBtnClick() { guides_.checkCDR.Open(); }

QStringList HowToOpeners::ConnectButtons(QWidget& window) {
    QStringList missing;
    for (const Row& row : kHowToButtons) {
        // Views are converted with their explicit size because a string_view need not end in a
        // null.
        const QString panelName = QString::fromLatin1(row.panel.data(), static_cast<qsizetype>(row.panel.size()));
        const QString buttonName = QString::fromLatin1(row.button.data(), static_cast<qsizetype>(row.button.size()));
        auto* panel = window.findChild<QWidget*>(panelName);
        // The button is searched for only under its own panel, so a button of the same name on
        // another panel is never picked up.
        auto* button = panel == nullptr ? nullptr : panel->findChild<QPushButton*>(buttonName);
        if (button == nullptr) {
            missing << QStringLiteral("%1/%2").arg(panelName, buttonName);
            continue;
        }
        // The connection ends when the button is destroyed. It captures this as a raw pointer, so
        // the HowToOpeners object has to live as long as the buttons can be clicked.
        QObject::connect(button, &QPushButton::clicked, button, [this, handler = row.handler] { (this->*handler)(); });
    }
    return missing;
}

}  // namespace dazeze::app

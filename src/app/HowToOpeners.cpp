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

namespace dazeze::app {
namespace {

using H = HowToOpeners;

constexpr HowToOpeners::Row kHowToButtons[] = {
    {"HeadAngAdjustPnl", "HeadAngularAdjustHowToBtn", &H::HeadAngularAdjustHowToBtnClick},
    {"BidPrintPnl", "BidPrintHowToAdjustBtn", &H::BidPrintHowToAdjustBtnClick},
    {"BidInputPnl", "BidInputHowToAdjustBtn", &H::BidPrintHowToAdjustBtnClick},
    {"PWSensorAdjustPnl", "PWSensorHowToAdjustBtn", &H::PWSensorHowToAdjustBtnClick},
    {"LandMarginAdjustPnl", "Button3", &H::Button3Click},
    {"TopMarginMainPnl", "Button1", &H::HowToTopMarginAdjustBtnClick},
    {"G0SCheckPrintPnl", "HowToCheckA4PatNormal", &H::HowToCheckA4PatNormalClick},
    {"A4CheckPrintPnl", "HowToCheckA4Pat", &H::HowToCheckA4PatClick},
    {"A4PhotoCheckPrintPnl", "HowToPhotoPaperPrint", &H::HowToPhotoPaperPrintClick},
    {"CDRPrintPnl", "HowToCheckCDRBtn", &H::HowToCheckCDRBtnClick},
};

// The one guide window that serves two sheets is arranged by its opener.
struct A4CheckOpening {
    const char* caption;
    const char* title;
    int label5Left;
    int height;
};

constexpr A4CheckOpening kPhotoQualityOpening = {guide::kA4PhotoQualityCaption1,
                                                 "Bi-D adjustment, Head angular adjustment", 320, 310};
constexpr A4CheckOpening kPhotoPaperOpening = {guide::kA4PhotoPaperCaption1, "Bi-D adjustment", 136, 200};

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
        auto* panel = window.findChild<QWidget*>(QString::fromLatin1(row.panel));
        auto* button = panel == nullptr ? nullptr : panel->findChild<QPushButton*>(QString::fromLatin1(row.button));
        if (button == nullptr) {
            missing << QStringLiteral("%1/%2").arg(QString::fromLatin1(row.panel), QString::fromLatin1(row.button));
            continue;
        }
        QObject::connect(button, &QPushButton::clicked, button, [this, handler = row.handler] { (this->*handler)(); });
    }
    return missing;
}

}  // namespace dazeze::app

#include "app/panels/PlaceholderPanel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

#include "app/panels/HowToButton.h"
#include "guide/GuidePicture.h"

namespace dazeze::app {
namespace {

struct PendingControl {
    std::string_view panel;
    const char* name;
    // HowTo: a How-to button (text is its caption); Picture: a picture of
    // the guide pictures (text is its file).
    enum Kind { Edit, CheckBox, Button, HowTo, Picture } kind;
    const char* text;
    QRect place;
    // Reset: an edit is emptied, a box cleared, each time the panel opens.
    enum OnOpen { Keep, Reset, Focus } onOpen;
};

using C = PendingControl;

const PendingControl kPendingControls[] = {
    {"HeadIDInputPnl", "HeadIDInputEdit", C::Edit, "", {80, 120, 200, 24}, C::Focus},
    {"HeadAngAdjustPnl", "HeadAngularInputEdit", C::Edit, "", {20, 240, 40, 24}, C::Reset},
    {"PWSensorAdjustPnl", "PWSensorHMYUCheckBox", C::CheckBox, "Top", {20, 80, 80, 20}, C::Reset},
    {"PWSensorAdjustPnl", "PWSensorHMYDCheckBox", C::CheckBox, "Bottom", {20, 110, 80, 20}, C::Reset},
    {"PWSensorAdjustPnl", "PWSensorHMXUCheckBox", C::CheckBox, "Right", {20, 140, 80, 20}, C::Reset},
    {"PWSensorAdjustPnl", "PWSensorHMXDCheckBox", C::CheckBox, "Left", {20, 170, 80, 20}, C::Reset},
    {"PWSensorAdjustPnl", "PWSensorHMYUEdit", C::Edit, "", {110, 78, 50, 24}, C::Reset},
    {"PWSensorAdjustPnl", "PWSensorHMYDEdit", C::Edit, "", {110, 108, 50, 24}, C::Reset},
    {"PWSensorAdjustPnl", "PWSensorHMXUEdit", C::Edit, "", {110, 138, 50, 24}, C::Reset},
    {"PWSensorAdjustPnl", "PWSensorHMXDEdit", C::Edit, "", {110, 168, 50, 24}, C::Reset},
    {"CRHeatProtectOffsetPnl", "ReplaceMainBoardCheckBox", C::CheckBox, "Main board", {20, 80, 150, 20}, C::Reset},
    {"CRHeatProtectOffsetPnl", "ReplaceCRMotorCheckBox", C::CheckBox, "CR motor", {20, 104, 150, 20}, C::Reset},
    {"CRHeatProtectOffsetPnl", "ReplacePSBoardCheckBox", C::CheckBox, "PS board", {20, 128, 150, 20}, C::Reset},
    {"CRHeatProtectOffsetPnl", "ReplaceCRMainShaftCheckBox", C::CheckBox, "CR guide shaft", {20, 152, 150, 20},
     C::Reset},
    // Focused by the covering memos, not by the opening.
    {"CRHeatProtectOffsetPnl", "CRHeatProtectOffsetOKBtn", C::Button, "OK", {300, 150, 90, 28}, C::Keep},
    // The printed head ID label, to show where the ID is found.
    {"HeadIDInputPnl", "HeadIDPicture", C::Picture, "head-id-label.jpg", {26, 170, 360, 150}, C::Keep},
    {"HeadAngAdjustPnl", "HeadAngularAdjustHowToBtn", C::HowTo, kHowToAdjust, {20, 300, 120, 28}, C::Keep},
    {"BidPrintPnl", "BidPrintHowToAdjustBtn", C::HowTo, kHowToAdjust, {20, 300, 120, 28}, C::Keep},
    {"BidInputPnl", "BidInputHowToAdjustBtn", C::HowTo, kHowToAdjust, {20, 300, 120, 28}, C::Keep},
    {"PWSensorAdjustPnl", "PWSensorHowToAdjustBtn", C::HowTo, kHowToAdjust, {20, 300, 120, 28}, C::Keep},
    {"LandMarginAdjustPnl", "Button3", C::HowTo, kHowToAdjust, {20, 300, 120, 28}, C::Keep},
    {"TopMarginMainPnl", "Button1", C::HowTo, kHowToAdjust, {20, 300, 120, 28}, C::Keep},
    {"G0SCheckPrintPnl", "HowToCheckA4PatNormal", C::HowTo, kHowToCheck, {20, 300, 120, 28}, C::Keep},
    {"A4CheckPrintPnl", "HowToCheckA4Pat", C::HowTo, kHowToCheck, {20, 300, 120, 28}, C::Keep},
    {"A4PhotoCheckPrintPnl", "HowToPhotoPaperPrint", C::HowTo, kHowToCheck, {20, 300, 120, 28}, C::Keep},
    {"CDRPrintPnl", "HowToCheckCDRBtn", C::HowTo, kHowToCheck, {20, 300, 120, 28}, C::Keep},
};

QWidget* Create(QWidget* panel, const PendingControl& control) {
    const QString text = QString::fromLatin1(control.text);
    switch (control.kind) {
    case C::Edit: return new QLineEdit(text, panel);
    case C::CheckBox: return new QCheckBox(text, panel);
    case C::Button: return new QPushButton(text, panel);
    case C::HowTo: return AddHowToButton(panel, QString::fromLatin1(control.name), text, control.place);
    case C::Picture: {
        auto* picture = new QLabel(panel);
        picture->setAlignment(Qt::AlignCenter);
        const QPixmap pixmap = guide::LoadGuidePicture(text);
        if (!pixmap.isNull()) picture->setPixmap(pixmap);
        return picture;
    }
    }
    return nullptr;
}

}  // namespace

PlaceholderPanel::PlaceholderPanel(QWidget* window, AdjustContext& context, const items::Panel& panel,
                                   const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    for (const PendingControl& control : kPendingControls) {
        if (control.panel != panel.name) continue;
        QWidget* widget = Create(this, control);
        widget->setObjectName(QString::fromLatin1(control.name));
        widget->setGeometry(control.place);
        if (control.onOpen == C::Reset) reset_.push_back(widget);
        if (control.onOpen == C::Focus) focus_ = widget;
    }
}

bool PlaceholderPanel::Open() {
    for (QWidget* widget : reset_) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->clear();
        if (auto* box = qobject_cast<QCheckBox*>(widget)) box->setChecked(false);
    }
    ShowOnTop();
    if (focus_ != nullptr) focus_->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace dazeze::app

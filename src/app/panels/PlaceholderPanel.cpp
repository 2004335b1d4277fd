#include "app/panels/PlaceholderPanel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

#include "app/panels/HowToButton.h"
#include "guide/GuidePicture.h"
#include "link/ControlNames.h"

namespace dazeze::app {
namespace {

struct PendingControl {
    std::string_view panel;
    std::string_view name;
    // HowTo: a How-to button (text is its caption); Picture: a picture of
    // the guide pictures (text is its file).
    enum Kind { Edit, CheckBox, Button, HowTo, Picture } kind;
    const char* text;
    QRect place;
    // Reset: an edit is emptied, a box cleared, each time the panel opens.
    enum OnOpen { Keep, Reset } onOpen;
};

using C = PendingControl;

const PendingControl kPendingControls[] = {
    {names::kHeadIDInputPnl, names::kHeadIDInputEdit, C::Edit, "", {80, 120, 200, 24}, C::Keep},
    {names::kHeadAngAdjustPnl, "HeadAngularInputEdit", C::Edit, "", {20, 240, 40, 24}, C::Reset},
    {names::kPWSensorAdjustPnl, "PWSensorHMYUCheckBox", C::CheckBox, "Top", {20, 80, 80, 20}, C::Reset},
    {names::kPWSensorAdjustPnl, "PWSensorHMYDCheckBox", C::CheckBox, "Bottom", {20, 110, 80, 20}, C::Reset},
    {names::kPWSensorAdjustPnl, "PWSensorHMXUCheckBox", C::CheckBox, "Right", {20, 140, 80, 20}, C::Reset},
    {names::kPWSensorAdjustPnl, "PWSensorHMXDCheckBox", C::CheckBox, "Left", {20, 170, 80, 20}, C::Reset},
    {names::kPWSensorAdjustPnl, "PWSensorHMYUEdit", C::Edit, "", {110, 78, 50, 24}, C::Reset},
    {names::kPWSensorAdjustPnl, "PWSensorHMYDEdit", C::Edit, "", {110, 108, 50, 24}, C::Reset},
    {names::kPWSensorAdjustPnl, "PWSensorHMXUEdit", C::Edit, "", {110, 138, 50, 24}, C::Reset},
    {names::kPWSensorAdjustPnl, "PWSensorHMXDEdit", C::Edit, "", {110, 168, 50, 24}, C::Reset},
    {names::kCRHeatProtectOffsetPnl, "ReplaceMainBoardCheckBox", C::CheckBox, "Main board", {20, 80, 150, 20}, C::Reset},
    {names::kCRHeatProtectOffsetPnl, "ReplaceCRMotorCheckBox", C::CheckBox, "CR motor", {20, 104, 150, 20}, C::Reset},
    {names::kCRHeatProtectOffsetPnl, "ReplacePSBoardCheckBox", C::CheckBox, "PS board", {20, 128, 150, 20}, C::Reset},
    {names::kCRHeatProtectOffsetPnl, "ReplaceCRMainShaftCheckBox", C::CheckBox, "CR guide shaft", {20, 152, 150, 20},
     C::Reset},
    {names::kCRHeatProtectOffsetPnl, names::kCRHeatProtectOffsetOKBtn, C::Button, "OK", {300, 150, 90, 28}, C::Keep},
    // The printed head ID label, to show where the ID is found.
    {names::kHeadIDInputPnl, "HeadIDPicture", C::Picture, "head-id-label.jpg", {26, 170, 360, 150}, C::Keep},
    {names::kHeadAngAdjustPnl, names::kHeadAngularAdjustHowToBtn, C::HowTo, kHowToAdjust, {20, 300, 120, 28}, C::Keep},
    {names::kPWSensorAdjustPnl, names::kPWSensorHowToAdjustBtn, C::HowTo, kHowToAdjust, {20, 300, 120, 28}, C::Keep},
    {names::kLandMarginAdjustPnl, names::kFirstDotHowToBtn, C::HowTo, kHowToAdjust, {20, 300, 120, 28}, C::Keep},
    {names::kTopMarginMainPnl, names::kTopMarginHowToBtn, C::HowTo, kHowToAdjust, {20, 300, 120, 28}, C::Keep},
    {names::kG0SCheckPrintPnl, names::kHowToCheckA4PatNormal, C::HowTo, kHowToCheck, {20, 300, 120, 28}, C::Keep},
    {names::kA4CheckPrintPnl, names::kHowToCheckA4Pat, C::HowTo, kHowToCheck, {20, 300, 120, 28}, C::Keep},
    {names::kA4PhotoCheckPrintPnl, names::kHowToPhotoPaperPrint, C::HowTo, kHowToCheck, {20, 300, 120, 28}, C::Keep},
    {names::kCDRPrintPnl, names::kHowToCheckCDRBtn, C::HowTo, kHowToCheck, {20, 300, 120, 28}, C::Keep},
};

QWidget* Create(QWidget* panel, const PendingControl& control) {
    const QString text = QString::fromLatin1(control.text);
    switch (control.kind) {
    case C::Edit: return new QLineEdit(text, panel);
    case C::CheckBox: return new QCheckBox(text, panel);
    case C::Button: return new QPushButton(text, panel);
    case C::HowTo: return AddHowToButton(panel, FunctionPanel::Name(control.name), text, control.place);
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
        widget->setObjectName(Name(control.name));
        widget->setGeometry(control.place);
        if (control.onOpen == C::Reset) reset_.push_back(widget);
    }
}

bool PlaceholderPanel::Open() {
    for (QWidget* widget : reset_) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->clear();
        if (auto* box = qobject_cast<QCheckBox*>(widget)) box->setChecked(false);
    }
    ShowOnTop();
    return true;
}

}  // namespace dazeze::app

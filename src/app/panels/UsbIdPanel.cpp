/*
 * Builds the USB ID panel: a serial number edit with an Input button, and a Read button. Both
 * buttons call their handlers through the context with nothing returned. Input passes the edit's
 * text as typed.
 */
#include "app/panels/UsbIdPanel.h"

#include <QLineEdit>
#include <QPushButton>

#include "adjust/Dazezeusbid.h"
#include "link/ControlNames.h"

namespace dazeze::app {

UsbIdPanel::UsbIdPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Enter the Serial No. and click the [Input] button to write USB ID in EEPROM."),
            {20, 48, 373, 40});
    serialEdit_ = AddEdit(Name(names::kUSBIDInputEdit), QString(), {20, 100, 160, 24});
    // Typing is limited to the serial length the USB ID code expects, so a longer number cannot be
    // entered.
    serialEdit_->setMaxLength(static_cast<int>(usb_id::kSerialLength));
    // Input is kept in capitals as it is typed.
    SetCapitals(serialEdit_);
    QPushButton* input = AddButton(Name(usb_id::kUSBIDInputOKBtn), QStringLiteral("Input"), {300, 98, 90, 28});
    AddText(QStringLiteral("Click the [Read] button to read the present USB ID."), {20, 160, 260, 40});
    QPushButton* read = AddButton(Name(usb_id::kUSBIDReadOutBtn), QStringLiteral("Read"), {300, 166, 90, 28});
    // Both report through the context alone: the memo, and for a written ID
    // the adjusted items' USB ID field, show what happened.
    connect(input, &QPushButton::clicked, this,
            [this] { USBIDInputOKBtnClick(Context(), {serialEdit_->text().toStdString()}); });
    connect(read, &QPushButton::clicked, this, [this] { USBIDReadOutBtnClick(Context()); });
}

}  // namespace dazeze::app

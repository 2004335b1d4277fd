#include "app/panels/UsbIdPanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "adjust/Dazezeusbid.h"
#include "app/FormWidgets.h"

namespace dazeze::app {
namespace {

// Letters become capitals as they are typed, so the serial the handler gets
// is the one the technician sees; what is still not a digit or capital is
// left for the handler to refuse with its own text.
class CapitalsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace

UsbIdPanel::UsbIdPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Enter the Serial No. and click the [Input] button to write USB ID in EEPROM."),
            {20, 48, 373, 40});
    serialEdit_ = AddEdit(QStringLiteral("USBIDInputEdit"), QString(), {20, 100, 160, 24});
    serialEdit_->setMaxLength(static_cast<int>(usb_id::kSerialLength));
    serialEdit_->setValidator(new CapitalsValidator(serialEdit_));
    QPushButton* input = AddButton(QStringLiteral("USBIDInputOKBtn"), QStringLiteral("Input"), {300, 98, 90, 28});
    AddText(QStringLiteral("Click the [Read] button to read the present USB ID."), {20, 160, 260, 40});
    QPushButton* read = AddButton(QStringLiteral("USBIDReadOutBtn"), QStringLiteral("Read"), {300, 166, 90, 28});
    connect(input, &QPushButton::clicked, this, [this] { Input(); });
    // The read reports through the context alone: the memo shows the ID.
    connect(read, &QPushButton::clicked, this, [this] { USBIDReadOutBtnClick(Context()); });
}

bool UsbIdPanel::Open() {
    FunctionPanel::Open();
    serialEdit_->setFocus(Qt::OtherFocusReason);
    return true;
}

void UsbIdPanel::Input() {
    const UsbIdWriteResult written = USBIDInputOKBtnClick(Context(), {serialEdit_->text().toStdString()});
    if (written.adjustedItemsText.empty()) return;
    if (auto* field = window()->findChild<ValuePanel*>(QStringLiteral("ShowUSBIDPnl"))) {
        field->setText(QString::fromStdString(written.adjustedItemsText));
    }
}

}  // namespace dazeze::app

/*
 * Builds the PW sensor adjustment panel with one row per paper edge in the Input group, plus the
 * Print group and the How-to button. Each row is a check box, an edit and an UpDown spinner bound
 * to that edit. Editing a row's text ticks or unticks its box through a textChanged connection.
 * Input gathers the box states and raw texts into a PwSensorInput, indexed by edge, for the write
 * handler. Read fills the edits from the stored offsets and then clears every box.
 */
#include "app/panels/PwSensorPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/panels/HowToButton.h"
#include "app/panels/UpDown.h"
#include "link/ControlNames.h"

namespace dazeze::app {
namespace {

// Row tops inside the Input group: the first row is at 74, the second at 74 + 26 = 100, and the
// third at 126.
constexpr int kFirstRowTop = 74;
constexpr int kRowPitch = 26;

}  // namespace

PwSensorPanel::PwSensorPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    QGroupBox* input = AddGroup(QStringLiteral("Input"), {12, 34, 389, 184});
    AddText(QStringLiteral("Click the [Input] button to write the adjustment value of checked items in EEPROM. "
                           "Click the [Read] button to read the present adjustment value."),
            {10, 20, 369, 48}, input);
    int top = kFirstRowTop;
    for (const pw_sensor::Row& row : pw_sensor::Rows()) {
        // Rows are stored by their edge number, not by the order Rows() lists them in, so rows_[i]
        // is always edge i.
        RowWidgets& widgets = rows_[static_cast<std::size_t>(row.edge)];
        widgets.box = AddCheckBox(Name(row.checkBox), Name(row.caption), {14, top + 2, 80, 20}, input);
        widgets.edit = AddEdit(Name(row.edit), QStringLiteral("0"), {98, top, 40, 22}, input);
        widgets.edit->setMaxLength(pw_sensor::kEditLength);
        // The spinner is a child of the group and starts at position 0 within the row's
        // lowest..highest range; it writes its value into the edit, which ticks the box as typing
        // does.
        new UpDown(input, Name(row.upDown), widgets.edit, row.lowest, row.highest, 0, {138, top, 16, 22});
        // Typing an offset ticks its row; emptying the edit unticks it.
        QCheckBox* box = widgets.box;
        connect(widgets.edit, &QLineEdit::textChanged, box, [box](const QString& text) {
            box->setChecked(!text.isEmpty());
        });
        top += kRowPitch;
    }
    QPushButton* write = AddButton(Name(pw_sensor::kPWSensorInputBtn), QStringLiteral("Input "), {290, 80, 90, 28}, input);
    QPushButton* read = AddButton(Name(pw_sensor::kPWSensorCheckBtn), QStringLiteral("Read"), {290, 124, 90, 28}, input);
    connect(write, &QPushButton::clicked, this, [this] { InputBtnClick(); });
    connect(read, &QPushButton::clicked, this, [this] { CheckBtnClick(); });

    QGroupBox* print = AddGroup(QStringLiteral("Print"), {12, 224, 389, 84});
    AddText(QStringLiteral("Click the [Print] button to print check pattern."), {10, 22, 270, 22}, print);
    AddText(QStringLiteral("Use Normal Paper (A4/Letter size)"), {10, 48, 270, 22}, print);
    QPushButton* printButton =
        AddButton(Name(pw_sensor::kPWSensorPrintBtn), QStringLiteral("Print"), {290, 30, 90, 28}, print);
    connect(printButton, &QPushButton::clicked, this, [this] { PWSensorPrintBtnClick(Context()); });

    AddHowToButton(this, Name(names::kPWSensorHowToAdjustBtn), QString::fromLatin1(kHowToAdjust), {12, 318, 120, 28});
}

bool PwSensorPanel::Open() {
    // Clearing an edit already unticks its box through textChanged; the explicit clear also covers
    // an edit that was empty already.
    for (RowWidgets& row : rows_) {
        row.edit->clear();
        row.box->setChecked(false);
    }
    ShowOnTop();
    return true;
}

PwSensorInput PwSensorPanel::Input() const {
    PwSensorInput input;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // The text is passed through as typed, untrimmed and unparsed, together with whether its
        // box is ticked; entries[i] matches edge i.
        input.entries[i] = {rows_[i].box->isChecked(), rows_[i].edit->text().toStdString()};
    }
    return input;
}

void PwSensorPanel::InputBtnClick() {
    // The handler reports through the context: the memo, and for written
    // offsets the adjusted items' PW sensor fields.
    PWSensorInputBtnClick(Context(), Input());
}

void PwSensorPanel::CheckBtnClick() {
    // The edits are emptied first, so a failed read leaves them empty and unticked, not showing
    // old values.
    for (RowWidgets& row : rows_) row.edit->clear();
    const PwSensorReadResult read = PWSensorCheckBtnClick(Context());
    if (!read.offsets) return;
    // Filling the edits ticks every row; a read selects nothing to write.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].edit->setText(QString::number(read.offsets->values[i]));
    }
    // This must follow the setText loop, because each setText ticks its row again through
    // textChanged.
    for (RowWidgets& row : rows_) row.box->setChecked(false);
}

}  // namespace dazeze::app

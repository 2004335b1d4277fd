/*
 * Builds the contrast panel around a read-only edit and its UpDown spinner, which share one value
 * in the range contrast::kLowest to contrast::kHighest. Input sends the edit's text as it stands
 * to ContrastBtnClick. Read and Open both go through a read handler that is given ShowEmpty to
 * call, and on success ShowValue puts the number into the edit and the spinner together.
 */
#include "app/panels/ContrastPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "adjust/DazezeContrast.h"
#include "app/panels/UpDown.h"
#include "link/ControlNames.h"
#include "link/DazezeStatusControl.h"

namespace dazeze::app {

ContrastPanel::ContrastPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Click the [Input] button to write the adjustment value."), {20, 48, 373, 22});
    AddText(Name(contrast::kRangeText), {20, 76, 373, 22});
    QLabel* restart = AddText(QStringLiteral("If the printer is not restarted, this function is not reflected."),
                              {20, 104, 373, 22});
    restart->setStyleSheet(QStringLiteral("background: yellow;"));

    // Only the spinner changes the value, so it never leaves the range.
    valueEdit_ = AddEdit(Name(contrast::kContrastEdit), QStringLiteral("0"), {150, 150, 50, 24});
    valueEdit_->setReadOnly(true);
    upDown_ = new UpDown(this, Name(contrast::kContrastUpDown), valueEdit_, contrast::kLowest, contrast::kHighest, 0,
                         {200, 150, 17, 24});

    QPushButton* input = AddButton(Name(contrast::kContrastBtn), QStringLiteral("Input"), {300, 148, 90, 28});
    QPushButton* read = AddButton(Name(names::kContrastReadBtn), QStringLiteral("Read"), {300, 190, 90, 28});
    connect(input, &QPushButton::clicked, this,
            [this] { ContrastBtnClick(Context(), {valueEdit_->text().toStdString()}); });
    connect(read, &QPushButton::clicked, this, [this] {
        // Only a succeeded read writes a value; any other outcome leaves the edit as the read left
        // it.
        const ContrastReadResult read = ContrastReadBtnClick(Context(), [this] { ShowEmpty(); });
        if (read.outcome == Outcome::Succeeded) ShowValue(read.value);
    });
}

void ContrastPanel::ShowEmpty() {
    ShowOnTop();
    valueEdit_->clear();
}

// The spinner's position is set along with the text, so the next step up or down starts from the
// value read and not from an older position.
void ContrastPanel::ShowValue(int value) {
    valueEdit_->setText(QString::number(value));
    upDown_->SetPosition(value);
}

bool ContrastPanel::Open() {
    int value = 0;
    const ResultCode read = ContrastReadForDisplay(Context(), [this] { ShowEmpty(); }, value);
    // Open reports a failed read itself and returns false, so the panel does not stay hidden with
    // nothing said.
    if (read != result::kSuccess) {
        ReportFailure(Context(), read);
        return false;
    }
    ShowValue(value);
    return true;
}

}  // namespace dazeze::app

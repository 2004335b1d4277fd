#include "app/panels/EepromCopyPanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "maintenance/Dazezeeeepromcopy.h"

namespace dazeze::app {
namespace {

// The steps of a main board exchange, each with the height its text needs
// at the panel's width; a number and its text share their top line.
struct Step {
    const char* number;
    const char* text;
    int height;
};
constexpr Step kSteps[] = {
    {"1.", "Click the [EEPROM data backup] button.", 18},
    {"2.", "Turn off the printer and replace the defective main board with new one.", 32},
    {"3.", "Turn on the printer and click the [Get Status] button.", 18},
    {"4.", "Click the [EEPROM data restore] button.", 18},
    {"5.", "Perform A4 normal paper print, A4 photo quality ink jet paper print and A4 photo paper/glossy photo "
           "paper print.",
     32},
    {"6.", "Check the print patterns and perform necessary adjustments if print result is NG.", 32},
};

}  // namespace

EepromCopyPanel::EepromCopyPanel(QWidget* window, AdjustContext& context, const items::Panel& panel,
                                 const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("This function is to copy the specific EEPROM data from old main board to new one."),
            {20, 36, 373, 34});
    QPushButton* backup = AddButton(Name(eeprom_copy::kEepDataCopyBackUpStartPnl),
                                    QStringLiteral("EEPROM data backup"), {20, 78, 180, 32});
    QPushButton* restore = AddButton(Name(eeprom_copy::kEepDataCopyLoadStartPnl),
                                     QStringLiteral("EEPROM data restore"), {213, 78, 180, 32});

    QGroupBox* howTo = AddGroup(QStringLiteral("How to use"), {12, 120, 389, 226});
    int top = 22;
    for (const Step& step : kSteps) {
        AddText(QString::fromLatin1(step.number), {10, top, 18, 18}, howTo)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        AddText(QString::fromLatin1(step.text), {30, top, 349, step.height}, howTo)
            ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        top += step.height + 4;
    }

    // Where the file lives comes from the environment, looked up at each
    // click as the command line does.
    connect(backup, &QPushButton::clicked, this,
            [this] { EepDataCopyBackUpStartPnlClick(Context(), {eeprom_copy::BackupFilePath()}); });
    connect(restore, &QPushButton::clicked, this,
            [this] { EepDataCopyLoadStartPnlClick(Context(), {eeprom_copy::BackupFilePath()}); });
}

}  // namespace dazeze::app

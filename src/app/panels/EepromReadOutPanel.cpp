#include "app/panels/EepromReadOutPanel.h"

#include <QPushButton>

#include "maintenance/DazezeEepromDump.h"

namespace dazeze::app {

EepromReadOutPanel::EepromReadOutPanel(QWidget* window, AdjustContext& context, const items::Panel& panel,
                                       const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Click the [OK] button to save all EEPROM data to file."), {20, 48, 260, 40});
    QPushButton* ok = AddButton(Name(eeprom_dump::kEepromReadoutBtn), QStringLiteral("OK"), {300, 54, 90, 28});
    SetDefaultButton(ok);
    // Every save gets random bytes of its own; the handler asks for the file
    // and reports through the context.
    connect(ok, &QPushButton::clicked, this,
            [this] { EepromReadoutBtnClick(Context(), {eeprom_dump::FreshSeed()}); });
}

}  // namespace dazeze::app

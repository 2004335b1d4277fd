#include "app/panels/MarketSettingPanel.h"

#include <QPushButton>

#include "adjust/DazezeMarketSetting.h"

namespace dazeze::app {

MarketSettingPanel::MarketSettingPanel(QWidget* window, AdjustContext& context, const items::Panel& panel,
                                       const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Make sure to perform this function when replacing the defective main board with new one."),
            {20, 48, 373, 40});
    AddText(QStringLiteral("Click the [OK] button to write the specific data in EEPROM."), {20, 112, 260, 40}, nullptr,
            Name(market::kDefaultSetMsgLbl));
    QPushButton* write = AddButton(Name(market::kDefaultSetOKBtn), QStringLiteral("OK"), {300, 118, 90, 28});
    AddText(QStringLiteral("Click the [Check] button to check market and model name."), {20, 184, 260, 40});
    QPushButton* check = AddButton(Name(market::kDestCheckBtn), QStringLiteral("Check"), {300, 190, 90, 28});
    // The window keeps painting while the handlers wait for the printer, and
    // reports through the context: the result needs no answer here.
    connect(write, &QPushButton::clicked, this, [this] { DefaultSetOKBtnClick(Context()); });
    connect(check, &QPushButton::clicked, this, [this] { DestCheckBtnClick(Context()); });
}

}  // namespace dazeze::app

/*
 * Fills CyclePanel with the ink charge texts, the OK button name from cleaning::kInkCharge, and
 * InkChargeOKBtnClick as the handler that OK runs against the context.
 */
#include "app/panels/InkChargePanel.h"

#include "maintenance/DazezeCleaning.h"

namespace dazeze::app {

InkChargePanel::InkChargePanel(QWidget* window, AdjustContext& context, const items::Panel& panel,
                               const QRect& place)
    : CyclePanel(window, context, panel, place,
                 {QStringLiteral("Click the [OK] button to perform ink charge."),
                  QStringLiteral("About 15% of bland-new I/C is consumed each color."),
                  QStringLiteral("It takes about 70 seconds to perform this function."),
                  Name(cleaning::kInkCharge.okButton)},
                 &InkChargeOKBtnClick) {}

}  // namespace dazeze::app

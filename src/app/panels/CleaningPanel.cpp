/*
 * Builds the head cleaning panel with no code of its own: CyclePanel gets the three lines of
 * instruction, the OK button's name from cleaning::kHeadCleaning, and CleaningOKBtnClick as the
 * handler to run.
 */
#include "app/panels/CleaningPanel.h"

#include "maintenance/DazezeCleaning.h"

namespace dazeze::app {

CleaningPanel::CleaningPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : CyclePanel(window, context, panel, place,
                 {QStringLiteral("Click the [OK] button to perform head cleaning."),
                  QStringLiteral("About 7% of bland-new I/C is consumed each color."),
                  QStringLiteral("It takes about 41 seconds to perform this function."),
                  Name(cleaning::kHeadCleaning.okButton)},
                 &CleaningOKBtnClick) {}

}  // namespace dazeze::app

#include "maintenance/DazezeCleaning.h"

#include "link/AdjustContext.h"
#include "link/DazezeFactory.h"

namespace dazeze {
namespace cleaning {

Outcome RunCycle(AdjustContext& context, const Cycle& cycle) {
    // A cycle moves the head and uses ink: a printer that reports an error
    // (paper out, ink out) must not be sent one.
    if (!BeginWork(context, cycle.progressText, PrinterErrors::Stop)) return Outcome::Failed;
    if (!ContinueOrReport(context, FactoryCycleStart(context, cycle.modeByte))) return Outcome::Failed;
    // The printer accepts the command at once and is busy with the cycle for
    // tens of seconds; only its return to ready means the cycle is done.
    return FinishPrinterWork(context, cycle.completionText);
}

}  // namespace cleaning

Outcome CleaningOKBtnClick(AdjustContext& context) { return cleaning::RunCycle(context, cleaning::kHeadCleaning); }

Outcome InkChargeOKBtnClick(AdjustContext& context) { return cleaning::RunCycle(context, cleaning::kInkCharge); }

}  // namespace dazeze

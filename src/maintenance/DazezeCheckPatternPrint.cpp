#include "maintenance/DazezeCheckPatternPrint.h"

#include <optional>
#include <string>

#include "link/AdjustContext.h"
#include "link/CommandBuffer.h"
#include "link/DazezeFactory.h"
#include "print/DazezeAdjustPattern.h"

namespace dazeze {
namespace {

Outcome RunCheckPrint(AdjustContext& context, const check_pattern::PrintButton& print) {
    return RunPrintHandler(context, print.job, print.completionText);
}

}  // namespace

Outcome G0SCheckPrintBtnClick(AdjustContext& context) { return RunCheckPrint(context, check_pattern::kG0SCheckPrint); }

Outcome A4PrintBtnClick(AdjustContext& context) { return RunCheckPrint(context, check_pattern::kA4Print); }

Outcome A4PhotoPrintBtnClick(AdjustContext& context) { return RunCheckPrint(context, check_pattern::kA4PhotoPrint); }

Outcome CDRPrintBtnClick(AdjustContext& context) { return RunCheckPrint(context, check_pattern::kCDRPrint); }

Outcome NozzleCheckPatternPrintBtnClick(AdjustContext& context) {
    return RunCheckPrint(context, check_pattern::kNozzleCheckPatternPrint);
}

Outcome NozzleCheckPaperFeedBtnClick(AdjustContext& context) {
    return PaperFeedButtonClick(context, check_pattern::kNozzleCheckPaperFeedBtn);
}

Outcome APGCheckBtnClick(AdjustContext& context) {
    // The head moves: a printer that reports an error is left alone.
    if (!BeginWork(context, check_pattern::kApgProgress, PrinterErrors::Stop)) return Outcome::Failed;
    for (const check_pattern::PgPosition& position : check_pattern::kPgPositions) {
        // The box only says where the head goes next and has nothing but OK:
        // the technician looks at the mechanism, confirms, and only then
        // does the head move.
        context.screen.ShowMessage({MessageOwner::MainWindow, std::string(position.message),
                                    std::string(check_pattern::kApgBoxCaption), MessageIcon::Information,
                                    MessageButtons::Ok});
        if (!ContinueOrReport(context, FactoryApgCheck(context, position.step))) return Outcome::Failed;
    }
    return FinishPrinterWork(context, check_pattern::kApgCompleted);
}

}  // namespace dazeze

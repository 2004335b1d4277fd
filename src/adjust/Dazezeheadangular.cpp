/*
 * Runs the head angular panel. Input starts the work, checks the typed text with HeadAngularCheck,
 * sends it with HeadAngularWrite and shows it among the adjusted items. Read takes the signed
 * EEPROM cell. Print and Paper feed hand off to the shared print and feed handlers.
 */
#include "adjust/Dazezeheadangular.h"

#include <string>
#include <utility>

#include "adjust/MarginGauge.h"
#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/DazezeFactory.h"
#include "link/EepromMap.h"
#include "print/DazezeAdjustPattern.h"

namespace dazeze {

ResultCode HeadAngularCheck(AdjustContext& context, std::string_view text, int& value) {
    // Text that is not an integer becomes 100, so this single range test refuses both bad text and
    // out-of-range numbers. For example, "x" and "-4" are both refused.
    const int typed = EditBoxNumber(text).value_or(head_angular::kNotAnInteger);
    if (typed < head_angular::kLowest || typed > head_angular::kHighest) {
        Refusal refusal;
        refusal.detail = head_angular::kDetailOutOfRange;
        refusal.text = "Head angular value is wrong.";
        refusal.focus = head_angular::kHeadAngularInputEdit;
        // The refusal carries detail 1 and puts the focus on the edit box.
        return RefuseAs(context, result::kHeadAngularInvalid, std::move(refusal));
    }
    // `value` is assigned only when the check passes, so on a refusal the caller's value is left
    // as it was.
    value = typed;
    return result::kSuccess;
}

ResultCode HeadAngularWrite(AdjustContext& context, int value) {
    // The conversion is modular, so -3 is sent as 253.
    const auto byte = static_cast<std::uint8_t>(value);  // two's complement
    // The value is set in the printer first, then written to its EEPROM cell, then kept. A failure
    // skips the steps after it.
    return FirstFailure([&] { return FactoryHeadAngularSet(context, byte); },
                        [&] { return FactoryEepromWrite(context, eeprom::kHeadAngular, byte); },
                        [&] { return FactoryStoreSettings(context); });
}

Outcome HeadAngularPrintBtnClick(AdjustContext& context) {
    return RunPrintHandler(context, HeadAngularPrintButtonJob, head_angular::kPrintCompleted);
}

HeadAngularWriteResult HeadAngularInputBtnClick(AdjustContext& context, const HeadAngularInput& input) {
    if (!BeginWork(context, "Writing now...", PrinterErrors::Stop)) return {};
    int value = 0;
    // Here the check runs after BeginWork, so a refusal is reported through ContinueOrReport.
    if (!ContinueOrReport(context, HeadAngularCheck(context, input.text, value))) return {};
    if (!ContinueOrReport(context, HeadAngularWrite(context, value))) return {};
    // The value is in the printer whatever the wait after it says, so the
    // field shows it either way.
    context.screen.ShowAdjustedItem(AdjustedField::HeadAngular, std::to_string(value));
    return {FinishPrinterWork(context, "The head angular adjustment value has been written properly."), value};
}

HeadAngularReadResult HeadAngularReadBtnClick(AdjustContext& context) {
    // The emptied edit box is seen before the value comes back.
    context.screen.Repaint();
    if (!BeginWork(context, "Reading now...", PrinterErrors::Stop)) return {};
    int value = 0;
    if (!ContinueOrReport(context, EepromSignedRead(context, eeprom::kHeadAngular, value))) return {};
    // Success returns the stored value with the outcome of FinishEepromWork.
    return {FinishEepromWork(context, "The head angular adjustment value has been read properly."), value};
}

Outcome HeadAngularPaperFeedBtnClick(AdjustContext& context) {
    // The button's own name is passed to the shared feed handler.
    return PaperFeedButtonClick(context, head_angular::kHeadAngularPaperFeedBtn);
}

}  // namespace dazeze

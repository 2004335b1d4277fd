/*
 * Handles the first dot panel: printing its pattern, writing and reading the signed first dot
 * value, the spinner and the paper feed. Write and read each sit between BeginWork and
 * FinishPrinterWork with PrinterErrors::Stop. Values shown go through margin::Show or margin::Spin
 * with the kFirstDot gauge.
 */
#include "adjust/DazezeFirstDot.h"

#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/DazezeFactory.h"
#include "link/EepromMap.h"
#include "print/DazezeAdjustPattern.h"

namespace dazeze {

ResultCode FirstDotWrite(AdjustContext& context, int value) {
    // Example: -1 becomes 0xFF and -128 becomes 0x80; the Input handler has already limited the
    // value to what one byte holds.
    const auto byte = static_cast<std::uint8_t>(value);  // two's complement
    return FirstFailure([&] { return FactoryFirstDotSet(context, byte); },
                        [&] { return FactoryStoreSettings(context); });
}

Outcome LandMarginPrintBtnClick(AdjustContext& context) {
    return RunPrintHandler(context, FirstDotPattern, first_dot::kPrintCompleted);
}

FirstDotWriteResult LandMarginInputBtnClick(AdjustContext& context, const FirstDotInput& input) {
    // A nullopt value is refused with focus on the edit box, before any printer step.
    const std::optional<int> value = margin::InputValue(input.text);
    if (!value) {
        return {Refuse(context, margin::RangeRefusal(first_dot::kLandMarginInputEdit)), std::nullopt};
    }
    // A failed start or write returns the default result: Failed, with written left empty.
    if (!BeginWork(context, "Writing now...", PrinterErrors::Stop)) return {};
    if (!ContinueOrReport(context, FirstDotWrite(context, *value))) return {};
    // The value is in the printer whatever the wait after it says.
    context.screen.ShowAdjustedItem(AdjustedField::FirstDot, std::to_string(*value));
    // The written value is returned whatever FinishPrinterWork's outcome is.
    return {FinishPrinterWork(context, "The first dot adjustment value has been written properly."), value};
}

FirstDotReadResult LandMarginCheckBtnClick(AdjustContext& context) {
    if (!BeginWork(context, "Reading now...", PrinterErrors::Stop)) return {};
    int stored = 0;
    if (!ContinueOrReport(context, EepromSignedRead(context, eeprom::kFirstDot, stored))) return {};
    // Shown even when the printer fails the wait that follows: the value was read.
    const margin::Display shown = margin::Show(margin::kFirstDot, stored);
    // The read value is returned even when the outcome is Failed.
    return {FinishPrinterWork(context, "The first dot adjustment value has been read properly."), shown};
}

margin::Display LandMarginInputUpDownClick(std::string_view editText) {
    // Works only from the edit text; nothing is asked of the printer.
    return margin::Spin(margin::kFirstDot, editText);
}

Outcome LandMarginFeedBtnClick(AdjustContext& context) {
    return PaperFeedButtonClick(context, first_dot::kLandMarginFeedBtn);
}

}  // namespace dazeze

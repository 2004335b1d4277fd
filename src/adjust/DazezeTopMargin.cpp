/*
 * Handles the top margin panel's buttons. Each printer write or read opens with BeginWork, stops
 * at the first step that ContinueOrReport does not pass, and closes with FinishPrinterWork. The
 * gauge group parses the edit text with margin::InputValue and writes the value to the EEPROM
 * cell. The three-choice group maps the combo text to a value from kChoices and sends it with the
 * top margin command. Both writes then store the settings, and both reads take the same signed
 * EEPROM cell.
 */
#include "adjust/DazezeTopMargin.h"

#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/DazezeFactory.h"
#include "link/DazezeStatusControl.h"
#include "link/EepromMap.h"
#include "print/DazezeAdjustPattern.h"
#include "print/DazezeCheckPattern.h"

namespace dazeze {
namespace top_margin {
namespace {

// The stored values from which a read shows "+" and below which it shows "-".
constexpr int kPlusFrom = 21;
// These bounds sit halfway between the choice values -40, 0 and 40, so each stored choice reads
// back as itself.
constexpr int kMinusBelow = -20;

constexpr int kMinusIndex = 0;
constexpr int kZeroIndex = 1;
constexpr int kPlusIndex = 2;

}  // namespace

// Example: 40 gives 2, 21 gives 2, 20 and -20 give 1, and -21 gives 0.
int ChoiceIndexOf(int stored) {
    if (stored >= kPlusFrom) return kPlusIndex;
    if (stored < kMinusBelow) return kMinusIndex;
    return kZeroIndex;
}

}  // namespace top_margin

ResultCode TopMarginWrite(AdjustContext& context, int value) {
    // The conversion is modular, so -5 is sent as 251 and 127 as 127.
    const auto byte = static_cast<std::uint8_t>(value);  // two's complement
    // The settings are stored only after the EEPROM write has succeeded.
    return FirstFailure([&] { return FactoryEepromWrite(context, eeprom::kTopMargin, byte); },
                        [&] { return FactoryStoreSettings(context); });
}

// Unlike TopMarginWrite, this sends the value with the factory top margin command rather than
// writing the EEPROM cell directly.
ResultCode TopMarginSet(AdjustContext& context, int value) {
    const auto byte = static_cast<std::uint8_t>(value);
    return FirstFailure([&] { return FactoryTopMarginSet(context, byte); },
                        [&] { return FactoryStoreSettings(context); });
}

Outcome TopMarginPrintBtnClick(AdjustContext& context) {
    return RunPrintHandler(context, TopMarginPrintButtonJob, top_margin::kPrintCompleted);
}

Outcome FirmCheckBtnClick(AdjustContext& context) {
    return RunPrintHandler(context, FirmwareVersionPrintButtonJob, top_margin::kFirmwarePrintCompleted);
}

TopMarginWriteResult TopMarginInputValueBtnClick(AdjustContext& context, const TopMarginInput& input) {
    const std::optional<int> value = margin::InputValue(input.text);
    // A value that is not accepted is refused before BeginWork, so nothing reaches the printer and
    // `written` stays empty.
    if (!value) {
        return {Refuse(context, margin::RangeRefusal(top_margin::kTopMarginInputEdit)), std::nullopt};
    }
    // An empty result means Outcome::Failed with no value.
    if (!BeginWork(context, "Writing now...", PrinterErrors::Stop)) return {};
    if (!ContinueOrReport(context, TopMarginWrite(context, *value))) return {};
    // The value is in the printer whatever the wait after it says.
    context.screen.ShowAdjustedItem(AdjustedField::TopMargin, std::to_string(*value));
    return {FinishPrinterWork(context, "The top margin adjustment value has been written properly."), value};
}

TopMarginReadResult TopMarginCheckValueBtnClick(AdjustContext& context) {
    if (!BeginWork(context, "Reading now...", PrinterErrors::Stop)) return {};
    int stored = 0;
    if (!ContinueOrReport(context, EepromSignedRead(context, eeprom::kTopMargin, stored))) return {};
    // The raw signed value is turned into the gauge's display form here.
    const margin::Display shown = margin::Show(margin::kTopMargin, stored);
    return {FinishPrinterWork(context, "The top margin adjustment value has been read properly."), shown};
}

// This only reworks the edit text and sends nothing to the printer.
margin::Display TopMarginInputUpDownClick(std::string_view editText) {
    return margin::Spin(margin::kTopMargin, editText);
}

TopMarginChoiceWriteResult TopMarginInputBtnClick(AdjustContext& context, const TopMarginChoiceInput& input) {
    int value = 0;
    std::string display(top_margin::kNoChoiceDisplay);
    // Every entry is checked. Text matching none of them, such as an empty box, keeps value 0 and
    // the name "0000". For example, "+" gives 40 and "\"+\"".
    for (const top_margin::Choice& choice : top_margin::kChoices) {
        if (choice.item == input.choice) {
            value = choice.value;
            display = choice.display;
        }
    }
    if (!BeginWork(context, "Writing now...", PrinterErrors::Stop)) return {};
    if (!ContinueOrReport(context, TopMarginSet(context, value))) return {};
    context.screen.ShowAdjustedItem(AdjustedField::TopMargin, display);
    // The three parts form one memo line, for example: As top margin data, "+" has been written in
    // EEPROM.
    ShowStatus(context, MemoMode::kDone, "As top margin data, ");
    ShowStatus(context, MemoMode::kAppend, display);
    ShowStatus(context, MemoMode::kAppend, " has been written in EEPROM.");
    return {FinishPrinterWork(context, "The top margin adjustment value has been written properly."), value, display};
}

TopMarginChoiceReadResult TopMarginReadBtnClick(AdjustContext& context) {
    if (!BeginWork(context, "Reading now...", PrinterErrors::Stop)) return {};
    int stored = 0;
    if (!ContinueOrReport(context, EepromSignedRead(context, eeprom::kTopMargin, stored))) return {};
    // Both the choice index and the raw value are returned. For example, stored -25 gives index 0
    // and stored -25.
    return {FinishPrinterWork(context, "The top margin adjustment value has been read properly."),
            top_margin::ChoiceIndexOf(stored), stored};
}

}  // namespace dazeze

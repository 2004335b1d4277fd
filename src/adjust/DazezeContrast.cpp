/*
 * Reads and writes the single LCD contrast byte in EEPROM. Each button wraps its EEPROM step in
 * BeginWork, ContinueOrReport and FinishEepromWork with PrinterErrors::GoOn, so a printer error
 * does not block it. The panel opening and the Read button share ContrastReadForDisplay.
 */
#include "adjust/DazezeContrast.h"

#include "link/AdjustContext.h"
#include "link/DataConversion.h"

namespace dazeze {

ResultCode ContrastReadForDisplay(AdjustContext& context, const std::function<void()>& showEmpty, int& value) {
    std::uint8_t stored = 0;
    const ResultCode read = EepromByteRead(context, eeprom::kLcdContrast, stored);
    if (read != result::kSuccess) return read;
    // An empty std::function is skipped, so callers with no panel to empty may pass {}.
    if (showEmpty) showEmpty();
    context.screen.Repaint();
    // The value is set only after the pause, so the emptied edit box is on screen first.
    context.clock.SleepMs(contrast::kShowPauseMs);
    value = SignedFromByte(stored);
    return result::kSuccess;
}

Outcome ContrastBtnClick(AdjustContext& context, const ContrastInput& input) {
    // A text that is no number (nullopt) is refused on the same path as an out-of-range one.
    const std::optional<int> value = EditBoxNumber(input.text);
    if (!value || *value < contrast::kLowest || *value > contrast::kHighest) {
        return Refuse(context, Refusal{.text = std::string(contrast::kRangeText),
                                       .focus = std::string(contrast::kContrastEdit)});
    }
    if (!BeginWork(context, "Writing now...", PrinterErrors::GoOn)) return Outcome::Failed;
    // The mask stores two's complement: -1 becomes 0xFF, 16 becomes 0x10.
    const EepromByte cell = {eeprom::kLcdContrast, static_cast<std::uint8_t>(*value & 0xFF)};
    if (!ContinueOrReport(context, EepromWriteInOrder(context, {&cell, 1}))) return Outcome::Failed;
    return FinishEepromWork(context, "The liquid crystal contrast standard value has been written properly.");
}

ContrastReadResult ContrastReadBtnClick(AdjustContext& context, const std::function<void()>& showEmpty) {
    if (!BeginWork(context, "Reading now...", PrinterErrors::GoOn)) return {};
    int value = 0;
    if (!ContinueOrReport(context, ContrastReadForDisplay(context, showEmpty, value))) return {};
    // The value travels with the outcome; FinishEepromWork's result does not clear it.
    return {FinishEepromWork(context, "The liquid crystal contrast standard value has been read properly."), value};
}

}  // namespace dazeze

/*
 * Handles the market setting panel's two buttons. The OK button writes, in order, the blocks that
 * MarketSettingWrites gives for the start-up selection's model code and destination, then asks for
 * a restart and a check. The Check button reads three EEPROM cells for model codes 1 to 3 and
 * looks them up in kCheckRows, together with the selection, to name the market or refuse. It then
 * appends the model name the printer reports. Both buttons start with BeginWork and leave at the
 * first failing link result through ContinueOrReport.
 */
#include "adjust/DazezeMarketSetting.h"

#include <algorithm>
#include <array>
#include <string>

#include "link/AdjustContext.h"
#include "link/DazezeStatusControl.h"
#include "link/EepromMap.h"
#include "link/OperatorScreen.h"

namespace dazeze {
namespace market {
namespace {

// The three Asian markets of the M710 carry the same bytes: only the
// destination chosen at start-up tells them apart.
constexpr CheckRow kCheckRows[] = {
    {1, 0, 0, 0xB6, 4, "US."},      {1, 1, 0, 0xB6, 0, "EURO."},
    {2, 0, 4, 0xF6, 0, "PACIFIC."}, {2, 1, 4, 0xF6, 3, "KOREA."},
    {2, 2, 4, 0xF6, 3, "CHINA."},   {2, 3, 4, 0xF6, 3, "TAIWAN."},
    {3, 0, 0, 0xB6, 4, "US."},      {3, 1, 0, 0xB6, 0, "EURO."},
};

// The read fills cells in this order, and FindCheckRow compares cells[0], cells[1] and cells[2]
// with at110, at91 and at131, so reordering this array makes the lookup compare the wrong bytes.
constexpr std::array<std::uint8_t, 3> kCheckedCells = {eeprom::kModelByte, eeprom::kModelByte2,
                                                       eeprom::kMarketByte};

// Only codes 1 to 3 have rows in kCheckRows; for any other code the Check button skips the EEPROM
// read and the market line.
bool IsKnownModel(std::uint8_t modelCode) { return modelCode >= 1 && modelCode <= 3; }

// All five values must match one row exactly. For example, model 2, destination 1 and bytes 4,
// 0xF6, 3 find the KOREA row. The same bytes with destination 0 return nullptr, because the
// PACIFIC row expects 0 in its last byte.
const CheckRow* FindCheckRow(std::uint8_t modelCode, int destinationIndex,
                             const std::array<std::uint8_t, 3>& cells) {
    for (const CheckRow& row : kCheckRows) {
        if (row.modelCode == modelCode && row.destinationIndex == destinationIndex && row.at110 == cells[0] &&
            row.at91 == cells[1] && row.at131 == cells[2]) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

std::span<const CheckRow> CheckTable() { return kCheckRows; }

}  // namespace market

namespace {

// Room for the model name the printer reports, its terminating zero included.
constexpr std::size_t kModelNameBuffer = 30;

// The writes follow the start-up selection, not anything read from the printer.
ResultCode WriteDefaultSet(AdjustContext& context) {
    const Selection& selection = context.selection;
    return EepromWriteInOrder(context, market::MarketSettingWrites(selection.modelCode, selection.destinationIndex));
}

}  // namespace

Outcome DefaultSetOKBtnClick(AdjustContext& context) {
    if (!BeginWork(context, "Writing now...", PrinterErrors::GoOn)) return Outcome::Failed;
    if (!ContinueOrReport(context, WriteDefaultSet(context))) return Outcome::Failed;
    FinishEepromWork(context, "The specific EEPROM data has been written properly.");
    context.screen.ShowMessage({MessageOwner::MainWindow, "Restart the printer and click the [Get Status] button.",
                                "Information", MessageIcon::Information, MessageButtons::Ok});
    ShowStatus(context, MemoMode::kAddLine, "Click the [Check] button after printer initialization.");
    return Outcome::Succeeded;
}

Outcome DestCheckBtnClick(AdjustContext& context) {
    if (!BeginWork(context, "Reading now...", PrinterErrors::GoOn)) return Outcome::Failed;
    const Selection& selection = context.selection;
    const bool knownModel = market::IsKnownModel(selection.modelCode);
    std::array<std::uint8_t, 3> cells{};
    // The && stops an unknown model from reading the EEPROM; cells then stays zeroed and is never
    // looked at.
    if (knownModel && !ContinueOrReport(context, EepromReadInOrder(context, market::kCheckedCells, cells))) {
        return Outcome::Failed;
    }
    std::array<char, kModelNameBuffer> name{};
    if (!ContinueOrReport(context, context.link.GetModelNameByOsSw(name.data(), name.size()))) return Outcome::Failed;
    // A link that fills the whole buffer must not take us past its end.
    name.back() = '\0';

    Outcome outcome = Outcome::Succeeded;
    if (knownModel) {
        if (const market::CheckRow* row = market::FindCheckRow(selection.modelCode, selection.destinationIndex, cells)) {
            ShowStatus(context, MemoMode::kDoneNoWait, "The market is ");
            ShowStatus(context, MemoMode::kAppend, row->marketText);
        } else {
            // A mismatch does not return: the refusal's outcome is kept and returned at the end,
            // and the model name line below is still written.
            outcome = Refuse(context, "The present market setting value is wrong.");
            ShowStatus(context, MemoMode::kAddLine, "Click the [OK] button to write the market setting value in EEPROM.");
        }
        // The result line on this branch was already the market or refusal line, so the model name
        // follows as an added line.
        ShowStatus(context, MemoMode::kAddLine, "The present model name is ");
    } else {
        // Without a market line the model line is the result: it ends the
        // work like any success, so the window comes back.
        ShowStatus(context, MemoMode::kDoneNoWait, "The present model name is ");
    }
    ShowStatus(context, MemoMode::kAppend, name.data());
    ShowStatus(context, MemoMode::kAppend, ".");
    return outcome;
}

}  // namespace dazeze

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

// The common block as the ranges of cells it covers, in write order; every
// cell of a range gets the range's value.
struct CellRange {
    std::uint8_t first;
    std::uint8_t last;
    std::uint8_t value;
};

constexpr CellRange kCommonRanges[] = {
    {42, 42, 3},    {48, 48, 4},     {111, 111, 0}, {129, 129, 0}, {132, 135, 0},
    {147, 147, 0},  {153, 153, 1},   {154, 157, '0'}, {158, 173, 0}, {175, 178, 0},
    {180, 197, 0},  {200, 200, '1'}, {201, 204, 0}, {218, 221, 0},
};

constexpr std::size_t CommonBlockSize() {
    std::size_t size = 0;
    for (const CellRange& range : kCommonRanges) size += static_cast<std::size_t>(range.last - range.first + 1);
    return size;
}

constexpr auto kCommonBlock = [] {
    std::array<EepromByte, CommonBlockSize()> bytes{};
    std::size_t at = 0;
    for (const CellRange& range : kCommonRanges) {
        for (int address = range.first; address <= range.last; ++address) {
            bytes[at++] = {static_cast<std::uint8_t>(address), range.value};
        }
    }
    return bytes;
}();
static_assert(kCommonBlock.size() == 61);

struct ModelBlockRow {
    std::uint8_t modelCode;
    EepromByte bytes[2];
};

constexpr ModelBlockRow kModelBlocks[] = {
    {1, {{eeprom::kModelByte, 0}, {eeprom::kModelByte2, 0xB6}}},
    {2, {{eeprom::kModelByte, 4}, {eeprom::kModelByte2, 0xF6}}},
    {3, {{eeprom::kModelByte, 0}, {eeprom::kModelByte2, 0xB6}}},
};

constexpr MarketRow kMarketRows[] = {
    {1, 0, {1, 4, 1, 6, 49, 0, 0, 6}},   // M700 US
    {1, 1, {1, 0, 1, 4, 49, 0, 0, 4}},   // M700 EURO
    {2, 0, {1, 0, 1, 4, 49, 0, 0, 4}},   // M710 PACIFIC
    {2, 1, {8, 3, 1, 4, 49, 0, 0, 4}},   // M710 KOREA
    {2, 2, {10, 3, 1, 4, 49, 0, 0, 4}},  // M710 CHINA
    {2, 3, {9, 3, 1, 4, 49, 0, 0, 4}},   // M710 TAIWAN
    {3, 0, {1, 4, 1, 6, 49, 2, 0, 6}},   // M720 US
    {3, 1, {1, 0, 1, 6, 49, 0, 0, 6}},   // M720 EURO
};

constexpr std::uint8_t kM720 = 3;
constexpr EepromByte kM720Block[] = {{58, 0}, {59, 0}, {81, 0}, {136, 0}};

// The three Asian markets of the M710 carry the same bytes: only the
// destination chosen at start-up tells them apart.
constexpr CheckRow kCheckRows[] = {
    {1, 0, 0, 0xB6, 4, "US."},      {1, 1, 0, 0xB6, 0, "EURO."},
    {2, 0, 4, 0xF6, 0, "PACIFIC."}, {2, 1, 4, 0xF6, 3, "KOREA."},
    {2, 2, 4, 0xF6, 3, "CHINA."},   {2, 3, 4, 0xF6, 3, "TAIWAN."},
    {3, 0, 0, 0xB6, 4, "US."},      {3, 1, 0, 0xB6, 0, "EURO."},
};

constexpr std::array<std::uint8_t, 3> kCheckedCells = {eeprom::kModelByte, eeprom::kModelByte2,
                                                       eeprom::kMarketByte};

bool IsKnownModel(std::uint8_t modelCode) { return modelCode >= 1 && modelCode <= 3; }

std::array<EepromByte, 8> MarketBytes(const MarketRow& row) {
    std::array<EepromByte, 8> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = {kMarketAddresses[i], row.bytes[i]};
    return bytes;
}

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

std::span<const EepromByte> CommonBlock() { return kCommonBlock; }

std::span<const EepromByte> ModelBlock(std::uint8_t modelCode) {
    for (const ModelBlockRow& row : kModelBlocks) {
        if (row.modelCode == modelCode) return row.bytes;
    }
    return {};
}

const MarketRow* FindMarketRow(std::uint8_t modelCode, int destinationIndex) {
    for (const MarketRow& row : kMarketRows) {
        if (row.modelCode == modelCode && row.destinationIndex == destinationIndex) return &row;
    }
    return nullptr;
}

std::span<const EepromByte> M720Block(std::uint8_t modelCode) {
    if (modelCode != kM720) return {};
    return kM720Block;
}

std::span<const CheckRow> CheckTable() { return kCheckRows; }

}  // namespace market

namespace {

// Room for the model name the printer reports, its terminating zero included.
constexpr std::size_t kModelNameBuffer = 30;

ResultCode WriteDefaultSet(AdjustContext& context) {
    const Selection& selection = context.selection;
    const market::MarketRow* marketRow = market::FindMarketRow(selection.modelCode, selection.destinationIndex);
    std::array<EepromByte, 8> marketBytes{};
    std::span<const EepromByte> marketBlock;
    if (marketRow != nullptr) {
        marketBytes = market::MarketBytes(*marketRow);
        marketBlock = marketBytes;
    }
    return FirstFailure([&] { return EepromWriteInOrder(context, market::CommonBlock()); },
                        [&] { return EepromWriteInOrder(context, market::ModelBlock(selection.modelCode)); },
                        [&] { return EepromWriteInOrder(context, marketBlock); },
                        [&] { return EepromWriteInOrder(context, market::M720Block(selection.modelCode)); });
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
            outcome = Refuse(context, "The present market setting value is wrong.");
            ShowStatus(context, MemoMode::kAddLine, "Click the [OK] button to write the market setting value in EEPROM.");
        }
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

/*
 * Builds the ordered list of EEPROM writes for a market setting from four parts: a common block
 * expanded from cell ranges at compile time, two model bytes, the market row for the model and
 * destination, and an extra block for model code 3 only. An unknown model or destination drops its
 * part of the list instead of failing.
 */
#include "link/MarketBlocks.h"

#include <array>

#include "link/EepromMap.h"

namespace dazeze::market {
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

// Evaluated at compile time, so CommonBlock hands out a fixed constant array.
constexpr auto kCommonBlock = [] {
    std::array<EepromByte, CommonBlockSize()> bytes{};
    std::size_t at = 0;
    for (const CellRange& range : kCommonRanges) {
        // An int counter lets a range ending at cell 255 still end; a byte counter would wrap to
        // 0.
        for (int address = range.first; address <= range.last; ++address) {
            bytes[at++] = {static_cast<std::uint8_t>(address), range.value};
        }
    }
    return bytes;
}();
// Breaks the build when an edit to the ranges changes the number of cells written.
static_assert(kCommonBlock.size() == 61);

// The model bytes at 110, then 91.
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

}  // namespace

std::span<const EepromByte> CommonBlock() { return kCommonBlock; }

std::span<const EepromByte> ModelBlock(std::uint8_t modelCode) {
    for (const ModelBlockRow& row : kModelBlocks) {
        // An unknown model code yields an empty span, so no model bytes are written.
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

std::vector<EepromByte> MarketSettingWrites(std::uint8_t modelCode, int destinationIndex) {
    std::vector<EepromByte> writes(CommonBlock().begin(), CommonBlock().end());
    const std::span<const EepromByte> model = ModelBlock(modelCode);
    writes.insert(writes.end(), model.begin(), model.end());
    // No row for the pair means no market bytes; example: model 2 with destination 5 gives only
    // the 61 common and two model writes, 63 in all.
    if (const MarketRow* row = FindMarketRow(modelCode, destinationIndex)) {
        for (std::size_t i = 0; i < std::size(kMarketAddresses); ++i) {
            writes.push_back({kMarketAddresses[i], row->bytes[i]});
        }
    }
    const std::span<const EepromByte> m720 = M720Block(modelCode);
    // Appended last, and only for model code 3, after the market bytes.
    writes.insert(writes.end(), m720.begin(), m720.end());
    return writes;
}

}  // namespace dazeze::market

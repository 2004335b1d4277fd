#pragma once
// The factory bytes of a main board for a model and market: the common block
// every board needs, the model block, the market block of the destination
// and, on the M720, its own block. The market setting writes them on a new
// board; the EEPROM data restore writes them after the copied bytes. Both
// take them from here, so the two cannot drift apart.

#include <cstdint>
#include <span>
#include <vector>

#include "link/HandlerSteps.h"

namespace dazeze::market {

// One row of the market block: the eight bytes of a model and destination,
// in the order they are written.
struct MarketRow {
    std::uint8_t modelCode;
    int destinationIndex;
    std::uint8_t bytes[8];
};
inline constexpr std::uint8_t kMarketAddresses[8] = {130, 131, 137, 144, 145, 174, 179, 199};

std::span<const EepromByte> CommonBlock();
// Nothing for a model code outside 1..3.
std::span<const EepromByte> ModelBlock(std::uint8_t modelCode);
// Null when the model has no such destination.
const MarketRow* FindMarketRow(std::uint8_t modelCode, int destinationIndex);
// Only the M720 (model code 3) has one.
std::span<const EepromByte> M720Block(std::uint8_t modelCode);

// Every byte of the market setting for this selection, in write order:
// common block, model block, market block, M720 block.
std::vector<EepromByte> MarketSettingWrites(std::uint8_t modelCode, int destinationIndex);

}  // namespace dazeze::market

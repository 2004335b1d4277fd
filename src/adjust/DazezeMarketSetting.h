#pragma once
// Market setting: the factory bytes every replacement main board needs, the
// model bytes and the market bytes of the start-up selection, and the check
// that tells which market the connected printer's EEPROM carries.

#include <cstdint>
#include <span>
#include <string_view>

#include "link/HandlerSteps.h"

namespace dazeze {

class AdjustContext;

namespace market {

// The panel's controls.
inline constexpr std::string_view kDefaultSetOKBtn = "DefaultSetOKBtn";
inline constexpr std::string_view kDefaultSetMsgLbl = "DefaultSetMsgLbl";
inline constexpr std::string_view kDestCheckBtn = "DestCheckBtn";

// One row of the market block: the eight bytes of a model and destination,
// in the order they are written.
struct MarketRow {
    std::uint8_t modelCode;
    int destinationIndex;
    std::uint8_t bytes[8];
};
inline constexpr std::uint8_t kMarketAddresses[8] = {130, 131, 137, 144, 145, 174, 179, 199};

// One row of the check table: the bytes at 110, 91 and 131 that name a market.
struct CheckRow {
    std::uint8_t modelCode;
    int destinationIndex;
    std::uint8_t at110;
    std::uint8_t at91;
    std::uint8_t at131;
    std::string_view marketText;
};

// Every byte the OK button writes for this selection, in write order:
// common block, model block, market block, M720 block.
std::span<const EepromByte> CommonBlock();
std::span<const EepromByte> ModelBlock(std::uint8_t modelCode);
const MarketRow* FindMarketRow(std::uint8_t modelCode, int destinationIndex);
std::span<const EepromByte> M720Block(std::uint8_t modelCode);
std::span<const CheckRow> CheckTable();

}  // namespace market

// The market setting panel's OK button: writes the default set.
Outcome DefaultSetOKBtnClick(AdjustContext& context);
// The market setting panel's Check button: reads the market bytes, names the
// market (or says it is wrong) and the model the printer reports.
Outcome DestCheckBtnClick(AdjustContext& context);

}  // namespace dazeze

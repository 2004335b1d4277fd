#pragma once
// Market setting: the factory bytes every replacement main board needs, the
// model bytes and the market bytes of the start-up selection, and the check
// that tells which market the connected printer's EEPROM carries.

#include <cstdint>
#include <span>
#include <string_view>

#include "link/HandlerSteps.h"
#include "link/MarketBlocks.h"

namespace dazeze {

class AdjustContext;

namespace market {

// The panel's controls.
inline constexpr std::string_view kDefaultSetOKBtn = "DefaultSetOKBtn";
inline constexpr std::string_view kDefaultSetMsgLbl = "DefaultSetMsgLbl";
inline constexpr std::string_view kDestCheckBtn = "DestCheckBtn";

// One row of the check table: the bytes at 110, 91 and 131 that name a market.
struct CheckRow {
    std::uint8_t modelCode;
    int destinationIndex;
    std::uint8_t at110;
    std::uint8_t at91;
    std::uint8_t at131;
    std::string_view marketText;
};

// The blocks the OK button writes are in link/MarketBlocks.h: the EEPROM
// data restore writes them too.
std::span<const CheckRow> CheckTable();

}  // namespace market

// The market setting panel's OK button: writes the default set.
Outcome DefaultSetOKBtnClick(AdjustContext& context);
// The market setting panel's Check button: reads the market bytes, names the
// market (or says it is wrong) and the model the printer reports.
Outcome DestCheckBtnClick(AdjustContext& context);

}  // namespace dazeze

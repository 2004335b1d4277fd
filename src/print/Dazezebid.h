#pragma once
// The Bi-D adjustment pattern: for every ticked item a reference printed in
// one direction and test bars printed with the printer's Bi-D value set to
// each candidate around the stored one, with the candidates' numbers under
// the marks. The stored value is set back at the end.

#include <array>
#include <cstdint>
#include <string_view>

#include "link/EepromMap.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

// Dot modes as the Bi-D functions number them.
inline constexpr int kBidModeVsd1 = 16;
inline constexpr int kBidModeVsd2 = 17;
inline constexpr int kBidModeVsd3 = 18;
inline constexpr int kBidModeEco = 19;

// Per dot mode: its caption, the fill of its marks and where the printer keeps
// its values (the PG- set has none for ECO). The Bi-D panel's pattern and the
// A4 check sheet read the same cells.
struct BidModeRow {
    int mode;
    std::string_view label;
    std::uint8_t markFill;  // medium dots for VSD1 and VSD2, large for VSD3 and ECO
    eeprom::BidCells cells;
};
// The row of a dot mode; null for a mode that has no Bi-D values.
const BidModeRow* FindBidMode(int mode);
// Where the black or colour value of the Typ (or else PG-) set is kept.
std::uint8_t BidValueAddress(const BidModeRow& row, bool typSet, bool black);

// Passed for the black or colour value of an item whose half is not printed.
inline constexpr int kBidHalfNotPrinted = 100;

// Print requests in panel order: VSD1 black, VSD1 colour, VSD2 black, VSD2
// colour, VSD3 black, VSD3 colour, ECO black, ECO colour; 1 prints the item.
using BidRequests = std::array<std::uint8_t, 8>;

// Set flag 1 is the normal (Typ) set, anything else the PG- set, which has no
// ECO values. Nothing is sent when no item is requested.
ResultCode BidPatternJob(AdjustContext& context, std::uint8_t set, const BidRequests& requests);

// The spaces (and a zero byte) before a value field in a label column, by the
// width of the value's text.
ResultCode LabelPadSend(AdjustContext& context, int column, int value);

// What the Print button of the Bi-D panel sends: the media table of the set
// (2 for Typ, 3 for PG-), a flush, then the job; the ECO requests do not count
// for PG-.
ResultCode BidPrintButtonJob(AdjustContext& context, std::uint8_t set, const BidRequests& requests);

}  // namespace dazeze

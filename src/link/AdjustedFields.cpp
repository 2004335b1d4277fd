/*
 * Holds the table that ties each adjusted field to the control that shows its text and to the
 * command line's name for it. AdjustedFields() hands out the whole table, and AdjustedFieldOf()
 * finds one field's row by scanning it.
 */
#include "link/AdjustedFields.h"

#include <algorithm>
#include <stdexcept>

namespace dazeze {
namespace {

using F = AdjustedField;

// The row order here is the order AdjustedFields() hands out, so moving a row moves that field in
// the column; each field needs exactly one row.
constexpr AdjustedFieldRow kFields[] = {
    // The head ID is written on a label inside its panel, so that it can
    // take the small font a 15-character ID needs.
    {F::HeadId, "ShowHeadIDLbl", "head-id"},
    {F::UsbId, "ShowUSBIDPnl", "usb-id"},
    {F::WasteInkCounter, "ShowProCounterPnl", "waste-ink-counter"},
    {F::BidVsd1BlackTyp, "ShowBid1BkPnl", "typ-vsd1-black"},
    {F::BidVsd1ColorTyp, "ShowBid1ClPnl", "typ-vsd1-color"},
    {F::BidVsd1BlackPg, "ShowBid1BkPGPnl", "pg-vsd1-black"},
    {F::BidVsd1ColorPg, "ShowBid1ClPGPnl", "pg-vsd1-color"},
    {F::BidVsd2BlackTyp, "ShowBid2BkPnl", "typ-vsd2-black"},
    {F::BidVsd2ColorTyp, "ShowBid2ClPnl", "typ-vsd2-color"},
    {F::BidVsd2BlackPg, "ShowBid2BkPGPnl", "pg-vsd2-black"},
    {F::BidVsd2ColorPg, "ShowBid2ClPGPnl", "pg-vsd2-color"},
    {F::BidVsd3BlackTyp, "ShowBid3BkPnl", "typ-vsd3-black"},
    {F::BidVsd3ColorTyp, "ShowBid3ClPnl", "typ-vsd3-color"},
    {F::BidVsd3BlackPg, "ShowBid3BkPGPnl", "pg-vsd3-black"},
    {F::BidVsd3ColorPg, "ShowBid3ClPGPnl", "pg-vsd3-color"},
    {F::BidEcoBlackTyp, "ShowBidECOBkPnl", "typ-eco-black"},
    {F::BidEcoColorTyp, "ShowBidECOClPnl", "typ-eco-color"},
    {F::HeadAngular, "ShowHeadAngularAdjustValuePnl", "head-angular"},
    {F::FirstDot, "ShowFirstDotPnl", "first-dot"},
    {F::TopMargin, "ShowTopMarginPnl", "top-margin"},
    {F::PwSensorTop, "ShowPWHMYUPnl", "top"},
    {F::PwSensorLeft, "ShowPWHMXDPnl", "left"},
    {F::PwSensorBottom, "ShowPWHMYDPnl", "bottom"},
    {F::PwSensorRight, "ShowPWHMXUPnl", "right"},
};

}  // namespace

std::span<const AdjustedFieldRow> AdjustedFields() { return kFields; }

const AdjustedFieldRow& AdjustedFieldOf(AdjustedField field) {
    // A linear scan over two dozen rows; if a field had two rows, the first would win.
    const auto found = std::find_if(std::begin(kFields), std::end(kFields),
                                    [field](const AdjustedFieldRow& row) { return row.field == field; });
    // A field with no row is a contract break, not a runtime case, so it throws instead of
    // returning a made-up row.
    if (found == std::end(kFields)) throw std::logic_error("adjusted field without a row");
    return *found;
}

}  // namespace dazeze

#pragma once
// The "Adjusted items" column of the main window: one field per value a
// function has written in this session, so that the technician sees at a
// glance what was done to the printer. The handlers fill it through the
// operator screen; the window shows each field in the control named here.

#include <span>
#include <string_view>

namespace dazeze {

enum class AdjustedField {
    HeadId,
    UsbId,
    WasteInkCounter,
    // Bi-D: the dot mode, the ink, then the set (Typ or PG-).
    BidVsd1BlackTyp,
    BidVsd1ColorTyp,
    BidVsd1BlackPg,
    BidVsd1ColorPg,
    BidVsd2BlackTyp,
    BidVsd2ColorTyp,
    BidVsd2BlackPg,
    BidVsd2ColorPg,
    BidVsd3BlackTyp,
    BidVsd3ColorTyp,
    BidVsd3BlackPg,
    BidVsd3ColorPg,
    BidEcoBlackTyp,
    BidEcoColorTyp,
    HeadAngular,
    FirstDot,
    TopMargin,
    PwSensorTop,
    PwSensorLeft,
    PwSensorBottom,
    PwSensorRight,
};

struct AdjustedFieldRow {
    AdjustedField field;
    std::string_view control;  // the control that shows the text
    std::string_view name;     // the command line's name for it
};

// Every field, in the column's order from the top.
std::span<const AdjustedFieldRow> AdjustedFields();
const AdjustedFieldRow& AdjustedFieldOf(AdjustedField field);

}  // namespace dazeze

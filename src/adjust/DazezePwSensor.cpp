/*
 * Runs the PW sensor panel's three buttons over kRows, one row per paper edge. Input needs at
 * least one ticked box. It writes each ticked row in kWriteOrder through WriteRow, which checks
 * the whole number against the row's range and writes the scaled byte to both of the row's cells.
 * It then asks the printer to store its settings and shows the written values. Read fills
 * PwSensorOffsets in kReadOrder, and Print runs the pattern job.
 */
#include "adjust/DazezePwSensor.h"

#include <algorithm>
#include <stdexcept>

#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/DazezeFactory.h"
#include "link/DazezeStatusControl.h"
#include "print/Dazezepwadjust.h"

namespace dazeze {
namespace pw_sensor {
namespace {

using F = AdjustedField;

// Every Edge value needs exactly one row here: RowOf throws for an edge without one. The detail
// numbers 1 to 4 travel with a range refusal.
constexpr Row kRows[] = {
    {Edge::Right, "Right", kPWSensorHMXUCheckBox, kPWSensorHMXUEdit, kPWSensorHMXUUpDown, -8, 19,
     eeprom::kPwSensorRight, 1, F::PwSensorRight},
    {Edge::Left, "Left", kPWSensorHMXDCheckBox, kPWSensorHMXDEdit, kPWSensorHMXDUpDown, -8, 19,
     eeprom::kPwSensorLeft, 2, F::PwSensorLeft},
    {Edge::Top, "Top", kPWSensorHMYUCheckBox, kPWSensorHMYUEdit, kPWSensorHMYUUpDown, -10, 10,
     eeprom::kPwSensorTop, 3, F::PwSensorTop},
    {Edge::Bottom, "Bottom", kPWSensorHMYDCheckBox, kPWSensorHMYDEdit, kPWSensorHMYDUpDown, -10, 10,
     eeprom::kPwSensorBottom, 4, F::PwSensorBottom},
};

// The order of the writes, of the reads, and of the adjusted-items fields
// after a write.
constexpr Edge kWriteOrder[] = {Edge::Right, Edge::Left, Edge::Bottom, Edge::Top};
// Both read and display index values by edge, so these orders change only the sequence of traffic
// and of shown fields, not where a value lands.
constexpr Edge kReadOrder[] = {Edge::Right, Edge::Left, Edge::Top, Edge::Bottom};
constexpr Edge kShowOrder[] = {Edge::Top, Edge::Bottom, Edge::Right, Edge::Left};

}  // namespace

std::span<const Row> Rows() { return kRows; }

const Row& RowOf(Edge edge) {
    const auto found = std::find_if(std::begin(kRows), std::end(kRows), [edge](const Row& row) { return row.edge == edge; });
    if (found == std::end(kRows)) throw std::logic_error("PW sensor edge without a row");
    return *found;
}

// For the Top row this gives "A range of input value is -10 to 10."
std::string RangeText(const Row& row) {
    return "A range of input value is " + std::to_string(row.lowest) + " to " + std::to_string(row.highest) + ".";
}

std::uint8_t StoredByte(const Row& row, int offset) {
    // The mask keeps the low byte of the two's-complement product, so negative offsets wrap. With
    // a scale of 1, -8 becomes 0xF8 (248).
    return static_cast<std::uint8_t>((offset * row.cells.scale) & 0xFF);
}

namespace {

// Checks one ticked row and writes it to both its cells. The whole number
// is checked, not a byte cut from it: "260" is 260, and out of range.
ResultCode WriteRow(AdjustContext& context, const Row& row, std::string_view text) {
    // An entry that fails to parse becomes 50, which is above every row's highest value (19 at
    // most), so it falls into the refusal below.
    const int offset = EditBoxNumber(text).value_or(kNotANumber);
    if (offset < row.lowest || offset > row.highest) {
        // The caller stops at this result: rows written before this one stay written, and
        // FactoryStoreSettings is never reached.
        return RefuseAs(context, result::kPwSensorRange,
                        {.detail = row.detail, .text = RangeText(row), .focus = std::string(row.edit)});
    }
    const std::uint8_t stored = StoredByte(row, offset);
    // The first cell is written before the second, with the same byte.
    return FirstFailure([&] { return FactoryEepromWrite(context, row.cells.first, stored); },
                        [&] { return FactoryEepromWrite(context, row.cells.second, stored); });
}

}  // namespace
}  // namespace pw_sensor

Outcome PWSensorInputBtnClick(AdjustContext& context, const PwSensorInput& input) {
    using namespace pw_sensor;
    // Checked before BeginWork, so an empty selection causes no printer traffic at all.
    if (std::none_of(input.entries.begin(), input.entries.end(), [](const PwSensorEntry& e) { return e.checked; })) {
        return Refuse(context, "Please select item.");
    }
    if (!BeginWork(context, "Writing now...", PrinterErrors::Stop)) return Outcome::Failed;
    for (const Edge edge : kWriteOrder) {
        if (!input[edge].checked) continue;
        if (!ContinueOrReport(context, WriteRow(context, RowOf(edge), input[edge].text))) return Outcome::Failed;
    }
    if (!ContinueOrReport(context, FactoryStoreSettings(context))) return Outcome::Failed;
    const Outcome finished = FinishPrinterWork(context, "The PW sensor adjustment value has been written properly.");
    // The printer holds the values whatever the wait after them says, so
    // the column shows them either way: the number written, as the Read
    // button would show it.
    for (const Edge edge : kShowOrder) {
        if (!input[edge].checked) continue;
        // Reaching this line means every ticked entry passed WriteRow's range check and so parsed,
        // which makes the dereference sound; the parsed number is shown, not the raw text.
        context.screen.ShowAdjustedItem(RowOf(edge).field, std::to_string(*EditBoxNumber(input[edge].text)));
    }
    return finished;
}

PwSensorReadResult PWSensorCheckBtnClick(AdjustContext& context) {
    using namespace pw_sensor;
    // An empty result carries Outcome::Failed and no offsets.
    if (!BeginWork(context, "Reading now...", PrinterErrors::Stop)) return {};
    PwSensorOffsets offsets;
    for (const Edge edge : kReadOrder) {
        int& offset = offsets.values[static_cast<std::size_t>(edge)];
        if (!ContinueOrReport(context, PwSensorOffsetRead(context, RowOf(edge).cells, offset))) return {};
    }
    // The offsets go back even when FinishPrinterWork fails, because all four reads have succeeded
    // by now.
    return {FinishPrinterWork(context, "The PW sensor adjustment value has been read properly."), offsets};
}

Outcome PWSensorPrintBtnClick(AdjustContext& context) {
    return RunPrintHandler(context, PwSensorPatternJob, "The PW sensor adjustment pattern print has been completed.");
}

}  // namespace dazeze

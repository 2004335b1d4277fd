#pragma once
// PW sensor adjustment: the four offsets of the paper-width sensor, one per
// paper edge, that the technician reads off the printed pattern and enters.
// Each is checked against its edge's range and written twice through the
// factory EEPROM write; the printer then stores its settings. The Read
// button shows the stored offsets, the Print button prints the pattern.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "link/AdjustedFields.h"
#include "link/EepromMap.h"
#include "link/HandlerSteps.h"

namespace dazeze {

class AdjustContext;

namespace pw_sensor {

// The panel's own controls (the panel itself and its How-to button are in
// link/ControlNames.h).
inline constexpr std::string_view kPWSensorHMXUCheckBox = "PWSensorHMXUCheckBox";
inline constexpr std::string_view kPWSensorHMXDCheckBox = "PWSensorHMXDCheckBox";
inline constexpr std::string_view kPWSensorHMYUCheckBox = "PWSensorHMYUCheckBox";
inline constexpr std::string_view kPWSensorHMYDCheckBox = "PWSensorHMYDCheckBox";
inline constexpr std::string_view kPWSensorHMXUEdit = "PWSensorHMXUEdit";
inline constexpr std::string_view kPWSensorHMXDEdit = "PWSensorHMXDEdit";
inline constexpr std::string_view kPWSensorHMYUEdit = "PWSensorHMYUEdit";
inline constexpr std::string_view kPWSensorHMYDEdit = "PWSensorHMYDEdit";
inline constexpr std::string_view kPWSensorHMXUUpDown = "PWSensorHMXUUpDown";
inline constexpr std::string_view kPWSensorHMXDUpDown = "PWSensorHMXDUpDown";
inline constexpr std::string_view kPWSensorHMYUUpDown = "PWSensorHMYUUpDown";
inline constexpr std::string_view kPWSensorHMYDUpDown = "PWSensorHMYDUpDown";
inline constexpr std::string_view kPWSensorInputBtn = "PWSensorInputBtn";
inline constexpr std::string_view kPWSensorCheckBtn = "PWSensorCheckBtn";
inline constexpr std::string_view kPWSensorPrintBtn = "PWSensorPrintBtn";

// The edits take at most this many characters ("-10", "19").
inline constexpr int kEditLength = 3;

// The paper edges, in the order of the rows on the panel.
enum class Edge { Right, Left, Top, Bottom };
inline constexpr std::size_t kEdges = 4;

// One row of the panel: its caption, its controls, the offsets it accepts,
// the cells that keep it (both written, in that order, with its scale; the
// first read back), the detail the refusal carries and the adjusted-items
// field that shows a written value.
struct Row {
    Edge edge;
    std::string_view caption;
    std::string_view checkBox;
    std::string_view edit;
    std::string_view upDown;  // the edit's spinner, over the same range
    int lowest;
    int highest;
    eeprom::PwSensorCells cells;
    std::uint16_t detail;
    AdjustedField field;
};

// Every row, in panel order: Right, Left, Top, Bottom.
std::span<const Row> Rows();
const Row& RowOf(Edge edge);

// What the refusal of an offset outside `row`'s range says.
std::string RangeText(const Row& row);

// A checked row's entry that no number can be: it counts as this, which no
// edge accepts.
inline constexpr int kNotANumber = 50;

// The byte both cells of `row` receive for `offset` (in range): offset x
// scale as a two's-complement byte.
std::uint8_t StoredByte(const Row& row, int offset);

}  // namespace pw_sensor

// What the panel holds: per edge (panel order) whether its box is ticked and
// its edit's text.
struct PwSensorEntry {
    bool checked = false;
    std::string text;
};
struct PwSensorInput {
    std::array<PwSensorEntry, pw_sensor::kEdges> entries;
    PwSensorEntry& operator[](pw_sensor::Edge edge) { return entries[static_cast<std::size_t>(edge)]; }
    const PwSensorEntry& operator[](pw_sensor::Edge edge) const { return entries[static_cast<std::size_t>(edge)]; }
};

// The stored offsets, per edge in panel order.
struct PwSensorOffsets {
    std::array<int, pw_sensor::kEdges> values{};
    int operator[](pw_sensor::Edge edge) const { return values[static_cast<std::size_t>(edge)]; }
};

struct PwSensorReadResult {
    Outcome outcome = Outcome::Failed;
    // Set once all four cells were read, even when the wait for the printer
    // afterwards fails: the values are the printer's all the same.
    std::optional<PwSensorOffsets> offsets;
};

// The panel's Input button: writes the ticked rows in the order Right, Left,
// Bottom, Top, then has the printer store them. Nothing ticked: "Please
// select item." and no traffic. An offset outside its row's range (an entry
// that is no number counts as 50) is refused with 0xF010, the row's focus
// and range; the rows before it stay written and the printer is not asked
// to store. Once stored, the written values go to the adjusted items.
Outcome PWSensorInputBtnClick(AdjustContext& context, const PwSensorInput& input);
// The panel's Read button: reads Right, Left, Top, Bottom.
PwSensorReadResult PWSensorCheckBtnClick(AdjustContext& context);
// The panel's Print button: the PW sensor adjustment pattern.
Outcome PWSensorPrintBtnClick(AdjustContext& context);

}  // namespace dazeze

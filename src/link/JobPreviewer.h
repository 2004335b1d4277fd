#pragma once
// Shows what a print job would put on paper without a printer in the way:
// the job runs against a scratch printer of its own (its own state and
// clock), never against the link the technician is connected through. The
// windows get an implementation from the program's start; the virtual
// printer provides one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/PrinterJob.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

// One page, pixels row by row from the top, three bytes (R, G, B) each.
struct PreviewPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

struct PreviewRequest {
    std::uint8_t modelCode = 1;  // 1 M700, 2 M710, 3 M720
    int destinationIndex = 0;
    // The printer's EEPROM: patterns that print stored values show these.
    std::array<std::uint8_t, 256> eeprom{};
    int dpi = 90;
};

struct JobPreview {
    ResultCode result = result::kSuccess;  // what the job returned on the scratch printer
    std::vector<PreviewPage> pages;
    int dpi = 0;
    std::vector<std::string> problems;  // faults the scratch printer found in the stream
};

class JobPreviewer {
public:
    virtual ~JobPreviewer() = default;
    virtual JobPreview Preview(const PreviewRequest& request, const PrinterJob& job) = 0;
};

// A copy of the connected printer's EEPROM, read cell by cell (reads only:
// nothing goes out on the data channel). The failing read's result when a
// read fails.
struct EepromCopy {
    ResultCode result = result::kSuccess;
    std::array<std::uint8_t, 256> bytes{};
};
EepromCopy ReadEepromCopy(AdjustContext& context);

}  // namespace dazeze

#pragma once
// The preview of the windows (link/JobPreviewer.h) on a virtual printer: each
// preview runs the job against a fresh virtual printer in a temporary state
// directory, on a virtual clock of its own, with the EEPROM it is given, and
// renders what reached it. The technician's printers are never touched.

#include "link/JobPreviewer.h"

namespace dazeze::vprinter {

class ScratchPreviewer : public JobPreviewer {
public:
    JobPreview Preview(const PreviewRequest& request, const PrinterJob& job) override;
};

}  // namespace dazeze::vprinter

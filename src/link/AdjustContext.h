#pragma once
// The program-wide records, created once at start and passed by reference:
// the command buffer, the factory frame, the status record with the kept ink
// amounts, the start-up selection and the refusal waiting for the failure
// report, together with the seams they talk through.

#include <cstdint>
#include <optional>

#include "link/Clock.h"
#include "link/CommandBuffer.h"
#include "link/DazezeFactory.h"
#include "link/OperatorScreen.h"
#include "link/PrinterLink.h"
#include "link/Refusal.h"
#include "link/StatusRecord.h"

namespace dazeze {

inline constexpr std::uint8_t kNoModel = 255;

struct Selection {
    std::uint8_t modelCode = kNoModel;  // 1 M700, 2 M710, 3 M720
    std::uint16_t portNumber = kNoPort;
    int destinationIndex = -1;
};

class AdjustContext {
public:
    AdjustContext(PrinterLink& link, OperatorScreen& screen, Clock& clock)
        : link(link), screen(screen), clock(clock) {}
    AdjustContext(const AdjustContext&) = delete;
    AdjustContext& operator=(const AdjustContext&) = delete;

    PrinterLink& link;
    OperatorScreen& screen;
    Clock& clock;

    CommandBuffer commandBuffer;
    FactoryFrame factoryFrame;
    StatusRecord statusRecord;
    InkAmounts inkAmounts;
    Selection selection;
    // Left by a unit that returned a refusal class, for the failure report.
    std::optional<Refusal> refusal;
};

}  // namespace dazeze

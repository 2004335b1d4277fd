#pragma once
// The program-wide records, created once at start and passed by reference:
// the command buffer, the factory frame, the status record with the kept ink
// amounts, the start-up selection and the failure detail cells, together with
// the seams they talk through.

#include <cstdint>

#include "link/Clock.h"
#include "link/CommandBuffer.h"
#include "link/DazezeFactory.h"
#include "link/OperatorScreen.h"
#include "link/PrinterLink.h"
#include "link/StatusRecord.h"

namespace dazeze {

inline constexpr std::uint8_t kNoModel = 255;

struct Selection {
    std::uint8_t modelCode = kNoModel;  // 1 M700, 2 M710, 3 M720
    std::uint16_t portNumber = kNoPort;
    int destinationIndex = -1;
};

// The detail number each validating unit leaves before it returns its class.
struct FailureDetails {
    std::uint16_t headId = 0;       // 0x5000
    std::uint16_t bid = 0;          // 0x7000
    std::uint16_t usbId = 0;        // 0x8000
    std::uint16_t headAngular = 0;  // 0xD000
    std::uint16_t crMotor = 0;      // 0xE000
    std::uint16_t pwSensor = 0;     // 0xF010
    std::uint16_t eepromCopy = 0;   // 0xF040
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
    FailureDetails details;
};

}  // namespace dazeze

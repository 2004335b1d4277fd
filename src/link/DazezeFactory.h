#pragma once
// Factory commands: short frames beginning ESC '|' sent alone and directly on
// the data channel, built in the one shared frame whose bytes 5-6 carry the
// model command code chosen at start-up.

#include <array>
#include <cstddef>
#include <cstdint>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

struct FactoryFrame {
    static constexpr std::size_t kSize = 30;
    std::array<std::uint8_t, kSize> bytes{};

    FactoryFrame() { SetModelCommandCode(12, 0x52); }
    void SetModelCommandCode(std::uint8_t modelCommandCode, std::uint8_t rCode) {
        bytes[5] = modelCommandCode;
        bytes[6] = rCode;
    }
};

// Bi-D item kinds as the callers pass them.
enum class BidKind : int { Vsd1 = 16, Vsd2 = 17, Vsd3 = 18, Eco = 19 };

// One operation per factory command.
ResultCode FactoryEepromWrite(AdjustContext& context, std::uint8_t address, std::uint8_t value);  // 0x42
ResultCode FactoryFirstDotSet(AdjustContext& context, std::uint8_t value);                        // 0x06
// 0x00: `typSet` picks the Typ (true) or PG- (false) item code; colour 1 is black.
ResultCode FactoryBidSet(AdjustContext& context, BidKind kind, bool typSet, int colour, int value);
ResultCode FactoryHeadAngularSet(AdjustContext& context, std::uint8_t value);                     // 0x05
ResultCode FactoryCycleStart(AdjustContext& context, std::uint8_t cycleMode);                     // 0x84
ResultCode FactoryCommandC5(AdjustContext& context, std::uint8_t code, std::uint8_t byte,
                            std::uint16_t value);
ResultCode FactoryCommandC4(AdjustContext& context, std::uint8_t byte1, std::uint8_t byte2,
                            std::uint16_t value);
ResultCode FactoryCommand81(AdjustContext& context);
// 0x50: sent after adjustment values have been written.
ResultCode FactoryStoreSettings(AdjustContext& context);
ResultCode FactoryCommandF1(AdjustContext& context, std::uint8_t byte1, std::uint16_t value1,
                            std::uint16_t value2, std::uint8_t byte2);
ResultCode FactoryCommandF2(AdjustContext& context, int argumentA, int argumentB);
ResultCode FactoryTopMarginSet(AdjustContext& context, std::uint8_t value);                       // 0x07
ResultCode FactoryCommandCD(AdjustContext& context, std::uint8_t code, std::uint16_t value);
ResultCode FactoryCommandCA(AdjustContext& context, std::uint8_t byte);
ResultCode FactoryCommand4C(AdjustContext& context, std::uint8_t address, std::uint8_t value);
ResultCode FactoryCommand40(AdjustContext& context, std::uint8_t byte1, std::uint8_t byte2);
// 0xD5: the APG check; goes out with a byte count of 30 (see the definition).
ResultCode FactoryApgCheck(AdjustContext& context, std::uint8_t step);

// Composite sequences.
ResultCode FactorySequenceA(AdjustContext& context, std::uint8_t code, std::uint32_t count,
                            std::uint8_t finalByte);
ResultCode FactorySequenceB(AdjustContext& context, std::uint16_t first, std::uint16_t second);
ResultCode FactorySequenceStep(AdjustContext& context, int kind, std::uint8_t code,
                               std::uint32_t count, std::uint8_t finalByte, std::uint16_t first,
                               std::uint16_t second);

}  // namespace dazeze

#include "link/DazezeFactory.h"

#include <initializer_list>

#include "link/AdjustContext.h"
#include "link/DataConversion.h"

namespace dazeze {

namespace {

// The shape of one factory command: what follows ESC '|', how long its frame
// is and how many bytes of the shared frame go out with it.
struct FactoryRow {
    std::uint8_t command;
    std::uint8_t subCode;
    std::uint8_t totalLength;
    std::uint8_t sentLength;
};

enum class Row {
    EepromWrite, FirstDot, Bid, HeadAngular, CycleStart, C5, C4, Cmd81, StoreSettings,
    F1, F2, TopMargin, CD, CA, Cmd4C, Cmd40, ApgCheck,
};

constexpr FactoryRow kRows[] = {
    {0x42, 0x21, 12, 12},  // EEPROM byte write
    {0x06, 0x03, 11, 11},  // first dot
    {0x00, 0x00, 14, 14},  // Bi-D value
    {0x05, 0x82, 11, 11},  // head angular
    {0x84, 0x42, 11, 11},  // cleaning / ink charge cycle
    {0xC5, 0xE2, 14, 14},
    {0xC4, 0x62, 14, 14},
    {0x81, 0xC0, 10, 10},
    {0x50, 0x28, 10, 10},  // store the adjustment values just written
    {0xF1, 0xF8, 16, 16},
    {0xF2, 0x79, 12, 12},
    {0x07, 0x83, 11, 11},  // top margin
    {0xCD, 0xE6, 14, 14},
    {0xCA, 0x65, 11, 11},
    {0x4C, 0x26, 12, 12},
    {0x40, 0x20, 12, 12},
    // The APG check goes out with 30 bytes although its frame has 11: the 19
    // after it are whatever earlier frames left in the shared frame. Whether
    // the printer reads them is not known, so the count stays as it always was.
    {0xD5, 0xEA, 11, 30},
};
static_assert(std::size(kRows) == static_cast<std::size_t>(Row::ApgCheck) + 1);

constexpr std::size_t kHeaderLength = 10;  // ESC '|' 0 n 0 model 'R' command ~command sub-code

// Builds the frame of `row` around `parameters` in the shared frame and sends
// it on its own. Bytes 5 and 6 belong to the start-up selection and stay.
ResultCode SendFactory(AdjustContext& context, Row which,
                       std::initializer_list<std::uint8_t> parameters) {
    const FactoryRow& row = kRows[static_cast<std::size_t>(which)];
    if (kHeaderLength + parameters.size() != row.totalLength) {
        InternalError(context, "FactoryCommand() error");
    }
    auto& frame = context.factoryFrame.bytes;
    frame[0] = 0x1B;
    frame[1] = 0x7C;
    frame[2] = 0x00;
    frame[3] = static_cast<std::uint8_t>(row.totalLength - 5);
    frame[4] = 0x00;
    frame[7] = row.command;
    frame[8] = static_cast<std::uint8_t>(~row.command);
    frame[9] = row.subCode;
    std::size_t at = kHeaderLength;
    for (const std::uint8_t parameter : parameters) frame[at++] = parameter;

    std::uint8_t flag = 0;
    return context.link.SendDataChannel(frame.data(), row.sentLength, &flag);
}

// Typ and PG- item codes of the Bi-D command, by the kind the caller names.
struct BidItemCodes {
    BidKind kind;
    std::uint8_t typ;
    std::uint8_t pgMinus;
};
constexpr BidItemCodes kBidItemCodes[] = {
    {BidKind::Vsd1, 1, 17},
    {BidKind::Vsd2, 2, 18},
    {BidKind::Vsd3, 3, 19},
    {BidKind::Eco, 0, 16},
};

// The largest count one 0xC5 piece of a sequence carries.
constexpr std::uint32_t kSequencePiece = 30000;

}  // namespace

ResultCode FactoryEepromWrite(AdjustContext& context, std::uint8_t address, std::uint8_t value) {
    return SendFactory(context, Row::EepromWrite, {address, value});
}

ResultCode FactoryFirstDotSet(AdjustContext& context, std::uint8_t value) {
    return SendFactory(context, Row::FirstDot, {value});
}

ResultCode FactoryBidSet(AdjustContext& context, BidKind kind, bool typSet, int colour, int value) {
    const BidItemCodes* codes = nullptr;
    for (const auto& candidate : kBidItemCodes) {
        if (candidate.kind == kind) codes = &candidate;
    }
    if (codes == nullptr) InternalError(context, "FactoryBidSet() error");
    const std::uint8_t item = typSet ? codes->typ : codes->pgMinus;
    const std::uint8_t inkSet = colour == 1 ? 1 : 2;  // 1 black, 2 colour
    // Only the low byte of the value is carried; the next byte is its sign.
    const auto low = static_cast<std::uint8_t>(value & 0xFF);
    const std::uint8_t sign = value < 0 ? 0xFF : 0x00;
    return SendFactory(context, Row::Bid, {item, inkSet, low, sign});
}

ResultCode FactoryHeadAngularSet(AdjustContext& context, std::uint8_t value) {
    return SendFactory(context, Row::HeadAngular, {value});
}

ResultCode FactoryCycleStart(AdjustContext& context, std::uint8_t cycleMode) {
    return SendFactory(context, Row::CycleStart, {cycleMode});
}

ResultCode FactoryCommandC5(AdjustContext& context, std::uint8_t code, std::uint8_t byte,
                            std::uint16_t value) {
    return SendFactory(context, Row::C5, {code, byte, LowByte(value), HighByte(value)});
}

ResultCode FactoryCommandC4(AdjustContext& context, std::uint8_t byte1, std::uint8_t byte2,
                            std::uint16_t value) {
    return SendFactory(context, Row::C4, {byte1, byte2, LowByte(value), HighByte(value)});
}

ResultCode FactoryCommand81(AdjustContext& context) {
    return SendFactory(context, Row::Cmd81, {});
}

ResultCode FactoryStoreSettings(AdjustContext& context) {
    return SendFactory(context, Row::StoreSettings, {});
}

ResultCode FactoryCommandF1(AdjustContext& context, std::uint8_t byte1, std::uint16_t value1,
                            std::uint16_t value2, std::uint8_t byte2) {
    return SendFactory(context, Row::F1,
                       {byte1, LowByte(value1), HighByte(value1), LowByte(value2), HighByte(value2), byte2});
}

ResultCode FactoryCommandF2(AdjustContext& context, int argumentA, int argumentB) {
    const std::uint8_t a = argumentA == 1 ? 1 : 0;
    const std::uint8_t b = argumentB == 1 ? 1 : 0;
    return SendFactory(context, Row::F2, {a, b});
}

ResultCode FactoryTopMarginSet(AdjustContext& context, std::uint8_t value) {
    return SendFactory(context, Row::TopMargin, {value});
}

ResultCode FactoryCommandCD(AdjustContext& context, std::uint8_t code, std::uint16_t value) {
    return SendFactory(context, Row::CD, {code, 0x00, LowByte(value), HighByte(value)});
}

ResultCode FactoryCommandCA(AdjustContext& context, std::uint8_t byte) {
    return SendFactory(context, Row::CA, {byte});
}

ResultCode FactoryCommand4C(AdjustContext& context, std::uint8_t address, std::uint8_t value) {
    return SendFactory(context, Row::Cmd4C, {address, value});
}

ResultCode FactoryCommand40(AdjustContext& context, std::uint8_t byte1, std::uint8_t byte2) {
    return SendFactory(context, Row::Cmd40, {byte1, byte2});
}

ResultCode FactoryApgCheck(AdjustContext& context, std::uint8_t step) {
    return SendFactory(context, Row::ApgCheck, {step});
}

ResultCode FactorySequenceA(AdjustContext& context, std::uint8_t code, std::uint32_t count,
                            std::uint8_t finalByte) {
    ResultCode sent = FactoryCommandC5(context, 36, 0, 200);
    if (sent == result::kSuccess) sent = FactoryCommandCD(context, 20, 0xFFDF);
    if (sent != result::kSuccess) return sent;

    // A count of exactly one piece goes out as the rest, not as a piece
    // followed by a rest of 0; above that, whole pieces and then the rest.
    std::uint32_t rest = count;
    if (count > kSequencePiece) {
        for (std::uint32_t piece = 0; piece < count / kSequencePiece; ++piece) {
            sent = FactoryCommandC5(context, code, 1, static_cast<std::uint16_t>(kSequencePiece));
            if (sent != result::kSuccess) return sent;
        }
        rest = count % kSequencePiece;
    }
    sent = FactoryCommandC5(context, code, 1, static_cast<std::uint16_t>(rest));
    if (sent == result::kSuccess) sent = FactoryCommandCA(context, finalByte);
    if (sent == result::kSuccess) sent = FactoryCommandC5(context, 36, 0, 200);
    return sent;
}

ResultCode FactorySequenceB(AdjustContext& context, std::uint16_t first, std::uint16_t second) {
    struct Step {
        enum Kind { C5, CD, CA } kind;
        std::uint8_t code;
        std::uint8_t byte;  // C5 only
        std::uint16_t value;
    };
    const Step steps[] = {
        {Step::CD, 20, 0, 72},   {Step::C5, 34, 1, first},  {Step::C5, 36, 0, 200},
        {Step::CA, 5, 0, 0},     {Step::CD, 16, 0, 367},    {Step::CD, 20, 0, 466},
        {Step::CD, 16, 0, 510},  {Step::C5, 34, 1, second}, {Step::C5, 36, 0, 200},
        {Step::CD, 16, 0, 118},
    };
    for (const Step& step : steps) {
        ResultCode sent = result::kSuccess;
        switch (step.kind) {
        case Step::C5: sent = FactoryCommandC5(context, step.code, step.byte, step.value); break;
        case Step::CD: sent = FactoryCommandCD(context, step.code, step.value); break;
        case Step::CA: sent = FactoryCommandCA(context, step.code); break;
        }
        if (sent != result::kSuccess) return sent;
    }
    return result::kSuccess;
}

ResultCode FactorySequenceStep(AdjustContext& context, int kind, std::uint8_t code,
                               std::uint32_t count, std::uint8_t finalByte, std::uint16_t first,
                               std::uint16_t second) {
    if (kind < 1 || kind > 5) return result::kSuccess;
    const ResultCode sent = FactorySequenceA(context, code, count, finalByte);
    if (sent != result::kSuccess || kind == 1) return sent;
    return FactorySequenceB(context, first, second);
}

}  // namespace dazeze

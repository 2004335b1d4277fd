// The EEPROM a printer leaves the factory with: the fixed bytes every board
// carries, the model and market bytes, and one sample printer's individual
// data (head ID, USB ID, counters, adjustment values) per model.

#include <stdexcept>
#include <string>

#include "virtual/EepromLayout.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze::vprinter {

namespace {

namespace addr = eeprom_address;

struct RangeFill {
    std::uint8_t first;
    std::uint8_t last;
    std::uint8_t value;
};

// Bytes every board carries whatever its model and market.
constexpr RangeFill kCommonBlock[] = {
    {2, 2, 0x10},
    {42, 42, 3},
    {48, 48, 4},
    {111, 111, 0},
    {129, 129, 0},
    {132, 135, 0},
    {147, 147, 0},
    {153, 153, 1},
    {154, 157, '0'},
    {158, 173, 0},
    {175, 178, 0},
    {180, 197, 0},
    {200, 200, '1'},
    {201, 204, 0},
    {218, 221, 0},
};

struct ModelBytes {
    Model model;
    std::uint8_t at110;
    std::uint8_t at91;
};

constexpr ModelBytes kModelBlock[] = {
    {Model::M700, 0, 0xB6},
    {Model::M710, 4, 0xF6},
    {Model::M720, 0, 0xB6},
};

constexpr std::uint8_t kMarketAddresses[8] = {130, 131, 137, 144, 145, 174, 179, 199};

struct MarketBytes {
    Model model;
    int destination;
    std::uint8_t values[8];  // in the order of kMarketAddresses
};

constexpr MarketBytes kMarketBlock[] = {
    {Model::M700, 0, {1, 4, 1, 6, 0x31, 0, 0, 6}},   // US
    {Model::M700, 1, {1, 0, 1, 4, 0x31, 0, 0, 4}},   // EURO
    {Model::M710, 0, {1, 0, 1, 4, 0x31, 0, 0, 4}},   // PACIFIC
    {Model::M710, 1, {8, 3, 1, 4, 0x31, 0, 0, 4}},   // KOREA
    {Model::M710, 2, {10, 3, 1, 4, 0x31, 0, 0, 4}},  // CHINA
    {Model::M710, 3, {9, 3, 1, 4, 0x31, 0, 0, 4}},   // TAIWAN
    {Model::M720, 0, {1, 4, 1, 6, 0x31, 2, 0, 6}},   // US
    {Model::M720, 1, {1, 0, 1, 6, 0x31, 0, 0, 6}},   // EURO
};

// Zeroed on every M720 board.
constexpr std::uint8_t kM720Zeroes[] = {58, 59, 81, 136};

// Body alphabet of the head ID: A-H, J-N, P-Z, 0-9 (I and O are left out).
constexpr std::uint8_t BodyValue(char c) {
    if (c >= 'A' && c <= 'H') return static_cast<std::uint8_t>(32 + (c - 'A'));
    if (c >= 'J' && c <= 'N') return static_cast<std::uint8_t>(40 + (c - 'J'));
    if (c >= 'P' && c <= 'Z') return static_cast<std::uint8_t>(45 + (c - 'P'));
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(56 + (c - '0'));
    throw std::logic_error("not a head ID body character");
}

// What one sample printer of a model carries individually.
struct SamplePrinter {
    Model model;
    std::uint8_t headBytes[3];       // B1 B2 B3, each at most 0x83
    const char* headBody;            // characters 7 to 12
    std::uint8_t headGrade;          // 0..20
    const char* usbId;               // serial (10) + stamp (8)
    std::uint16_t wasteCounter;
    std::uint8_t wasteA43, wasteA62, wasteA63;
    std::int8_t bidTyp[8];           // VSD1 Bk/Cl, VSD2 Bk/Cl, VSD3 Bk/Cl, ECO Bk/Cl
    std::int8_t bidPg[6];            // VSD1 Bk/Cl, VSD2 Bk/Cl, VSD3 Bk/Cl
    std::int8_t headAngular;         // -3..3
    std::int8_t firstDot;
    std::int8_t topMargin;
    std::int8_t pwRight, pwLeft, pwTop, pwBottom;  // offsets; stored x4 (right, left), x6 (top, bottom)
    std::uint16_t crDrive;           // last drive measurement
};

constexpr SamplePrinter kSamples[] = {
    {Model::M700, {0x1A, 0x4C, 0x07}, "K3MP7Q", 2, "DZ7001234576EANB10", 4321, 46, 3, 2,
     {3, -2, 5, 1, -4, 0, 2, -1}, {4, -3, 6, 2, -5, 1}, 1, -5, 12, 3, -2, 1, -1, 702},
    {Model::M710, {0x05, 0x83, 0x21}, "BX40HT", 0, "DZ710543218B1FK520", 12000, 30, 5, 4,
     {-6, 2, 0, 3, 7, -1, -3, 4}, {-5, 3, 1, 2, 8, 0}, -1, 8, -6, -1, 2, 0, 1, 688},
    {Model::M720, {0x60, 0x00, 0x7E}, "MZ9A2C", 7, "DZ72000777A3C9T030", 800, 52, 2, 1,
     {1, 0, -2, 2, 3, -3, 0, 1}, {2, 1, -1, 3, 4, -2}, 0, -3, 4, 2, 0, -1, 2, 695},
};

constexpr bool IsUsbIdCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// The samples must read back as valid IDs; a typo here fails the build.
constexpr bool SamplesAreValid() {
    for (const auto& s : kSamples) {
        for (std::uint8_t b : s.headBytes) {
            if (b > 0x83) return false;
        }
        if (s.headGrade > 20) return false;
        for (int i = 0; i < 6; ++i) {
            if (s.headBody[i] == '\0' || BodyValue(s.headBody[i]) == 0) return false;
        }
        if (s.headBody[6] != '\0') return false;
        for (int i = 0; i < 18; ++i) {
            if (!IsUsbIdCharacter(s.usbId[i])) return false;
        }
        if (s.usbId[18] != '\0') return false;
        if (s.headAngular < -3 || s.headAngular > 3) return false;
    }
    return true;
}
static_assert(SamplesAreValid());

const SamplePrinter& SampleOf(Model model) {
    for (const auto& sample : kSamples) {
        if (sample.model == model) return sample;
    }
    throw std::invalid_argument("no such model");
}

using Image = std::array<std::uint8_t, 256>;

void PutSigned(Image& image, std::uint8_t address, int value) {
    image[address] = static_cast<std::uint8_t>(value & 0xFF);
}

void PutHeadId(Image& image, const SamplePrinter& s) {
    image[addr::kHeadIdB1] = s.headBytes[0];
    image[addr::kHeadIdB1 + 1] = s.headBytes[1];
    image[addr::kHeadIdB1 + 2] = s.headBytes[2];
    // Characters 7-12 are kept out of order: 74 D7, 75 D8, 76 D10, 77 D12, 78 D9, 79 D11.
    constexpr int kBodyPositionAt74[] = {0, 1, 3, 5, 2, 4};
    image[addr::kHeadIdGrade] = s.headGrade;
    for (int i = 0; i < 6; ++i) image[74 + i] = BodyValue(s.headBody[kBodyPositionAt74[i]]);
    image[addr::kHeadIdD13] = BodyValue('U');
}

void PutAdjustments(Image& image, const SamplePrinter& s) {
    for (const BidCell& cell : BidCells()) {
        const bool typ = cell.itemCode < 0x10;
        // Typ item codes 1, 2, 3, 0 and PG- 0x11-0x13 are VSD1, VSD2, VSD3, ECO.
        const int mode = (cell.itemCode & 0x0F) == 0 ? 3 : (cell.itemCode & 0x0F) - 1;
        const int index = mode * 2 + (cell.colour - 1);
        PutSigned(image, cell.address, typ ? s.bidTyp[index] : s.bidPg[index]);
    }
    PutSigned(image, addr::kHeadAngular, s.headAngular);
    PutSigned(image, addr::kFirstDot, s.firstDot);
    PutSigned(image, addr::kTopMargin, s.topMargin);
    const struct { std::uint8_t address; int stored; } pw[] = {
        {addr::kPwSensorRight, s.pwRight * 4},
        {addr::kPwSensorLeft, s.pwLeft * 4},
        {addr::kPwSensorTop, s.pwTop * 6},
        {addr::kPwSensorBottom, s.pwBottom * 6},
    };
    for (const auto& sensor : pw) {
        PutSigned(image, sensor.address, sensor.stored);
        PutSigned(image, static_cast<std::uint8_t>(sensor.address + addr::kPwSensorTwinOffset), sensor.stored);
    }
    image[addr::kHeatProtectOffset] = 66;
    image[addr::kCrDriveLow] = static_cast<std::uint8_t>(s.crDrive & 0xFF);
    image[addr::kCrDriveHigh] = static_cast<std::uint8_t>(s.crDrive >> 8);
}

void PutCounters(Image& image, const SamplePrinter& s) {
    image[addr::kWasteCounterLow] = static_cast<std::uint8_t>(s.wasteCounter & 0xFF);
    image[addr::kWasteCounterHigh] = static_cast<std::uint8_t>(s.wasteCounter >> 8);
    image[addr::kWasteMaximumA43] = s.wasteA43;
    image[addr::kWasteMaximumA62] = s.wasteA62;
    image[addr::kWasteMaximumA63] = s.wasteA63;
}

}  // namespace

std::span<const BidCell> BidCells() {
    static constexpr BidCell kCells[] = {
        {0x01, 1, 52}, {0x01, 2, 53}, {0x02, 1, 54}, {0x02, 2, 55},
        {0x03, 1, 56}, {0x03, 2, 57}, {0x00, 1, 50}, {0x00, 2, 51},
        {0x11, 1, 212}, {0x11, 2, 213}, {0x12, 1, 214}, {0x12, 2, 215},
        {0x13, 1, 216}, {0x13, 2, 217},
    };
    return kCells;
}

std::optional<std::uint8_t> BidAddress(std::uint8_t itemCode, std::uint8_t colour) {
    for (const BidCell& cell : BidCells()) {
        if (cell.itemCode == itemCode && cell.colour == colour) return cell.address;
    }
    return std::nullopt;
}

std::array<std::uint8_t, 256> FactoryEeprom(Model model, int destinationIndex) {
    const MarketBytes* market = nullptr;
    for (const auto& row : kMarketBlock) {
        if (row.model == model && row.destination == destinationIndex) market = &row;
    }
    if (!market) {
        throw std::out_of_range("model " + std::string(ModelShortName(model)) + " has no market " +
                                std::to_string(destinationIndex));
    }
    Image image{};
    for (const auto& fill : kCommonBlock) {
        for (int a = fill.first; a <= fill.last; ++a) image[a] = fill.value;
    }
    for (const auto& row : kModelBlock) {
        if (row.model != model) continue;
        image[addr::kModelByte110] = row.at110;
        image[addr::kModelByte91] = row.at91;
    }
    for (int i = 0; i < 8; ++i) image[kMarketAddresses[i]] = market->values[i];
    if (model == Model::M720) {
        for (std::uint8_t a : kM720Zeroes) image[a] = 0;
    }
    const SamplePrinter& sample = SampleOf(model);
    PutHeadId(image, sample);
    for (int i = 0; i < addr::kUsbIdLength; ++i) {
        image[addr::kUsbIdFirst + i] = static_cast<std::uint8_t>(sample.usbId[i]);
    }
    PutCounters(image, sample);
    PutAdjustments(image, sample);
    return image;
}

PrinterUnit FactoryUnit(Model model, int destinationIndex) {
    PrinterUnit unit;
    unit.model = model;
    unit.state = printer_state::kReady;
    unit.errorCode = 0;
    // Part-used cartridges, each colour its own amount (K, C, LC, M, LM, Y).
    unit.ink = {82, 74, 91, 66, 88, 70};
    unit.eeprom = FactoryEeprom(model, destinationIndex);
    return unit;
}

}  // namespace dazeze::vprinter

#pragma once
// A virtual printer on a virtual clock in a scratch state directory, and the
// byte-level helpers the virtual printer's tests share. Frames are built here
// from their wire format, independently of the program's own encoders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "link/Clock.h"
#include "link/StatusRecord.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze::vprinter::test {

using Bytes = std::vector<std::uint8_t>;

// A fresh directory, removed with everything in it at the end of the test.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dazeze-vprinter-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// ESC | 00 n 00 code 'R' command ~command sub-code parameters...
inline Bytes FactoryFrame(std::uint8_t command, std::uint8_t subCode, std::initializer_list<std::uint8_t> parameters,
                          std::uint8_t modelCode = 12) {
    Bytes frame{0x1B, 0x7C, 0x00, 0x00, 0x00, modelCode, 0x52, command,
                static_cast<std::uint8_t>(0xFF - command), subCode};
    frame.insert(frame.end(), parameters);
    frame[3] = static_cast<std::uint8_t>(frame.size() - 5);
    return frame;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The 76-byte media table of the head angular and Bi-D patterns, framed as
// the program sends it: enter remote, SN, table, sum, exit.
inline Bytes MediaTableStream(int sumAdjustment = 0) {
    const Bytes table{0x0b, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x58, 0x02, 0xa0, 0x04,
                      0x3d, 0x01, 0x3b, 0x02, 0x00, 0x00, 0x00, 0x00, 0x50, 0x08, 0x84, 0x10, 0x18, 0x15, 0xc8, 0x19,
                      0xe0, 0x3d, 0xa0, 0x0f, 0x8c, 0x0a, 0x30, 0x05, 0x8c, 0x00, 0x0a, 0x01, 0x2c, 0x01, 0x00, 0x00,
                      0x00, 0x00, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x04, 0x0a, 0x04, 0x0f, 0x0f, 0x0f,
                      0x0f, 0x0f, 0x06, 0x04, 0x0f, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};
    if (table.size() != 76) throw std::logic_error("media table must hold 76 bytes");
    int sum = sumAdjustment;
    for (auto b : table) sum += b;
    Bytes stream = Concat({{0x1B, 0x28, 0x52, 0x08, 0x00, 0x00}, Text("REMOTE1"), Text("SN"), {0x50, 0x00, 0x00, 0x0C}});
    stream.insert(stream.end(), table.begin(), table.end());
    stream.push_back(static_cast<std::uint8_t>(sum & 0xFF));
    stream.push_back(static_cast<std::uint8_t>((sum >> 8) & 0xFF));
    return Concat({stream, {0x1B, 0x00, 0x00, 0x00}});
}

// One printer per port, opened and negotiated on request.
class PrinterTest : public ::testing::Test {
protected:
    explicit PrinterTest(std::vector<PortConfig> ports = {{"USB001", Model::M700}})
        : printer(clock, std::move(ports), dir.Path()) {}

    void Connect(std::string_view port = "USB001") {
        std::uint8_t flag = 0;
        ASSERT_EQ(printer.PortOpenByOsSw(PortNumberOfName(port)), result::kSuccess);
        ASSERT_EQ(printer.D4Negotiation(&flag), result::kSuccess);
        printer.ClearLog();
    }
    ResultCode Send(const Bytes& bytes) {
        std::uint8_t flag = 0;
        return printer.SendDataChannel(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &flag);
    }
    std::optional<std::uint8_t> Read(std::uint8_t address) {
        std::uint8_t value = 0, flag = 0;
        if (printer.D4ReadEeprom(address, &value, &flag) != result::kSuccess) return std::nullopt;
        return value;
    }
    StatusRecord Status() {
        StatusRecord record;
        std::uint8_t flag = 0;
        EXPECT_EQ(printer.InquireStatus(&record, &flag), result::kSuccess);
        return record;
    }
    std::vector<std::string> ErrorMessages() const {
        std::vector<std::string> messages;
        for (const auto& error : printer.StreamErrors()) messages.push_back(error.message);
        return messages;
    }

    ScratchDir dir;
    VirtualClock clock;
    VirtualPrinter printer;
};

}  // namespace dazeze::vprinter::test

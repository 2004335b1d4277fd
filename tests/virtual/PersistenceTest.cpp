// The state files: their format, and that a printer's state survives a
// restart and picks up what the command-line tool changed in the meantime.

#include <gtest/gtest.h>

#include <fstream>

#include "VirtualTestSupport.h"
#include "virtual/StateStore.h"

namespace dazeze::vprinter::test {
namespace {

// Reads the whole file as text in one pass, so the tests can compare a file's exact contents, for
// example against what was written before a restart.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is flushed and closed at the end of this statement, so the file is complete
// before the caller reads it back; the default open mode truncates any earlier contents.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Every field differs from the factory image so that a lost field shows up. The ink list has six
// values in K, C, LC, M, LM, Y order, including a negative one and 0x4E41, which prints as 20033.
// The cells run 255 - a, so cell 0 is FF and cell 255 is 00, and no two cells are alike.
PrinterUnit SampleUnit() {
    PrinterUnit unit = FactoryUnit(Model::M720, 1);
    unit.state = 0;
    unit.errorCode = 6;
    unit.ink = {0, 100, -1, 0x4E41, 7, 55};
    for (int a = 0; a < 256; ++a) unit.eeprom[a] = static_cast<std::uint8_t>(255 - a);
    return unit;
}

// Compares only model, state, error code, ink and EEPROM; the drive queue and the unsaved cells
// are checked on their own further down.
void ExpectSameUnit(const PrinterUnit& a, const PrinterUnit& b) {
    EXPECT_EQ(a.model, b.model);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.errorCode, b.errorCode);
    EXPECT_EQ(a.ink, b.ink);
    EXPECT_EQ(a.eeprom, b.eeprom);
}

TEST(StateFormat, RoundTripsEveryField) {
    const PrinterUnit unit = SampleUnit();
    const std::string text = FormatState(unit);
    std::string error;
    const auto parsed = ParseState(text, &error);
    ASSERT_TRUE(parsed) << error;
    ExpectSameUnit(*parsed, unit);
    // Pins the head of the text: decimal ink values in fixed order, then the eeprom header and the
    // first row, which starts FF FE FD.
    EXPECT_NE(text.find("model M720\nstate 0\nerror 6\nink K=0 C=100 LC=-1 M=20033 LM=7 Y=55\neeprom\nFF FE FD"),
              std::string::npos)
        << text;
}

TEST(StateFormat, NamesTheFaultOfACorruptText) {
    const std::string good = FormatState(SampleUnit());
    // Replaces the first occurrence only; `from` must occur in the text, because find would return
    // npos and replace would then throw.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "the \"model\" entry is missing"},
        {"unknown model", replaced("model M720", "model M999"), "line 2: malformed \"model\" entry"},
        {"state out of range", replaced("state 0", "state 256"), "line 3: malformed \"state\" entry"},
        {"ink out of order", replaced("K=0 C=100", "C=100 K=0"), "line 5: malformed \"ink\" entry"},
        {"short eeprom line", replaced("FF FE FD ", "FF FE "), "line 7: an EEPROM line needs 16 bytes"},
        {"bad hex byte", replaced("FF FE FD", "FF FG FD"), "line 7: \"FG\" is not a two-digit hex byte"},
        {"eeprom cut short", good.substr(0, good.rfind("0F 0E")), "the EEPROM has 15 lines instead of 16"},
        {"unknown entry", good + "colour red\n", "line 23: unknown entry \"colour\""},
        {"entry twice", good + "state 4\n", "line 23: \"state\" given twice"},
        {"entry missing", replaced("error 6\n", ""), "the \"error\" entry is missing"},
    };
    // Each case needs only a failed parse and an error that contains the expected phrase; the rest
    // of the wording is free.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ParseState(c.text, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// The CR drive queue and the unsaved cells are written only when they hold
// something, so the files of earlier runs read as before.
TEST(StateFormat, RoundTripsTheQueuedDriveValuesAndTheUnsavedCells) {
    PrinterUnit unit = SampleUnit();
    // The values cover the ends of the accepted range, 0 and 65535; the cells are ascending and
    // distinct, the only order the parser accepts.
    unit.crMeasurements = {273, 871, 0, 65535};
    unit.unsavedCells = {50, 86, 117};
    const std::string text = FormatState(unit);
    // Both entries sit between the ink line and the eeprom header.
    EXPECT_NE(text.find("\ncr-measure 273 871 0 65535\nunsaved 50 86 117\neeprom\n"), std::string::npos) << text;
    std::string error;
    const auto parsed = ParseState(text, &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->crMeasurements, unit.crMeasurements);
    EXPECT_EQ(parsed->unsavedCells, unit.unsavedCells);

    const std::string plain = FormatState(SampleUnit());
    EXPECT_EQ(plain.find("cr-measure"), std::string::npos);
    EXPECT_EQ(plain.find("unsaved"), std::string::npos);
    const auto parsedPlain = ParseState(plain, &error);
    ASSERT_TRUE(parsedPlain) << error;
    EXPECT_TRUE(parsedPlain->crMeasurements.empty());
    EXPECT_TRUE(parsedPlain->unsavedCells.empty());
}

TEST(StateFormat, RefusesAMalformedQueueOrCellList) {
    const std::string good = FormatState(SampleUnit());
    const std::size_t eeprom = good.find("eeprom\n");
    for (const char* entry : {"cr-measure\n", "cr-measure 65536\n", "cr-measure 380 -1\n", "cr-measure 3x\n",
                              "unsaved 256\n", "unsaved 117 86\n", "unsaved 86 86\n"}) {
        SCOPED_TRACE(entry);
        std::string text = good;
        text.insert(eeprom, entry);
        std::string error;
        EXPECT_FALSE(ParseState(text, &error));
        EXPECT_NE(error.find("line 6: malformed"), std::string::npos) << error;
    }
}

TEST(StateFormat, IgnoresCommentsAndBlankLines) {
    // Covers blank lines, a line of spaces only, and comment lines before and after the entries;
    // the error pointer may be null.
    std::string text = "\n# written by hand\n" + FormatState(SampleUnit()) + "\n  \n# end\n";
    EXPECT_TRUE(ParseState(text, nullptr));
}

TEST(StateFile, IsWrittenWholeAndLeavesNoTemporaryFile) {
    ScratchDir dir;
    // The colon of "LPT1:" is dropped from the file name, and the "nested" directory does not
    // exist yet, so writing must create it.
    const auto path = StateFilePath(dir.Path() / "nested", "LPT1:");
    EXPECT_EQ(path.filename(), "LPT1.state");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "first", &error)) << error;
    ASSERT_TRUE(WriteFileAtomically(path, "second", &error)) << error;
    EXPECT_EQ(ReadFile(path), "second");
    // A single entry in the directory means the second write replaced the file and left no
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST(StateFile, TellsMissingLoadedAndCorruptApart) {
    ScratchDir dir;
    const auto path = dir.Path() / "USB001.state";
    EXPECT_EQ(ReadStateFile(path).status, StateFile::Status::Missing);
    WriteFile(path, FormatState(SampleUnit()));
    const StateFile loaded = ReadStateFile(path);
    ASSERT_EQ(loaded.status, StateFile::Status::Loaded);
    ExpectSameUnit(loaded.unit, SampleUnit());
    // A text that names only a model parses as corrupt, not as missing, because the other entries
    // are absent.
    WriteFile(path, "model M700\n");
    const StateFile corrupt = ReadStateFile(path);
    EXPECT_EQ(corrupt.status, StateFile::Status::Corrupt);
    EXPECT_FALSE(corrupt.error.empty());
}

class Persistence : public PrinterTest {
protected:
    // Two ports with different models; each keeps its own state file under the shared scratch
    // directory.
    Persistence() : PrinterTest({{"USB001", Model::M700}, {"LPT1", Model::M720}}) {}
    std::filesystem::path FileOf(const std::string& port) const { return StateFilePath(dir.Path(), port); }

    // Another run of the program on the same state directory.
    std::unique_ptr<VirtualPrinter> Restart() {
        // A second printer on the same clock, ports and directory stands for a new run, so
        // anything it shows must have come from the files.
        return std::make_unique<VirtualPrinter>(clock, std::vector<PortConfig>{{"USB001", Model::M700},
                                                                              {"LPT1", Model::M720}},
                                                dir.Path());
    }
    // Returns nullopt when the read fails, so a failed read cannot pass as the value 0.
    static std::optional<std::uint8_t> ReadWith(VirtualPrinter& p, std::uint8_t address) {
        std::uint8_t value = 0, flag = 0;
        if (p.D4ReadEeprom(address, &value, &flag) != result::kSuccess) return std::nullopt;
        return value;
    }
};

TEST_F(Persistence, StateSurvivesARestart) {
    Connect();
    std::uint8_t flag = 0;
    // Four kinds of change go to the file: a direct EEPROM write, a factory write of 0xFE to cell
    // 117, ink used by the charge and an error state. The ink is captured only after the charge.
    ASSERT_EQ(printer.D4WriteEeprom(92, 'Q', &flag), result::kSuccess);
    ASSERT_EQ(Send(FactoryFrame(0x42, 0x21, {117, 0xFE})), result::kSuccess);
    ASSERT_EQ(Send(FactoryFrame(0x84, 0x42, {7})), result::kSuccess);  // ink charge uses ink
    printer.SetState(printer_state::kError, 4);
    const auto inkAfterCharge = printer.Unit("USB001").ink;
    // The link ends and the port closes before the restart, which opens the same port again.
    ASSERT_EQ(printer.D4Termination(&flag), result::kSuccess);
    ASSERT_EQ(printer.PortCloseByOsSw(), result::kSuccess);

    auto again = Restart();
    ASSERT_EQ(again->PortOpenByOsSw(0x401), result::kSuccess);
    ASSERT_EQ(again->D4Negotiation(&flag), result::kSuccess);
    EXPECT_EQ(ReadWith(*again, 92), 'Q');
    EXPECT_EQ(ReadWith(*again, 117), 0xFE);
    StatusRecord record;
    ASSERT_EQ(again->InquireStatus(&record, &flag), result::kSuccess);
    EXPECT_EQ(record.State(), printer_state::kError);
    EXPECT_EQ(record.ErrorCode(), 4);
    EXPECT_EQ(record.RawInk(ink_offset::kBlack), inkAfterCharge[0]);
    EXPECT_EQ(record.RawInk(ink_offset::kYellow), inkAfterCharge[5]);
    // The other port was never touched.
    EXPECT_FALSE(std::filesystem::exists(FileOf("LPT1")));
    EXPECT_EQ(again->Unit("LPT1").eeprom, FactoryEeprom(Model::M720));
}

TEST_F(Persistence, ChangesFromOutsideShowWhenThePortIsOpenedAgain) {
    Connect();
    PrinterUnit changed = printer.Unit("USB001");
    changed.eeprom[12] = 0x99;
    changed.state = printer_state::kBusy;
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(FileOf("USB001"), FormatState(changed), &error)) << error;
    // The file is rewritten while the port is open; the open port keeps its cell 12 until it is
    // closed and opened again.
    EXPECT_NE(Read(12), 0x99);  // an open port keeps what it has
    ASSERT_EQ(printer.PortCloseByOsSw(), result::kSuccess);
    Connect();
    EXPECT_EQ(Read(12), 0x99);
    EXPECT_EQ(Status().State(), printer_state::kBusy);
    // The new file is valid, so reloading it gives no warning.
    EXPECT_TRUE(printer.Warnings().empty());
}

TEST_F(Persistence, UnsavedChangesStayWhileTheFileIsUntouched) {
    // This change is made in memory before any file exists, and opening the port keeps it; Save
    // then writes it to the file.
    printer.Unit("USB001").eeprom[13] = 0x42;
    Connect();
    EXPECT_EQ(Read(13), 0x42);
    printer.Save("USB001");
    EXPECT_EQ(ReadStateFile(FileOf("USB001")).unit.eeprom[13], 0x42);
}

TEST_F(Persistence, ADeletedFileMeansTheFactoryImage) {
    Connect();
    std::uint8_t flag = 0;
    ASSERT_EQ(printer.D4WriteEeprom(12, 0x77, &flag), result::kSuccess);
    ASSERT_TRUE(std::filesystem::remove(FileOf("USB001")));
    Connect();
    // With the file deleted, the next connect falls back to the factory value, not the 0x77
    // written before.
    EXPECT_EQ(Read(12), FactoryEeprom(Model::M700)[12]);
}

// content is written as the LPT1 file, warning is a substring the single warning must contain, and
// keptAside says whether a ".corrupt" copy should hold the old bytes.
struct BadFile {
    const char* name;
    std::string content;
    std::string warning;
    bool keptAside;
};
// Prints only the case name, so gtest messages stay short.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class PersistenceBadFile : public Persistence, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PersistenceBadFile, IsReplacedByTheFactoryImageWithAWarning) {
    const BadFile& c = GetParam();
    std::filesystem::create_directories(dir.Path());
    WriteFile(FileOf("LPT1"), c.content);
    ASSERT_EQ(printer.PortOpenByOsSw(0x480), result::kSuccess);
    std::uint8_t flag = 0;
    ASSERT_EQ(printer.D4Negotiation(&flag), result::kSuccess);
    // Whatever was wrong, the port gets the model it is configured with and the factory EEPROM.
    EXPECT_EQ(printer.Unit("LPT1").eeprom, FactoryEeprom(Model::M720));
    EXPECT_EQ(printer.Unit("LPT1").model, Model::M720);
    ASSERT_EQ(printer.Warnings().size(), 1u);
    EXPECT_NE(printer.Warnings()[0].find(c.warning), std::string::npos) << printer.Warnings()[0];
    auto aside = FileOf("LPT1");
    aside += ".corrupt";
    EXPECT_EQ(std::filesystem::exists(aside), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(ReadFile(aside), c.content);
    }
    // The file now holds the factory image, so the next run starts without a warning.
    EXPECT_EQ(ReadStateFile(FileOf("LPT1")).status, StateFile::Status::Loaded);
    // A fresh run must load the rewritten file without a warning.
    auto again = Restart();
    ASSERT_EQ(again->PortOpenByOsSw(0x480), result::kSuccess);
    EXPECT_TRUE(again->Warnings().empty());
}

// The garbage and empty files are corrupt and kept aside. A well-formed M700 file on the M720 port
// is replaced without a copy, and its warning names both models. The test names come from each
// case's name.
INSTANTIATE_TEST_SUITE_P(
    Files, PersistenceBadFile,
    ::testing::Values(BadFile{"Garbage", "\x01\x02 not a printer\n", "LPT1: state file is corrupt (line 1:", true},
                      BadFile{"Empty", "", "is corrupt (the \"model\" entry is missing)", true},
                      BadFile{"OtherModel", FormatState(FactoryUnit(Model::M700)),
                              "holds an M700 but the port carries an M720", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dazeze::vprinter::test

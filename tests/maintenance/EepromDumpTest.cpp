// Save all EEPROM data on the virtual printer with the recording screen: the
// 256 reads and their progress line, the scrambled file checked byte by byte
// against the printer's EEPROM, the random bytes, the save dialog with its
// abort question, the overwrite question and the read-only file, files that
// cannot be written (the reason shown, the old file kept, a way out), and a
// process killed part-way through leaving the old file as it was.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TestBench.h"
#include "maintenance/DazezeEepromDump.h"

namespace dazeze {
namespace {

namespace fs = std::filesystem;
using test::FakeOperatorScreen;
using test::TempDir;
using test::TestBench;
using vprinter::Op;

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kFiller = "FBJGX MDSXT TKVE";
constexpr const char* kOldContent = "the dump saved last week";

Bytes ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
std::string ReadText(const fs::path& path) {
    const Bytes bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The file byte k with its 7k + 3 taken off again.
std::uint8_t Unshifted(const Bytes& file, std::size_t k) {
    return static_cast<std::uint8_t>(file.at(k) - (7 * k + 3));
}

class EepromDump : public ::testing::Test {
protected:
    EepromDump() {
        bench.Connect();
        // Every cell different from its neighbours, address 0 as the layout's
        // worked example has it.
        auto& eeprom = Eeprom();
        for (std::size_t i = 0; i < eeprom.size(); ++i) eeprom[i] = static_cast<std::uint8_t>(i * 37 + 11);
        eeprom[0] = 0xAB;
        bench.screen.saveFileName = Target().string();
        // The dialog's answers in turn, when a test scripts more than one.
        bench.screen.onCall = [this](const FakeOperatorScreen::Call& call) {
            if (call.name == "AskSaveFileName" && !dialogAnswers.empty()) {
                bench.screen.saveFileName = dialogAnswers.front();
                dialogAnswers.pop_front();
            }
            if (onStep) onStep(call);
        };
    }

    std::array<std::uint8_t, 256>& Eeprom() { return bench.printer.Unit("USB001").eeprom; }
    fs::path Target() const { return folder.Path() / "printer.eep"; }
    EepromDumpResult Click(std::uint32_t seed = 7) { return EepromReadoutBtnClick(bench.context, {seed}); }

    // The dialogs and boxes in the order the technician met them:
    // "dialog" for the save dialog, the text for a box.
    std::vector<std::string> Questions() const {
        std::vector<std::string> shown;
        for (const auto& call : bench.screen.Calls()) {
            if (call.name == "AskSaveFileName") shown.push_back("dialog");
            if (call.name == "ShowMessage") shown.push_back(call.argument);
        }
        return shown;
    }
    std::vector<int> AddressesRead() const {
        std::vector<int> addresses;
        for (const auto& call : bench.printer.Calls()) {
            if (call.op == Op::ReadEeprom) addresses.push_back(call.bytes.at(0));
        }
        return addresses;
    }
    void ExpectAborted(const EepromDumpResult& result) {
        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_EQ(result.savedFile, "");
        EXPECT_EQ(bench.screen.MemoText(), "This function was aborted.");
        EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
        EXPECT_EQ(bench.screen.ReenableTimerStarts(), 1);
    }

    TestBench bench;
    TempDir folder;
    std::deque<std::optional<std::string>> dialogAnswers;
    std::function<void(const FakeOperatorScreen::Call&)> onStep;
};

const std::string kAbortQuestion = "Do you abort this function?";

// ------------------------------------------------------------ the saved file

TEST_F(EepromDump, SavesEveryCellInTheScrambledLayout) {
    const EepromDumpResult result = Click();

    ASSERT_EQ(result.outcome, Outcome::Succeeded);
    EXPECT_EQ(result.savedFile, Target().string());
    const Bytes file = ReadBytes(Target());
    ASSERT_EQ(file.size(), 1024u);
    // Address 0 holds 0xAB: 0x0A + 10 and 0xB0 + 17.
    EXPECT_EQ(file[1], 0x14);
    EXPECT_EQ(file[2], 0xC1);
    // The filler: "F" + 24 at byte 3, "E" (the 16th) + 188 at byte 63 and
    // "F" again, + 216, at byte 67 (both past 256).
    EXPECT_EQ(file[3], 'F' + 24);
    EXPECT_EQ(file[63], ('E' + 188) % 256);
    EXPECT_EQ(file[67], ('F' + 216) % 256);
    for (std::size_t i = 0; i < 256; ++i) {
        SCOPED_TRACE("address " + std::to_string(i));
        const int value = Eeprom()[i];
        EXPECT_EQ(Unshifted(file, 4 * i + 1), value / 16);
        EXPECT_EQ(Unshifted(file, 4 * i + 2), (value % 16) * 16);
        EXPECT_EQ(Unshifted(file, 4 * i + 3), kFiller[i % 16]);
    }
    EXPECT_EQ(bench.screen.MemoText(), "Save all EEPROM data function has completed.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 1);
    EXPECT_EQ(Questions(), std::vector<std::string>{"dialog"});
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"printer.eep"});
}

TEST_F(EepromDump, ReadsEveryAddressInOrderWithTheProgressAfterEach) {
    std::optional<std::int64_t> savingShownAtMs;
    onStep = [&](const FakeOperatorScreen::Call& call) {
        if (call.name == "MemoReplace" && call.argument == "Saving now...") savingShownAtMs = bench.clock.NowMs();
    };

    Click();

    std::vector<int> expectedAddresses(256);
    for (int i = 0; i < 256; ++i) expectedAddresses[i] = i;
    EXPECT_EQ(AddressesRead(), expectedAddresses);
    const std::vector<std::string> progress = bench.screen.CallsNamed("MemoAddLine");
    ASSERT_EQ(progress.size(), 256u);
    EXPECT_EQ(progress[0], "0%");    // 100 / 256
    EXPECT_EQ(progress[2], "1%");    // 300 / 256
    EXPECT_EQ(progress[127], "50%");
    EXPECT_EQ(progress[254], "99%");  // 25500 / 256
    EXPECT_EQ(progress[255], "100%");
    // Each progress line stands under the progress text, in blue.
    const std::vector<std::string> replaced = bench.screen.CallsNamed("MemoReplace");
    EXPECT_EQ(std::count(replaced.begin(), replaced.end(), "Reading now..."), 257);
    // The last share stays 200 ms before the save begins.
    ASSERT_TRUE(savingShownAtMs.has_value());
    EXPECT_EQ(*savingShownAtMs - bench.printer.Calls().back().atMs, 200);
}

TEST_F(EepromDump, TwoSavesDifferOnlyInTheirRandomBytes) {
    ASSERT_EQ(Click(1).outcome, Outcome::Succeeded);
    const Bytes first = ReadBytes(Target());
    ASSERT_EQ(Click(2).outcome, Outcome::Succeeded);
    const Bytes second = ReadBytes(Target());

    ASSERT_EQ(first.size(), 1024u);
    ASSERT_EQ(second.size(), 1024u);
    int differing = 0;
    for (std::size_t k = 0; k < first.size(); ++k) {
        if (k % 4 == 0) {
            differing += first[k] != second[k];
        } else {
            EXPECT_EQ(first[k], second[k]) << "byte " << k;
        }
    }
    // Two independent random bytes agree once in 256 times.
    EXPECT_GT(differing, 200);
}

TEST_F(EepromDump, FreshSeedsGiveFreshRandomBytes) {
    const eeprom_dump::Dump dump{};
    EXPECT_NE(eeprom_dump::ScrambledImage(dump, eeprom_dump::FreshSeed()),
              eeprom_dump::ScrambledImage(dump, eeprom_dump::FreshSeed()));
}

// ------------------------------------------------------------ the printer

TEST_F(EepromDump, AReadFailureAtAddress200IsReportedBeforeAnyDialog) {
    bench.printer.FailCall(Op::ReadEeprom, 201, result::kLinkError);

    const EepromDumpResult result = Click();

    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(AddressesRead().size(), 201u);
    EXPECT_EQ(bench.screen.CallsNamed("MemoAddLine").at(199), "78%");  // 20000 / 256
    EXPECT_EQ(bench.screen.MemoText(),
              "Communication error occurred.\nRestart the printer and click the [Get Status] button.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_TRUE(bench.screen.WindowEnabled());
    EXPECT_TRUE(Questions().empty());
    EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(EepromDump, GoesOnWhileThePrinterReportsAnError) {
    bench.printer.SetState(0, 6);  // paper out

    const EepromDumpResult result = Click();

    EXPECT_EQ(result.outcome, Outcome::Succeeded);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Reading now...");
    EXPECT_EQ(AddressesRead().size(), 256u);
    EXPECT_EQ(ReadBytes(Target()).size(), 1024u);
    EXPECT_EQ(bench.screen.MemoText(), "Save all EEPROM data function has completed.");
}

// ------------------------------------------------------------ the save dialog

TEST_F(EepromDump, CancelThenCancelShowsTheDialogAgainAndOkAborts) {
    dialogAnswers = {std::nullopt, std::nullopt};
    bench.screen.QueueAnswer(MessageAnswer::Cancel);
    bench.screen.QueueAnswer(MessageAnswer::Ok);

    const EepromDumpResult result = Click();

    EXPECT_EQ(Questions(), (std::vector<std::string>{"dialog", kAbortQuestion, "dialog", kAbortQuestion}));
    const MessageRequest& question = bench.screen.Messages().front();
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::OkCancel);
    ExpectAborted(result);
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST_F(EepromDump, AFileChosenAfterACancelledDialogIsSaved) {
    dialogAnswers = {std::nullopt, Target().string()};
    bench.screen.QueueAnswer(MessageAnswer::Cancel);

    EXPECT_EQ(Click().outcome, Outcome::Succeeded);
    EXPECT_EQ(Questions(), (std::vector<std::string>{"dialog", kAbortQuestion, "dialog"}));
    EXPECT_EQ(ReadBytes(Target()).size(), 1024u);
}

TEST_F(EepromDump, TheDialogIsTheEepFileDialog) {
    Click();
    EXPECT_EQ(eeprom_dump::kSaveRequest.filter, "EEP files(*.eep)|*.eep");
    EXPECT_EQ(eeprom_dump::kSaveRequest.defaultSuffix, "eep");
    EXPECT_EQ(bench.screen.CallsNamed("AskSaveFileName"),
              std::vector<std::string>{eeprom_dump::kSaveRequest.caption});
    // The window stays disabled with the blue text while the dialog is open.
    const auto& calls = bench.screen.Calls();
    const auto dialog = std::find_if(calls.begin(), calls.end(),
                                     [](const auto& call) { return call.name == "AskSaveFileName"; });
    const auto lastText = std::find_if(std::make_reverse_iterator(dialog), calls.rend(),
                                       [](const auto& call) { return call.name == "MemoReplace"; });
    EXPECT_EQ(lastText->argument, "Saving now...");
}

struct OverwriteCase {
    const char* name;
    MessageAnswer answer;
    bool replaced;
};
void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.name; }

class EepromDumpOverwrite : public EepromDump, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(EepromDumpOverwrite, AnExistingFileIsReplacedOnlyWhenTheTechnicianAgrees) {
    const OverwriteCase& c = GetParam();
    WriteText(Target(), kOldContent);
    // Declined, the dialog comes back; cancelled there, the function ends.
    dialogAnswers = {Target().string(), std::nullopt};
    bench.screen.QueueAnswer(c.answer);

    const EepromDumpResult result = Click();

    const std::string replace = Target().string() + " already exists.\nDo you want to replace it?";
    ASSERT_FALSE(bench.screen.Messages().empty());
    const MessageRequest& question = bench.screen.Messages().front();
    EXPECT_EQ(question.text, replace);
    EXPECT_EQ(question.caption, "Confirm");
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::OkCancel);
    if (c.replaced) {
        EXPECT_EQ(result.outcome, Outcome::Succeeded);
        EXPECT_EQ(Questions(), (std::vector<std::string>{"dialog", replace}));
        EXPECT_EQ(ReadBytes(Target()).size(), 1024u);
    } else {
        EXPECT_EQ(Questions(), (std::vector<std::string>{"dialog", replace, "dialog", kAbortQuestion}));
        ExpectAborted(result);
        EXPECT_EQ(ReadText(Target()), kOldContent);
    }
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"printer.eep"});
}

INSTANTIATE_TEST_SUITE_P(Answers, EepromDumpOverwrite,
                         ::testing::Values(OverwriteCase{"Ok", MessageAnswer::Ok, true},
                                           OverwriteCase{"Cancel", MessageAnswer::Cancel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Judged by its permission bits, so it holds when the tests run as root,
// who could write the file all the same.
TEST_F(EepromDump, AReadOnlyFileIsRefusedAndTheDialogComesBack) {
    WriteText(Target(), kOldContent);
    fs::permissions(Target(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path other = folder.Path() / "other.eep";
    dialogAnswers = {Target().string(), other.string()};

    const EepromDumpResult result = Click();

    const std::string refused = Target().string() + " is read-only.\nUse a different file name.";
    EXPECT_EQ(Questions(), (std::vector<std::string>{"dialog", refused, "dialog"}));
    EXPECT_EQ(bench.screen.Messages().front().buttons, MessageButtons::Ok);
    EXPECT_EQ(result.outcome, Outcome::Succeeded);
    EXPECT_EQ(result.savedFile, other.string());
    EXPECT_EQ(ReadText(Target()), kOldContent);
    EXPECT_EQ(ReadBytes(other).size(), 1024u);
}

// ------------------------------------------------------------ files that cannot be written

// Lowers the largest file this process may write while it lives, with the
// signal for going past it ignored, so that a write beyond it fails with
// EFBIG: a disk that fills up part-way, for any user, root included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

struct WriteFailureCase {
    const char* name;
    // Prepares the folder and returns the file to choose.
    fs::path (*target)(const fs::path& folder);
    bool fillsUp;       // the file size limit stands in for a full disk
    const char* reason;  // what the box names after the file
};
void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }

class EepromDumpWriteFailure : public EepromDump, public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(EepromDumpWriteFailure, ShowsWhatFailedKeepsTheOldFileAndLetsTheTechnicianLeave) {
    const WriteFailureCase& c = GetParam();
    WriteText(Target(), kOldContent);
    const fs::path chosen = c.target(folder.Path());
    const std::vector<std::string> before = NamesIn(folder.Path());
    // The file is offered again and again, as a technician who does not
    // read the box would; the third time the dialog is cancelled.
    dialogAnswers = {chosen.string(), chosen.string(), std::nullopt};
    std::optional<FileSizeLimit> limit;
    onStep = [&](const FakeOperatorScreen::Call& call) {
        if (c.fillsUp && call.name == "AskSaveFileName" && !limit) limit.emplace(512);
    };

    const EepromDumpResult result = Click();
    limit.reset();

    const std::string failure = "Cannot create file.\n" + chosen.string() + ": " + c.reason;
    std::vector<std::string> expected;
    for (int attempt = 0; attempt < 2; ++attempt) {
        expected.push_back("dialog");
        if (chosen == Target()) expected.push_back(Target().string() + " already exists.\nDo you want to replace it?");
        expected.push_back(failure);
    }
    expected.insert(expected.end(), {"dialog", kAbortQuestion});
    EXPECT_EQ(Questions(), expected);
    const MessageRequest& box = bench.screen.Messages().at(chosen == Target() ? 1 : 0);
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    ExpectAborted(result);
    const std::vector<std::string> texts = bench.screen.CallsNamed("MemoReplace");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Save all EEPROM data function has completed."), 0);
    EXPECT_EQ(ReadText(Target()), kOldContent);
    EXPECT_EQ(NamesIn(folder.Path()), before);  // no half-written file left beside it
}

INSTANTIATE_TEST_SUITE_P(
    Causes, EepromDumpWriteFailure,
    ::testing::Values(
        WriteFailureCase{"FolderIsAFile",
                         [](const fs::path& folder) {
                             WriteText(folder / "notes", "a file, not a folder");
                             return folder / "notes" / "printer.eep";
                         },
                         false, "the folder does not exist"},
        WriteFailureCase{"FolderGone", [](const fs::path& folder) { return folder / "gone" / "printer.eep"; }, false,
                         "the folder does not exist"},
        // The old file itself, its replacement agreed to.
        WriteFailureCase{"DiskFull", [](const fs::path& folder) { return folder / "printer.eep"; }, true,
                         "cannot be written (File too large)"},
        WriteFailureCase{"AFolderChosen",
                         [](const fs::path& folder) {
                             fs::create_directory(folder / "printer-folder.eep");
                             return folder / "printer-folder.eep";
                         },
                         false, "cannot be replaced (Is a directory)"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ a process killed part-way

// The function runs in a child process (a gtest death test) that kills
// itself with SIGKILL from the recording screen at the named step: the kill
// lands exactly there, as one sent from outside at that moment would. The
// steps are those the screen sees; the write itself is reached below.
struct KillCase {
    const char* name;
    const char* call;      // the screen primitive at which the child dies
    const char* argument;  // its argument, or nullptr for any
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class EepromDumpKilled : public EepromDump, public ::testing::WithParamInterface<KillCase> {};

TEST_P(EepromDumpKilled, LeavesThePreviousFileIntact) {
    const KillCase& c = GetParam();
    WriteText(Target(), kOldContent);
    const std::vector<std::string> before = NamesIn(folder.Path());
    onStep = [&c](const FakeOperatorScreen::Call& call) {
        if (call.name == c.call && (c.argument == nullptr || call.argument == c.argument)) std::raise(SIGKILL);
    };

    EXPECT_EXIT(Click(), ::testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(ReadText(Target()), kOldContent);
    EXPECT_EQ(NamesIn(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Steps, EepromDumpKilled,
                         ::testing::Values(KillCase{"HalfwayThroughTheReads", "MemoAddLine", "50%"},
                                           KillCase{"AtTheSaveDialog", "AskSaveFileName", nullptr},
                                           KillCase{"AtTheOverwriteQuestion", "ShowMessage", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// Inside the write no screen step is seen, so the child is stopped by the
// kernel instead: with the file size limit at 512 bytes and SIGXFSZ left
// at its default, the write of the 1024 bytes ends the process after the
// first 512 are on disk. The half-written temporary file it leaves proves
// that the process died in the middle of the write; the chosen file is the
// old one all the same.
TEST_F(EepromDump, AProcessKilledInTheMiddleOfTheWriteLeavesThePreviousFileIntact) {
    WriteText(Target(), kOldContent);
    onStep = [](const FakeOperatorScreen::Call& call) {
        if (call.name != "AskSaveFileName") return;
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 512;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    };

    EXPECT_EXIT(Click(), ::testing::KilledBySignal(SIGXFSZ), "");

    EXPECT_EQ(ReadText(Target()), kOldContent);
    std::vector<std::string> leftOver = NamesIn(folder.Path());
    leftOver.erase(std::remove(leftOver.begin(), leftOver.end(), "printer.eep"), leftOver.end());
    ASSERT_EQ(leftOver.size(), 1u);
    EXPECT_EQ(leftOver.front().rfind("printer.eep.tmp", 0), 0u) << leftOver.front();
    EXPECT_EQ(fs::file_size(folder.Path() / leftOver.front()), 512u);
}

}  // namespace
}  // namespace dazeze

// EEPROM data copy on the virtual printer with the recording screen: the 63
// cells read in file order into the backup file, the file replaced whole or
// not at all (a failed write, a full disk, a process killed at every system
// call of the backup), the restore's length checks, the copied bytes and the
// market setting written onto a new board (of the M720 block only 136), the
// file deleted after success, and the question asked before a backup of
// another model, or of no recorded model, is written.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TestBench.h"
#include "maintenance/Dazezeeeepromcopy.h"

namespace dazeze {
namespace {

using eeprom_copy::CopiedBytes;
using test::TempDir;
using test::TestBench;
using vprinter::Model;
using vprinter::Op;

using Writes = std::vector<std::pair<int, int>>;  // address, value
using Bytes = std::string;                         // file content

// The copied cells in file order, written out here on their own.
std::vector<int> CopiedCells() {
    // The ranges are inclusive, and their sizes 6+1+8+6+2+2+3+9+1+1+18+6 add up to the 63 bytes of
    // a backup.
    std::vector<int> cells;
    const auto range = [&cells](int first, int last) {
        for (int a = first; a <= last; ++a) cells.push_back(a);
    };
    range(12, 17);
    range(43, 43);
    range(50, 57);
    // Cells 212 to 217 come before 58, so file order is not ascending. After 6+1+8+6 = 21 cells,
    // file index 21 is cell 58, which the other-model test reads as file[21].
    range(212, 217);
    range(58, 59);
    range(62, 63);
    range(66, 68);
    range(73, 81);
    range(86, 86);
    range(89, 89);
    range(92, 109);
    range(112, 117);
    return cells;
}

// What the market setting writes for a selection, as the restore makes it:
// common, model and market blocks, and of the M720 block only 136.
Writes ExpectedMarketWrites(Model model, std::vector<int> marketBytes) {
    // WritesMade is compared with this list element by element, so the order of the writes matters
    // as much as their values. The fixed writes here come first.
    Writes writes = {{42, 3}, {48, 4}, {111, 0}, {129, 0}};
    const auto range = [&writes](int first, int last, int value) {
        for (int a = first; a <= last; ++a) writes.push_back({a, value});
    };
    // With the four writes above, these ranges and single writes add up to 61 fixed writes. The
    // two model writes and the eight market bytes then make 71 for an M700 or M710, and 72 for an
    // M720.
    range(132, 135, 0);
    writes.push_back({147, 0});
    writes.push_back({153, 1});
    range(154, 157, 0x30);
    range(158, 173, 0);
    range(175, 178, 0);
    range(180, 197, 0);
    writes.push_back({200, 0x31});
    range(201, 204, 0);
    range(218, 221, 0);
    // Only the M710 gets 110 = 4 and 91 = 0xF6; the M700 and the M720 share the other branch.
    if (model == Model::M710) {
        writes.insert(writes.end(), {{110, 4}, {91, 0xF6}});
    } else {
        writes.insert(writes.end(), {{110, 0}, {91, 0xB6}});
    }
    // marketBytes pairs with these addresses by position, so it must hold at most eight values.
    // Every restore case passes exactly eight.
    const int addresses[] = {130, 131, 137, 144, 145, 174, 179, 199};
    for (std::size_t i = 0; i < marketBytes.size(); ++i) writes.push_back({addresses[i], marketBytes[i]});
    // For an M720, the write of 136 comes last, after all eight market bytes.
    if (model == Model::M720) writes.push_back({136, 0});
    return writes;
}

Bytes ReadFile(const std::filesystem::path& path) {
    // Reads the whole file as raw bytes. A missing file yields an empty string, which never equals
    // any 63-byte content.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    // The parent folders are made first, so a test can plant a file before any backup has made its
    // folder. trunc replaces whatever an earlier step left there.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The files in `folder` other than the backup and its origin record.
std::vector<std::string> Leftovers(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // Any other name in the folder counts as a leftover, such as a temporary file from an
    // interrupted or failed write.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "bkupdata.eep" && name != "bkupdata.origin") names.push_back(name);
    }
    return names;
}

constexpr const char* kCommunicationError =
    "Communication error occurred.\nRestart the printer and click the [Get Status] button.";

class EepromCopy : public ::testing::Test {
protected:
    EepromCopy() : bench({{"USB001", Model::M700}, {"USB002", Model::M710}, {"USB003", Model::M720}}) {
        // XOR with 0x5A maps 0..255 one to one, so each cell's value names its cell: cell 12 holds
        // 0x0C ^ 0x5A = 0x56. A read of the wrong cell, or a file in the wrong order, therefore
        // shows up as a different byte.
        bench.Connect("USB001");
        // Every copied cell holds a value of its own, and so does every other.
        for (int a = 0; a < 256; ++a) Eeprom("USB001")[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(a ^ 0x5A);
    }

    // This is the folder BackupFilePath gives when XDG_DATA_HOME is data.Path(), so every file a
    // test makes stays in its temporary directory.
    std::filesystem::path Folder() const { return data.Path() / "dazeze" / "DEVOVA_ZARIR_O700Z710E720"; }
    std::filesystem::path File() const { return Folder() / "bkupdata.eep"; }
    EepromCopyInput Input() const { return {File()}; }

    // Returns a reference into the virtual unit's memory, so tests use it both to set up cells and
    // to inspect what a restore wrote.
    std::array<std::uint8_t, 256>& Eeprom(const char* port) { return bench.printer.Unit(port).eeprom; }
    // What the backup of `port` must hold: its copied cells in file order.
    Bytes ExpectedFile(const char* port) {
        Bytes bytes;
        for (int cell : CopiedCells()) bytes.push_back(static_cast<char>(Eeprom(port)[static_cast<std::size_t>(cell)]));
        return bytes;
    }

    // Collects the address of every ReadEeprom in the log, failed calls included, in call order;
    // byte 0 of a call is its address.
    std::vector<int> Reads() const {
        std::vector<int> reads;
        for (const auto& call : bench.printer.Calls()) {
            if (call.op == Op::ReadEeprom) reads.push_back(call.bytes.at(0));
        }
        return reads;
    }
    // Keeps only the successful writes, as address and value pairs. When a write fails at call
    // nth, this list therefore holds nth - 1 entries.
    Writes WritesMade() const {
        Writes writes;
        for (const auto& call : bench.printer.Calls()) {
            if (call.op == Op::WriteEeprom && call.result == result::kSuccess) {
                writes.push_back({call.bytes.at(0), call.bytes.at(1)});
            }
        }
        return writes;
    }
    // Counts every write attempt, failed or not, so zero means nothing was ever sent to write the
    // printer's memory.
    int EepromWrites() const {
        int writes = 0;
        for (const auto& call : bench.printer.Calls()) writes += call.op == Op::WriteEeprom;
        return writes;
    }
    // The copied cells with the values of `file`, in file order.
    static Writes CopiedWrites(const Bytes& file) {
        Writes writes;
        const std::vector<int> cells = CopiedCells();
        // File index i pairs with cell i. The cast to uint8_t keeps bytes above 0x7F from turning
        // into negative ints.
        for (std::size_t i = 0; i < cells.size(); ++i) writes.push_back({cells[i], static_cast<std::uint8_t>(file[i])});
        return writes;
    }

    // The backup of the printer on `port`, made as the technician makes it.
    void BackUp(const char* port) {
        // The port is connected first, so the backup reads that printer's memory.
        bench.Connect(port);
        ASSERT_EQ(EepDataCopyBackUpStartPnlClick(bench.context, Input()), Outcome::Succeeded)
            << bench.screen.MemoText();
        // The log and the screen's call record are cleared so that later assertions see only what
        // the next step does.
        bench.printer.ClearLog();
        bench.screen.ClearCalls();
    }

    TestBench bench;
    TempDir data;
};

// ------------------------------------------------------------ backup

TEST_F(EepromCopy, BackupReadsTheCellsInFileOrderIntoTheFileAndNamesIt) {
    // The fixture leaves USB001 connected and no file in the folder.
    EXPECT_EQ(EepDataCopyBackUpStartPnlClick(bench.context, Input()), Outcome::Succeeded);

    // Exactly one read per cell, in file order, with no extra reads.
    EXPECT_EQ(Reads(), CopiedCells());
    EXPECT_EQ(ReadFile(File()), ExpectedFile("USB001"));
    EXPECT_EQ(ReadFile(File()).size(), 63u);
    EXPECT_EQ(EepromWrites(), 0);
    // front() is the first memo text shown, the progress line that appears before the result
    // replaces it.
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Reading now...");
    EXPECT_EQ(bench.screen.MemoText(),
              "The specific EEPROM data has been read properly.\nReplace the defective main board with new one.\n"
              "Backup file: " + File().string());
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    // The origin record may stay beside the file; any other name would be a stray temporary file.
    EXPECT_TRUE(Leftovers(Folder()).empty());
}

TEST_F(EepromCopy, ASecondBackupReplacesTheFirst) {
    BackUp("USB001");
    // Cell 12 is first in file order and 117 is last, so the file's front and back show that the
    // new values replaced the old ones.
    Eeprom("USB001")[12] = 0x01;
    Eeprom("USB001")[117] = 0xFE;

    EXPECT_EQ(EepDataCopyBackUpStartPnlClick(bench.context, Input()), Outcome::Succeeded);

    const Bytes file = ReadFile(File());
    ASSERT_EQ(file.size(), 63u);
    EXPECT_EQ(static_cast<std::uint8_t>(file.front()), 0x01);
    EXPECT_EQ(static_cast<std::uint8_t>(file.back()), 0xFE);
}

TEST_F(EepromCopy, BackupGoesOnWhileThePrinterIsOutOfPaper) {
    // The printer reports an out-of-paper error, which must not stop the backup from reading the
    // cells.
    bench.printer.SetState(printer_state::kError, kErrorPaperOut);

    EXPECT_EQ(EepDataCopyBackUpStartPnlClick(bench.context, Input()), Outcome::Succeeded);

    EXPECT_EQ(ReadFile(File()), ExpectedFile("USB001"));
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Reading now...");
}

TEST_F(EepromCopy, AFailedReadTouchesNoFile) {
    // No cell in the file holds 0xAA under the fixture's fill, because 0xAA comes only from cell
    // 240. An all-0xAA file can therefore never equal a fresh backup.
    const Bytes old(63, '\xAA');
    // The cases fail the first, a middle and the last of the 63 reads.
    for (int nth : {1, 30, 63}) {
        SCOPED_TRACE(nth);
        WriteFile(File(), old);
        bench.printer.ClearLog();
        bench.printer.FailCall(Op::ReadEeprom, nth, result::kLinkError);

        EXPECT_EQ(EepDataCopyBackUpStartPnlClick(bench.context, Input()), Outcome::Failed);

        // Reading stops at the failed call, so nth reads were attempted, the failed one among
        // them.
        EXPECT_EQ(Reads().size(), static_cast<std::size_t>(nth));
        EXPECT_EQ(ReadFile(File()), old);
        // A failed read must not leave an origin record either.
        EXPECT_FALSE(std::filesystem::exists(Folder() / "bkupdata.origin"));
        EXPECT_EQ(bench.screen.MemoText(), kCommunicationError);
    }
}

// Where the folder should be there is a file: nothing can be created.
TEST_F(EepromCopy, AFolderThatCannotBeMadeIsReportedWithWhatFailed) {
    // A plain file named dazeze sits where the backup's parent folder must go. Creating the folder
    // then fails with ENOTDIR, whose text the memo carries.
    WriteFile(data.Path() / "dazeze", "not a folder");

    EXPECT_EQ(EepDataCopyBackUpStartPnlClick(bench.context, Input()), Outcome::Failed);

    EXPECT_EQ(bench.screen.MemoText(),
              "Cannot create file.\n" + File().string() + ": cannot create the folder (Not a directory)");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_EQ(ReadFile(data.Path() / "dazeze"), "not a folder");
}

TEST_F(EepromCopy, WithoutADataFolderTheBackupFailsAndSaysWhy) {
    // An empty path is what the backup gets when there is no data folder at all.
    EXPECT_EQ(EepDataCopyBackUpStartPnlClick(bench.context, {std::filesystem::path()}), Outcome::Failed);
    EXPECT_EQ(bench.screen.MemoText(),
              "Cannot create file.\n"
              "There is no folder for the backup file: neither XDG_DATA_HOME nor HOME is an absolute path.");
}

// A child process runs the backup; `prepare` runs in it first. Its exit
// status and memo come back through a pipe.
struct ChildRun {
    // Stays -1 when the pipe cannot be made or the child does not exit normally.
    int status = -1;
    std::string memo;
};
ChildRun RunInChild(TestBench& bench, const EepromCopyInput& input, const std::function<void()>& prepare) {
    int pipeEnds[2];
    // If no pipe can be made, the run comes back with status -1, which fails the caller's status
    // check.
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        // prepare runs only in the child, so signal and limit changes never reach the test
        // process.
        prepare();
        const Outcome outcome = EepDataCopyBackUpStartPnlClick(bench.context, input);
        // The child sends its memo through the pipe, then leaves through _exit. The copied gtest
        // state and fixture destructors therefore never run in it.
        const std::string& memo = bench.screen.MemoText();
        (void)!::write(pipeEnds[1], memo.data(), memo.size());
        ::_exit(outcome == Outcome::Succeeded ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    ChildRun run;
    char buffer[512];
    // The pipe is read to its end before waitpid, so a long memo cannot block a child that is
    // waiting for pipe space. The parent closed its write end above, so read returns 0 once the
    // child exits.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.memo.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A disk that takes no more than ten bytes of a file: the process's file
// size limit does to our write what a full disk does (root too is held to it).
TEST_F(EepromCopy, AFullDiskKeepsTheOldFileAndIsReported) {
    const Bytes old(63, '\xAA');
    WriteFile(File(), old);

    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
    // child. A soft limit of 10 bytes stops a 63-byte file partway through.
    const ChildRun run = RunInChild(bench, Input(), [] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 10;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });

    // Status 1 means the backup returned Failed normally, rather than crashing.
    EXPECT_EQ(run.status, 1);
    // rfind with position 0 tests for a prefix; the system's error text that follows the
    // parenthesis is left open.
    EXPECT_EQ(run.memo.rfind("Cannot create file.\n" + File().string() + ": cannot be written (", 0), 0u) << run.memo;
    EXPECT_EQ(run.memo.find("read properly"), std::string::npos);
    EXPECT_EQ(ReadFile(File()), old);
    // The part-written temporary file must be gone as well.
    EXPECT_TRUE(Leftovers(Folder()).empty());
}

TEST_F(EepromCopy, AReadOnlyFolderKeepsTheOldFileAndIsReported) {
    const Bytes old(63, '\xAA');
    WriteFile(File(), old);
    // With read and exec only, the owner can open the old file but can create nothing in the
    // folder.
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The probe tests whether the folder really refuses this user. A stream that opens means the
    // rule is not enforced, so the test cannot work as written.
    const bool permissionsHold = !std::ofstream(Folder() / "probe");
    std::filesystem::remove(Folder() / "probe");
    if (!permissionsHold) {
        // Write permission comes back before skipping, so the temporary directory can still be
        // removed.
        std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "this user writes into a read-only folder (root); the full disk case covers a failed write";
    }

    EXPECT_EQ(EepDataCopyBackUpStartPnlClick(bench.context, Input()), Outcome::Failed);

    // Permissions come back right after the call, before any check, so cleanup works even when
    // checks fail.
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
    // Here the new file cannot be created at all, whereas in the full-disk case it is created but
    // cannot be written.
    EXPECT_EQ(bench.screen.MemoText().rfind("Cannot create file.\n" + File().string() + ": cannot be created (", 0), 0u)
        << bench.screen.MemoText();
    EXPECT_EQ(ReadFile(File()), old);
}

// The backup runs in a child that the test traces: the test counts the
// child's system calls as it enters them and kills it with SIGKILL at the
// entry of the chosen one, the way a killed program or a crash ends a backup
// at any point. The backup itself has no hook for this.
struct TracedRun {
    bool killed = false;
    // Entries are counted as they happen, so a killed run counts the entry it was killed at.
    int systemCalls = 0;  // entered before the end (or the kill)
};
// The child exits with this status when it cannot ask to be traced.
constexpr int kCannotTrace = 99;

std::optional<TracedRun> RunTracedBackup(TestBench& bench, const EepromCopyInput& input, int killAt) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // After PTRACE_TRACEME, the child stops itself with SIGSTOP. The parent can then set its
        // options before the backup makes its first system call.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kCannotTrace);
        ::raise(SIGSTOP);
        ::_exit(EepDataCopyBackUpStartPnlClick(bench.context, input) == Outcome::Succeeded ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that exits instead of stopping could not be traced, so the caller skips the test.
    if (WIFEXITED(status)) return std::nullopt;
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    TracedRun run;
    bool inCall = false;
    int signalToPass = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signalToPass)));
        signalToPass = 0;
        ::waitpid(pid, &status, 0);
        // A child that ends on its own returns the run with killed left false.
        if (WIFEXITED(status) || WIFSIGNALED(status)) return run;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            // Any other stop is a signal meant for the child, which is passed on at the next
            // resume; a SIGSTOP is dropped.
            signalToPass = WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
            continue;
        }
        // Stops alternate between entry and exit, starting with an entry, so toggling this flag
        // counts entries only.
        inCall = !inCall;
        if (!inCall) continue;
        ++run.systemCalls;
        // The count starts at 1, so killAt 0 never matches and runs the whole backup, returning
        // its total. A kill at entry means that system call never runs.
        if (run.systemCalls == killAt) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            run.killed = true;
            return run;
        }
    }
}

TEST_F(EepromCopy, ABackupKilledAtAnySystemCallLeavesTheOldFileOrTheWholeNewOne) {
    const Bytes old(63, '\xAA');
    WriteFile(File(), old);
    const Bytes fresh = ExpectedFile("USB001");
    // The untouched run comes first: its count of system calls sets how many kill points the loop
    // tries.
    const std::optional<TracedRun> whole = RunTracedBackup(bench, Input(), 0);
    if (!whole) GTEST_SKIP() << "this system does not let a test trace its child";
    ASSERT_FALSE(whole->killed);
    ASSERT_EQ(ReadFile(File()), fresh);
    // A count this small would leave almost no points to kill the backup at.
    ASSERT_GT(whole->systemCalls, 4);

    bool sawOld = false;
    bool sawNew = false;
    // Each pass restores the old file and removes the origin record, so every kill starts from the
    // same disk state.
    for (int k = 1; k <= whole->systemCalls; ++k) {
        SCOPED_TRACE("killed at system call " + std::to_string(k));
        WriteFile(File(), old);
        std::filesystem::remove(Folder() / "bkupdata.origin");
        const std::optional<TracedRun> run = RunTracedBackup(bench, Input(), k);
        ASSERT_TRUE(run);
        const Bytes file = ReadFile(File());
        // Any partial or mixed content fails here, with its size printed.
        ASSERT_TRUE(file == old || file == fresh) << file.size() << " bytes";
        sawOld = sawOld || file == old;
        sawNew = sawNew || file == fresh;
        // An origin record is never one of other bytes.
        CopiedBytes bytes{};
        // The file is one of the two 63-byte contents asserted just above, so it fills the copied
        // bytes in order.
        std::copy(file.begin(), file.end(), bytes.begin());
        const std::optional<std::uint8_t> origin = eeprom_copy::BackupOrigin(File(), bytes);
        // After a kill there is either no origin or the new file with origin 1. That is the model
        // value the record for the USB001 printer holds in
        // ARecordOfTheseBytesAndThisModelIsNotAskedAbout.
        EXPECT_TRUE(!origin || (file == fresh && *origin == 1));
    }
    // The kills came before and after the file was replaced.
    EXPECT_TRUE(sawOld);
    // Both outcomes must occur, so the kill points bracket the moment the file is replaced.
    EXPECT_TRUE(sawNew);
}

// ------------------------------------------------------------ restore

struct LengthCase {
    const char* name;
    std::size_t length;
    // The memo text expected after the file's path.
    const char* why;
};
// Makes gtest print the case's name instead of its raw fields.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class EepromCopyLength : public EepromCopy, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(EepromCopyLength, RefusesAFileOfAnyOtherLengthAndWritesNothing) {
    const LengthCase& c = GetParam();
    WriteFile(File(), Bytes(c.length, '\x11'));

    EXPECT_EQ(EepDataCopyLoadStartPnlClick(bench.context, Input()), Outcome::Failed);

    EXPECT_EQ(EepromWrites(), 0);
    // A length check refuses the file before any write and before any question.
    EXPECT_EQ(bench.screen.MemoText(), "Cannot read data from file.\n" + File().string() + ": " + c.why);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_TRUE(bench.screen.Messages().empty());
    // A refused file is left exactly as it was.
    EXPECT_EQ(ReadFile(File()), Bytes(c.length, '\x11'));
}

// Short files are reported with their byte count, while longer ones are reported only as holding
// more than 63 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, EepromCopyLength,
    ::testing::Values(LengthCase{"OneShort", 62, "holds 62 bytes, a backup holds 63"},
                      LengthCase{"OneOver", 64, "holds more than 63 bytes, a backup holds 63"},
                      LengthCase{"Empty", 0, "holds 0 bytes, a backup holds 63"},
                      LengthCase{"FarOver", 1024, "holds more than 63 bytes, a backup holds 63"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EepromCopy, RestoreWithoutABackupWritesNothing) {
    // The fixture writes no file, so the restore has nothing to read.
    EXPECT_EQ(EepDataCopyLoadStartPnlClick(bench.context, Input()), Outcome::Failed);

    EXPECT_EQ(EepromWrites(), 0);
    EXPECT_EQ(bench.screen.MemoText(), "Cannot read data from file.\n" + File().string() +
                                           ": does not exist (no backup since the last restore)");
}

struct RestoreCase {
    const char* name;
    const char* port;
    Model model;
    // Passed to Connect as the selection the new board is set up for.
    int destination;
    std::vector<int> marketBytes;  // 130, 131, 137, 144, 145, 174, 179, 199
};
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class EepromCopyRestore : public EepromCopy, public ::testing::WithParamInterface<RestoreCase> {};

// The old board's bytes go onto a new board of the same printer, then the
// market setting of the selection; the file is gone afterwards.
TEST_P(EepromCopyRestore, WritesTheBackupThenTheMarketSettingAndDeletesTheFile) {
    const RestoreCase& c = GetParam();
    // A fill unlike the fixture's: cell 12 would hold 243 before the override below.
    for (int a = 0; a < 256; ++a) Eeprom(c.port)[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(255 - a);
    Eeprom(c.port)[12] = 0x39;  // the old board's waste ink counter, 12345
    Eeprom(c.port)[13] = 0x30;
    BackUp(c.port);
    const Bytes file = ReadFile(File());
    // The board is blanked, so every cell checked later must have come from the restore.
    bench.printer.BlankEeprom(c.port);
    bench.Connect(c.port, c.destination);

    EXPECT_EQ(EepDataCopyLoadStartPnlClick(bench.context, Input()), Outcome::Succeeded);

    // The 63 copied writes come first, then the 71 or 72 market writes.
    Writes expected = CopiedWrites(file);
    const Writes market = ExpectedMarketWrites(c.model, c.marketBytes);
    expected.insert(expected.end(), market.begin(), market.end());
    EXPECT_EQ(WritesMade(), expected);
    EXPECT_EQ(Eeprom(c.port)[12], 0x39);
    // Cells 58, 59 and 81 are checked below for every case, not only for the M720.
    EXPECT_EQ(Eeprom(c.port)[13], 0x30);
    // The M720 cells of the old board stay as the file has them.
    for (int cell : {58, 59, 81}) EXPECT_EQ(Eeprom(c.port)[static_cast<std::size_t>(cell)], 255 - cell) << cell;
    // A backup of the same printer raises no question.
    EXPECT_TRUE(bench.screen.Messages().empty());
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Writing now...");
    EXPECT_EQ(bench.screen.MemoText(),
              "The specific EEPROM data has been written properly.\nPerform A4 normal paper print, A4 photo quality "
              "ink jet paper print and A4 photo paper/glossy photo paper print.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    EXPECT_FALSE(std::filesystem::exists(File()));
    // The origin record goes with the file.
    EXPECT_FALSE(std::filesystem::exists(Folder() / "bkupdata.origin"));

    // Nothing is left to restore a second time.
    bench.printer.ClearLog();
    // The file is gone, so a second restore has nothing to read and writes nothing.
    EXPECT_EQ(EepDataCopyLoadStartPnlClick(bench.context, Input()), Outcome::Failed);
    EXPECT_EQ(EepromWrites(), 0);
    EXPECT_EQ(bench.screen.MemoText().rfind("Cannot read data from file.\n", 0), 0u);
}

// The two M720 selections differ only at 131 and 174.
INSTANTIATE_TEST_SUITE_P(
    Selections, EepromCopyRestore,
    ::testing::Values(RestoreCase{"M700Us", "USB001", Model::M700, 0, {1, 4, 1, 6, 49, 0, 0, 6}},
                      RestoreCase{"M710Korea", "USB002", Model::M710, 1, {8, 3, 1, 4, 49, 0, 0, 4}},
                      RestoreCase{"M720Us", "USB003", Model::M720, 0, {1, 4, 1, 6, 49, 2, 0, 6}},
                      RestoreCase{"M720Euro", "USB003", Model::M720, 1, {1, 0, 1, 6, 49, 0, 0, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EepromCopy, RestoreGoesOnWhileThePrinterIsOutOfPaper) {
    BackUp("USB001");
    bench.printer.BlankEeprom("USB001");
    bench.printer.SetState(printer_state::kError, kErrorPaperOut);

    EXPECT_EQ(EepDataCopyLoadStartPnlClick(bench.context, Input()), Outcome::Succeeded);

    // Cell 117 is last in file order and comes back from the fixture's fill: 117 ^ 0x5A.
    EXPECT_EQ(Eeprom("USB001")[117], 117 ^ 0x5A);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// Nothing is rolled back; the file stays for the restore to be repeated.
TEST_F(EepromCopy, ARestoreCutShortKeepsTheFileAndWhatWasWritten) {
    BackUp("USB001");
    const Bytes file = ReadFile(File());
    // The cases fail the first copy write, the last copy write, the first market write, and 134,
    // the last of an M700's writes.
    for (int nth : {1, 63, 64, 134}) {
        SCOPED_TRACE(nth);
        bench.printer.BlankEeprom("USB001");
        bench.printer.ClearLog();
        bench.printer.FailCall(Op::WriteEeprom, nth, result::kLinkError);

        EXPECT_EQ(EepDataCopyLoadStartPnlClick(bench.context, Input()), Outcome::Failed);

        // The writes before the failed one stay on the board; nothing is undone.
        EXPECT_EQ(WritesMade().size(), static_cast<std::size_t>(nth - 1));
        EXPECT_EQ(bench.screen.MemoText(), kCommunicationError);
        EXPECT_EQ(ReadFile(File()), file);
        // The origin record stays beside the file as well.
        EXPECT_TRUE(std::filesystem::exists(Folder() / "bkupdata.origin"));
    }
    // The last of the 63 + 61 + 2 + 8 writes of an M700 goes through: done.
    bench.printer.ClearLog();
    // With the log cleared, this run writes all 134.
    EXPECT_EQ(EepDataCopyLoadStartPnlClick(bench.context, Input()), Outcome::Succeeded);
    EXPECT_EQ(WritesMade().size(), 134u);
}

// ------------------------------------------------------------ whose backup

TEST_F(EepromCopy, ABackupOfAnotherModelIsWrittenOnlyWhenTheTechnicianSaysSo) {
    BackUp("USB001");  // an M700
    const Bytes file = ReadFile(File());
    bench.Connect("USB003");  // an M720
    // Cell 58 is remembered to show that a cancel leaves the board alone.
    const std::uint8_t before58 = Eeprom("USB003")[58];

    // The queued answer is what the question returns during the next call.
    bench.screen.QueueAnswer(MessageAnswer::Cancel);
    EXPECT_EQ(EepDataCopyLoadStartPnlClick(bench.context, Input()), Outcome::Failed);

    ASSERT_EQ(bench.screen.Messages().size(), 1u);
    const MessageRequest& asked = bench.screen.Messages().front();
    EXPECT_EQ(asked.text,
              "The backup data was read from a Dededu Zuduz M700, but Dededu Zuduz M720 is chosen for this printer.\n"
              "Do you write the backup data to this printer?");
    EXPECT_EQ(asked.caption, "Confirm");
    EXPECT_EQ(asked.buttons, MessageButtons::OkCancel);
    EXPECT_EQ(EepromWrites(), 0);
    // Cancelling writes nothing and keeps the file for another try.
    EXPECT_EQ(bench.screen.MemoText(), "The EEPROM data restore was cancelled.");
    EXPECT_EQ(Eeprom("USB003")[58], before58);
    EXPECT_EQ(ReadFile(File()), file);

    // The same file is asked about again, which gives the second message; Ok lets the writes go
    // ahead.
    bench.screen.QueueAnswer(MessageAnswer::Ok);
    EXPECT_EQ(EepDataCopyLoadStartPnlClick(bench.context, Input()), Outcome::Succeeded);
    EXPECT_EQ(bench.screen.Messages().size(), 2u);
    // File index 21 is cell 58 in file order.
    EXPECT_EQ(Eeprom("USB003")[58], static_cast<std::uint8_t>(file[21]));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

struct UnknownOriginCase {
    const char* name;
    // This record is written beside the backup file before the restore runs.
    const char* record;  // the origin record beside the file, or null for none
};
void PrintTo(const UnknownOriginCase& c, std::ostream* os) { *os << c.name; }

class EepromCopyUnknownOrigin : public EepromCopy, public ::testing::WithParamInterface<UnknownOriginCase> {};

TEST_P(EepromCopyUnknownOrigin, IsAskedAbout) {
    const UnknownOriginCase& c = GetParam();
    // The file is written directly and no backup runs, so only the record below can say where it
    // came from.
    WriteFile(File(), Bytes(63, '\x22'));
    if (c.record != nullptr) WriteFile(Folder() / "bkupdata.origin", c.record);

    // Cancel ends each case right after the question, with nothing written.
    bench.screen.QueueAnswer(MessageAnswer::Cancel);
    EXPECT_EQ(EepDataCopyLoadStartPnlClick(bench.context, Input()), Outcome::Failed);

    ASSERT_EQ(bench.screen.Messages().size(), 1u);
    EXPECT_EQ(bench.screen.Messages().front().text,
              "It is not known which model the backup data was read from.\n"
              "Do you write the backup data to this printer?");
    EXPECT_EQ(EepromWrites(), 0);
}

// The cases are no record, a record for other bytes, a record without a model line, and bytes that
// are not a record. Each must lead to the question about an unknown model.
INSTANTIATE_TEST_SUITE_P(
    Records, EepromCopyUnknownOrigin,
    ::testing::Values(UnknownOriginCase{"NoRecord", nullptr},
                      // Left by an earlier backup: its bytes are not the file's.
                      UnknownOriginCase{"RecordOfOtherBytes",
                                        "model=1\ndata=333333333333333333333333333333333333333333333333333333333333"
                                        "333333333333333333333333333333333333333333333333333333333333333333\n"},
                      UnknownOriginCase{"RecordWithoutModel",
                                        "data=222222222222222222222222222222222222222222222222222222222222"
                                        "222222222222222222222222222222222222222222222222222222222222222222\n"},
                      UnknownOriginCase{"Garbage", "\x01\x02 not a record"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EepromCopy, ARecordOfTheseBytesAndThisModelIsNotAskedAbout) {
    // The record matches the file and holds the model value used for the USB001 printer, so the
    // restore goes ahead without asking. Cell 12, first in file order, gets 0x22.
    WriteFile(File(), Bytes(63, '\x22'));
    WriteFile(Folder() / "bkupdata.origin",
              "model=1\ndata=222222222222222222222222222222222222222222222222222222222222"
              "222222222222222222222222222222222222222222222222222222222222222222\n");

    EXPECT_EQ(EepDataCopyLoadStartPnlClick(bench.context, Input()), Outcome::Succeeded);

    EXPECT_TRUE(bench.screen.Messages().empty());
    EXPECT_EQ(Eeprom("USB001")[12], 0x22);
}

// ------------------------------------------------------------ where the file lives

struct PathCase {
    const char* name;
    DataEnvironment environment;
    // An empty path means no data folder can be found.
    const char* path;  // empty: none
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// BackupFilePath is a plain function, so this suite needs no bench or fixture.
class BackupFilePathCase : public ::testing::TestWithParam<PathCase> {};

TEST_P(BackupFilePathCase, FollowsTheDataFolderRules) {
    const PathCase& c = GetParam();
    // An empty path converts to an empty string, which is what the Neither case expects.
    EXPECT_EQ(eeprom_copy::BackupFilePath(c.environment).string(), c.path);
}

// As the expected paths show, the first DataEnvironment value acts as XDG_DATA_HOME and the third
// as HOME; every case leaves the second empty.
INSTANTIATE_TEST_SUITE_P(
    Environments, BackupFilePathCase,
    ::testing::Values(PathCase{"XdgDataHome", {"/data", "", "/home/tech"},
                               "/data/dazeze/DEVOVA_ZARIR_O700Z710E720/bkupdata.eep"},
                      PathCase{"HomeWithoutXdg", {"", "", "/home/tech"},
                               "/home/tech/.local/share/dazeze/DEVOVA_ZARIR_O700Z710E720/bkupdata.eep"},
                      // The XDG rules call a relative path invalid.
                      PathCase{"RelativeXdgIsIgnored", {"data", "", "/home/tech"},
                               "/home/tech/.local/share/dazeze/DEVOVA_ZARIR_O700Z710E720/bkupdata.eep"},
                      PathCase{"Neither", {"", "", ""}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dazeze

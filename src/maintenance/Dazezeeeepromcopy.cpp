#include "maintenance/Dazezeeeepromcopy.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "link/AdjustContext.h"
#include "link/AtomicFile.h"
#include "link/DataConversion.h"
#include "link/DazezePortSelect.h"
#include "link/DazezeStatusControl.h"
#include "link/MarketBlocks.h"

namespace dazeze {
namespace eeprom_copy {
namespace {

// A short initialiser list would leave zeros at the end of the array.
constexpr bool EveryAddressOnce() {
    for (std::size_t i = 0; i < kCopiedAddresses.size(); ++i) {
        if (kCopiedAddresses[i] == 0) return false;
        for (std::size_t j = i + 1; j < kCopiedAddresses.size(); ++j) {
            if (kCopiedAddresses[i] == kCopiedAddresses[j]) return false;
        }
    }
    return true;
}
static_assert(EveryAddressOnce());

// What the technician reads in red, by detail.
struct FailureText {
    std::uint16_t detail;
    std::string_view text;
};
constexpr FailureText kFailureTexts[] = {
    {kDetailCannotCreateFile, "Cannot create file."},
    {kDetailCannotReadFile, "Cannot read data from file."},
};

ResultCode Failed(AdjustContext& context, std::uint16_t detail, std::string why) {
    const auto row = std::find_if(std::begin(kFailureTexts), std::end(kFailureTexts),
                                  [detail](const FailureText& r) { return r.detail == detail; });
    return RefuseAs(context, result::kEepromCopy,
                    Refusal{.detail = detail, .text = std::string(row->text), .nextLine = std::move(why), .focus = {}});
}

constexpr std::string_view kNoFolder =
    "There is no folder for the backup file: neither XDG_DATA_HOME nor HOME is an absolute path.";

constexpr std::string_view kBackupRead = "The specific EEPROM data has been read properly.";
constexpr std::string_view kBackupNextStep = "Replace the defective main board with new one.";
constexpr std::string_view kRestoreWritten = "The specific EEPROM data has been written properly.";
constexpr std::string_view kRestoreNextStep =
    "Perform A4 normal paper print, A4 photo quality ink jet paper print and A4 photo paper/glossy photo paper "
    "print.";
constexpr std::string_view kRestoreCancelled = "The EEPROM data restore was cancelled.";
constexpr std::string_view kWriteQuestion = "Do you write the backup data to this printer?";

// The origin record: the model code the bytes were read with, and the bytes
// themselves, so that a record left from another backup is recognised.
constexpr std::string_view kModelKey = "model=";
constexpr std::string_view kDataKey = "data=";

std::string Hex(const CopiedBytes& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

std::string OriginRecord(std::uint8_t modelCode, const CopiedBytes& bytes) {
    return std::string(kModelKey) + std::to_string(modelCode) + "\n" + std::string(kDataKey) + Hex(bytes) + "\n";
}

std::string ModelText(std::uint8_t modelCode) {
    for (const ModelEntry& entry : ModelTable()) {
        if (entry.modelCode == modelCode) return std::string(entry.itemText);
    }
    return "no known model";
}

std::string_view AsText(const CopiedBytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::filesystem::path BackupFilePath(const DataEnvironment& environment) {
    const auto absolute = [](const std::string& text) { return !text.empty() && text.front() == '/'; };
    std::filesystem::path data;
    if (absolute(environment.xdgDataHome)) {
        data = environment.xdgDataHome;
    } else if (absolute(environment.home)) {
        data = std::filesystem::path(environment.home) / ".local" / "share";
    } else {
        return {};
    }
    return data / "dazeze" / kFolderName / kFileName;
}

std::filesystem::path BackupFilePath() { return BackupFilePath(DataEnvironmentFromProcess()); }

std::filesystem::path OriginFilePath(const std::filesystem::path& backupFile) {
    return backupFile.parent_path() / kOriginFileName;
}

std::optional<std::uint8_t> BackupOrigin(const std::filesystem::path& backupFile, const CopiedBytes& bytes) {
    std::ifstream file(OriginFilePath(backupFile));
    std::optional<int> model;
    std::optional<std::string> data;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(kModelKey)) {
            const std::optional<int> number = EditBoxNumber(line.substr(kModelKey.size()));
            if (!number || *number < 0 || *number > 255) return std::nullopt;
            model = number;
        } else if (line.starts_with(kDataKey)) {
            data = line.substr(kDataKey.size());
        }
    }
    if (!model || data != Hex(bytes)) return std::nullopt;
    return static_cast<std::uint8_t>(*model);
}

}  // namespace eeprom_copy

using eeprom_copy::CopiedBytes;

ResultCode EepromBackup(AdjustContext& context, const std::filesystem::path& backupFile) {
    CopiedBytes bytes{};
    const ResultCode read = EepromReadInOrder(context, eeprom_copy::kCopiedAddresses, bytes);
    if (read != result::kSuccess) return read;
    if (backupFile.empty()) {
        return eeprom_copy::Failed(context, eeprom_copy::kDetailCannotCreateFile, std::string(eeprom_copy::kNoFolder));
    }
    // Never truncated and then written: a crash or a full disk on the way
    // must not leave a short file where a good backup was.
    std::string error;
    if (!WriteFileAtomically(backupFile, eeprom_copy::AsText(bytes), &error)) {
        return eeprom_copy::Failed(context, eeprom_copy::kDetailCannotCreateFile, error);
    }
    // A record that does not reach the disk leaves an older one, which names
    // other bytes and so counts as no record at all.
    if (!WriteFileAtomically(eeprom_copy::OriginFilePath(backupFile),
                             eeprom_copy::OriginRecord(context.selection.modelCode, bytes), &error)) {
        return eeprom_copy::Failed(context, eeprom_copy::kDetailCannotCreateFile, error);
    }
    return result::kSuccess;
}

ResultCode EepromBackupFileRead(AdjustContext& context, const std::filesystem::path& backupFile,
                                CopiedBytes& bytes) {
    const auto cannotRead = [&](const std::string& why) {
        return eeprom_copy::Failed(context, eeprom_copy::kDetailCannotReadFile, backupFile.string() + ": " + why);
    };
    if (backupFile.empty()) {
        return eeprom_copy::Failed(context, eeprom_copy::kDetailCannotReadFile, std::string(eeprom_copy::kNoFolder));
    }
    std::error_code ec;
    if (!std::filesystem::exists(backupFile, ec)) return cannotRead("does not exist (no backup since the last restore)");
    std::ifstream file(backupFile, std::ios::binary);
    if (!file) return cannotRead(std::string("cannot be opened (") + std::strerror(errno) + ")");
    // One byte more than a backup holds tells a longer file.
    std::array<char, eeprom_copy::kCopiedCount + 1> buffer{};
    file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (file.bad()) return cannotRead("cannot be read");
    const auto count = static_cast<std::size_t>(file.gcount());
    if (count > eeprom_copy::kCopiedCount) return cannotRead("holds more than 63 bytes, a backup holds 63");
    if (count < eeprom_copy::kCopiedCount) {
        return cannotRead("holds " + std::to_string(count) + " bytes, a backup holds 63");
    }
    std::copy_n(buffer.begin(), eeprom_copy::kCopiedCount, bytes.begin());
    return result::kSuccess;
}

ResultCode EepromRestoreWrite(AdjustContext& context, const CopiedBytes& bytes) {
    std::vector<EepromByte> copied;
    for (std::size_t i = 0; i < eeprom_copy::kCopiedCount; ++i) {
        copied.push_back({eeprom_copy::kCopiedAddresses[i], bytes[i]});
    }
    // The market setting would clear what the old board kept in the M720
    // cells 58, 59 and 81; the restored values stay.
    std::vector<EepromByte> market =
        market::MarketSettingWrites(context.selection.modelCode, context.selection.destinationIndex);
    std::erase_if(market, [](const EepromByte& write) {
        return std::ranges::find(eeprom_copy::kCopiedAddresses, write.address) != eeprom_copy::kCopiedAddresses.end();
    });
    return FirstFailure([&] { return EepromWriteInOrder(context, copied); },
                        [&] { return EepromWriteInOrder(context, market); });
}

Outcome EepDataCopyBackUpStartPnlClick(AdjustContext& context, const EepromCopyInput& input) {
    if (!BeginWork(context, "Reading now...", PrinterErrors::GoOn)) return Outcome::Failed;
    if (!ContinueOrReport(context, EepromBackup(context, input.backupFile))) return Outcome::Failed;
    const Outcome done = FinishEepromWork(context, eeprom_copy::kBackupRead);
    ShowStatus(context, MemoMode::kAddLine, eeprom_copy::kBackupNextStep);
    ShowStatus(context, MemoMode::kAddLine, "Backup file: " + input.backupFile.string());
    return done;
}

namespace {

// Whether the technician wants a backup of another model, or of no recorded
// model, written to this printer; a backup of the chosen model is not asked
// about.
bool RestoreApproved(AdjustContext& context, const std::filesystem::path& backupFile, const CopiedBytes& bytes) {
    const std::optional<std::uint8_t> origin = eeprom_copy::BackupOrigin(backupFile, bytes);
    const std::uint8_t chosen = context.selection.modelCode;
    if (origin == chosen) return true;
    const std::string situation =
        origin ? "The backup data was read from a " + eeprom_copy::ModelText(*origin) + ", but " +
                     eeprom_copy::ModelText(chosen) + " is chosen for this printer."
               : "It is not known which model the backup data was read from.";
    return context.screen.ShowMessage({MessageOwner::MainWindow,
                                       situation + "\n" + std::string(eeprom_copy::kWriteQuestion), "Confirm",
                                       MessageIcon::Warning, MessageButtons::OkCancel}) == MessageAnswer::Ok;
}

// Deletes the backup and its origin record; says what could not be deleted.
std::optional<std::string> DeleteBackup(const std::filesystem::path& backupFile) {
    std::string failed;
    for (const std::filesystem::path& path : {backupFile, eeprom_copy::OriginFilePath(backupFile)}) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        if (ec) failed += (failed.empty() ? "" : "; ") + path.string() + ": " + ec.message();
    }
    if (failed.empty()) return std::nullopt;
    return failed;
}

}  // namespace

Outcome EepDataCopyLoadStartPnlClick(AdjustContext& context, const EepromCopyInput& input) {
    // The file is checked, and a doubtful one asked about, before the window
    // waits for the printer: a missing file needs no ready printer to be told.
    CopiedBytes bytes{};
    if (!ContinueOrReport(context, EepromBackupFileRead(context, input.backupFile, bytes))) return Outcome::Failed;
    if (!RestoreApproved(context, input.backupFile, bytes)) {
        ShowStatus(context, MemoMode::kDone, eeprom_copy::kRestoreCancelled);
        return Outcome::Failed;
    }
    if (!BeginWork(context, "Writing now...", PrinterErrors::GoOn)) return Outcome::Failed;
    if (!ContinueOrReport(context, EepromRestoreWrite(context, bytes))) return Outcome::Failed;
    // The bytes are on the new board whatever the deletion says; a file left
    // behind is named so that it is not restored onto another printer.
    const std::optional<std::string> notDeleted = DeleteBackup(input.backupFile);
    const Outcome done = FinishEepromWork(context, eeprom_copy::kRestoreWritten);
    ShowStatus(context, MemoMode::kAddLine, eeprom_copy::kRestoreNextStep);
    if (notDeleted) ShowStatus(context, MemoMode::kAddLine, "The backup file could not be deleted: " + *notDeleted);
    return done;
}

}  // namespace dazeze

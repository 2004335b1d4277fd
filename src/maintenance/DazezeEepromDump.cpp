#include "maintenance/DazezeEepromDump.h"

#include <filesystem>
#include <optional>
#include <random>

#include "link/AdjustContext.h"
#include "link/AtomicFile.h"
#include "link/DazezeStatusControl.h"

namespace dazeze {
namespace eeprom_dump {
namespace {

// Byte k of the file is moved on by 7k + 3 after the cells are laid out.
constexpr std::uint8_t OffsetOf(std::size_t k) { return static_cast<std::uint8_t>((7 * k + 3) & 0xFF); }

}  // namespace

std::string ProgressText(std::size_t index) { return std::to_string((index + 1) * 100 / kCells) + "%"; }

Image ScrambledImage(const Dump& dump, std::uint32_t seed) {
    // A generator whose sequence the standard fixes, so a seed gives the same
    // bytes wherever the program runs; its top eight bits make the byte.
    std::mt19937 generator(seed);
    Image image{};
    for (std::size_t cell = 0; cell < kCells; ++cell) {
        const std::uint8_t value = dump[cell];
        std::uint8_t* bytes = &image[cell * kBytesPerCell];
        bytes[0] = static_cast<std::uint8_t>(generator() >> 24);
        bytes[1] = static_cast<std::uint8_t>(value >> 4);
        bytes[2] = static_cast<std::uint8_t>((value << 4) & 0xFF);
        bytes[3] = static_cast<std::uint8_t>(kFiller[cell % kFiller.size()]);
    }
    for (std::size_t k = 0; k < kImageSize; ++k) image[k] = static_cast<std::uint8_t>(image[k] + OffsetOf(k));
    return image;
}

std::uint32_t FreshSeed() { return std::random_device{}(); }

}  // namespace eeprom_dump

namespace {

namespace fs = std::filesystem;
using namespace eeprom_dump;

// Reads every cell in address order; after each the memo shows how far it
// got, so a failure leaves the last share read on screen.
ResultCode ReadAllCells(AdjustContext& context, Dump& dump) {
    for (std::size_t i = 0; i < kCells; ++i) {
        const std::uint8_t address = static_cast<std::uint8_t>(i);
        const ResultCode read = EepromReadInOrder(context, &address, &dump[i], 1);
        if (read != result::kSuccess) return read;
        context.screen.MemoReplace(kReadingNow);
        context.screen.MemoAddLine(ProgressText(i));
        context.screen.Repaint();
    }
    return result::kSuccess;
}

MessageAnswer Ask(AdjustContext& context, std::string text) {
    return context.screen.ShowMessage({MessageOwner::MainWindow, std::move(text), "Confirm", MessageIcon::Question,
                                       MessageButtons::OkCancel});
}

void Tell(AdjustContext& context, std::string text, std::string caption, MessageIcon icon) {
    context.screen.ShowMessage({MessageOwner::MainWindow, std::move(text), std::move(caption), icon,
                                MessageButtons::Ok});
}

// A file nobody may write to: the technician protected it, so we leave it
// alone rather than replace it. Judged by its permission bits, not by
// whether we could write it: run as root, we could write anything.
bool IsReadOnly(const fs::file_status& status) {
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & kWrite) == fs::perms::none;
}

// Whether the image may go to `path`: yes for a new file; for an existing
// one, not when it is read-only and only when the technician agrees to
// replace it. A folder is left for the write to refuse with its reason.
bool MayWrite(AdjustContext& context, const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status) || fs::is_directory(status)) return true;
    if (IsReadOnly(status)) {
        Tell(context, path.string() + " is read-only.\nUse a different file name.", "Warning", MessageIcon::Warning);
        return false;
    }
    return Ask(context, path.string() + " already exists.\nDo you want to replace it?") == MessageAnswer::Ok;
}

// The save dialog until the image is written or the technician aborts. A
// file that cannot be written is reported with its reason and the dialog
// comes again; the dialog's Cancel, answered with OK to the abort question,
// always ends it.
EepromDumpResult SaveImage(AdjustContext& context, const Image& image) {
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    for (;;) {
        const std::optional<std::string> chosen = context.screen.AskSaveFileName(kSaveRequest);
        if (!chosen || chosen->empty()) {
            if (Ask(context, std::string(kAbortQuestion)) != MessageAnswer::Ok) continue;
            ShowStatus(context, MemoMode::kDoneAfterWait, kAborted);
            return {};
        }
        const fs::path path(*chosen);
        if (!MayWrite(context, path)) continue;
        // The dialog only offers folders that exist; one that has gone since
        // is a failure to report, not something to create behind its back.
        std::string error;
        if (!WriteFileAtomically(path, bytes, &error, MissingFolders::Refuse)) {
            Tell(context, std::string(kCannotCreate) + "\n" + error, "Error", MessageIcon::Error);
            continue;
        }
        return {FinishEepromWork(context, kCompleted), path.string()};
    }
}

}  // namespace

EepromDumpResult EepromReadoutBtnClick(AdjustContext& context, const EepromDumpInput& input) {
    if (!BeginWork(context, kReadingNow, PrinterErrors::GoOn)) return {};
    Dump dump{};
    if (!ContinueOrReport(context, ReadAllCells(context, dump))) return {};
    context.clock.SleepMs(kPauseBeforeSavingMs);
    ShowStatus(context, MemoMode::kWorkingNoWait, kSavingNow);
    return SaveImage(context, ScrambledImage(dump, input.seed));
}

}  // namespace dazeze

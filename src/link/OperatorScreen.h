#pragma once
// Everything the program shows to or asks of the technician, as primitives.
// The main window implements them; tests record them. The status modes, item
// modes and failure texts are written on top of these in core code.

#include <optional>
#include <string>
#include <string_view>

#include "link/AdjustedFields.h"
#include "link/PrinterJob.h"

namespace dazeze {

enum class MemoColor { Black, Blue, Red };
enum class CursorShape { Normal, Hourglass };
enum class MessageOwner { None, BootWindow, MainWindow };
enum class MessageIcon { None, Error, Warning, Information, Question };
enum class MessageButtons { Ok, OkCancel };
enum class MessageAnswer { Ok, Cancel };

struct MessageRequest {
    MessageOwner owner = MessageOwner::MainWindow;
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    // The box asks the technician to do something at the printer (fit a jig,
    // switch it off) and the function goes on once OK says it is done: a
    // screen with nobody at the printer must not answer it as if it were.
    bool waitsForTechnician = false;
};

struct SaveFileRequest {
    std::string caption;
    std::string filter;
    std::string defaultSuffix;
};

class OperatorScreen {
public:
    virtual ~OperatorScreen() = default;

    // Status memo.
    virtual void MemoReplace(std::string_view text) = 0;
    virtual void MemoAppend(std::string_view text) = 0;   // same line
    virtual void MemoAddLine(std::string_view text) = 0;  // new line
    virtual void MemoClear() = 0;
    virtual void SetMemoColor(MemoColor color) = 0;

    // Main window as a whole.
    virtual void SetCursor(CursorShape shape) = 0;
    virtual void SetWindowEnabled(bool enabled) = 0;
    virtual void StartReenableTimer() = 0;
    virtual void Repaint() = 0;

    // Controls, by their object names.
    virtual void FocusControl(std::string_view name) = 0;
    virtual void SetControlEnabled(std::string_view name, bool enabled) = 0;
    virtual void SetRadioItemEnabled(std::string_view group, int item, bool enabled) = 0;

    // The "Adjusted items" column: what a function wrote in this session.
    // A screen without that column ignores it.
    virtual void ShowAdjustedItem(AdjustedField field, std::string_view text) {
        (void)field;
        (void)text;
    }

    // Modal questions.
    virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;
    virtual std::optional<std::string> AskSaveFileName(const SaveFileRequest& request) = 0;

    // Asked before a print goes out, while the window is still usable: may
    // `job` ("Head check pattern print", say `title`) be sent? A screen that
    // shows the pages first (the main window's "Preview before printing")
    // lets the technician refuse; every other screen sends it.
    virtual bool ApprovePrint(const PrinterJob& job, std::string_view title) {
        (void)job;
        (void)title;
        return true;
    }
};

}  // namespace dazeze

namespace dazeze {

// A screen nobody looks at, for tools and benchmarks that run printer work
// unattended: it shows nothing and answers every question with OK.
class UnattendedScreen : public OperatorScreen {
public:
    void MemoReplace(std::string_view) override {}
    void MemoAppend(std::string_view) override {}
    void MemoAddLine(std::string_view) override {}
    void MemoClear() override {}
    void SetMemoColor(MemoColor) override {}
    void SetCursor(CursorShape) override {}
    void SetWindowEnabled(bool) override {}
    void StartReenableTimer() override {}
    void Repaint() override {}
    void FocusControl(std::string_view) override {}
    void SetControlEnabled(std::string_view, bool) override {}
    void SetRadioItemEnabled(std::string_view, int, bool) override {}
    MessageAnswer ShowMessage(const MessageRequest&) override { return MessageAnswer::Ok; }
    std::optional<std::string> AskSaveFileName(const SaveFileRequest&) override { return std::nullopt; }
};

}  // namespace dazeze

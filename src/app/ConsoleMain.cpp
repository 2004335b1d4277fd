// Console start of the adjustment program: lists the virtual printers, connects
// to the first one as the start-up window will, and runs Get Status.

#include <cstdio>
#include <iostream>
#include <string>

#include "link/AdjustContext.h"
#include "link/DazezeStatusControl.h"
#include "virtual/VirtualPrinter.h"

namespace {

using namespace dazeze;

// Shows the status memo on the terminal.
class ConsoleScreen : public OperatorScreen {
public:
    // Only the memo text is kept, so main can print what Get Status wrote; colour, cursor,
    // enabling and focus do nothing on a terminal.
    void MemoReplace(std::string_view text) override { memo_ = std::string(text); }
    void MemoAppend(std::string_view text) override { memo_ += text; }
    // Unlike the window's memo, a line added to an empty memo here still starts with a newline.
    void MemoAddLine(std::string_view text) override { memo_ += "\n" + std::string(text); }
    void MemoClear() override { memo_.clear(); }
    void SetMemoColor(MemoColor) override {}
    void SetCursor(CursorShape) override {}
    void SetWindowEnabled(bool) override {}
    void StartReenableTimer() override {}
    void Repaint() override {}
    void FocusControl(std::string_view) override {}
    void SetControlEnabled(std::string_view, bool) override {}
    void SetRadioItemEnabled(std::string_view, int, bool) override {}
    MessageAnswer ShowMessage(const MessageRequest& request) override {
        std::cout << "[" << request.caption << "] " << request.text << "\n";
        // Every message is printed and answered OK, so a question never stops the console run.
        return MessageAnswer::Ok;
    }
    // No file name can be chosen here, so a save request gets none.
    std::optional<std::string> AskSaveFileName(const SaveFileRequest&) override { return std::nullopt; }
    const std::string& Memo() const { return memo_; }

private:
    std::string memo_;
};

}  // namespace

int main() {
    std::string portsError;
    auto ports = vprinter::PortsFromEnvironment(&portsError);
    // A port list that cannot be read ends the run with code 2; an empty list ends it with code 1
    // below.
    if (!portsError.empty()) {
        std::cerr << "DAZEZE_VPRINTER_PORTS: " << portsError << "\n";
        return 2;
    }
    SystemClock clock;
    vprinter::VirtualPrinter printer(clock, ports, vprinter::StateDirectoryFromEnvironment());
    ConsoleScreen screen;
    AdjustContext context(printer, screen, clock);

    std::cout << "Adjustment program (console) on the virtual printer\n"
              << "State directory: " << vprinter::StateDirectoryFromEnvironment().string() << "\n\n";
    for (const auto& port : printer.Ports()) {
        std::cout << "  " << port.name << " (" << vprinter::ModelName(port.model) << ")\n";
    }
    if (printer.Ports().empty()) {
        std::cerr << "No virtual printer is configured.\n";
        return 1;
    }

    const auto& first = printer.Ports().front();
    const auto modelCode = static_cast<std::uint8_t>(first.model);
    // The M720 takes command code 14 and the other models 12. The printer and the factory frame
    // get the same pair, so both agree on it.
    const std::uint8_t commandCode = first.model == vprinter::Model::M720 ? 14 : 12;
    // Selection of the first port: its model code, the port number its name gives, and 0.
    context.selection = {modelCode, vprinter::PortNumberOfName(first.name), 0};
    printer.SetZ4EdevandRCode(commandCode, 0x52);
    context.factoryFrame.SetModelCommandCode(commandCode, 0x52);

    std::cout << "\nGet Status on " << first.name << ":\n";
    GetStatusBtnClick(context);
    std::cout << screen.Memo() << "\n";

    std::uint8_t flag = 0;
    // The link is ended and the port closed before exit; the flag's value is not read.
    printer.D4Termination(&flag);
    printer.PortCloseByOsSw();
    std::cout << "\nInspect or change the printer with build/bin/dazeze-vprinter.\n";
    return 0;
}

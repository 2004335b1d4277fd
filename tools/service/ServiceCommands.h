#pragma once
// The functions dazeze-service runs, one row each: the command's words, its
// arguments, a line for --help and how to prepare it. A new function of the
// program needs one row here and nothing else in the tool.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link/HandlerSteps.h"

namespace dazeze {
class AdjustContext;
}

namespace dazeze::service {

class ConsoleScreen;

// What a command has while it runs: the connected context, the console and a
// place for the values a read puts into the panel's fields.
class CommandRun {
public:
    CommandRun(AdjustContext& context, ConsoleScreen& screen) : context(context), screen(screen) {}

    // One field a read filled; printed as name=value after the memo.
    void EmitValue(std::string_view name, std::string_view value) { values_.emplace_back(name, value); }
    const std::vector<std::pair<std::string, std::string>>& Values() const { return values_; }

    // The function has switched the printer off: the run ends by closing the
    // port alone, as the window's close after it leaves the link alone.
    void KeepLink() { keepLink_ = true; }
    bool LinkKept() const { return keepLink_; }

    AdjustContext& context;
    ConsoleScreen& screen;

private:
    std::vector<std::pair<std::string, std::string>> values_;
    bool keepLink_ = false;
};

using CommandAction = std::function<Outcome(CommandRun&)>;

struct ServiceCommand {
    std::string_view name;      // words, e.g. "status" or "market write"
    std::string_view synopsis;  // its arguments, empty for none
    std::string description;
    // Reads and checks the arguments (UsageError when they do not fit) and
    // returns what runs once the printer is connected; nothing here may
    // touch the printer.
    std::function<CommandAction(std::span<const std::string> arguments)> prepare;
};

std::span<const ServiceCommand> ServiceCommands();

// The command whose words begin `words` (the longest such name), and the
// arguments after its words.
struct CommandMatch {
    const ServiceCommand* command;
    std::span<const std::string> arguments;
};
std::optional<CommandMatch> FindCommand(std::span<const std::string> words);

}  // namespace dazeze::service

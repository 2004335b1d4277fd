/*
 * Parses dazeze-service's command line. Leading options are read in order until the first word
 * that does not look like an option, or just after "--", and every word from there on becomes the
 * command and its arguments. Each option's value is checked as it is read, while the destination
 * is checked against the model only once all options are in, so either may come first. Any bad
 * input throws UsageError.
 */
#include "service/ServiceOptions.h"

#include "common/ToolArguments.h"
#include "link/DazezePortSelect.h"
#include "link/PrinterLink.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze::service {
namespace {

using tools::UsageError;

constexpr int kMostDestinations = 4;

bool LooksLikeOption(const std::string& word) {
    // A dash followed by a digit, such as "-128", is a value rather than an option, so it ends the
    // options; a lone "-" does too.
    return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9');
}

}  // namespace

ServiceOptions ParseServiceOptions(std::span<const std::string> arguments) {
    ServiceOptions options;
    std::size_t i = 0;
    // Moves the shared index onto the value, so the loop's ++i then skips past it.
    auto value = [&](const std::string& option) -> const std::string& {
        if (i + 1 >= arguments.size()) throw UsageError{option + " needs a value"};
        return arguments[++i];
    };
    for (; i < arguments.size() && LooksLikeOption(arguments[i]); ++i) {
        const std::string& option = arguments[i];
        if (option == "--") {
            ++i;
            break;
        } else if (option == "--port") {
            const std::string& port = value(option);
            if (PortNumberFromText(port) == kNoPort) {
                throw UsageError{"--port \"" + port + "\" is no USB, VERIR or LPT port"};
            }
            options.port = port;
        } else if (option == "--model") {
            const std::string& model = value(option);
            const auto parsed = vprinter::ModelFromShortName(model);
            if (!parsed) throw UsageError{"unknown model \"" + model + "\" (M700, M710 or M720)"};
            // The model's enum value minus one is taken as its position in the model list.
            options.modelPosition = static_cast<int>(*parsed) - 1;
        } else if (option == "--destination") {
            // Only 0 to 3 here; the chosen model's own range is checked after the loop.
            options.destinationIndex = tools::ParseNumber(value(option), 0, kMostDestinations - 1, "--destination");
        } else if (option == "--yes") {
            options.assumeYes = true;
        } else if (option == "--help") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else {
            throw UsageError{"unknown option \"" + option + "\""};
        }
    }
    options.words.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
    // Without --model no per-model check is made. With a model listing two markets, --destination
    // 3 is refused with "0 to 1".
    if (options.modelPosition && options.destinationIndex) {
        const ModelEntry* model = ModelAt(*options.modelPosition);
        if (*options.destinationIndex >= static_cast<int>(model->destinations.size())) {
            throw UsageError{"--destination " + std::to_string(*options.destinationIndex) + " is not a market of the " +
                             std::string(model->itemText) + " (0 to " +
                             std::to_string(model->destinations.size() - 1) + ")"};
        }
    }
    // --help or --version may stand alone without a command.
    if (!options.help && !options.version && options.words.empty()) throw UsageError{"no command given"};
    return options;
}

}  // namespace dazeze::service

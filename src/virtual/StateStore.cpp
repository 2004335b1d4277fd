/*
 * Turns a printer unit into the text of its state file and back, and reads such a file from disk.
 * ParseState hands the text to a StateParser, which pulls significant lines from a LineReader,
 * splits them into words and dispatches on the first word to one sub-parser per entry. The
 * "eeprom" entry pulls its 16 following lines from the same reader. FormatState writes the entries
 * in a form the parser accepts and leaves the optional ones out when they hold nothing.
 * ReadStateFile sorts a file into missing, loaded or corrupt, keeping its text in the latter two
 * cases.
 */
#include "virtual/StateStore.h"

#include <algorithm>
#include <array>
#include <functional>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace dazeze::vprinter {

namespace {

// Ink fields in the order of the status record.
constexpr std::array<std::string_view, 6> kInkNames{"K", "C", "LC", "M", "LM", "Y"};

// Splits on runs of spaces and tabs and drops empty words, so "  ink\tK=1 " gives "ink" and "K=1",
// and a blank line gives no words at all.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole text must be the number, since from_chars stops at the first character it cannot use:
// "12x" and an empty string both yield nothing. A leading '+' is never accepted, nor a '-' for an
// unsigned T, and a value T cannot hold fails.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, int base = 10) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads the text line by line, remembering line numbers for the messages.
class LineReader {
public:
    // The reader only views the text, so the string it came from must outlive it.
    explicit LineReader(std::string_view text) : text_(text) {}
    // The next line that is neither blank nor a comment.
    std::optional<std::string_view> Next() {
        while (pos_ < text_.size()) {
            // A last line without '\n' runs to the end of the text; pos_ then passes the size and
            // the loop ends.
            std::size_t end = text_.find('\n', pos_);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view line = text_.substr(pos_, end - pos_);
            pos_ = end + 1;
            // Every physical line is counted, blank and comment lines too, so Number() is the file
            // line number of the line last returned.
            ++number_;
            // Files with CRLF endings read the same as LF ones.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const auto words = SplitWords(line);
            // A line is a comment when its first word starts with '#', so indented comments are
            // skipped too; a '#' later in a line is not special.
            if (words.empty() || words.front().front() == '#') continue;
            return line;
        }
        return std::nullopt;
    }
    int Number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

class StateParser {
public:
    explicit StateParser(std::string_view text) : lines_(text) {}

    // Each key may appear once and in any order, and the first problem ends the parse.
    std::optional<PrinterUnit> Parse(std::string* error) {
        // The last three are written only when they hold something (a switched
        // off printer for "power"), so a file without them is as good as ever.
        constexpr std::string_view kKeys[] = {"model",      "state",   "error", "ink", "eeprom",
                                              "cr-measure", "unsaved", "power"};
        // seen[] and the switch below use a key's position in kKeys, and the first five positions
        // are the required ones, so reordering kKeys changes which entries are required and what
        // each case parses.
        constexpr std::size_t kRequired = 5;
        bool seen[std::size(kKeys)] = {};
        while (auto line = lines_.Next()) {
            const auto words = SplitWords(*line);
            const std::string_view key = words.front();
            std::size_t which = 0;
            while (which < std::size(kKeys) && kKeys[which] != key) ++which;
            if (which == std::size(kKeys)) return Fail(error, "unknown entry \"" + std::string(key) + "\"");
            if (seen[which]) return Fail(error, "\"" + std::string(key) + "\" given twice");
            bool ok = false;
            // "eeprom" must stand alone on its line; its sub-parser then reads the next 16
            // significant lines itself.
            switch (which) {
                case 0: ok = ParseModel(words); break;
                case 1: ok = ParseByte(words, unit_.state); break;
                case 2: ok = ParseByte(words, unit_.errorCode); break;
                case 3: ok = ParseInk(words); break;
                case 4: ok = words.size() == 1 && ParseEeprom(); break;
                case 5: ok = ParseList(words, 0xFFFF, unit_.crMeasurements); break;
                // Unsaved cells must be strictly ascending, so a repeat such as "86 86" or a
                // descending "117 86" is rejected.
                case 6: ok = ParseList(words, 0xFF, unit_.unsavedCells) && IsSortedSet(unit_.unsavedCells); break;
                default: ok = ParsePower(words); break;
            }
            // Only ParseEeprom sets problem_, giving a more precise message than the generic one.
            if (!ok) return Fail(error, problem_.empty() ? "malformed \"" + std::string(key) + "\" entry" : problem_);
            seen[which] = true;
        }
        for (std::size_t i = 0; i < kRequired; ++i) {
            // No line prefix here, since the reader has already passed the end of the text.
            if (!seen[i]) return Fail(error, "the \"" + std::string(kKeys[i]) + "\" entry is missing", false);
        }
        return unit_;
    }

private:
    // The number is that of the line last read, which for an EEPROM problem is the offending row
    // rather than the "eeprom" line.
    std::optional<PrinterUnit> Fail(std::string* error, const std::string& problem, bool atLine = true) {
        if (error) *error = (atLine ? "line " + std::to_string(lines_.Number()) + ": " : std::string()) + problem;
        return std::nullopt;
    }

    bool ParseModel(const std::vector<std::string_view>& words) {
        if (words.size() != 2) return false;
        auto model = ModelFromShortName(words[1]);
        if (!model) return false;
        unit_.model = *model;
        return true;
    }

    // Accepts decimal 0 to 255 only; "0x10" and "256" both fail.
    static bool ParseByte(const std::vector<std::string_view>& words, std::uint8_t& out) {
        if (words.size() != 2) return false;
        auto value = ParseNumber<int>(words[1]);
        if (!value || *value < 0 || *value > 255) return false;
        out = static_cast<std::uint8_t>(*value);
        return true;
    }

    bool ParsePower(const std::vector<std::string_view>& words) {
        if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) return false;
        unit_.powerOn = words[1] == "on";
        return true;
    }

    // Exactly six NAME=value fields in the fixed order of kInkNames: "K=82 C=74 LC=91 M=66 LM=88
    // Y=70" parses, the same fields in another order do not. Values are signed 16-bit, so a
    // negative level is accepted.
    bool ParseInk(const std::vector<std::string_view>& words) {
        if (words.size() != 1 + kInkNames.size()) return false;
        for (std::size_t i = 0; i < kInkNames.size(); ++i) {
            const std::string_view word = words[i + 1];
            const std::size_t equals = word.find('=');
            if (equals == std::string_view::npos || word.substr(0, equals) != kInkNames[i]) return false;
            auto value = ParseNumber<std::int16_t>(word.substr(equals + 1));
            if (!value) return false;
            unit_.ink[i] = *value;
        }
        return true;
    }

    // Decimal numbers after the key, at least one, each at most `highest`.
    template <typename T>
    static bool ParseList(const std::vector<std::string_view>& words, long highest, std::vector<T>& out) {
        // Values are range-checked against highest before narrowing to T, so the cast cannot wrap;
        // out is emptied first, so a failed list can leave it partly filled.
        if (words.size() < 2) return false;
        out.clear();
        for (std::size_t i = 1; i < words.size(); ++i) {
            auto value = ParseNumber<long>(words[i]);
            if (!value || *value < 0 || *value > highest) return false;
            out.push_back(static_cast<T>(*value));
        }
        return true;
    }

    // adjacent_find with greater_equal finds the first value not below its successor; finding none
    // means strictly ascending.
    static bool IsSortedSet(const std::vector<std::uint8_t>& cells) {
        return std::adjacent_find(cells.begin(), cells.end(), std::greater_equal<>()) == cells.end();
    }

    // Bytes fill the array row by row, eeprom[row * 16 + col]; the reader skips blank and comment
    // lines, so these may stand between the rows.
    bool ParseEeprom() {
        for (int row = 0; row < 16; ++row) {
            auto line = lines_.Next();
            if (!line) {
                problem_ = "the EEPROM has " + std::to_string(row) + " lines instead of 16";
                return false;
            }
            const auto words = SplitWords(*line);
            if (words.size() != 16) {
                problem_ = "an EEPROM line needs 16 bytes";
                return false;
            }
            for (int col = 0; col < 16; ++col) {
                // The size check rejects "F" and "0FF"; base-16 from_chars takes either case, so
                // "ab" and "AB" both read as 171.
                auto value = words[col].size() == 2 ? ParseNumber<unsigned>(words[col], 16) : std::nullopt;
                if (!value) {
                    problem_ = "\"" + std::string(words[col]) + "\" is not a two-digit hex byte";
                    return false;
                }
                unit_.eeprom[row * 16 + col] = static_cast<std::uint8_t>(*value);
            }
        }
        return true;
    }

    LineReader lines_;
    PrinterUnit unit_;
    std::string problem_;
};

}  // namespace

// Only one trailing colon is stripped.
std::string CanonicalPortName(std::string_view name) {
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    return std::string(name);
}

// Port "LPT1:" in directory d gives d/LPT1.state.
std::filesystem::path StateFilePath(const std::filesystem::path& directory, std::string_view port) {
    return directory / (CanonicalPortName(port) + ".state");
}

std::string FormatEepromHex(const std::array<std::uint8_t, 256>& eeprom) {
    std::string text;
    char cell[4];
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            // cell holds two hex digits and the terminator; the byte is promoted to int for %02X.
            std::snprintf(cell, sizeof cell, "%02X", eeprom[row * 16 + col]);
            if (col > 0) text += ' ';
            text += cell;
        }
        text += '\n';
    }
    return text;
}

std::string FormatState(const PrinterUnit& unit) {
    std::ostringstream out;
    out << "# Virtual printer state; build/bin/dazeze-vprinter shows and changes it.\n"
        << "model " << ModelShortName(unit.model) << "\n"
        << "state " << int{unit.state} << "\n"
        << "error " << int{unit.errorCode} << "\n"
        << "ink";
    for (std::size_t i = 0; i < kInkNames.size(); ++i) out << ' ' << kInkNames[i] << '=' << unit.ink[i];
    out << '\n';
    // Empty lists are left out because ParseList rejects a key with no values.
    if (!unit.crMeasurements.empty()) {
        out << "cr-measure";
        for (std::uint16_t value : unit.crMeasurements) out << ' ' << value;
        out << '\n';
    }
    if (!unit.unsavedCells.empty()) {
        out << "unsaved";
        for (std::uint8_t address : unit.unsavedCells) out << ' ' << int{address};
        out << '\n';
    }
    // The parser keeps power on unless it reads "power off", so only the off state needs writing.
    if (!unit.powerOn) out << "power off\n";
    out << "eeprom\n" << FormatEepromHex(unit.eeprom);
    return out.str();
}

std::optional<PrinterUnit> ParseState(std::string_view text, std::string* error) {
    return StateParser(text).Parse(error);
}

// An error inside exists() also counts as missing. Binary mode keeps any '\r', which LineReader
// strips.
StateFile ReadStateFile(const std::filesystem::path& path) {
    StateFile file;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return file;  // Missing
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    if (in.is_open()) content << in.rdbuf();
    // A file that exists but cannot be opened or read is corrupt rather than missing, and its text
    // stays empty.
    if (!in.is_open() || in.bad()) {
        file.status = StateFile::Status::Corrupt;
        file.error = "cannot be read";
        return file;
    }
    // The text is kept even when parsing fails, so the corrupt content can still be shown.
    file.text = content.str();
    std::string problem;
    if (auto unit = ParseState(file.text, &problem)) {
        file.status = StateFile::Status::Loaded;
        file.unit = *unit;
    } else {
        file.status = StateFile::Status::Corrupt;
        file.error = problem;
    }
    return file;
}

}  // namespace dazeze::vprinter

/*
 * Maps head ID characters to numbers and back through tables of consecutive runs, checks the
 * eleven stored numbers against the ID's rules and builds the 15-character text from them. Compose
 * relies on StoredBytesValid, so every lookup it makes finds a character, and Cells gives each
 * number's EEPROM address to readers and writers.
 */
#include "link/HeadIdCode.h"

#include <algorithm>


namespace dazeze::head_id {

namespace {

// Consecutive characters with consecutive values.
struct Stretch {
    char first;
    char last;
    int firstValue;
};

// I and O are left out so that they cannot be mistaken for 1 and 0.
constexpr Stretch kBody[] = {
    {'A', 'H', 32}, {'J', 'N', 40}, {'P', 'Z', 45}, {'0', '9', 56}, {'%', '%', 66},
    {'*', '*', 67}, {'+', '+', 68}, {'-', '-', 69}, {'$', '$', 70}, {':', ':', 71},
};
constexpr Stretch kGrade[] = {{'A', 'H', 0}, {'J', 'N', 8}, {'P', 'Z', 13}};
constexpr Stretch kCheck[] = {
    {'A', 'H', 1}, {'J', 'N', 9}, {'P', 'Z', 14}, {'0', '9', 25}, {'%', '%', 35}, {'*', '*', 36}, {'+', '+', 37},
};

template <std::size_t N>
int ValueIn(const Stretch (&alphabet)[N], char c, int none) {
    for (const Stretch& s : alphabet) {
        // Example: 'K' in the body alphabet falls in the J to N run and gives 40 + 1 = 41;
        // CharacterIn with 41 walks back to 'K'.
        if (c >= s.first && c <= s.last) return s.firstValue + (c - s.first);
    }
    // The none values lie outside each alphabet's values (body 32 to 71, grade 0 to 23, check 1 to
    // 37), so they never match a real character.
    return none;
}

template <std::size_t N>
char CharacterIn(const Stretch (&alphabet)[N], int value) {
    for (const Stretch& s : alphabet) {
        if (value >= s.firstValue && value <= s.firstValue + (s.last - s.first)) {
            return static_cast<char>(s.first + (value - s.firstValue));
        }
    }
    return '\0';
}

// The grade cell 73 is read before the body cells, and addresses 74 to 80 fill indices out of
// order, so callers must use index, not the position in this list.
constexpr Cell kCells[] = {
    {66, 0}, {67, 1}, {68, 2},                                    // B1 B2 B3
    {73, kGradeIndex},                                            // D14
    {74, 3}, {75, 4}, {76, 6}, {77, 8}, {78, 5}, {79, 7}, {80, kFixedIndex},  // D7 D8 D10 D12 D9 D11 D13
};

}  // namespace

bool StoredBytesValid(const Values& values) {
    const bool hexOk = std::all_of(values.begin(), values.begin() + kFirstBody,
                                   [](std::uint8_t b) { return b <= kHexByteMaximum; });
    const bool bodyOk = std::all_of(values.begin() + kFirstBody, values.begin() + kFixedIndex,
                                    [](std::uint8_t v) { return v >= kBodyMinimum && v <= kBodyMaximum; });
    // The fixed byte at index 9 is checked for equality, not range, which is why the body range
    // check above stops before it.
    return hexOk && bodyOk && values[kGradeIndex] <= kGradeMaximum && values[kFixedIndex] == kFixedBody;
}

std::string Compose(const Values& values) {
    if (!StoredBytesValid(values)) return {};
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(kLength);
    for (std::size_t i = 0; i < kFirstBody; ++i) {
        text.push_back(kHexDigits[values[i] >> 4]);
        text.push_back(kHexDigits[values[i] & 0x0F]);
    }
    // Every value below has its character once the rules hold.
    for (std::size_t i = kFirstBody; i <= kFixedIndex; ++i) text.push_back(BodyCharacter(values[i]));
    text.push_back(GradeCharacter(values[kGradeIndex]));
    text.push_back(CheckCharacter(CheckDigit(values)));
    return text;
}

int BodyValue(char c) { return ValueIn(kBody, c, kNoBody); }
int GradeValue(char c) { return ValueIn(kGrade, c, kNoGrade); }
int CheckValue(char c) { return ValueIn(kCheck, c, kNoCheck); }
char BodyCharacter(int value) { return CharacterIn(kBody, value); }
char GradeCharacter(int value) { return CharacterIn(kGrade, value); }
char CheckCharacter(int value) { return CharacterIn(kCheck, value); }

int CheckDigit(const Values& values) {
    int sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) sum += static_cast<int>(i + 1) * values[i];
    // Gives 1 to 37, the span of the check alphabet from A to +; a sum of 74 gives 37 and a sum of
    // 38 gives 36.
    return 37 - sum % 37;
}

std::span<const Cell> Cells() { return kCells; }

}  // namespace dazeze::head_id


#pragma once
// The print head's 15-character ID: three hexadecimal bytes, seven body
// characters, a grade letter and a modulo-37 check character. The printer
// keeps eleven bytes of it in EEPROM (the check character is recomputed);
// the alphabets and the cell layout here serve both reading and writing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace dazeze {

namespace head_id {

inline constexpr int kLength = 15;
inline constexpr std::uint8_t kHexByteMaximum = 0x83;
inline constexpr int kBodyMinimum = 32;
inline constexpr int kBodyMaximum = 71;
// Position 13 is always "U".
inline constexpr int kFixedBody = 50;
inline constexpr int kGradeMaximum = 20;
// Values of characters outside an alphabet.
inline constexpr int kNoBody = 0;
inline constexpr int kNoGrade = 100;
inline constexpr int kNoCheck = 0;


// A character's value, or the kNo... value when the alphabet lacks it.
int BodyValue(char c);
int GradeValue(char c);
int CheckValue(char c);
// The character of a value, or '\0' when no character has it.
char BodyCharacter(int value);
char GradeCharacter(int value);
char CheckCharacter(int value);

// The eleven numbers of an ID in weight order: B1 B2 B3, D7 .. D13, D14 (the
// grade). Element i carries the weight i + 1 in the check sum.
using Values = std::array<std::uint8_t, 11>;
inline constexpr std::size_t kFirstBody = 3;   // D7
inline constexpr std::size_t kFixedIndex = 9;  // D13
inline constexpr std::size_t kGradeIndex = 10; // D14

// 37 - (S mod 37), 1 to 37, where S sums every value times its weight.
int CheckDigit(const Values& values);

// Where a value is kept; the body bytes are stored out of position order.
struct Cell {
    std::uint8_t address;
    std::size_t index;  // into Values
};
// In the order the cells are read and written.
std::span<const Cell> Cells();

// Stored bytes that break the rules (a hexadecimal byte above 0x83, a body
// value outside 32 to 71 that no character has, a grade above 20, position
// 13 other than "U") cannot be an ID. A body byte without a character is
// refused like the others: a shortened ID read as a success would be shown
// and printed as if it were the head's.
bool StoredBytesValid(const Values& values);
// The ID's 15 characters, or an empty text for values that are no ID (see
// StoredBytesValid): never a part of an ID.
std::string Compose(const Values& values);

}  // namespace head_id

}  // namespace dazeze

#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace panel {

// Every key of the keypad: its picture's place and size in twips, what its
// cap shows, and the key code that the monitor program receives for it
// (written to 1800h as the text of its decimal value). RESET and VECT_INTR
// have no key code. For Ket_4 … Ket_F, labelRow names the row of
// Register_Labels whose label the key draws in register-examine mode.
struct KeyDef {
    std::string_view name;
    int left, top, width, height;
    std::string_view cap;
    std::string_view capBelow;
    int code;                    // -1: no key code
    std::string_view labelRow;   // empty: no register label
};

// In the order of the keypad's rows, top row first.
inline constexpr std::array<KeyDef, 24> Key_Codes{{
    {"RESET", 10321, 8310, 780, 780, "RESET", "", -1, ""},
    {"VECT_INTR", 11100, 8310, 780, 780, "VECT INTR", "", -1, ""},
    {"Ket_C", 11880, 8340, 780, 780, "C", "", 0x0C, "2"},
    {"Ket_D", 12700, 8310, 780, 780, "D", "", 0x0D, "3"},
    {"Ket_E", 13500, 8310, 780, 780, "E", "", 0x0E, "4"},
    {"Ket_F", 14310, 8340, 780, 780, "F", "", 0x0F, "5"},
    {"SINGLE_STEP", 10350, 9090, 780, 780, "SINGLE STEP", "", 0x15, ""},
    {"GO", 11130, 9090, 780, 780, "GO", "", 0x12, ""},
    {"Ket_8", 11940, 9120, 780, 735, "8", "H", 0x08, "7"},
    {"Ket_9", 12750, 9150, 705, 645, "9", "L", 0x09, "8"},
    {"Ket_A", 13560, 9150, 705, 645, "A", "", 0x0A, "0"},
    {"Ket_B", 14400, 9150, 705, 645, "B", "", 0x0B, "1"},
    {"SUB_MEM", 10410, 9930, 705, 645, "SUBST MEM", "", 0x13, ""},
    {"EXAM_REG", 11190, 9930, 705, 645, "EXAM REG", "", 0x14, ""},
    {"Ket_4", 12000, 9930, 705, 645, "4", "SPH", 0x04, "9"},
    {"Ket_5", 12810, 9990, 645, 585, "5", "SPL", 0x05, "A"},
    {"Ket_6", 13620, 9990, 675, 585, "6", "PCH", 0x06, "B"},
    {"Ket_7", 14430, 9990, 645, 585, "7", "PCL", 0x07, "C"},
    {"Next", 10380, 10770, 645, 585, "NEXT", ",", 0x11, ""},
    {"EXEC", 11220, 10710, 705, 645, "EXEC", ".", 0x10, ""},
    {"Ket_0", 12030, 10770, 585, 585, "0", "", 0x00, ""},
    {"Ket_1", 12840, 10740, 645, 615, "1", "", 0x01, ""},
    {"Ket_2", 13680, 10740, 705, 645, "2", "", 0x02, ""},
    {"Ket_3", 14490, 10770, 615, 585, "3", "I", 0x03, ""},
}};

// The key named name; every name used in the program is in the table.
const KeyDef& keyDef(std::string_view name);

// The label that Display draws on the four address digits for a register
// index (the hex text of the byte at 20FDh), left to right, and the
// simulator member that reads the register's value, if it has one.
struct RegisterLabel {
    std::string_view regval;
    std::array<std::string_view, 4> texts;
    std::string_view getter;   // empty: no register to read
};

inline constexpr std::array<RegisterLabel, 13> Register_Labels{{
    {"0", {"A", ".", "", ""}, "geta"},
    {"1", {"B", ".", "", ""}, "getb"},
    {"2", {"C", ".", "", ""}, "getc"},
    {"3", {"D", ".", "", ""}, "getd"},
    {"4", {"E", ".", "", ""}, "gete"},
    {"5", {"F", ".", "", ""}, "getf"},
    {"6", {"I", ".", "", ""}, ""},
    {"7", {"H", ".", "", ""}, "geth"},
    {"8", {"L", ".", "", ""}, "getl"},
    {"9", {"S", "P", "H", "."}, ""},
    {"A", {"S", "P", "L", "."}, ""},
    {"B", {"P", "C", "H", "."}, ""},
    {"C", {"P", "C", "L", "."}, ""},
}};

// The row for a register index text, compared exactly; nothing for any other text.
const RegisterLabel* registerLabel(std::string_view regval);

} // namespace panel

#pragma once

#include <array>
#include <string_view>

namespace panel {

// One glyph of the seven-segment display: the name its pictures carry
// (DISP_<position>_<name>), the holder text that selects it, its lit segments
// (a top, b upper right, c lower right, d bottom, e lower left, f upper left,
// g middle, p the point) and the digit positions that have a picture of it.
struct Glyph {
    std::string_view name;
    std::string_view text;
    std::string_view segments;
    std::string_view positions;
    int topTwips;    // below the digit row's top edge
    int heightTwips;
};

inline constexpr int kGlyphWidthTwips = 285;

// Every glyph, in the order its pictures are stacked at a position; BLANK
// comes after every other glyph of the data positions, so it lies on top there.
// S and I exist at the leftmost address digit only, where register labels
// such as "SPH." and "I." put them.
inline constexpr std::array<Glyph, 25> kGlyphs{{
    {"0", "0", "abcdef", "432156", 0, 465},
    {"1", "1", "bc", "432156", 0, 465},
    {"2", "2", "abdeg", "432156", 0, 465},
    {"3", "3", "abcdg", "432156", 0, 465},
    {"4", "4", "bcfg", "432156", 0, 465},
    {"5", "5", "acdfg", "432156", 0, 465},
    {"6", "6", "acdefg", "432156", 0, 465},
    {"7", "7", "abc", "432156", 0, 465},
    {"8", "8", "abcdefg", "432156", 0, 465},
    {"9", "9", "abcdfg", "432156", 0, 465},
    {"A", "A", "abcefg", "432156", 0, 465},
    {"B", "B", "cdefg", "432156", 0, 465},
    {"C", "C", "adef", "432156", 0, 465},
    {"D", "D", "bcdeg", "432156", 0, 465},
    {"E", "E", "adefg", "432156", 0, 465},
    {"F", "F", "aefg", "432156", 15, 450},
    {"H", "H", "bcefg", "432156", 0, 465},
    {"L", "L", "def", "432156", 0, 465},
    {"P", "P", "abefg", "432156", 0, 465},
    {"DOT", ".", "p", "432156", 0, 465},
    {"NET", "-", "g", "432156", 0, 465},
    {"BLANK", "", "", "432156", 0, 465},
    {"r", "r", "eg", "32", 0, 465},
    {"S", "S", "acdfg", "4", 0, 465},
    {"I", "I", "ef", "4", 0, 465},
}};

} // namespace panel

#pragma once
// The colours of gates 1 to 8: a background and a text colour each, shared by
// the race card, the finishing board, the private-race gates and the saddle
// cloths of every sprite sheet. Runner index r has gate r + 1.

#include <array>
#include <cstdint>

namespace polka {

struct GateColours {
    std::uint32_t back;  // 0xRRGGBB
    int textCode;        // console colour code: 0 black or 15 bright white
};

inline constexpr std::array<GateColours, 8> kGateColours = {{
    {0xFFFFFF, 0},   // 1 white
    {0x000000, 15},  // 2 black
    {0xFF0000, 15},  // 3 red
    {0x00FFFF, 0},   // 4 cyan
    {0xFFFF00, 0},   // 5 yellow
    {0x00FF00, 0},   // 6 green
    {0xFF8040, 15},  // 7 orange
    {0xFF00FF, 15},  // 8 magenta
}};

// The colours of runner index r (gate r + 1).
constexpr const GateColours& GateColour(int r) { return kGateColours[static_cast<unsigned>(r) & 7u]; }

}  // namespace polka

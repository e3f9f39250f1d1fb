#pragma once
// The records of a running race: the eight runners and the field around them.
//
// World coordinates are pixels, X to the right and Y downwards. The course is
// 1240 by 840, the infield the rectangle (320, 320)-(920, 520), and a runner's
// position is the top-left corner of its 32 by 32 box. Runners go round the
// infield anticlockwise as seen on screen: right along the bottom, up the right
// side, left along the top, down the left side, then right along the bottom
// again to the finish line.

#include <QString>
#include <array>
#include <cstdint>

namespace polka {

inline constexpr int kRunners = 8;

// bytRUNDIR
enum Heading : std::uint8_t { kHeadLeft = 0, kHeadUp = 1, kHeadDown = 2, kHeadRight = 3 };

// bytRUNSECTION. Sections only grow, so a larger section is further on.
enum CourseSection : std::uint8_t {
    kBottomRun = 0,     // heading Right, turns Up at X > 920
    kRightSide = 1,     // heading Up, turns Left at Y < 288
    kTopSide = 2,       // heading Left, turns Down at X < 288
    kLeftSide = 3,      // heading Down, turns Right at Y > 520
    kHomeStraight = 4,  // heading Right, finish line at X >= 918 + 270 * bytSTRAIGHT
};

// bytRUNACT
enum ActionMode : std::uint8_t {
    kActNormal = 0,
    kActSpurt = 1,        // spurting in this step only
    kActQuirk = 2,        // a quirk action of several steps is running
};

// bytRUNGOAL
enum FinishState : std::uint8_t { kRunning = 0, kCrossed = 1, kPlaced = 2 };

// One of the eight runners; index = gate number - 1.
struct Runner {
    std::uint8_t bytRUNGOAL = kRunning;
    std::int16_t intRUNX = 0;          // left edge of the box
    std::int16_t intRUNY = 0;          // top edge of the box
    double dblRUNVX = 0;               // pixels per step
    double dblRUNVY = 0;
    double dblRUNCX = 0;               // movement carry: velocity and pushes add here,
    double dblRUNCY = 0;               // the runner moves by its integer part
    std::uint8_t bytRUNACT = kActNormal;
    std::uint8_t bytRUNDIR = kHeadRight;
    std::uint8_t bytRUNSIDE = 1;       // side-step preference on rightward runs: 0 inner (up), 1 outer (down)
    std::uint8_t bytRUNFRAME = 0;      // walking frame 0 or 1
    std::uint8_t bytRUNSECTION = kBottomRun;
    QString strRUNNAME;                // the player's mouse is found by its name
    double dblRUNSPEED = 0;            // top speed (速力)
    double dblRUNBASE = 0;             // base top speed; the spurt/dash fall-back
    double dblRUNACCEL = 0;            // acceleration (瞬発力)
    double dblRUNGUTS = 0;             // push per spurt or dash step (根性)
    double dblRUNSTAMINA = 0;          // spurt fuel (気力): 1 per spurt step, 2 per dash step
    double dblRUNDEX = 0;              // cornering (器用)
    std::uint8_t bytRUNQUIRK = 0;      // Quirk 0 to 4
    std::uint8_t bytRUNQUIRKRATE = 0;  // chance per roll, out of 20
    std::int16_t intRUNCOUNT = 0;      // steps towards a quirk roll, then steps left of the action
    std::uint8_t bytRUNSTYLE = 0;      // RunningStyle 0 to 4
};

// The running race.
struct RaceField {
    std::uint8_t bytLEADER = 0;                   // kept from race to race; the first step settles it
    std::int16_t intTIME = 0;                     // race time in steps (決着走破タイム)
    std::int16_t intAGARI = 0;                    // steps with the leader in the home straight (直線走破タイム)
    std::array<std::uint8_t, kRunners> bytORDER{};  // place (0 = winner) -> runner index
    std::uint8_t bytPLACED = 0;                   // runners placed so far, 0 to 8
    std::array<Runner, kRunners> runners;
};

}  // namespace polka

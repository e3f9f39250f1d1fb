#pragma once
// The program-wide records of the game core. Every subsystem reads and writes
// them in place through the one Game object (core/Game.h).

#include <QString>
#include <array>
#include <cstdint>

namespace polka {

// bytMODE
enum GameMode : std::uint8_t {
    kModeIdle = 0,
    kModeTraining = 1,
    kModePrivateRace = 2,
    kModeDemo = 3,
    kModeVideoReplay = 4,
    kModeMusicRoom = 5,
};

enum Rank : std::uint8_t { kRankD, kRankC, kRankB, kRankA, kRankS };
enum RaceGrade : std::uint8_t { kGradeRankRace, kGradeSpecialS, kGradeSpecialSS, kGradeFinal };
enum Distance : std::uint8_t { kDistShort, kDistMiddle, kDistLong };
enum Straight : std::uint8_t { kStraightShort, kStraightLong };
enum RunningStyle : std::uint8_t { kNige, kSenkou, kSashi, kMakuri, kOikomi };
enum Quirk : std::uint8_t { kQuirkFrets, kQuirkDawdles, kQuirkBolts, kQuirkLoafs, kQuirkNone };
enum Temperament : std::uint8_t {
    kEasygoing, kCalm, kEarnest, kOrdinary, kSelfish, kWilful, kViolent,
};
enum ConditionTrend : std::uint8_t { kTrendRising, kTrendFalling };

// The texts the codes pick from.
inline const QString kRankLetters = QStringLiteral("DCBAS");
inline const QString kDistanceLetters = QStringLiteral("短中長");
inline const QString kStraightLetters = QStringLiteral("短長");
inline const QString kStyleNames = QStringLiteral("逃げ先行差し捲り追込");

struct CoreState {
    QString strPATH;             // program folder, ends in "/"
    std::uint8_t bytMODE = kModeIdle;
    std::uint8_t bytMUSICOFF = 0;
    std::uint8_t bytSEISEKIOPEN = 0;
};

// The longest name a mouse can have: the save files' name field holds ten.
inline constexpr int kMaxNameLength = 10;

// The current mouse: the one in training, or the entry file read last.
struct MouseRecord {
    std::uint8_t bytYEAR = 0;
    std::uint8_t bytMONTH = 0;
    std::uint8_t bytWEEK = 0;
    std::uint8_t bytRANK = 0;
    std::uint8_t bytRACES = 0;
    std::uint8_t bytWINS = 0;
    std::uint8_t bytSSWINS = 0;
    std::int16_t intCONDITION = 0;
    std::uint8_t bytTREND = 0;
    QString strKETO;             // Pedigree, 45 digits
    QString strNAME;             // 1 to 10 characters; empty = no named mouse
    double dblSPEED = 0;
    double dblACCEL = 0;
    double dblGUTS = 0;
    double dblSTAMINA = 0;
    double dblDEX = 0;
    std::uint8_t bytQUIRK = 0;
    std::uint8_t bytQUIRKRATE = 0;
    std::uint8_t bytSTYLE = 0;
};

// Three slots of home-bred dams; an empty name marks a free slot.
struct HomeDam {
    static constexpr int kSlots = 3;
    std::array<QString, kSlots> strHOMENAME;
    std::array<std::uint8_t, kSlots> bytHOMEWINS{};
    std::array<QString, kSlots> strHOMEKETO;
};

struct RaceInfo {
    QString strRACENAME;
    std::uint8_t bytGRADE = 0;
    std::uint8_t bytDISTANCE = 0;
    std::uint8_t bytSTRAIGHT = 0;
    std::uint8_t bytVTRREC = 0;
};

// Enabled state of every menu item and the two check marks of the music menu.
struct MenuState {
    bool mnuGAME = true;
    bool mnuNEW = true;
    bool mnuLOAD = true;
    bool mnuRESET = false;
    bool mnuPRIVATE = true;
    bool mnuDEMO = true;
    bool mnuVIDEO = true;
    bool mnuLIVE = true;
    bool mnuEXIT = true;
    bool mnuDATA = false;
    bool mnuKETO = true;
    bool mnuKAKO = true;
    bool mnuMUSIC = true;
    bool checkMUSICON = false;   // "あり"
    bool checkMUSICOFF = false;  // "なし"

    bool operator==(const MenuState&) const = default;
};

}  // namespace polka

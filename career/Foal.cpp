/*
 * Breeds a foal from the picked sire line (career.strPAPA) and the dam's pedigree
 * (career.strMAMA). MakeFoal first builds the foal's pedigree string strKETO from both. It then
 * runs RollBaseAbilities, ApplyInbreedingEffects and AdjustFoalAbilities, then the floor,
 * ChooseQuirk, a running style and the rounding, in that order. The four quirk tallies in
 * career.bytQUIRKTALLY are shared state: RollBaseAbilities resets and fills them,
 * AdjustFoalAbilities adds the dam's share, and ChooseQuirk reads them. Every step draws from
 * game.Rnd(), so adding, removing or reordering a draw changes every later value for the same
 * seed.
 */
#include "career/Foal.h"

#include "career/Mating.h"
#include "core/Game.h"

#include <initializer_list>

namespace polka {

// Sixteen captions, as many as the flag numbers 1..16 that ApplyEffectFlags walks and
// GetEffectFlags writes out.
const std::array<QString, 16> kInbreedingEffectTexts = {
    QStringLiteral("速力アップ"),   QStringLiteral("速力超アップ"),   QStringLiteral("気力アップ"),
    QStringLiteral("気力超アップ"), QStringLiteral("瞬発力アップ"),   QStringLiteral("瞬発力超アップ"),
    QStringLiteral("瞬発力ダウン"), QStringLiteral("根性アップ"),     QStringLiteral("根性超アップ"),
    QStringLiteral("根性ダウン"),   QStringLiteral("器用アップ"),     QStringLiteral("器用超アップ"),
    QStringLiteral("器用ダウン"),   QStringLiteral("器用超ダウン"),   QStringLiteral("地力強化"),
    QStringLiteral("爆発的な素質"),
};

namespace {

// strKETO is read at fifteen positions; MakeFoal writes it as three-digit sire numbers, eight from
// the line and then the dam's shown positions.
constexpr int kFoalPositions = 15;
// The sire line strPAPA is 24 digits, read here at eight positions.
constexpr int kLinePositions = 8;
// The dam pedigree strMAMA is 45 digits, read here at fifteen positions.
constexpr int kDamPositions = 15;

// The flags of effect codes 1..44 (one or two each).
constexpr std::array<std::array<int, 2>, 45> kCodeFlags = {{
    {0, 0},                                                     // 0
    {1, 0},  {1, 3},  {1, 5},  {1, 8},  {1, 11}, {1, 10}, {1, 13},  // 1..7
    {2, 0},  {2, 3},  {2, 5},  {2, 8},  {2, 11}, {2, 10}, {2, 13},  // 8..14
    {3, 0},  {3, 5},  {3, 8},  {3, 11}, {3, 7},  {3, 10}, {3, 13},  // 15..21
    {4, 0},  {4, 8},  {4, 10}, {4, 13},                         // 22..25
    {5, 0},  {5, 8},  {5, 11}, {5, 13},                         // 26..29
    {6, 0},  {6, 8},  {6, 11}, {6, 13},                         // 30..33
    {8, 0},  {9, 0},  {3, 9},  {11, 0}, {12, 0}, {13, 0}, {14, 0},  // 34..40
    {10, 0}, {7, 0},  {15, 0}, {16, 0},                         // 41..44
}};

// A temperament term (Int(Rnd × w) + b) / 100.
double Term(Game& game, int w, int b) {
    // w sets the spread of the random part and b its base, both in hundredths; each call consumes
    // exactly one Rnd draw.
    return (Int(game.Rnd() * w) + b) / 100.0;
}

// The temperament of the sire whose number stands at position k of the pedigree.
int Temper(const Game& game, const QString& pedigree, int k) {
    return game.sires.bytSIRETEMPER[SireAt(pedigree, k)];
}

// Temperaments not listed add 0 and draw nothing, so the number of Rnd draws depends on the
// pedigree.
double AccelTerm(Game& game, int t) {
    switch (t) {
    case kEarnest:
    case kOrdinary: return Term(game, 5, 1);
    case kSelfish:
    case kWilful: return Term(game, 5, 6);
    case kViolent: return Term(game, 10, 11);
    default: return 0;
    }
}

// Same scheme as AccelTerm with its own weights; unlisted temperaments add 0 without a draw.
double GutsTerm(Game& game, int t) {
    switch (t) {
    case kEasygoing: return Term(game, 20, 21);
    case kCalm:
    case kEarnest: return Term(game, 10, 11);
    case kOrdinary:
    case kSelfish: return Term(game, 10, 1);
    default: return 0;
    }
}

// Same scheme again for dexterity; unlisted temperaments add 0 without a draw.
double DexTerm(Game& game, int t) {
    switch (t) {
    case kCalm:
    case kWilful: return Term(game, 5, 1);
    case kEarnest:
    case kSelfish: return Term(game, 5, 6);
    case kOrdinary: return Term(game, 10, 11);
    default: return 0;
    }
}

// Tally amounts: 1–2, 1–3 and 2–4.
int OneToTwo(Game& game) { return Int(game.Rnd() * 2) + 1; }
int OneToThree(Game& game) { return Int(game.Rnd() * 3) + 1; }
int TwoToFour(Game& game) { return Int(game.Rnd() * 3) + 2; }

// With ordinaryCounts false an ordinary temperament adds nothing and draws nothing; with it true
// it costs two draws, one picking which of the four tallies grows and one for the amount. No tally
// gains more than four per position, so over the two fifteen-position passes a tally reaches at
// most 120 and stays within its byte.
void AddTallies(Game& game, int t, bool ordinaryCounts) {
    auto& tally = game.career.bytQUIRKTALLY;
    switch (t) {
    case kEasygoing:
        tally[kQuirkDawdles] += OneToTwo(game);
        tally[kQuirkLoafs] += TwoToFour(game);
        break;
    case kCalm:
        tally[kQuirkDawdles] += OneToTwo(game);
        tally[kQuirkLoafs] += OneToThree(game);
        break;
    case kEarnest:
        tally[kQuirkDawdles] += OneToTwo(game);
        break;
    case kOrdinary:
        if (ordinaryCounts) {
            const int quirk = Int(game.Rnd() * 4);
            tally[quirk] += OneToTwo(game);
        }
        break;
    case kSelfish:
        tally[kQuirkFrets] += OneToTwo(game);
        break;
    case kWilful:
        tally[kQuirkFrets] += OneToTwo(game);
        tally[kQuirkBolts] += OneToThree(game);
        break;
    case kViolent:
        tally[kQuirkFrets] += OneToTwo(game);
        tally[kQuirkBolts] += TwoToFour(game);
        break;
    default:
        break;
    }
}

// True if the sire number appears at any of the dam's fifteen positions.
bool InDam(const QString& mama, int number) {
    for (int j = 0; j < kDamPositions; ++j) {
        if (SireAt(mama, j) == number) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Codes outside 1..44 give an empty set. Each table entry holds one or two flag numbers, and a 0
// in an entry's slot means no flag. Flag n sets bit n-1.
EffectFlags EffectFlagsOf(int code) {
    EffectFlags flags;
    if (code < 1 || code >= int(kCodeFlags.size())) {
        return flags;
    }
    for (int flag : kCodeFlags[code]) {
        if (flag != 0) {
            flags.set(flag - 1);
        }
    }
    return flags;
}

// Character k is '1' when bit k is set, so flag 1 is the first of the sixteen characters.
QString GetEffectFlags(int code) {
    const EffectFlags flags = EffectFlagsOf(code);
    QString text;
    for (int k = 0; k < 16; ++k) {
        text += flags.test(k) ? QLatin1Char('1') : QLatin1Char('0');
    }
    return text;
}

// Set flags are applied in ascending order, each once. An effect that appears in both the single
// and the "all" form is applied twice, because AllUp applies the five small gains on top of any
// separate ones. Explosive always draws once and only on a draw below 0.1 applies the five big
// gains.
void ApplyEffectFlags(Game& game, const EffectFlags& flags) {
    MouseRecord& m = game.mouse;
    auto speedUp = [&] { m.dblSPEED = m.dblSPEED + 1 + game.Rnd(); };
    auto speedUpBig = [&] { m.dblSPEED = m.dblSPEED + 2 + 2 * game.Rnd(); };
    auto staminaUp = [&] { m.dblSTAMINA = m.dblSTAMINA + 5 + 5 * game.Rnd(); };
    auto staminaUpBig = [&] { m.dblSTAMINA = m.dblSTAMINA + 10 + 10 * game.Rnd(); };
    auto accelUp = [&] { m.dblACCEL = m.dblACCEL + 0.3 + game.Rnd() / 5; };
    auto accelUpBig = [&] { m.dblACCEL = m.dblACCEL + 0.5 + game.Rnd() / 2; };
    auto gutsUp = [&] { m.dblGUTS = m.dblGUTS + 1 + game.Rnd() / 2; };
    auto gutsUpBig = [&] { m.dblGUTS = m.dblGUTS + 2 + game.Rnd() / 2; };
    auto dexUp = [&] { m.dblDEX = m.dblDEX + 0.3 + game.Rnd() / 5; };
    auto dexUpBig = [&] { m.dblDEX = m.dblDEX + 0.5 + game.Rnd() / 2; };

    for (int flag = 1; flag <= 16; ++flag) {
        if (!flags.test(flag - 1)) {
            continue;
        }
        switch (static_cast<InbreedingEffect>(flag)) {
        case InbreedingEffect::SpeedUp: speedUp(); break;
        case InbreedingEffect::SpeedUpBig: speedUpBig(); break;
        case InbreedingEffect::StaminaUp: staminaUp(); break;
        case InbreedingEffect::StaminaUpBig: staminaUpBig(); break;
        case InbreedingEffect::AccelUp: accelUp(); break;
        case InbreedingEffect::AccelUpBig: accelUpBig(); break;
        case InbreedingEffect::AccelDown: m.dblACCEL = m.dblACCEL - 0.3 - game.Rnd() / 5; break;
        case InbreedingEffect::GutsUp: gutsUp(); break;
        case InbreedingEffect::GutsUpBig: gutsUpBig(); break;
        case InbreedingEffect::GutsDown: m.dblGUTS = m.dblGUTS - 1 - game.Rnd() / 2; break;
        case InbreedingEffect::DexUp: dexUp(); break;
        case InbreedingEffect::DexUpBig: dexUpBig(); break;
        case InbreedingEffect::DexDown: m.dblDEX = m.dblDEX - 0.3 - game.Rnd() / 5; break;
        case InbreedingEffect::DexDownBig: m.dblDEX = m.dblDEX - 0.5 - game.Rnd() / 2; break;
        case InbreedingEffect::AllUp:
            speedUp();
            staminaUp();
            accelUp();
            gutsUp();
            dexUp();
            break;
        case InbreedingEffect::Explosive:
            if (game.Rnd() < 0.1) {
                speedUpBig();
                staminaUpBig();
                accelUpBig();
                gutsUpBig();
                dexUpBig();
            }
            break;
        }
    }
}

void ApplyEffectCode(Game& game, int code) {
    ApplyEffectFlags(game, EffectFlagsOf(code));
}

// Speed is the mean of the fifteen sire speeds plus the dam bonus plus a draw. Stamina divides the
// sum by 5, three times the mean: fifteen sires of stamina 10 give 150 / 5 = 30 before the bonus
// and the draw.
void RollBaseAbilities(Game& game) {
    MouseRecord& m = game.mouse;
    const QString& keto = m.strKETO;
    const double bonus = game.career.bytMAMABONUS;

    int speedSum = 0;
    int staminaSum = 0;
    for (int i = 0; i < kFoalPositions; ++i) {
        speedSum += game.sires.bytSIRESPEED[SireAt(keto, i)];
        staminaSum += game.sires.bytSIRESTAMINA[SireAt(keto, i)];
    }

    m.dblSPEED = speedSum / 15.0 + bonus + game.Rnd();

    m.dblACCEL = 0;
    for (int i = 0; i < kFoalPositions; ++i) {
        m.dblACCEL += AccelTerm(game, Temper(game, keto, i));
    }
    m.dblACCEL += game.Rnd();

    m.dblGUTS = 0;
    for (int i = 0; i < kFoalPositions; ++i) {
        m.dblGUTS += GutsTerm(game, Temper(game, keto, i));
    }
    m.dblGUTS += game.Rnd();

    m.dblSTAMINA = staminaSum / 5.0 + bonus + game.Rnd();

    m.dblDEX = 0;
    for (int i = 0; i < kFoalPositions; ++i) {
        m.dblDEX += DexTerm(game, Temper(game, keto, i));
    }
    m.dblDEX += game.Rnd();

    // Cleared here because the tallies live in the career state and would otherwise carry the
    // previous foal's counts.
    game.career.bytQUIRKTALLY = {};
    for (int i = 0; i < kFoalPositions; ++i) {
        AddTallies(game, Temper(game, keto, i), /*ordinaryCounts=*/true);
    }
}

// Flags are OR-ed before anything is applied, so an effect reached through several shared or
// repeated ancestors still applies once.
void ApplyInbreedingEffects(Game& game) {
    const QString& papa = game.career.strPAPA;
    const QString& mama = game.career.strMAMA;
    EffectFlags flags;
    for (int i = 0; i < kLinePositions; ++i) {
        const int number = SireAt(papa, i);
        if (InDam(mama, number)) {
            flags |= EffectFlagsOf(game.sires.bytSIREEFFECT[number]);
        }
    }
    // The last position has no later one to match, and the break stops the search after the first
    // repeat of position i.
    for (int i = 0; i < kDamPositions - 1; ++i) {
        const int number = SireAt(mama, i);
        for (int j = i + 1; j < kDamPositions; ++j) {
            if (SireAt(mama, j) == number) {
                flags |= EffectFlagsOf(game.sires.bytSIREEFFECT[number]);
                break;
            }
        }
    }
    ApplyEffectFlags(game, flags);
}

void AdjustFoalAbilities(Game& game) {
    MouseRecord& m = game.mouse;
    const QString& papa = game.career.strPAPA;
    const QString& mama = game.career.strMAMA;
    const auto& tally = game.career.bytQUIRKTALLY;

    // The dam's own ancestry adds to the quirks; ordinary blood adds nothing here.
    for (int i = 0; i < kDamPositions; ++i) {
        AddTallies(game, Temper(game, mama, i), /*ordinaryCounts=*/false);
    }

    // Each ancestor with effect code 0 costs 0.1 guts: three in the line and two in the dam give
    // -0.5.
    for (int i = 0; i < kLinePositions; ++i) {
        if (game.sires.bytSIREEFFECT[SireAt(papa, i)] == 0) {
            m.dblGUTS -= 0.1;
        }
    }
    for (int i = 0; i < kDamPositions; ++i) {
        if (game.sires.bytSIREEFFECT[SireAt(mama, i)] == 0) {
            m.dblGUTS -= 0.1;
        }
    }

    // When the line's first sire also stands in the dam, stamina is replaced rather than added to,
    // and every later bonus is skipped. The speed halving for heavy inbreeding is still applied
    // first.
    bool sireInbred = false;
    if (InDam(mama, SireAt(papa, 0))) {
        m.dblSTAMINA = 10 * game.Rnd();
        sireInbred = true;
    }
    if (InDam(mama, SireAt(papa, 1))) {
        m.dblSTAMINA = m.dblSTAMINA - 10 - 10 * game.Rnd();
    }

    const int n = CountInbreeding(papa, mama);
    if (n > 10) {
        m.dblSPEED = m.dblSPEED / 2;
    }
    if (sireInbred) {
        return;
    }

    // Each bonus draws r before its test, so these draws happen whatever the tallies are.
    double r = game.Rnd();
    if (tally[0] > 17 && tally[1] > 17 && tally[2] > 17 && tally[3] > 17 && r < 0.3) {
        m.dblSPEED = m.dblSPEED + 1 + 3 * game.Rnd();
    }
    r = game.Rnd();
    if (tally[kQuirkDawdles] > 19 && tally[kQuirkLoafs] > 19 && r < 0.3) {
        m.dblGUTS = m.dblGUTS + 1 + game.Rnd();
    }
    r = game.Rnd();
    if (tally[kQuirkFrets] > 19 && tally[kQuirkBolts] > 19 && r < 0.3) {
        m.dblACCEL = m.dblACCEL + 1 + game.Rnd();
    }
    // With n at 0, the first line sire's own effect code applies directly, not through the
    // shared-ancestor flags.
    if (n == 0) {
        ApplyEffectCode(game, game.sires.bytSIREEFFECT[SireAt(papa, 0)]);
    }
    r = game.Rnd();
    if (n < 7 && r < 0.3) {
        m.dblDEX = m.dblDEX + 1 + game.Rnd();
    }
    r = game.Rnd();
    if (n < 5 && r < 0.1) {
        m.dblSTAMINA = m.dblSTAMINA + 10 * game.Rnd();
    }
    r = game.Rnd();
    if (n == 4 && r < 0.1) {
        m.dblSPEED = m.dblSPEED + 3 * game.Rnd();
    }
}

// Lower bounds after all penalties, so no ability is left at zero or below before rounding.
void FloorFoalAbilities(MouseRecord& m) {
    if (m.dblSPEED < 1) m.dblSPEED = 1;
    if (m.dblACCEL < 0.1) m.dblACCEL = 0.1;
    if (m.dblGUTS < 0.1) m.dblGUTS = 0.1;
    if (m.dblSTAMINA < 1) m.dblSTAMINA = 1;
    if (m.dblDEX < 0.1) m.dblDEX = 0.1;
}

// A tie with the current best moves to the later quirk only on a draw above 0.5. The three draws
// of the loop happen whatever the tallies. Example: tallies {3,12,6,9} give best 1 and others 18,
// so the rate is (12 - 6) / 2 = 3. Being below 4, it leaves a 0.3 chance of kQuirkNone.
void ChooseQuirk(Game& game) {
    MouseRecord& m = game.mouse;
    const auto& tally = game.career.bytQUIRKTALLY;
    int best = 0;
    for (int i = 1; i <= 3; ++i) {
        const double r = game.Rnd();  // drawn in every pass
        if (tally[best] < tally[i] || (tally[best] == tally[i] && r > 0.5)) {
            best = i;
        }
    }
    m.bytQUIRK = static_cast<std::uint8_t>(best);
    int others = 0;
    for (int i = 0; i < 4; ++i) {
        if (i != best) others += tally[i];
    }
    // The best tally is at least each other one, so it is at least their sum over three and the
    // rate is never negative.
    m.bytQUIRKRATE = static_cast<std::uint8_t>(Int((tally[best] - Int(others / 3.0)) / 2.0));
    const double r = game.Rnd();  // drawn whatever the strength
    if (m.bytQUIRKRATE < 4 && r < 0.3) {
        m.bytQUIRK = kQuirkNone;
    }
}

// Speed, accel, guts and dexterity are kept to two decimals and stamina to one.
void RoundFoalAbilities(MouseRecord& m) {
    m.dblSPEED = Int(m.dblSPEED * 100) / 100.0;
    m.dblACCEL = Int(m.dblACCEL * 100) / 100.0;
    m.dblGUTS = Int(m.dblGUTS * 100) / 100.0;
    m.dblDEX = Int(m.dblDEX * 100) / 100.0;
    m.dblSTAMINA = Int(m.dblSTAMINA * 10) / 10.0;
}

// Needs strPAPA and strMAMA set. bytMATING is cleared here, ending the mating begun with the
// career.
void MakeFoal(Game& game) {
    MouseRecord& m = game.mouse;
    const QString& papa = game.career.strPAPA;
    const QString& mama = game.career.strMAMA;

    QString keto;
    for (int k = 0; k < kLinePositions; ++k) {
        keto += QString::asprintf("%03d", SireAt(papa, k));
    }
    // Only the dam positions in kDamShownPositions enter the foal's pedigree, while the inbreeding
    // checks read all fifteen.
    for (int p : kDamShownPositions) {
        keto += QString::asprintf("%03d", SireAt(mama, p));
    }
    m.strKETO = keto;

    RollBaseAbilities(game);
    ApplyInbreedingEffects(game);
    AdjustFoalAbilities(game);

    FloorFoalAbilities(m);
    ChooseQuirk(game);
    // One more draw picks the running style; it comes after the quirk draws, so reordering them
    // changes both.
    m.bytSTYLE = static_cast<std::uint8_t>(Int(game.Rnd() * 5));

    game.career.bytMATING = 0;
    RoundFoalAbilities(m);

    // The name is cleared before the naming window opens, so that window starts with no name.
    m.strNAME.clear();
    ViewOf(game.career).ShowPedigree();
    ViewOf(game.career).ShowNaming();
}

}  // namespace polka

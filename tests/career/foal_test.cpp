#include "CareerFixture.h"

#include "career/Foal.h"
#include "career/Mating.h"
#include "core/Game.h"

namespace polka::testing {
namespace {

QString Digits(std::initializer_list<int> numbers) {
    QString s;
    for (int n : numbers) s += QString::asprintf("%03d", n);
    return s;
}

class FoalTest : public CareerTest {
protected:
    void ExpectAbilities(double speed, double accel, double guts, double stamina, double dex) {
        const MouseRecord& m = game.mouse;
        EXPECT_DOUBLE_EQ(m.dblSPEED, speed);
        EXPECT_DOUBLE_EQ(m.dblACCEL, accel);
        EXPECT_DOUBLE_EQ(m.dblGUTS, guts);
        EXPECT_DOUBLE_EQ(m.dblSTAMINA, stamina);
        EXPECT_DOUBLE_EQ(m.dblDEX, dex);
    }
    void ExpectTallies(int frets, int dawdles, int bolts, int loafs) {
        EXPECT_EQ(game.career.bytQUIRKTALLY, (std::array<std::uint8_t, 4>{std::uint8_t(frets), std::uint8_t(dawdles),
                                                                        std::uint8_t(bolts), std::uint8_t(loafs)}));
    }
};

// Outbred: sire line 48 (sire 44, code 23) on the random dam of lines 8, 36,
// 54, 51. No number is shared, so the sire's own code comes through at step 10.
// Foal temperaments by position: 1 2 4 6 2 6 4 2 4 4 4 5 4 1 5.
// Dam temperaments: 4 4 4 3 2 5 1 2 4 1 1 2 5 3 0.
TEST_F(FoalTest, OutbredCrossGetsTheSiresOwnEffect) {
    game.career.strPAPA = game.sires.strSIRELINE[48];
    game.career.strMAMA = "052145162160191070198043056105089036065152011";
    game.career.bytMATING = 1;
    game.mouse.strNAME = "old";

    // 速力: speed ratings 112 / 15 + bonus 0 + 0.5 = 7.9667.
    Draws({0.5});
    // 瞬発力: 13 terms (not for temperament 1); all minimal 0.73, except position 3
    // (凶暴, 10 / 11) drawing 0.95: (9 + 11) / 100, 0.09 more. Then 0.255: 1.075.
    Draws({0, 0, 0.95, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.255});
    // 根性: 11 terms (not for 5 and 6), minimal 0.61, then 0.
    Draws(12, 0.0);
    // 気力: stamina ratings 107 / 5 + 0 + 0.3 = 21.7.
    Draws({0.3});
    // 器用: 13 terms (not for 6), minimal 0.58, then 0.
    Draws(14, 0.0);
    // Tallies, 21 draws; the sixth is position 3's Bolts 2–4: 0.99 gives 4.
    // Minimal otherwise: Frets 10, Dawdles 5, Bolts 2 + 4 + 1 + 1 = 8, Loafs 2.
    Draws({0, 0, 0, 0, 0, 0.99});
    Draws(15, 0.0);
    // Dam's tallies, 19 draws (none for her two ordinary ancestors): +6, +7, +2, +5.
    Draws(19, 0.0);
    // Steps 7 to 9: tallies too low; each draws once.
    Draws({0.1, 0.1, 0.1});
    // Step 10, code 23: 気力超アップ 21.7 + 10 + 5 = 36.7; 根性アップ
    // 0.61 − 4 × 0.1 (four ancestors without effect) + 1 + 0.205 = 1.415.
    Draws({0.5, 0.41});
    Draws({0.2, 0.605});   // step 11: 器用 0.58 + 1 + 0.605 = 2.185
    Draws({0.05, 0.335});  // step 12: 気力 36.7 + 3.35 = 40.05
    Draws({0.0});          // step 13: the count is not 4
    // Quirk: Frets 16 leads Dawdles 12, Bolts 10, Loafs 7; three draws.
    // Strength Int((16 − Int(29 / 3)) / 2) = 3, and 0.29 < 0.3 takes it away.
    Draws({0.9, 0.9, 0.9, 0.29});
    Draws({0.65});  // style Int(3.25) = 3 捲り

    MakeFoal(game);

    EXPECT_EQ(h.rnd.Left(), 0u);
    EXPECT_EQ(h.rnd.Taken(), 97u);
    const MouseRecord& m = game.mouse;
    EXPECT_EQ(m.strKETO, "044140123194217033181153" "052145162070056105065");
    ExpectAbilities(7.96, 1.07, 1.41, 40.0, 2.18);
    ExpectTallies(16, 12, 10, 7);
    EXPECT_EQ(m.bytQUIRK, kQuirkNone);
    EXPECT_EQ(m.bytQUIRKRATE, 3);
    EXPECT_EQ(m.bytSTYLE, kMakuri);
    EXPECT_EQ(game.career.bytMATING, 0);
    EXPECT_TRUE(m.strNAME.isEmpty());
    EXPECT_EQ(view.log, QStringList({"ShowPedigree", "ShowNaming"}));
}

// Inbred: sire line 11 (sire 10) on the dam of lines 38, 20, 11, 23, who holds
// the sire himself, his sire 107, 152, 125 (twice) and 126: count 11.
// Foal temperaments: 5 4 3 2 4 2 3 3 4 6 2 3 5 4 1.
// Dam temperaments: 4 6 2 3 4 3 2 0 5 4 3 2 1 1 2.
TEST_F(FoalTest, SireInbredCrossLosesItsStaminaAndStopsEarly) {
    game.career.strPAPA = game.sires.strSIRELINE[11];
    game.career.strMAMA = "023210125126220057170025010107152125208198059";
    game.career.bytMATING = 1;

    Draws({0.4});                         // 速力 123 / 15 + 0.4 = 8.6
    Draws(14, 0.0); Draws({0.3});         // 瞬発力 0.54 + 0.3 = 0.84
    Draws(12, 0.0); Draws({0.5});         // 根性 0.52 + 0.5 = 1.02
    Draws({0.0});                         // 気力 108 / 5 = 21.6
    Draws(14, 0.0); Draws({0.005});       // 器用 0.89 + 0.005
    // Tallies, 23 draws. The ordinary ancestors draw their quirk first:
    // position 2 → Loafs (0.8), 6 → Dawdles (0.3) with 2 (0.7), 7 → Frets, 11 → Bolts (0.6).
    Draws({0, 0, 0, 0.8, 0, 0, 0, 0, 0.3, 0.7, 0, 0, 0, 0, 0, 0, 0.6, 0, 0, 0, 0, 0, 0});
    // Flags of the shared sires: codes 3, 9, 1, 17, 34 and 17 give 1, 2, 3, 5, 8,
    // each applied once in flag order.
    Draws({0.5});    // 速力アップ: 8.6 + 1 + 0.5 = 10.1
    Draws({0.255});  // 速力超アップ: + 2 + 0.51 = 12.61
    Draws({0.2});    // 気力アップ: 21.6 + 5 + 1 = 27.6
    Draws({0.525});  // 瞬発力アップ: 0.84 + 0.3 + 0.105 = 1.245
    Draws({0.61});   // 根性アップ: 1.02 + 1 + 0.305 = 2.325; then 3 × −0.1 = 2.025
    Draws(17, 0.0);  // dam's tallies
    Draws({0.42});   // the sire in her pedigree: 気力 := 4.2
    Draws({0.1});    // his sire too: 4.2 − 10 − 1 = −6.8, floored to 1
    // Count 11 halves 速力: 6.305. Nothing more of the adjustments.
    // Tallies 13, 13, 8, 6: the tie of Frets and Dawdles goes to Dawdles on 0.7.
    // Strength Int((13 − Int(27 / 3)) / 2) = 2; 0.5 keeps the quirk.
    Draws({0.7, 0.9, 0.9, 0.5});
    Draws({0.0});    // style 逃げ

    MakeFoal(game);

    EXPECT_EQ(h.rnd.Left(), 0u);
    EXPECT_EQ(game.mouse.strKETO, "010107152171114125126207" "023210125057010107208");
    ExpectAbilities(6.30, 1.24, 2.02, 1.0, 0.89);
    ExpectTallies(13, 13, 8, 6);
    EXPECT_EQ(game.mouse.bytQUIRK, kQuirkDawdles);
    EXPECT_EQ(game.mouse.bytQUIRKRATE, 2);
    EXPECT_EQ(game.mouse.bytSTYLE, kNige);
}

// A home-bred dam with 5 wins (bonus 3) and sire line 37 (sire 19) through
// the windows' commands. Shared: 171 (line 6, dam 3) and 60 twice in the dam:
// count 4, the one count with a chance of the 速力 bonus.
// Foal temperaments: 0 3 5 5 0 2 2 1 2 2 2 1 0 0 2.
// Dam temperaments: 2 2 2 2 1 1 5 3 0 0 2 1 2 2 2.
TEST_F(FoalTest, HomeBredDamWithBonusAndACountOfFour) {
    game.home.strHOMENAME[1] = "ハナコ";
    game.home.bytHOMEWINS[1] = 5;
    game.home.strHOMEKETO[1] = "060003043171085061098021032175201089059060149";
    game.career.bytMATING = 1;
    HandleMAMACommand(game, 2);
    EXPECT_EQ(game.career.bytMAMABONUS, 3);
    ConfirmDam(game);
    for (int i = 0; i < 6; ++i) HandlePAPACommand(game, 101);
    HandlePAPACommand(game, 1);  // page 7, second sire: line 37
    EXPECT_EQ(game.career.strPAPA, game.sires.strSIRELINE[37]);

    Draws({0.1});  // 速力 118 / 15 + 3 + 0.1 = 10.9667
    // 瞬発力: 9 terms, minimal 0.19; position 2 (自分勝手, 5 / 6) drawing 0.99: 0.04 more.
    Draws({0, 0.99, 0, 0, 0, 0, 0, 0, 0, 0.205});  // 0.23 + 0.205 = 0.435
    // 根性: 13 terms, minimal 1.73; position 0 (のんびり, 20 / 21) drawing 0.5: 0.10 more.
    Draws({0.5}); Draws(12, 0.0); Draws({0.0});  // 1.83
    Draws({0.45});  // 気力 124 / 5 + 3 + 0.45 = 28.25
    Draws(11, 0.0); Draws({0.0});  // 器用 0.51
    // Tallies, 24 draws: position 1 (一般的) draws Bolts (0.55) and 2 (0.6).
    Draws({0, 0, 0.55, 0.6}); Draws(20, 0.0);  // Frets 2, Dawdles 12, Bolts 4, Loafs 10
    Draws({0.5});   // code 34 and code 4 (60 twice): 速力アップ 10.9667 + 1.5 = 12.4667
    Draws({0.31});  // 根性アップ 1.83 + 1.155 = 2.985; then 4 × −0.1 = 2.585
    Draws(20, 0.0);                // dam's tallies: +1, +13, +1, +7
    Draws({0.0, 0.2, 0.2});        // steps 7 to 9: Loafs 17 is short of 20
    Draws({0.25, 0.455});          // step 11: 器用 0.51 + 1.455 = 1.965
    Draws({0.09, 0.2});            // step 12: 気力 28.25 + 2 = 30.25
    Draws({0.05, 0.5});            // step 13: 速力 12.4667 + 1.5 = 13.9667
    // Dawdles 25 leads; strength Int((25 − Int(25 / 3)) / 2) = 8, so 0.1 keeps it.
    Draws({0.0, 0.0, 0.0, 0.1});
    Draws({0.99});  // style 4 追込

    view.log.clear();
    ConfirmSire(game);

    EXPECT_EQ(h.rnd.Left(), 0u);
    EXPECT_EQ(h.rnd.Taken(), 98u);
    EXPECT_EQ(game.mouse.strKETO, "019160189165163170171197" "060003043061032175059");
    ExpectAbilities(13.96, 0.43, 2.58, 30.2, 1.96);
    ExpectTallies(3, 25, 5, 17);
    EXPECT_EQ(game.mouse.bytQUIRK, kQuirkDawdles);
    EXPECT_EQ(game.mouse.bytQUIRKRATE, 8);
    EXPECT_EQ(game.mouse.bytSTYLE, kOikomi);
    EXPECT_EQ(view.log, QStringList({"CloseMatingWindows", "ShowPedigree", "ShowNaming"}));
}

TEST_F(FoalTest, EffectFlagStrings) {
    const std::pair<int, const char*> table[] = {
        {0, "0000000000000000"},  {1, "1000000000000000"},  {2, "1010000000000000"},
        {19, "0010001000000000"}, {36, "0010000010000000"}, {40, "0000000000000100"},
        {43, "0000000000000010"}, {44, "0000000000000001"}, {45, "0000000000000000"},
        {-1, "0000000000000000"}, {255, "0000000000000000"},
    };
    for (auto [code, flags] : table) EXPECT_EQ(GetEffectFlags(code), QString::fromLatin1(flags)) << code;
}

TEST_F(FoalTest, ExplosiveBloodDrawsOnceAndUsuallyGivesNothing) {
    game.mouse = {};
    Draws({0.1});
    ApplyEffectCode(game, 44);
    ExpectAbilities(0, 0, 0, 0, 0);
    EXPECT_EQ(h.rnd.Taken(), 1u);

    Draws({0.09, 0.5, 0.5, 0.5, 0.5, 0.5});
    ApplyEffectCode(game, 44);
    // 速力 2 + 1, 気力 10 + 5, 瞬発力 0.5 + 0.25, 根性 2 + 0.25, 器用 0.5 + 0.25.
    ExpectAbilities(3, 0.75, 2.25, 15, 0.75);
    EXPECT_EQ(h.rnd.Left(), 0u);
}

TEST_F(FoalTest, AllUpRaisesAllFiveInItsOrder) {
    game.mouse = {};
    Draws({0.1, 0.2, 0.5, 0.4, 1.0 / 8});
    ApplyEffectCode(game, 43);
    // 速力 1 + 0.1, 気力 5 + 1, 瞬発力 0.3 + 0.1, 根性 1 + 0.2, 器用 0.3 + 0.025.
    ExpectAbilities(1.1, 0.4, 1.2, 6.0, 0.325);
    EXPECT_EQ(h.rnd.Left(), 0u);
}

TEST_F(FoalTest, DownFlagsLowerTheirAbility) {
    game.mouse = {};
    Draws({0.5, 0.5});
    ApplyEffectCode(game, 19);  // 気力アップ, 瞬発力ダウン
    EXPECT_DOUBLE_EQ(game.mouse.dblSTAMINA, 7.5);
    EXPECT_DOUBLE_EQ(game.mouse.dblACCEL, -0.4);
    Draws({0.5});
    ApplyEffectCode(game, 40);  // 器用超ダウン
    EXPECT_DOUBLE_EQ(game.mouse.dblDEX, -0.75);
    Draws({0.5});
    ApplyEffectCode(game, 41);  // 根性ダウン
    EXPECT_DOUBLE_EQ(game.mouse.dblGUTS, -1.25);
}

TEST_F(FoalTest, RepeatedSiresApplyEachFlagOnce) {
    struct Case {
        const char* what;
        QString papa, mama;
        std::vector<double> draws;
        double speed, stamina, dex;
    } cases[] = {
        // Sire 0 (code 2) and 138 (code 5) each twice in the dam: 速力アップ once,
        // 気力アップ and 器用アップ.
        {"codes 2 and 5", Digits({100, 101, 102, 103, 104, 105, 106, 107}),
         Digits({0, 110, 111, 138, 112, 113, 114, 138, 115, 116, 117, 118, 119, 120, 0}),
         {0.5, 0.2, 0.5}, 1.5, 6.0, 0.4},
        // Sire 0 three times in the dam: his flags once.
        {"three times", Digits({100, 101, 102, 103, 104, 105, 106, 107}),
         Digits({0, 110, 111, 112, 113, 0, 114, 115, 116, 117, 118, 119, 120, 121, 0}),
         {0.5, 0.2}, 1.5, 6.0, 0.0},
        // Line position 3 (sire 22, code 2) in the dam.
        {"line and dam", Digits({100, 101, 102, 22, 104, 105, 106, 107}),
         Digits({110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 22, 123}),
         {0.5, 0.2}, 1.5, 6.0, 0.0},
        // Sire 26 (code 2) at the last two dam positions only.
        {"last two dam positions", Digits({100, 101, 102, 103, 104, 105, 106, 107}),
         Digits({110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 26, 26}),
         {0.5, 0.2}, 1.5, 6.0, 0.0},
        // A repeat inside the sire line alone gives nothing and draws nothing.
        {"line only", Digits({0, 101, 102, 103, 104, 105, 106, 0}),
         Digits({110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124}),
         {}, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness local;
        FillSireTables(local.game->sires);
        for (double d : c.draws) local.rnd.Push(d);
        local.game->career.strPAPA = c.papa;
        local.game->career.strMAMA = c.mama;
        ApplyInbreedingEffects(*local.game);
        EXPECT_EQ(local.rnd.Left(), 0u);
        EXPECT_DOUBLE_EQ(local.game->mouse.dblSPEED, c.speed);
        EXPECT_DOUBLE_EQ(local.game->mouse.dblSTAMINA, c.stamina);
        EXPECT_DOUBLE_EQ(local.game->mouse.dblDEX, c.dex);
    }
}

// The last steps of the adjustments on a dam of ordinary blood only, which
// adds no tallies and draws nothing for them. Sire 38 (code 1) heads a line
// of sires that all have effects.
constexpr int kOrdinaryDam[15] = {21, 47, 57, 71, 72, 80, 87, 93, 95, 99, 126, 128, 131, 137, 144};

// repeats: (dam position, index into kOrdinaryDam whose sire it repeats).
void SetAdjustCross(Game& g, std::initializer_list<std::pair<int, int>> repeats) {
    int dam[15];
    std::copy(std::begin(kOrdinaryDam), std::end(kOrdinaryDam), dam);
    for (auto [pos, from] : repeats) dam[pos] = kOrdinaryDam[from];
    QString mama;
    for (int n : dam) mama += QString::asprintf("%03d", n);
    g.career.strMAMA = mama;
    g.career.strPAPA = Digits({38, 1, 2, 3, 4, 5, 6, 7});
    g.mouse.dblSPEED = 5;
    g.mouse.dblACCEL = 1;
    g.mouse.dblGUTS = 1;
    g.mouse.dblSTAMINA = 20;
    g.mouse.dblDEX = 1;
}

TEST(AdjustFoalAbilities, BonusesByInbreedingCount) {
    struct Case {
        int count;
        std::initializer_list<std::pair<int, int>> repeats;
        std::size_t draws;
        double speed, stamina, dex;
    } cases[] = {
        // Every draw 0.05 passes every test that the count allows.
        {0, {}, 9, 5 + 1.05, 20.5, 2.05},                  // sire's code 1, 器用, 気力
        {4, {{13, 0}, {14, 1}}, 9, 5 + 0.15, 20.5, 2.05},  // 器用, 気力, 速力
        {5, {{12, 0}, {13, 0}, {14, 1}}, 7, 5, 20, 2.05},  // 器用 only
        {6, {{12, 0}, {13, 0}, {14, 1}, {11, 1}}, 7, 5, 20, 2.05},
        {7, {{12, 0}, {13, 0}, {14, 1}, {11, 2}}, 6, 5, 20, 1},  // nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        GameHarness local;
        Game& g = *local.game;
        FillSireTables(g.sires);
        SetAdjustCross(g, c.repeats);
        ASSERT_EQ(CountInbreeding(g), c.count);
        for (int i = 0; i < 12; ++i) local.rnd.Push(0.05);
        AdjustFoalAbilities(g);
        EXPECT_EQ(local.rnd.Taken(), c.draws);
        EXPECT_DOUBLE_EQ(g.mouse.dblSPEED, c.speed);
        EXPECT_DOUBLE_EQ(g.mouse.dblSTAMINA, c.stamina);
        EXPECT_DOUBLE_EQ(g.mouse.dblDEX, c.dex);
    }
}

TEST(AdjustFoalAbilities, StrongQuirkTalliesGiveBonuses) {
    struct Case {
        std::array<std::uint8_t, 4> tallies;
        std::vector<double> draws;  // steps 7, 8, 9 with any bonus draw; steps 11..13 follow
        double speed, accel, guts;
    } cases[] = {
        {{18, 18, 18, 18}, {0.29, 0.05, 0.9, 0.9}, 5 + 1 + 0.15, 1, 1},
        {{18, 18, 18, 18}, {0.3, 0.9, 0.9}, 5, 1, 1},
        {{17, 18, 18, 18}, {0.0, 0.9, 0.9}, 5, 1, 1},
        {{0, 20, 0, 20}, {0.9, 0.0, 0.05, 0.9}, 5, 1, 2.05},
        {{0, 19, 0, 20}, {0.9, 0.0, 0.9}, 5, 1, 1},
        {{20, 0, 20, 0}, {0.9, 0.9, 0.0, 0.05}, 5, 2.05, 1},
        {{20, 0, 19, 0}, {0.9, 0.9, 0.0}, 5, 1, 1},
    };
    for (const Case& c : cases) {
        GameHarness local;
        Game& g = *local.game;
        FillSireTables(g.sires);
        SetAdjustCross(g, {{12, 0}, {13, 0}, {14, 1}, {11, 2}});  // count 7
        g.career.bytQUIRKTALLY = c.tallies;
        for (double d : c.draws) local.rnd.Push(d);
        for (int i = 0; i < 3; ++i) local.rnd.Push(0.9);  // steps 11 to 13, one draw each
        AdjustFoalAbilities(g);
        EXPECT_EQ(local.rnd.Left(), 0u);
        EXPECT_DOUBLE_EQ(g.mouse.dblSPEED, c.speed);
        EXPECT_DOUBLE_EQ(g.mouse.dblACCEL, c.accel);
        // 根性 also loses 0.1 for each of the dam's seven ancestors without an
        // effect (21 three times, 71, 80, 87, 99).
        EXPECT_NEAR(g.mouse.dblGUTS, c.guts - 0.7, 1e-9);
    }
}

TEST_F(FoalTest, TheSiresSireInTheDamCostsStaminaButNotTheBonuses) {
    SetAdjustCross(game, {});
    game.career.strPAPA = Digits({38, 21, 2, 3, 4, 5, 6, 7});  // his sire is the dam's sire
    Draws({0.5});                 // 気力 20 − 10 − 5
    Draws({0.9, 0.9, 0.9});       // steps 7 to 9
    Draws({0.9, 0.9, 0.9});       // steps 11 to 13 (count 2: no code of the sire)
    AdjustFoalAbilities(game);
    EXPECT_EQ(h.rnd.Left(), 0u);
    EXPECT_DOUBLE_EQ(game.mouse.dblSTAMINA, 5);
}

TEST_F(FoalTest, QuirkByTallies) {
    struct Case {
        std::array<std::uint8_t, 4> tallies;
        std::vector<double> draws;  // three tie-breaks, then the no-quirk draw
        int quirk, rate;
    } cases[] = {
        {{10, 4, 0, 22}, {0.9, 0.9, 0.9, 0.0}, kQuirkLoafs, 9},
        {{5, 5, 5, 5}, {0.6, 0.6, 0.6, 0.9}, kQuirkLoafs, 0},
        {{5, 5, 5, 5}, {0.6, 0.6, 0.4, 0.9}, kQuirkBolts, 0},
        {{5, 5, 5, 5}, {0.6, 0.4, 0.4, 0.9}, kQuirkDawdles, 0},
        {{5, 5, 5, 5}, {0.4, 0.5, 0.4, 0.9}, kQuirkFrets, 0},
        {{7, 1, 0, 0}, {0.9, 0.9, 0.9, 0.29}, kQuirkNone, 3},   // weak: no quirk
        {{7, 1, 0, 0}, {0.9, 0.9, 0.9, 0.3}, kQuirkFrets, 3},
        {{8, 1, 0, 0}, {0.9, 0.9, 0.9, 0.0}, kQuirkFrets, 4},   // strength 4 always stays
    };
    for (const Case& c : cases) {
        GameHarness local;
        for (double d : c.draws) local.rnd.Push(d);
        local.game->career.bytQUIRKTALLY = c.tallies;
        ChooseQuirk(*local.game);
        EXPECT_EQ(local.rnd.Left(), 0u);
        EXPECT_EQ(local.game->mouse.bytQUIRK, c.quirk) << int(c.tallies[0]) << " " << c.draws[3];
        EXPECT_EQ(local.game->mouse.bytQUIRKRATE, c.rate);
    }
}

TEST_F(FoalTest, FloorsThenTruncation) {
    MouseRecord m;
    m.dblSPEED = 0.4;
    m.dblACCEL = 0.1;
    m.dblGUTS = 0.05;
    m.dblSTAMINA = 0.5;
    m.dblDEX = -2;
    FloorFoalAbilities(m);
    EXPECT_DOUBLE_EQ(m.dblSPEED, 1);
    EXPECT_DOUBLE_EQ(m.dblACCEL, 0.1);
    EXPECT_DOUBLE_EQ(m.dblGUTS, 0.1);
    EXPECT_DOUBLE_EQ(m.dblSTAMINA, 1);
    EXPECT_DOUBLE_EQ(m.dblDEX, 0.1);

    m.dblSPEED = 3.4567;
    m.dblACCEL = 1.999;
    m.dblGUTS = 0.105;
    m.dblSTAMINA = 12.38;
    m.dblDEX = 7.0;
    RoundFoalAbilities(m);
    EXPECT_DOUBLE_EQ(m.dblSPEED, 3.45);
    EXPECT_DOUBLE_EQ(m.dblACCEL, 1.99);
    EXPECT_DOUBLE_EQ(m.dblGUTS, 0.1);
    EXPECT_DOUBLE_EQ(m.dblSTAMINA, 12.3);
    EXPECT_DOUBLE_EQ(m.dblDEX, 7.0);
}

TEST_F(FoalTest, OutOfTableSiresGiveZeroRatingsAndNoIndexing) {
    // Numbers 227..999 read empty rows: ratings 0, temperament 0 (のんびり), code 0.
    game.career.strPAPA = Digits({999, 998, 997, 996, 995, 994, 993, 992});
    game.career.strMAMA = Digits({500, 501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 513, 514});
    game.career.bytMATING = 1;
    Draws(200, 0.0);
    MakeFoal(game);
    EXPECT_EQ(game.mouse.strKETO, "999998997996995994993992500501502505508509512");
    // 速力 and 気力 0, floored to 1; 器用 0 + 1 from step 11 (count 0).
    EXPECT_DOUBLE_EQ(game.mouse.dblSPEED, 1);
    EXPECT_DOUBLE_EQ(game.mouse.dblSTAMINA, 1);
    EXPECT_DOUBLE_EQ(game.mouse.dblDEX, 1);
}

}  // namespace
}  // namespace polka::testing

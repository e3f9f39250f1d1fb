/*
 * Tests the mating flow: starting a career offers a random dam built from four drawn sire lines,
 * the dam window shows her ancestors and home-bred alternatives, the sire pages pick a line, and
 * confirming the sire makes the foal. The fixture supplies `game`, a `view.log` of window calls,
 * and `h.rnd`. `Draws` queues values that the code under test takes in order, and `Left()` and
 * `Taken()` check how many were used. The two-argument `CountInbreeding` and `MatingAdvice` are
 * checked as pure functions. The other tests drive the command handlers and read the window models
 * that `DamChoiceView`, `SirePageView` and `SirePickView` build from `game`.
 */
#include "CareerFixture.h"

#include "career/Mating.h"
#include "core/Game.h"

namespace polka::testing {
namespace {

// Digits of a pedigree or sire line from its sire numbers.
QString Digits(std::initializer_list<int> numbers) {
    // Each number becomes a zero-padded triplet, so {1, 50} gives "001050". A number above 999
    // would give four digits and shift every later triplet.
    QString s;
    for (int n : numbers) s += QString::asprintf("%03d", n);
    return s;
}

// A draw that picks sire line `line` out of 60.
double LineDraw(int line) { return (line + 0.5) / 60.0; }

class MatingTest : public CareerTest {};

TEST_F(MatingTest, NewCareerResetsTheCountersAndOffersARandomDam) {
    // These non-default values make each reset below visible.
    game.mouse.bytYEAR = 1;
    game.mouse.bytMONTH = 3;
    game.mouse.bytWEEK = 2;
    game.mouse.bytRANK = kRankA;
    game.mouse.bytRACES = 9;
    game.mouse.bytWINS = 4;
    game.mouse.bytSSWINS = 1;
    game.mouse.intCONDITION = 90;
    game.mouse.bytTREND = kTrendFalling;
    game.mouse.strNAME = "前のチュウ";
    // The new career takes exactly these four draws to build the dam it offers.
    Draws({LineDraw(8), LineDraw(36), LineDraw(54), LineDraw(51)});

    StartNewTraining(game);

    const MouseRecord& m = game.mouse;
    EXPECT_EQ(game.core.bytMODE, kModeTraining);
    EXPECT_FALSE(game.menu.mnuNEW);
    EXPECT_FALSE(game.menu.mnuLOAD);
    EXPECT_FALSE(game.menu.mnuDATA);
    EXPECT_TRUE(game.menu.mnuRESET);
    // The career clock restarts at year 0, month 6, week 0; condition restarts at 50 and the trend
    // at rising.
    EXPECT_EQ(m.bytYEAR, 0);
    EXPECT_EQ(m.bytMONTH, 6);
    EXPECT_EQ(m.bytWEEK, 0);
    EXPECT_EQ(m.bytRANK, 0);
    EXPECT_EQ(m.bytRACES, 0);
    EXPECT_EQ(m.bytWINS, 0);
    EXPECT_EQ(m.bytSSWINS, 0);
    EXPECT_EQ(m.intCONDITION, 50);
    EXPECT_EQ(m.bytTREND, kTrendRising);
    EXPECT_EQ(m.strNAME, "前のチュウ");  // untouched until the foal is made
    EXPECT_EQ(game.career.bytMATING, 1);
    EXPECT_EQ(h.rnd.Left(), 0u);
    // The pedigree window closes before the dam choice opens.
    EXPECT_EQ(view.log, QStringList({"ClosePedigree", "ShowDamChoice"}));
}

TEST_F(MatingTest, RandomDamIsAssembledFromFourLinesInDrawOrder) {
    // A bonus left from a home-bred dam must be cleared by a random one.
    game.career.bytMAMABONUS = 4;
    // L0 = 8, L1 = 36, L2 = 54, L3 = 51.
    Draws({LineDraw(8), LineDraw(36), LineDraw(54), LineDraw(51)});
    game.mouse.intCONDITION = 77;

    PickRandomDam(game);

    // L3 whole, L2 at 0, 1, 2, 5, L1 at 0, 1, L0 at 0.
    EXPECT_EQ(game.career.strMAMA, "052145162160191070198043"
                                   "056105089036"
                                   "065152"
                                   "011");
    EXPECT_EQ(game.career.bytMAMABONUS, 0);
    EXPECT_EQ(game.mouse.intCONDITION, 77);  // another dam resets nothing else

    // The seven labels show dam positions 0, 1, 2, 5, 8, 9 and 12. So names[6] reads position 12,
    // which holds 065.
    const DamChoice dam = DamChoiceView(game);
    EXPECT_EQ(dam.names[0], game.sires.strSIRENAME[52]);
    EXPECT_EQ(dam.names[6], game.sires.strSIRENAME[65]);
    for (const LabelColour& c : dam.colours) EXPECT_EQ(c, kBlack);
}

TEST_F(MatingTest, ADamOfOneLineFourTimesShowsEveryAncestorInRed) {
    Draws(4, 0.0);  // line 0 four times
    PickRandomDam(game);
    EXPECT_EQ(game.career.strMAMA, "000216171166197123194093" "000216171123" "000216" "000");
    const DamChoice dam = DamChoiceView(game);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(dam.colours[k], kMarkRed) << k;
}

TEST_F(MatingTest, ARepeatOutsideTheShownPositionsStillMarksTheShownOne) {
    // Sire 50 at shown position 9 and at hidden position 14; nothing else repeats.
    game.career.strMAMA = Digits({1, 2, 3, 4, 6, 7, 8, 9, 10, 50, 11, 12, 13, 14, 50});
    const DamChoice dam = DamChoiceView(game);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(dam.colours[k], k == 5 ? kMarkRed : kBlack) << k;
    }
}

TEST_F(MatingTest, HomeBredDamBonusByWins) {
    // Wins map to a bonus: 0–1 give 0, 2–3 give 1, 4 gives 2, 5 gives 3, 6 gives 4, and 7 or more
    // are capped at 5.
    const std::pair<int, int> table[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2},
                                         {5, 3}, {6, 4}, {7, 5}, {20, 5}, {255, 5}};
    for (auto [wins, bonus] : table) EXPECT_EQ(DamBonusForWins(wins), bonus) << wins;
}

TEST_F(MatingTest, HomeBredDamsAreOfferedOnlyWithNameAndPedigree) {
    const QString keto = Digits({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    // A slot is offered only with both a name and a pedigree. Slot 1 lacks a pedigree and slot 2
    // lacks a name.
    game.home.strHOMENAME = {"ハナコ", "名だけ", ""};
    game.home.strHOMEKETO = {keto, "", keto};
    game.home.bytHOMEWINS = {12, 3, 7};

    const DamChoice dam = DamChoiceView(game);
    EXPECT_EQ(dam.homeVisible, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(dam.homeCaptions[0], "ハナコ 12勝");

    // A hidden slot's button cannot be pressed; its code changes nothing.
    game.career.strMAMA = "kept";
    // Codes 1 to 3 choose home slots 0 to 2; code 0 draws a random dam.
    HandleMAMACommand(game, 2);
    HandleMAMACommand(game, 3);
    EXPECT_EQ(game.career.strMAMA, "kept");
    EXPECT_TRUE(view.log.isEmpty());

    HandleMAMACommand(game, 1);
    EXPECT_EQ(game.career.strMAMA, keto);
    // Twelve wins are capped at a bonus of 5.
    EXPECT_EQ(game.career.bytMAMABONUS, 5);
    EXPECT_EQ(view.log, QStringList({"ClosePedigree", "ShowDamChoice"}));

    // A random dam afterwards has no bonus again.
    Draws(4, 0.5);
    // This draws a random dam, taking the four queued draws.
    HandleMAMACommand(game, 0);
    EXPECT_EQ(game.career.bytMAMABONUS, 0);
    EXPECT_EQ(h.rnd.Left(), 0u);
}

TEST_F(MatingTest, DamWindowLabelsExplainTheirAncestors) {
    game.career.strMAMA = Digits({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
    // Codes 100 to 106 show the ancestors at the seven shown positions. Here each number is 10
    // plus its position, so the log reads 10, 11, 12, 15, 18, 19, 22. Of codes 107 and 200, only
    // one adds an entry.
    for (int code = 100; code <= 106; ++code) HandleMAMACommand(game, code);
    HandleMAMACommand(game, 107);
    HandleMAMACommand(game, 200);
    EXPECT_EQ(view.log, QStringList({"ShowBlood 10", "ShowBlood 11", "ShowBlood 12", "ShowBlood 15",
                                     "ShowBlood 18", "ShowBlood 19", "ShowBlood 22",
                                     "ShowDamPedigree"}));
}

TEST_F(MatingTest, SirePagesWrapBothWays) {
    game.career.bytPAGE = 4;
    // Confirming the dam always opens the sire pages at page 0, whatever page was left.
    ConfirmDam(game);
    EXPECT_EQ(game.career.bytPAGE, 0);
    SirePage page = SirePageView(game);
    EXPECT_EQ(page.pageLabel, " 1 / 10");
    EXPECT_EQ(page.names[0], "アサティチュ");
    EXPECT_EQ(page.names[5], game.sires.strSIRENAME[5]);

    // Sixty lines on ten pages of six, so going back from page 0 wraps to page 9.
    HandlePAPACommand(game, 100);  // "＜＜＜" on the first page
    EXPECT_EQ(game.career.bytPAGE, 9);
    page = SirePageView(game);
    EXPECT_EQ(page.pageLabel, " 10 / 10");
    const int firstSires[] = {56, 57, 70, 72, 149, 76};  // lines 54..59
    for (int k = 0; k < 6; ++k) EXPECT_EQ(page.names[k], game.sires.strSIRENAME[firstSires[k]]);

    HandlePAPACommand(game, 101);  // "＞＞＞" on the last page
    EXPECT_EQ(game.career.bytPAGE, 0);
    // An unknown code neither turns the page nor logs a window call, so the log holds three
    // entries: confirm, back and forward.
    HandlePAPACommand(game, 150);  // a page code that is never sent turns nothing
    EXPECT_EQ(game.career.bytPAGE, 0);
    EXPECT_EQ(view.log, QStringList({"ShowSirePage", "ShowSirePage", "ShowSirePage"}));
}

TEST_F(MatingTest, PickingASireTakesHisLineAndItsLabelsExplainIt) {
    game.career.bytPAGE = 1;
    HandlePAPACommand(game, 2);
    EXPECT_EQ(game.career.strPAPA, "011208198126087109171132");  // line 8

    // Codes 200 to 207 show triplets 0 to 7 of the line. Code 208 is past the end and logs
    // nothing.
    HandlePAPACommand(game, 200);
    HandlePAPACommand(game, 201);
    HandlePAPACommand(game, 207);
    HandlePAPACommand(game, 208);
    EXPECT_EQ(view.log, QStringList({"ShowSirePick", "ShowBlood 11", "ShowBlood 208", "ShowBlood 132"}));

    // A page turn keeps the last pick.
    HandlePAPACommand(game, 101);
    EXPECT_EQ(game.career.strPAPA, "011208198126087109171132");
}

TEST_F(MatingTest, SireInTheDamsPedigreeIsWarnedAgainstButAllowed) {
    // Line 11, sire 10 キングハイチュー; the dam of lines 38, 20, 11, 23.
    game.career.strPAPA = game.sires.strSIRELINE[11];
    game.career.strMAMA = "023210125126220057170025010107152125208198059";
    // `ancestors` holds line positions 1 to 7, while `colours` covers all eight, starting with the
    // sire himself.
    const SirePick pick = SirePickView(game);
    EXPECT_EQ(pick.name, "キングハイチュー");
    EXPECT_EQ(pick.ancestors[0], game.sires.strSIRENAME[107]);
    EXPECT_EQ(pick.ancestors[6], game.sires.strSIRENAME[207]);
    // 10, 107, 152, 125 and 126 stand in her pedigree; 171, 114, 207 do not.
    const bool red[8] = {true, true, true, false, false, true, true, false};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pick.colours[i], red[i] ? kMarkRed : kBlack) << i;
    // Count 11 alone would give the ちょっと厳しい text. The sire's own presence in her pedigree takes
    // precedence.
    EXPECT_EQ(pick.comment, "いくらなんでもキングハイチューのインブリードは厳しいと思いますよ");
}

TEST_F(MatingTest, SharedAncestorGivesAdviceByTheCount) {
    // Line 37 (sire 19) with 171 at line position 6; the dam holds 171 once and 60 twice.
    game.career.strPAPA = game.sires.strSIRELINE[37];
    game.career.strMAMA = "060003043171085061098021032175201089059060149";
    const SirePick pick = SirePickView(game);
    // Sire 60 repeats only inside the dam. It counts toward 4 but does not colour the sire's line.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pick.colours[i], i == 6 ? kMarkRed : kBlack) << i;
    EXPECT_EQ(pick.comment, "絶妙な配合ですね");
}

TEST_F(MatingTest, InbreedingCountCountsEveryPositionOfASharedNumberOnce) {
    const QString line = Digits({1, 2, 3, 4, 5, 6, 7, 8});
    const QString dam = Digits({11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
    // Counting runs over the 23 combined positions. Each position whose number occurs at least
    // twice counts once, so a number at three positions adds 3. Repeats within one side count as
    // well.
    struct Case {
        const char* what;
        QString papa, mama;
        int count;
    } cases[] = {
        {"nothing shared", line, dam, 0},
        {"a repeat inside the dam only",
         line, Digits({11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 11}), 2},
        {"a number three times in the dam",
         line, Digits({11, 12, 13, 11, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 11}), 3},
        {"a repeat inside the line only", Digits({1, 2, 3, 4, 5, 6, 7, 1}), dam, 2},
        {"one ancestor in line and dam",
         line, Digits({11, 12, 13, 14, 15, 4, 17, 18, 19, 20, 21, 22, 23, 24, 25}), 2},
        {"one ancestor twice in the dam and once in the line",
         line, Digits({11, 12, 13, 14, 15, 4, 17, 18, 4, 20, 21, 22, 23, 24, 25}), 3},
        {"two ancestors, each twice",
         line, Digits({11, 12, 13, 14, 15, 4, 17, 18, 19, 20, 21, 22, 2, 24, 25}), 4},
        {"outbred real cross (line 48, lines 8/36/54/51)",
         game.sires.strSIRELINE[48], "052145162160191070198043056105089036065152011", 0},
        {"real cross line 11 on lines 38/20/11/23",
         game.sires.strSIRELINE[11], "023210125126220057170025010107152125208198059", 11},
        {"real cross line 37 on lines 58/38/30/40",
         game.sires.strSIRELINE[37], "060003043171085061098021032175201089059060149", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(CountInbreeding(c.papa, c.mama), c.count) << c.what;
}

TEST_F(MatingTest, AdviceByInbreedingCount) {
    // The advice falls into bands: 0, 2–3, 4, 5–7, 8–10, and 11 or more. Count 1 cannot occur,
    // because a shared number fills at least two positions.
    const std::pair<int, const char*> table[] = {
        {0, "アウトブリードで元気な子供が生まれそうです"},
        {2, "良い配合ですね"}, {3, "良い配合ですね"},
        {4, "絶妙な配合ですね"},
        {5, "悪くない配合だと思いますよ"}, {7, "悪くない配合だと思いますよ"},
        {8, "いいんじゃないでしょうか"}, {10, "いいんじゃないでしょうか"},
        {11, "ちょっと厳しい配合ですね"}, {23, "ちょっと厳しい配合ですね"},
    };
    for (auto [n, text] : table) EXPECT_EQ(MatingAdvice(n), QString::fromUtf8(text)) << n;
}

TEST_F(MatingTest, ConfirmingTheSireClosesTheMatingWindowsAndMakesTheFoal) {
    game.career.strPAPA = game.sires.strSIRELINE[48];
    game.career.strMAMA = "052145162160191070198043056105089036065152011";
    game.career.bytMATING = 1;
    // 200 draws leave ample spare for making the foal. `Left()` is not checked here.
    Draws(200, 0.5);
    ConfirmSire(game);
    EXPECT_EQ(game.career.bytMATING, 0);
    EXPECT_EQ(view.log, QStringList({"CloseMatingWindows", "ShowPedigree", "ShowNaming"}));
}

TEST_F(MatingTest, BadSireNumbersReadAsEmptyRows) {
    // Sire numbers 227 and above, such as 999 or 500, read as empty rows, so their names come back
    // empty.
    game.career.strMAMA = Digits({999, 227, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    game.career.strPAPA = Digits({999, 1, 2, 3, 4, 5, 6, 500});
    const DamChoice dam = DamChoiceView(game);
    EXPECT_TRUE(dam.names[0].isEmpty());
    EXPECT_TRUE(dam.names[1].isEmpty());
    const SirePick pick = SirePickView(game);
    EXPECT_TRUE(pick.name.isEmpty());
    EXPECT_TRUE(pick.ancestors[6].isEmpty());
}

}  // namespace
}  // namespace polka::testing

// Entering the race of the week: the field by rank and grade, the running
// instruction from the second race on, and the mouse's own gate.
#include "FlowFixture.h"

#include "career/RaceEntry.h"
#include "racing/RivalTables.h"

namespace polka::testing {
namespace {

using FillField = void (*)(Game&);

class RaceEntryTest : public FlowTest {
protected:
    // Returns slot i of the game's field by reference, so the tests read the very runner that the
    // code under test writes.
    Runner& R(int i) { return game.racing.field.runners[i]; }
};

// The rivals a table gives for a list of draws, filled in a game of their own.
std::array<Runner, kRunners> Rivals(FillField fill, std::initializer_list<double> draws) {
    // Filling a field in a separate harness with the same queued draws gives the rivals the game
    // under test should hold, unaffected by the gate draw that test also queues.
    GameHarness other;
    for (double d : draws) other.rnd.Push(d);
    fill(*other.game);
    return other.game->racing.field.runners;
}

// Compares every runner field these tests care about, so a rival that was replaced or changed is
// caught.
void ExpectSameRunner(const Runner& a, const Runner& b) {
    EXPECT_EQ(a.strRUNNAME, b.strRUNNAME);
    EXPECT_EQ(a.dblRUNSPEED, b.dblRUNSPEED);
    EXPECT_EQ(a.dblRUNACCEL, b.dblRUNACCEL);
    EXPECT_EQ(a.dblRUNGUTS, b.dblRUNGUTS);
    EXPECT_EQ(a.dblRUNSTAMINA, b.dblRUNSTAMINA);
    EXPECT_EQ(a.dblRUNDEX, b.dblRUNDEX);
    EXPECT_EQ(a.bytRUNQUIRK, b.bytRUNQUIRK);
    EXPECT_EQ(a.bytRUNQUIRKRATE, b.bytRUNQUIRKRATE);
    EXPECT_EQ(a.bytRUNSTYLE, b.bytRUNSTYLE);
}

TEST_F(RaceEntryTest, FirstRaceFillsTheTableOfRankOrGradeAndGoesStraightToTheRace) {
    struct Case {
        int rank, grade;
        FillField fill;
        // Whether the table takes one draw per slot; the final's table is filled without any draw.
        bool drawsPerSlot;
    } cases[] = {
        {kRankD, kGradeRankRace, FillFieldD, true},   {kRankC, kGradeRankRace, FillFieldC, true},
        {kRankB, kGradeRankRace, FillFieldB, true},   {kRankA, kGradeRankRace, FillFieldA, true},
        {kRankS, kGradeSpecialS, FillFieldS, true},   {kRankS, kGradeSpecialSS, FillFieldSS, true},
        {kRankS, kGradeFinal, FillFieldFinal, false},
    };
    // One draw per slot, pushed in the same order for the game and for the expected field.
    const std::initializer_list<double> slotDraws = {0.2, 0.7, 0.7, 0.2, 0.9, 0.1, 0.6, 0.4};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rank " << c.rank << " grade " << c.grade);
        GameHarness local;
        FlowView localView;
        Game& g = *local.game;
        // Each case gets a fresh harness and view, so the draws and logs of one rank cannot reach
        // the next; only the mouse is copied from the fixture.
        g.career.view = &localView;
        g.mouse = game.mouse;
        g.mouse.bytRANK = std::uint8_t(c.rank);
        g.race.bytGRADE = std::uint8_t(c.grade);
        if (c.drawsPerSlot) {
            for (double d : slotDraws) local.rnd.Push(d);
        }
        local.rnd.Push(0.3);  // the mouse's gate: Int(8 × 0.3) = 2
        EnterRace(g);

        // All slot draws and the gate draw are taken, and none is left over.
        EXPECT_EQ(local.rnd.Left(), 0u);
        EXPECT_EQ(localView.log, QStringList({"CloseTrainingWeek", "SetUpRace"}));
        EXPECT_EQ(local.sequencer.log, QStringList({"Close"})) << "the training tune stops";
        const auto rivals = c.drawsPerSlot ? Rivals(c.fill, slotDraws) : Rivals(c.fill, {});
        for (int i = 0; i < kRunners; ++i) {
            // Slot 2 is skipped because the mouse replaces the rival drawn there.
            if (i != 2) ExpectSameRunner(g.racing.field.runners[i], rivals[i]);
        }
        EXPECT_EQ(g.racing.field.runners[2].strRUNNAME, g.mouse.strNAME);
    }
}

TEST_F(RaceEntryTest, LaterRacesWaitForTheInstructionBeforeTheMouseTakesItsGate) {
    // With one race already run, this entry is a later race, which stops at the instruction
    // window.
    game.mouse.bytRACES = 1;
    // Eight draws at 0.0 fill the rivals' slots; the gate draw only comes with the instruction.
    Draws(8, 0.0);
    EnterRace(game);
    EXPECT_EQ(view.log, QStringList({"CloseTrainingWeek", "ShowInstruction"}));
    EXPECT_EQ(h.rnd.Left(), 0u) << "no gate is drawn yet";
    for (int i = 0; i < kRunners; ++i) EXPECT_NE(R(i).strRUNNAME, game.mouse.strNAME);

    // 0.99 places the mouse in gate Int(8 × 0.99) = 7, which is checked below.
    Draws({0.99});
    ApplyInstruction(game, kRunAsUsual);
    EXPECT_EQ(view.log, QStringList({"CloseTrainingWeek", "ShowInstruction", "CloseInstruction", "SetUpRace"}));
    EXPECT_EQ(h.messages.texts, QStringList({"了解ちゅう！"}));
    EXPECT_EQ(h.messages.titles, QStringList({"こめんと"}));
    EXPECT_EQ(R(7).strRUNNAME, game.mouse.strNAME);
    // Running as usual keeps the style the fixture gave the mouse.
    EXPECT_EQ(game.mouse.bytSTYLE, kSashi);
}

TEST_F(RaceEntryTest, InstructionShiftsTheStyleOneStepForGoodAndSaysSo) {
    struct Case {
        int style, instruction, newStyle;
        const char* comment;
    } cases[] = {
        {kSashi, kRunEarlier, kSenkou, "逃げられるなら逃げてみるちゅう！"},
        {kSenkou, kRunEarlier, kNige, "最初から全力で行くちゅう！"},
        {kNige, kRunEarlier, kNige, "最初から全力で行くちゅう！"},  // at its bound, still said
        {kSenkou, kRunLater, kSashi, "早めにあがっていくちゅう！"},
        {kSashi, kRunLater, kMakuri, "三角からまくってみるちゅう！"},
        {kMakuri, kRunLater, kOikomi, "直線に全てを賭けるちゅう！"},
        {kOikomi, kRunLater, kOikomi, "直線に全てを賭けるちゅう！"},
        {kMakuri, kRunAsUsual, kMakuri, "了解ちゅう！"},
    };
    // Styles run in the order kNige, kSenkou, kSashi, kMakuri, kOikomi. Running earlier moves one
    // step toward kNige and running later one step toward kOikomi, and the shift stops at either
    // end.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " instruction " << c.instruction);
        h.messages.texts.clear();
        h.messages.titles.clear();
        game.mouse.bytSTYLE = std::uint8_t(c.style);
        game.racing.field.runners = {};  // nobody of the mouse's name yet
        // A draw of 0.0 puts the mouse in slot 0, where its runner's style is read.
        Draws({0.0});
        ApplyInstruction(game, c.instruction);
        EXPECT_EQ(game.mouse.bytSTYLE, c.newStyle);
        EXPECT_EQ(R(0).bytRUNSTYLE, c.newStyle);
        EXPECT_EQ(h.messages.texts, QStringList({QString::fromUtf8(c.comment)}));
        EXPECT_EQ(h.messages.titles, QStringList({"こめんと"}));
    }
    // Each case consumed exactly its one draw.
    EXPECT_EQ(h.rnd.Left(), 0u);
}

TEST_F(RaceEntryTest, TheMouseTakesTheGateOfTheRivalOfItsVeryNameOrARandomOne) {
    // Every rival comes from the C table, with all slot draws at 0.1.
    const auto rivals = Rivals(FillFieldC, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1});
    struct Case {
        QString name;
        std::initializer_list<double> draws;
        int slot;
    } cases[] = {
        {rivals[0].strRUNNAME, {}, 0},
        {rivals[5].strRUNNAME, {}, 5},
        {rivals[7].strRUNNAME, {}, 7},
        {rivals[5].strRUNNAME.left(rivals[5].strRUNNAME.size() - 1), {0.5}, 4},  // a part of a name is not it
        {QStringLiteral("チュウ太"), {0.0}, 0},
        {QStringLiteral("チュウ太"), {0.999999}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        game.racing.field.runners = rivals;
        game.mouse.strNAME = c.name;
        // Only names no rival carries queue a gate draw. 0.5 gives slot 4, 0.0 gives slot 0, and
        // 0.999999 gives slot 7, so a draw just below 1 still lands inside the eight gates.
        for (double d : c.draws) h.rnd.Push(d);
        PutPlayerInField(game);
        // An exact name match must take no draw, and any queued draw must be taken.
        EXPECT_EQ(h.rnd.Left(), 0u);
        EXPECT_EQ(R(c.slot).strRUNNAME, c.name);
        EXPECT_EQ(R(c.slot).dblRUNSPEED, game.mouse.dblSPEED);
        int sameName = 0;
        for (int i = 0; i < kRunners; ++i) {
            if (R(i).strRUNNAME == c.name) ++sameName;
            if (i != c.slot) ExpectSameRunner(R(i), rivals[i]);
        }
        // Exactly one runner carries the mouse's name, so the matched rival is replaced and not
        // joined by a second runner.
        EXPECT_EQ(sameName, 1);
    }
    // Each placement sets up the race once, which makes one call per case.
    EXPECT_EQ(view.log.count("SetUpRace"), 6);
}

TEST_F(RaceEntryTest, StaminaIsScaledByTheConditionAndTheRestCopiedAsItIs) {
    struct Case {
        int condition;
        double stamina;
    } cases[] = {{0, 0.0}, {50, 15.0}, {73, 21.9}, {100, 30.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // The runner's stamina is the mouse's 30.0 scaled by condition over 100, so 73 gives 30.0
        // × 73 / 100 = 21.9 and 0 gives none.
        game.mouse.intCONDITION = std::int16_t(c.condition);
        game.racing.field.runners = {};
        // 0.4 puts the mouse in gate Int(8 × 0.4) = 3.
        Draws({0.4});
        PutPlayerInField(game);
        const Runner& r = R(3);
        EXPECT_DOUBLE_EQ(r.dblRUNSTAMINA, c.stamina);
        EXPECT_EQ(r.strRUNNAME, game.mouse.strNAME);
        // The other abilities, the quirk, its rate and the style are copied from the fixture's
        // mouse without scaling.
        EXPECT_EQ(r.dblRUNSPEED, 12.5);
        EXPECT_EQ(r.dblRUNACCEL, 1.25);
        EXPECT_EQ(r.dblRUNGUTS, 2.5);
        EXPECT_EQ(r.dblRUNDEX, 1.5);
        EXPECT_EQ(r.bytRUNQUIRK, kQuirkBolts);
        EXPECT_EQ(r.bytRUNQUIRKRATE, 7);
        EXPECT_EQ(r.bytRUNSTYLE, kSashi);
    }
    EXPECT_EQ(game.mouse.dblSTAMINA, 30.0) << "the mouse keeps its own stamina";
}

}  // namespace
}  // namespace polka::testing

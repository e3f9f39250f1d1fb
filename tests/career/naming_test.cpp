/*
 * Tests naming a new foal and restarting a mating. It covers the length rule for names and how a
 * submitted name is converted, shown and saved as the first week of the career. It also checks
 * that an invalid name, or a restarted mating, leaves the existing game state, view log and save
 * untouched. Every test uses the CareerTest fixture's game, recording view and harness; NamingTest
 * presets a training-mode mouse whose month and condition the save round trip reads back.
 */
#include "CareerFixture.h"

#include "career/Naming.h"
#include "core/Game.h"
#include "core/SaveFiles.h"

#include <QFile>
#include <QFileInfo>

namespace polka::testing {
namespace {

class NamingTest : public CareerTest {
protected:
    // Month 6 and condition 50 are the values ANameStartsTheFirstWeek expects to read back from
    // the promo file after the name is submitted.
    NamingTest() {
        game.core.bytMODE = kModeTraining;
        game.mouse.bytMONTH = 6;
        game.mouse.intCONDITION = 50;
        game.mouse.strKETO = game.sires.strSIRELINE[3] + "001002003004005006007";
        game.mouse.dblSPEED = 7.5;
        game.mouse.dblSTAMINA = 25.3;
    }
    // A save counts as written when the promo file exists; its content is checked only by loading
    // it into another game.
    bool Saved() const { return QFileInfo::exists(h.Path(kPromoFile)); }
};

TEST_F(NamingTest, NameLengthRule) {
    const std::pair<const char*, bool> table[] = {
        {"", false},
        {"A", true},
        {"ABCDEFGHIJ", true},
        {"ABCDEFGHIJK", false},
        {"チュウチュウチュウチュウ", false},
        {"チュウチュウチュウチ", true},  // full-width characters count one each
        {"   ", true},                  // blanks only
        {"a,b", true},                   // symbols are only warned against
        {"a/b", true},                   // even one that a file name cannot hold
    };
    for (auto [text, valid] : table) EXPECT_EQ(IsValidFoalName(QString::fromUtf8(text)), valid) << text;
}

TEST_F(NamingTest, ANameStartsTheFirstWeek) {
    // Full-width Latin letters and digits come back half-width while katakana is kept, so ＡＢｃ１チュウ
    // is stored as ABc1チュウ, and the first week offers the D rank race.
    EXPECT_TRUE(SubmitFoalName(game, "ＡＢｃ１チュウ"));
    EXPECT_EQ(game.mouse.strNAME, "ABc1チュウ");
    EXPECT_TRUE(game.menu.mnuDATA);
    EXPECT_GE(h.frame.menuChanges, 1);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(game.race.strRACENAME, "Dランク戦");
    EXPECT_EQ(view.log, QStringList({"CloseNaming", "ShowPedigree", "ShowTrainingWeek"}));

    // The save holds the start of the career under the converted name.
    GameHarness other;
    // The second harness shares only the save folder, so every value it reads must come from the
    // file.
    other.game->core.strPATH = game.core.strPATH;
    ASSERT_TRUE(LoadPromoFile(*other.game));
    EXPECT_EQ(other.game->mouse.strNAME, "ABc1チュウ");
    EXPECT_EQ(other.game->mouse.bytMONTH, 6);
    EXPECT_EQ(other.game->mouse.intCONDITION, 50);
}

TEST_F(NamingTest, AnInvalidNameDoesNothing) {
    // An empty name and an eleven-character name are both rejected, with no change to the mouse,
    // the menu, the save, the view or the message box.
    for (const QString& text : {QString(), QStringLiteral("ABCDEFGHIJK")}) {
        EXPECT_FALSE(SubmitFoalName(game, text));
    }
    EXPECT_TRUE(game.mouse.strNAME.isEmpty());
    EXPECT_FALSE(game.menu.mnuDATA);
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(view.log.isEmpty());
    EXPECT_TRUE(h.messages.texts.isEmpty());
}

TEST_F(NamingTest, StartingTheMatingAgainKeepsTheOldSave) {
    {
        QFile old(h.Path(kPromoFile));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old career\r\n");
    }
    // The data menu off and a mating flag of 0 are the state the restart is checked to change; the
    // four queued draws at 0.5 must all be consumed by it.
    game.menu.mnuDATA = false;
    game.career.bytMATING = 0;
    game.mouse.intCONDITION = 90;
    Draws(4, 0.5);

    RestartMating(game);

    EXPECT_EQ(game.core.bytMODE, kModeTraining);
    EXPECT_FALSE(game.menu.mnuDATA);
    EXPECT_FALSE(game.menu.mnuNEW);
    EXPECT_EQ(game.career.bytMATING, 1);
    EXPECT_EQ(game.mouse.intCONDITION, 50);
    EXPECT_EQ(h.rnd.Left(), 0u);
    EXPECT_GE(h.frame.unloads, 1);
    EXPECT_EQ(view.log, QStringList({"ClosePedigree", "ShowDamChoice"}));
    QFile old(h.Path(kPromoFile));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old save is compared byte for byte, so restarting must neither rewrite nor delete it.
    EXPECT_EQ(old.readAll(), "old career\r\n");
}

}  // namespace
}  // namespace polka::testing

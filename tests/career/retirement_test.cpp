// The end of the career: the last word, the end tune and the deleted save,
// registering the entry file, retiring into a home-bred dam slot, and the end.
#include "FlowFixture.h"

#include "career/Retirement.h"
#include "career/Training.h"
#include "core/Mode.h"
#include "core/SaveFiles.h"
#include "core/testing/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace polka::testing {
namespace {

class RetirementTest : public FlowTest {
protected:
    // The fixture puts the mouse in its last week, year 1, month 11, week 3, so the next
    // AdvanceWeek retires it. Registration and breeding store its 40 races, 7 wins and 2 SS wins.
    RetirementTest() {
        game.mouse.bytYEAR = 1;
        game.mouse.bytMONTH = 11;
        game.mouse.bytWEEK = 3;
        game.mouse.bytRACES = 40;
        game.mouse.bytWINS = 7;
        game.mouse.bytSSWINS = 2;
    }
    // Builds a pedigree from the given sire line plus seven fixed numbers, so each filled slot
    // gets its own pedigree.
    QString Pedigree(int first) const {
        return game.sires.strSIRELINE[first] + "010011012013014015016";
    }
    // Gives every slot a name and 3 + i wins, so slot 0 shows 3 wins and slot 2 shows 5.
    void FillAllSlots() {
        const char* names[] = {"ハハチュウ", "ママチュウ", "オカンチュウ"};
        for (int i = 0; i < HomeDam::kSlots; ++i) {
            game.home.strHOMENAME[i] = QString::fromUtf8(names[i]);
            game.home.bytHOMEWINS[i] = std::uint8_t(3 + i);
            game.home.strHOMEKETO[i] = Pedigree(i + 1);
        }
    }
    // Lists only the files in the Private folder, where registered entries are written.
    QStringList PrivateFiles() const { return QDir(h.Path("Private")).entryList(QDir::Files); }
};

TEST_F(RetirementTest, TheLastWordFollowsWinsAndSsWins) {
    struct Case {
        int wins, ssWins, face;
        const char* message;
    } cases[] = {
        {0, 0, kFaceCrying, "一度くらいは勝ちたかったちゅう"},
        {1, 1, kFaceCrying, "ううう、勝つことは難しいちゅう"},
        {2, 0, kFacePlain, "けっこう楽しかったちゅう"},
        {3, 2, kFacePlain, "面白かったちゅう"},
        {4, 0, kFaceCrying, "どうせならSランクでも勝ちたかったちゅう"},
        {5, 0, kFaceCrying, "SSランクは厳しいちゅう"},
        {12, 1, kFacePlain, "SSランクも勝てて嬉しいちゅう"},
        {6, 2, kFacePlain, "SSランクで2勝出来て感動ちゅう"},
        {9, 3, kFaceCrying, "殿堂入りちゅう"},
        {20, 8, kFaceCrying, "殿堂入りちゅう"},
        {20, 9, kFaceFrowning, "もう負けられないちゅう"},
        {20, 10, kFaceFrowning, "もう負けられないちゅう"},  // only from an edited save
    };
    // Rows sit on the edges between words. 9 wins with 3 SS wins and 20 wins with 8 give the same
    // hall-of-fame word, while 9 SS wins switch to the frowning face.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.wins << " wins, " << c.ssWins << " SS wins");
        game.mouse.bytWINS = std::uint8_t(c.wins);
        game.mouse.bytSSWINS = std::uint8_t(c.ssWins);
        const RetirementWord word = RetirementWordOf(game.mouse);
        EXPECT_EQ(word.face, c.face);
        EXPECT_EQ(word.message, QString::fromUtf8(c.message));
    }
}

// Nine SS wins come only from a loaded save: it continues to the end and
// meets its own word.
TEST_F(RetirementTest, ALoadedSaveWithNineSsWinsEndsWithItsOwnWord) {
    game.mouse.bytWINS = 20;
    game.mouse.bytSSWINS = 9;
    // Nine SS wins reach the game only through a save round trip: the mouse is cleared and then
    // read back from the promo file.
    ASSERT_TRUE(SavePromoFile(game));
    game.mouse = MouseRecord{};
    ASSERT_TRUE(LoadPromoFile(game));
    EXPECT_EQ(game.mouse.bytSSWINS, 9);
    // Loading keeps the last week's date, so this advance goes straight to retirement.
    AdvanceWeek(game);
    EXPECT_EQ(view.log, QStringList({"CloseTrainingWeek", "ShowRetirement"}));
    const RetirementWord word = RetirementWordOf(game.mouse);
    EXPECT_EQ(word.face, kFaceFrowning);
    EXPECT_EQ(word.message, QStringLiteral("もう負けられないちゅう"));
}

TEST_F(RetirementTest, TheWeekAfterTheLastPlaysTheEndTuneDeletesTheSaveAndShowsTheWindow) {
    // A save is written first, so the retirement can be seen deleting it.
    SavePromoFile(game);
    game.menu.mnuDATA = true;
    AdvanceWeek(game);
    EXPECT_EQ(view.log, QStringList({"CloseTrainingWeek", "ShowRetirement"}));
    // The end tune is given to the sequencer by its path in the game folder.
    EXPECT_TRUE(h.sequencer.log.contains("FileName " + h.Path(kEndTune)));
    EXPECT_FALSE(QFileInfo::exists(h.Path(kPromoFile)));
    EXPECT_EQ(game.core.bytMODE, kModeTraining);
    // Retiring leaves both the mode and the data menu as they were.
    EXPECT_TRUE(game.menu.mnuDATA);

    // Without a save to delete, nothing is said.
    EndCareer(game);
    EXPECT_TRUE(h.messages.texts.isEmpty());
}

TEST_F(RetirementTest, RegisteringWritesTheEntryFileReplacingOneOfTheSameName) {
    // The entry file takes the mouse's name and the .Prv suffix, inside the Private folder.
    const QString path = h.Path("Private/チュウ太.Prv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older mouse of the same name\r\n");
    }
    // Registering over a file of the same name replaces it: one file remains, and it holds the
    // current mouse.
    HandleINTAICommand(game, kRegisterEntry);
    EXPECT_EQ(h.messages.texts, QStringList({kMsgEntrySaved}));
    EXPECT_EQ(view.log, QStringList({"SpendRegistration"}));
    EXPECT_EQ(PrivateFiles(), QStringList({"チュウ太.Prv"}));

    GameHarness other;
    // A fresh harness reads the entry, so every value checked came from the file.
    ASSERT_TRUE(LoadPrivateEntry(*other.game, path));
    const MouseRecord& m = other.game->mouse;
    EXPECT_EQ(m.strNAME, "チュウ太");
    EXPECT_EQ(m.bytRACES, 40);
    EXPECT_EQ(m.bytWINS, 7);
    EXPECT_EQ(m.bytSSWINS, 2);
    EXPECT_DOUBLE_EQ(m.dblSPEED, 12.5);
    EXPECT_EQ(m.bytSTYLE, kSashi);
    EXPECT_EQ(m.strKETO, game.mouse.strKETO);
}

TEST_F(RetirementTest, ANameThatCannotBeAFileNameFailsAndKeepsTheButton) {
    // Names holding a path separator, or made of a parent reference, are refused without creating
    // any file.
    for (const char* name : {"a/b", "..", "x\\y"}) {
        SCOPED_TRACE(name);
        h.messages.texts.clear();
        game.mouse.strNAME = QString::fromUtf8(name);
        HandleINTAICommand(game, kRegisterEntry);
        EXPECT_EQ(h.messages.texts, QStringList({kMsgEntryNotSaved}));
        EXPECT_TRUE(view.log.isEmpty());
        EXPECT_TRUE(PrivateFiles().isEmpty());
    }
    // The root of the game folder stays empty of files too, so nothing was written beside the
    // Private folder instead.
    EXPECT_EQ(QDir(h.dir->path()).entryList(QDir::Files), QStringList());
}

// The career's save is gone by now: a registration the disk refused is tried
// again with the same button once the cause is gone.
TEST_F(RetirementTest, AFailedRegistrationKeepsTheButtonForAnotherTry) {
    const QString folder = h.Path("Private");
    struct Case {
        const char* cause;
        std::function<std::shared_ptr<void>()> fail;  // the fault lasts while its result lives
    } cases[] = {
        {"a full disk", [] { return std::make_shared<FileSizeLimit>(4); }},
        {"a file in the folder's place", [&]() -> std::shared_ptr<void> {
             // A plain file put where the folder was makes the entry impossible to create inside
             // it.
             EXPECT_TRUE(QDir(folder).removeRecursively());
             WriteBytes(folder, "not a folder\r\n");
             // A shared_ptr that owns null still calls its deleter when its last copy is
             // destroyed, and that puts the folder back at the end of the fault's scope.
             return std::shared_ptr<void>(nullptr, [folder](void*) {
                 QFile::remove(folder);
                 QDir().mkdir(folder);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        // Each case starts from an empty Private folder, with the message and view logs cleared.
        QDir(folder).removeRecursively();
        QDir().mkdir(folder);
        h.messages.texts.clear();
        view.log.clear();
        {
            // The fault holds only inside this block; leaving it lifts the size limit or restores
            // the folder.
            const auto fault = c.fail();
            HandleINTAICommand(game, kRegisterEntry);
            EXPECT_EQ(h.messages.texts, QStringList({kMsgEntryNotSaved}));
            EXPECT_TRUE(view.log.isEmpty());
        }
        // A failed registration leaves no partial entry behind.
        EXPECT_TRUE(PrivateFiles().isEmpty());

        // The same command, run again once the fault is gone, writes the entry and only then
        // spends the registration.
        HandleINTAICommand(game, kRegisterEntry);
        EXPECT_EQ(h.messages.texts, QStringList({kMsgEntryNotSaved, kMsgEntrySaved}));
        EXPECT_EQ(view.log, QStringList({"SpendRegistration"}));
        EXPECT_EQ(PrivateFiles(), QStringList({"チュウ太.Prv"}));
    }
}

TEST_F(RetirementTest, BreedingTakesTheFirstFreeSlotAndSavesTheDams) {
    game.home.strHOMENAME[0] = QStringLiteral("ハハチュウ");
    game.home.bytHOMEWINS[0] = 4;
    game.home.strHOMEKETO[0] = Pedigree(1);
    game.home.bytHOMEWINS[1] = 60;  // a free slot's old wins mean nothing
    // Slot 0 is taken, so the mouse goes to slot 1 with its own 7 wins and its pedigree, and slot
    // 2 stays empty.
    HandleINTAICommand(game, kEnterBreeding);
    EXPECT_EQ(view.log, QStringList({"SpendBreeding"}));
    EXPECT_EQ(h.messages.texts, QStringList({kMsgBred}));

    GameHarness other;
    other.game->core.strPATH = game.core.strPATH;
    // The dams are read back from the firm file in a fresh harness, so the checks see what was
    // saved.
    LoadFirmFile(*other.game);
    const HomeDam& home = other.game->home;
    EXPECT_EQ(home.strHOMENAME[0], "ハハチュウ");
    EXPECT_EQ(home.strHOMENAME[1], "チュウ太");
    EXPECT_EQ(home.bytHOMEWINS[1], 7);
    EXPECT_EQ(home.strHOMEKETO[1], game.mouse.strKETO);
    EXPECT_TRUE(home.strHOMENAME[2].isEmpty());
}

TEST_F(RetirementTest, WithAllSlotsTakenThePlayerGivesUpOneDamOrKeepsThemAll) {
    FillAllSlots();
    const HomeDam before = game.home;
    // Choosing to give up none keeps every slot, writes no firm file and shows no message.
    view.choice = kGiveUpNone;
    HandleINTAICommand(game, kEnterBreeding);
    EXPECT_EQ(view.log, QStringList({"ChooseDamToGiveUp"}));
    EXPECT_EQ(game.home.strHOMENAME, before.strHOMENAME);
    EXPECT_FALSE(QFileInfo::exists(h.Path(kFirmFile)));
    EXPECT_TRUE(h.messages.texts.isEmpty());

    // Giving up slot 1 puts the mouse there and keeps slots 0 and 2 as they were.
    view.choice = 1;
    HandleINTAICommand(game, kEnterBreeding);
    EXPECT_EQ(view.log, QStringList({"ChooseDamToGiveUp", "ChooseDamToGiveUp", "SpendBreeding"}));
    EXPECT_EQ(h.messages.texts, QStringList({kMsgBred}));
    GameHarness other;
    other.game->core.strPATH = game.core.strPATH;
    LoadFirmFile(*other.game);
    const HomeDam& home = other.game->home;
    EXPECT_EQ(home.strHOMENAME[0], before.strHOMENAME[0]);
    EXPECT_EQ(home.strHOMEKETO[0], before.strHOMEKETO[0]);
    EXPECT_EQ(home.strHOMENAME[1], "チュウ太");
    EXPECT_EQ(home.bytHOMEWINS[1], 7);
    EXPECT_EQ(home.strHOMENAME[2], before.strHOMENAME[2]);
    EXPECT_EQ(home.bytHOMEWINS[2], before.bytHOMEWINS[2]);
}

TEST_F(RetirementTest, DamButtonsShowNameAndWins) {
    FillAllSlots();
    // A caption is the name, a blank, then the win count followed by 勝.
    EXPECT_EQ(DamButtonCaption(game.home, 0), "ハハチュウ 3勝");
    EXPECT_EQ(DamButtonCaption(game.home, 2), "オカンチュウ 5勝");
}

TEST_F(RetirementTest, ADamFileThatCannotBeWrittenKeepsTheSlotsAndTheButton) {
    game.home.strHOMENAME[0] = QStringLiteral("ハハチュウ");
    game.home.strHOMEKETO[0] = Pedigree(1);
    ASSERT_TRUE(QDir(h.dir->path()).mkdir(kFirmFile));  // in the way of the file
    HandleINTAICommand(game, kEnterBreeding);
    EXPECT_EQ(h.messages.texts, QStringList({kMsgBreedingFailed}));
    EXPECT_TRUE(view.log.isEmpty());
    // The in-memory slot also stays empty after the failed write, so the slots change only once
    // the firm file is saved.
    EXPECT_TRUE(game.home.strHOMENAME[1].isEmpty());

    // Once the way is clear, the same button works.
    ASSERT_TRUE(QDir(h.dir->path()).rmdir(kFirmFile));
    // The same command works once the directory in the way is removed.
    HandleINTAICommand(game, kEnterBreeding);
    EXPECT_EQ(h.messages.texts.last(), kMsgBred);
    EXPECT_EQ(game.home.strHOMENAME[1], "チュウ太");
}

TEST_F(RetirementTest, EndingLeavesNothingToContinue) {
    SavePromoFile(game);
    // The save is written and the last week is advanced, so the end command meets a retired mouse.
    AdvanceWeek(game);
    HandleINTAICommand(game, kEndCareer);
    EXPECT_EQ(game.core.bytMODE, kModeIdle);
    // After the end, the game menu offers no load, because the save was deleted.
    OnGameMenuOpened(game);
    EXPECT_FALSE(game.menu.mnuLOAD);
}

}  // namespace
}  // namespace polka::testing

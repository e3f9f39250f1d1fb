// Race videos through the windows, offscreen: a private race recorded with
// the card's box, listed and previewed in frmVTR and replayed to its board;
// refused titles, a race ended mid-way, and damaged videos in the chooser and
// in the replay.

#include "core/testing/Files.h"
#include "RacingModesFixture.h"
#include "core/Mode.h"
#include "racing/RivalTables.h"
#include "racing/Video.h"
#include "racing/ui/RaceWidgets.h"
#include "racing/ui/PrivateWindow.h"
#include "racing/ui/VideoWindow.h"
#include "racing/ui/FileLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <algorithm>

namespace polka {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::RacingModesUi;

// The chooser's preview begins with this title, and the replayed card shows it, for the race that
// SetUpPrivateRace builds.
const QString kTitle = u"＜プライベートレース＞　中距離／短直線戦"_s;

using testing::ReadBytes;
using testing::WriteBytes;

// The sample video is split on '\n' by the tests, which cut or edit its lines to make damaged
// copies.
QByteArray SmallVideo() { return testing::TestData("racing", "video_small.vtr"); }

// A private race of table B set up on the race window, its card waiting.
void SetUpPrivateRace(RacingModesUi& h, std::uint64_t seed) {
    EnterModeMenus(*h.game, ModeEntry::PrivateRace);
    // The seed is set before the field is filled and the race is set up, so each test's seed fixes
    // its race.
    h.Seed(seed);
    h.game->race.strRACENAME = u"プライベートレース"_s;
    h.game->race.bytDISTANCE = kDistMiddle;
    h.game->race.bytSTRAIGHT = kStraightShort;
    FillFieldB(*h.game);
    SetUpRace(h.frame.ui());
}

// Board is a snapshot of a result board: each runner's name and background colour, plus the two
// times. It lets a replay's board be compared field by field with the live one.
struct Board {
    std::array<QString, kRunners> names;
    std::array<QRgb, kRunners> backs{};
    QString time, agari;
};

Board ReadBoard(ResultBoard& board) {
    Board b;
    for (int p = 0; p < kRunners; ++p) {
        b.names[p] = board.lblNAME(p).text();
        b.backs[p] = board.lblNAME(p).BackColour().rgb();
    }
    b.time = board.lblTIME().text();
    b.agari = board.lblAGARI().text();
    return b;
}

// Runs the replay on show and checks it step for step and on its board
// against the live race; the board it ends on.
ResultBoard* ExpectReplayedAsLive(RacingModesUi& h, const std::vector<testing::ShownStep>& live, const Board& liveBoard) {
    const auto replayed = h.RunRace();
    EXPECT_EQ(replayed.size(), live.size() + 1) << "one event more reads the end marker";
    // The loop compares only over the shorter length, so a length mismatch already reported cannot
    // index past the end. It stops at the first differing step and reports that step counted from
    // 1.
    for (std::size_t s = 0; s < std::min(live.size(), replayed.size()); ++s)
        if (replayed[s] != live[s]) {
            ADD_FAILURE() << "step " << s + 1;
            break;
        }
    ResultBoard* board = h.Find<ResultBoard>();
    EXPECT_NE(board, nullptr);
    // A missing board yields null, and callers assert or expect on that.
    if (!board) return nullptr;
    const Board replayBoard = ReadBoard(*board);
    EXPECT_EQ(replayBoard.names, liveBoard.names);
    EXPECT_EQ(replayBoard.backs, liveBoard.backs);
    EXPECT_EQ(replayBoard.time, liveBoard.time);
    EXPECT_EQ(replayBoard.agari, liveBoard.agari);
    return board;
}

TEST(VideoUi, ARecordedRaceIsListedPreviewedAndReplayedToItsBoard) {
    RacingModesUi h;
    SetUpPrivateRace(h, 7);
    RaceCard* card = h.Find<RaceCard>();
    ASSERT_NE(card, nullptr);
    card->chkVTR().setChecked(true);
    std::array<QString, kRunners> names, styles;
    std::array<QString, 5 * kRunners> marks;
    for (int g = 0; g < kRunners; ++g) {
        names[g] = card->lblNAME(g).text();
        styles[g] = card->lblRUN(g).text();
    }
    for (int k = 0; k < 5 * kRunners; ++k) marks[k] = card->lblYOSO(k).text();
    h.Find<RaceWindow>()->comSTART().click();
    // With no title typed, START leaves the race name with ".vtr" added in the box, and the file
    // is written under that name.
    EXPECT_EQ(card->txtVTR().text(), u"プライベートレース.vtr"_s);
    EXPECT_EQ(h.game->race.bytVTRREC, 1);
    const auto live = h.RunRace();
    ResultBoard* board = h.Find<ResultBoard>();
    ASSERT_NE(board, nullptr);
    const Board liveBoard = ReadBoard(*board);
    const QString file = h.Path(u"Vtr/プライベートレース.vtr"_s);
    const auto lines = ReadBytes(file).split('\n');
    // Splitting on '\n' leaves an empty piece after the final newline, hence the -1. The file then
    // holds 11 lines beyond one per shown step: 100 steps would give 111 lines.
    EXPECT_EQ(lines.size() - 1, static_cast<qsizetype>(live.size()) + 11);
    EXPECT_TRUE(h.Grab("video_recorded_board.png"));
    board->comOK().click();
    EXPECT_EQ(h.game->core.bytMODE, kModeIdle);

    // The chooser: the prompt, the video listed, its preview, "再生".
    h.Menu("mnuVIDEO");
    VideoWindow* chooser = h.Find<VideoWindow>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(h.game->core.bytMODE, kModeVideoReplay);
    // While choosing, the video and data menus are off and only reset stays on.
    EXPECT_FALSE(h.game->menu.mnuVIDEO || h.game->menu.mnuDATA);
    EXPECT_TRUE(h.game->menu.mnuRESET);
    EXPECT_EQ(chooser->windowTitle(), u"再生するビデオ選択ちゅう"_s);
    EXPECT_EQ(chooser->size(), QSize(585, 248));
    EXPECT_EQ(chooser->txtDATA().toPlainText(), u"再生するファイルを選んでください"_s);
    EXPECT_FALSE(chooser->comPLAY().isEnabled());
    EXPECT_EQ(RacingModesUi::Items(chooser->lists().lstFILE()), QStringList{u"プライベートレース.vtr"_s});
    // Folder has no trailing slash, so one is added before comparing with Path("Vtr/").
    EXPECT_EQ(chooser->lists().Folder() + u"/"_s, h.Path("Vtr/"));
    EXPECT_EQ(h.sequencer.FileName(), h.Path("mode0.mid")) << "the menu tune goes on";
    ASSERT_TRUE(RacingModesUi::ClickItem(chooser->lists().lstFILE(), u"プライベートレース.vtr"_s));
    QString preview = kTitle;
    // The preview is the title, then one line per gate, such as "1：" followed by gate 1's name,
    // with a full-width colon.
    for (int g = 0; g < kRunners; ++g) preview += u"\n"_s + QString::number(g + 1) + u"："_s + names[g];
    EXPECT_EQ(chooser->txtDATA().toPlainText(), preview);
    EXPECT_TRUE(chooser->comPLAY().isEnabled());
    EXPECT_TRUE(h.Grab("video_chooser.png"));

    // The replay: the card as recorded, without its video controls, and START.
    chooser->comPLAY().click();
    // The chooser is removed by deferred deletion, so posted deletes are sent before looking for
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(h.Find<VideoWindow>(), nullptr);
    card = h.Find<RaceCard>();
    RaceWindow* race = h.Find<RaceWindow>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(race, nullptr);
    EXPECT_TRUE(h.game->racing.replay.IsOpen());
    // The replayed card is cut to kListHeight rather than the kFullHeight seen while recording,
    // which leaves its video controls out of view.
    EXPECT_EQ(card->height(), RaceCard::kListHeight);
    EXPECT_EQ(card->lblTITLE().text(), kTitle);
    for (int g = 0; g < kRunners; ++g) {
        EXPECT_EQ(card->lblNAME(g).text(), names[g]);
        EXPECT_EQ(card->lblRUN(g).text(), styles[g]);
        EXPECT_EQ(card->lblNAME(g).BackColour(), GateBackColour(g));
    }
    // The replayed marks equal the live ones with their surrounding whitespace removed.
    for (int k = 0; k < 5 * kRunners; ++k) EXPECT_EQ(card->lblYOSO(k).text(), marks[k].trimmed()) << k;
    EXPECT_FALSE(race->comSTART().isHidden());
    EXPECT_TRUE(h.sequencer.FileName().contains(QRegularExpression("[ns]race[1-5]\\.mid$")));
    EXPECT_TRUE(h.Grab("video_replay_start.png"));
    race->comSTART().click();
    // A replay does not record again, so the recording flag is 0 after START.
    EXPECT_EQ(h.game->race.bytVTRREC, 0);
    board = ExpectReplayedAsLive(h, live, liveBoard);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(h.sound.log.last(), "once stop.wav");
    EXPECT_TRUE(h.Grab("video_replay_board.png"));
    board->comOK().click();
    EXPECT_EQ(h.game->core.bytMODE, kModeIdle);
    EXPECT_FALSE(h.game->racing.replay.IsOpen());
    EXPECT_TRUE(h.frame.screens().LoadedNames().empty());
    EXPECT_EQ(h.sequencer.FileName(), h.Path("mode0.mid"));
    // On failure, the collected messages are joined with '|' to show what was said.
    EXPECT_TRUE(h.messages.texts.isEmpty()) << h.messages.texts.join('|').toStdString();
}

// A private race whose entry's name holds a comma is recorded, and its video
// replays step for step to the same board.
TEST(VideoUi, AnEntryNamedWithACommaIsRecordedAndReplayedToTheSameBoard) {
    RacingModesUi h;
    FillSireTables(h.game->sires);
    h.Seed(13);
    const QString name = u"ム,サシ"_s;
    testing::WriteEntry(h, name, 12, 3, 1, 14);
    h.Menu("mnuPRIVATE");
    PrivateWindow* entries = h.Find<PrivateWindow>();
    ASSERT_NE(entries, nullptr);
    // A private entry is listed as its name plus ".Prv".
    ASSERT_TRUE(RacingModesUi::ClickItem(entries->lists().lstFILE(), name + u".Prv"_s));
    entries->comINPUT(0).click();
    entries->comOK().click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RaceCard* card = h.Find<RaceCard>();
    ASSERT_NE(card, nullptr);
    // The chosen entry shows as the first runner's name on the card.
    EXPECT_EQ(card->lblNAME(0).text(), name);
    card->chkVTR().setChecked(true);
    h.Find<RaceWindow>()->comSTART().click();
    const auto live = h.RunRace();
    ResultBoard* board = h.Find<ResultBoard>();
    ASSERT_NE(board, nullptr);
    const Board liveBoard = ReadBoard(*board);
    // Only its presence on the board is checked, not its finishing place.
    EXPECT_NE(std::find(liveBoard.names.begin(), liveBoard.names.end(), name), liveBoard.names.end());
    board->comOK().click();

    h.Menu("mnuVIDEO");
    VideoWindow* chooser = h.Find<VideoWindow>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(RacingModesUi::ClickItem(chooser->lists().lstFILE(), u"プライベートレース.vtr"_s));
    // The preview lists the whole name on the "1：" line, followed directly by the "2：" line, so
    // the comma did not split the record.
    EXPECT_TRUE(chooser->txtDATA().toPlainText().contains(u"\n1："_s + name + u"\n2："_s));
    chooser->comPLAY().click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(h.Find<RaceWindow>(), nullptr) << "the video reads";
    card = h.Find<RaceCard>();
    EXPECT_EQ(card->lblNAME(0).text(), name);
    EXPECT_EQ(card->lblRUN(0).text(), u"先行"_s);
    h.Find<RaceWindow>()->comSTART().click();
    EXPECT_NE(ExpectReplayedAsLive(h, live, liveBoard), nullptr);
    // No stop message means the video was read back without an error.
    EXPECT_TRUE(h.messages.stops.isEmpty());
}

TEST(VideoUi, ATitleIsNeededAndTheBoxCanBeUnticked) {
    RacingModesUi h;
    SetUpPrivateRace(h, 3);
    RaceCard& card = *h.Find<RaceCard>();
    RaceWindow& race = *h.Find<RaceWindow>();
    card.chkVTR().setChecked(true);
    // With the box ticked, an empty title refuses START with a message, and the card keeps its
    // full height with the video controls.
    card.txtVTR().clear();
    race.comSTART().click();
    EXPECT_EQ(h.messages.texts, QStringList{u"ビデオタイトルを入力しないと録画できません"_s});
    EXPECT_FALSE(race.comSTART().isHidden());
    EXPECT_EQ(card.height(), RaceCard::kFullHeight);

    // A title reaching outside the folder is refused too, yet the box still gets ".vtr" appended.
    card.txtVTR().setText(u"../escape"_s);
    race.comSTART().click();
    EXPECT_EQ(h.messages.texts.last(), u"入力されたビデオタイトルでは録画できません"_s);
    EXPECT_EQ(card.txtVTR().text(), u"../escape.vtr"_s);
    EXPECT_FALSE(race.comSTART().isHidden());

    // Unticking the box removes the title checks, so the race runs without recording.
    card.chkVTR().setChecked(false);
    race.comSTART().click();
    EXPECT_TRUE(race.comSTART().isHidden());
    EXPECT_EQ(h.game->race.bytVTRREC, 0);
    h.RunRace();
    ASSERT_NE(h.Find<ResultBoard>(), nullptr);
    EXPECT_TRUE(QDir(h.Path("Vtr")).isEmpty());
    // Nothing is written in the video folder or beside it, and only the two refusals were shown.
    EXPECT_FALSE(QFile::exists(h.Path("escape.vtr")));
    EXPECT_EQ(h.messages.texts.size(), 2);
}

TEST(VideoUi, ARaceEndedMidWayWritesNothing) {
    RacingModesUi h;
    // An older file already holds the title the race would record under.
    WriteBytes(h.Path(u"Vtr/プライベートレース.vtr"_s), "older video\r\n");
    SetUpPrivateRace(h, 5);
    h.Find<RaceCard>()->chkVTR().setChecked(true);
    h.Find<RaceWindow>()->comSTART().click();
    ASSERT_EQ(h.game->race.bytVTRREC, 1);
    // Forty timer ticks, each 101 clock units after the last, run the race part way, 4040 units in
    // all.
    for (int i = 0; i < 40; ++i) {
        h.clock.now += 101;
        h.Find<RaceWindow>()->TimerEvent();
    }
    h.Menu("mnuRESET");
    EXPECT_EQ(h.game->core.bytMODE, kModeIdle);
    EXPECT_EQ(ReadBytes(h.Path(u"Vtr/プライベートレース.vtr"_s)), "older video\r\n");
    // After a reset mid-race, the old file is unchanged and no other file, hidden ones included,
    // was left behind.
    EXPECT_EQ(QDir(h.Path("Vtr")).entryList(QDir::Files | QDir::Hidden), QStringList{u"プライベートレース.vtr"_s});
}

TEST(VideoUi, TheChooserJudgesEachFileAndAFolderChangeResetsIt) {
    RacingModesUi h;
    QList<QByteArray> lines = SmallVideo().split('\n');
    WriteBytes(h.Path("Vtr/good.vtr"), SmallVideo());
    WriteBytes(h.Path("Vtr/SHOUT.VTR"), SmallVideo());
    // Only the first 5 lines of the sample are kept.
    WriteBytes(h.Path("Vtr/short.vtr"), lines.mid(0, 5).join('\n'));
    WriteBytes(h.Path("Vtr/notes.txt"), "not a video");
    QDir(h.Path("Vtr")).mkdir("older");
    h.Menu("mnuVIDEO");
    VideoWindow& chooser = *h.Find<VideoWindow>();
    FileLists& lists = chooser.lists();
    // Files ending in .vtr in either case are listed and notes.txt is not. The order ignores case:
    // counting case, "SHOUT.VTR" would come before "good.vtr".
    EXPECT_EQ(RacingModesUi::Items(lists.lstFILE()), (QStringList{"good.vtr", "short.vtr", "SHOUT.VTR"}));
    EXPECT_TRUE(RacingModesUi::Items(lists.lstDIR()).last().endsWith(u"older"_s));

    ASSERT_TRUE(RacingModesUi::ClickItem(lists.lstFILE(), "short.vtr"));
    // A damaged file is listed all the same and only judged when clicked.
    EXPECT_EQ(chooser.txtDATA().toPlainText(), u"このファイルはビデオファイルでないかデータが壊れています"_s);
    EXPECT_FALSE(chooser.comPLAY().isEnabled());
    EXPECT_TRUE(h.Grab("video_chooser_damaged.png"));
    ASSERT_TRUE(RacingModesUi::ClickItem(lists.lstFILE(), "SHOUT.VTR"));
    EXPECT_TRUE(chooser.txtDATA().toPlainText().startsWith(u"＜プライベートレース＞"_s));
    EXPECT_TRUE(chooser.comPLAY().isEnabled());

    // A double-click on a folder opens it: the prompt again, "再生" off.
    const auto older = lists.lstDIR().findItems(u"older"_s, Qt::MatchEndsWith);
    ASSERT_EQ(older.size(), 1);
    // Emitting itemActivated opens the folder the way a double-click would.
    emit lists.lstDIR().itemActivated(older.first());
    EXPECT_EQ(lists.Folder(), h.Path("Vtr/older"));
    EXPECT_EQ(chooser.txtDATA().toPlainText(), u"再生するファイルを選んでください"_s);
    EXPECT_FALSE(chooser.comPLAY().isEnabled());
    EXPECT_TRUE(RacingModesUi::Items(lists.lstFILE()).isEmpty());

    chooser.comEXIT().click();
    EXPECT_EQ(h.game->core.bytMODE, kModeIdle);
    EXPECT_TRUE(h.frame.screens().LoadedNames().empty());
}

TEST(VideoUi, AnUnreadableVideoEndsTheModeWithTheStopMessage) {
    QList<QByteArray> lines = SmallVideo().split('\n');
    // atSetUp says whether the fault shows as soon as PLAY is clicked or only while the race runs.
    struct Case {
        const char* what;
        QByteArray bytes;
        bool atSetUp;
    } cases[] = {
        {"distance no number", "t,x, 1\r\n" + lines.mid(1).join('\n'), true},
        {"cut inside the frames", lines.mid(0, 10).join('\n') + "\n0, 1, 2", false},
        {"result runner 9", lines.mid(0, 12).join('\n') + "\n0.02,0.00, 9, 6, 5, 4, 3, 2, 1, 0\r\n", false},
    };
    for (const Case& c : cases) {
        RacingModesUi h;
        h.Seed(1);
        WriteBytes(h.Path("Vtr/x.vtr"), c.bytes);
        h.Menu("mnuVIDEO");
        VideoWindow& chooser = *h.Find<VideoWindow>();
        ASSERT_TRUE(RacingModesUi::ClickItem(chooser.lists().lstFILE(), "x.vtr")) << c.what;
        // PLAY is enabled for every case, so these faults pass the chooser's check and are caught
        // later.
        ASSERT_TRUE(chooser.comPLAY().isEnabled()) << c.what;
        chooser.comPLAY().click();
        if (!c.atSetUp) {
            ASSERT_NE(h.Find<RaceWindow>(), nullptr) << c.what;
            h.Find<RaceWindow>()->comSTART().click();
            h.RunRace();
        }
        // Each fault ends the same way: one stop message titled "エラー", idle mode, no screens, the
        // replay closed and the menu tune back.
        EXPECT_EQ(h.messages.stops, QStringList{u"このファイルは読み込めません"_s}) << c.what;
        EXPECT_EQ(h.messages.titles, QStringList{u"エラー"_s}) << c.what;
        EXPECT_EQ(h.game->core.bytMODE, kModeIdle) << c.what;
        EXPECT_TRUE(h.frame.screens().LoadedNames().empty()) << c.what;
        EXPECT_FALSE(h.game->racing.replay.IsOpen()) << c.what;
        EXPECT_EQ(h.sequencer.FileName(), h.Path("mode0.mid")) << c.what;
    }
}

}  // namespace
}  // namespace polka

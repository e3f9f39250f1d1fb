// A career week with a race, the end of a career and the record window,
// played on the real windows offscreen: the race entry and its instruction,
// the race to the board, the bookkeeping and the next week; the retirement
// window with its registration, breeding and the full-slots dialog. Pictures
// of the windows land in the build folder's "screens" for a person to look at.
#include "career/Bookkeeping.h"
#include "career/RaceEntry.h"
#include "career/Record.h"
#include "career/Retirement.h"
#include "career/Training.h"
#include "career/ui/CareerUi.h"
#include "career/ui/CareerWidgets.h"
#include "career/ui/InstructionWindow.h"
#include "career/ui/RecordWindow.h"
#include "career/ui/RetirementWindow.h"
#include "career/ui/TrainingWindow.h"
#include "core/Mode.h"
#include "core/SaveFiles.h"
#include "core/testing/Fakes.h"
#include "core/testing/Files.h"
#include "core/ui/FrameWindow.h"
#include "racing/ui/RaceCard.h"
#include "racing/ui/RaceWindow.h"
#include "racing/ui/ResultBoard.h"
#include "CareerFrameFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Lets gtest show a QString in a failure message as its text, converted to UTF-8 by toStdString,
// instead of as the object's raw bytes.
static void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace polka {
namespace {

// The program folder the pictures are copied from. Each test copies them into its harness's own
// folder, found through h.Path.
const QString kGameDir = QStringLiteral(POLKA_GAME_DIR "/");
// Where Shoot and the dams dialog save their pictures. SetUp creates the folder first, so a save
// fails only for some other reason.
const QString kScreens = QStringLiteral(POLKA_GAME_DIR "/../screens/");

// The career frame over a faked game, plus the race and face pictures and a fixed random source,
// so the race a test runs comes out the same on every run.
class CareerRaceTest : public testing::CareerFrameTest {
protected:
    // Copies the pictures and sets the random source before the base SetUp builds and shows the
    // frame, so the frame finds both from the start. A failed copy stops SetUp before the frame
    // exists; gtest then skips the test body, and TearDown only resets a null pointer.
    void SetUp() override {
        QDir().mkpath(kScreens);
        for (const char* name : {"race_course.png", "race_pum.png", "race_goal.png", "work0.xpm", "work1.xpm",
                                 "face0.xpm", "face1.xpm", "face2.xpm"})
            ASSERT_TRUE(QFile::copy(kGameDir + name, h.Path(name))) << name;
        // The frame reads its random numbers through this pointer. It points at the member rnd,
        // which lives as long as the fixture, so it stays valid until TearDown.
        game().dev.rnd = &rnd;
        CareerFrameTest::SetUp();
    }

    // A screen sits inside an MDI subwindow, so tests check position and visibility on that
    // subwindow. qobject_cast yields null if the parent is some other widget.
    QMdiSubWindow* Sub(ScreenWindow* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
    // Finds a label by object name. A missing label records a failure and yields an empty string,
    // so the EXPECT comparing it fails too, without dereferencing null.
    QString Text(ScreenWindow* w, const char* name) {
        auto* label = w->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }
    // Records a failure and returns null when no button has that object name.
    QPushButton* Button(ScreenWindow* w, const QString& name) {
        auto* button = w->findChild<QPushButton*>(name);
        EXPECT_NE(button, nullptr) << name.toStdString();
        return button;
    }
    // Runs pending events first so layout and paints are done before the frame is grabbed. A
    // failed save is a non-fatal failure.
    void Shoot(const QString& file) {
        QApplication::processEvents();
        EXPECT_TRUE(frame->grab().save(kScreens + file)) << file.toStdString();
    }

    // A saved career at a date, continued through the ゲーム menu.
    void ContinueAt(int year, int month, int week, int races, int wins, int ssWins) {
        // Starts from a default record so nothing from an earlier call or test remains in the
        // fields not set below.
        MouseRecord& m = game().mouse;
        m = MouseRecord{};
        m.strNAME = QStringLiteral("チュウ太");
        m.strKETO = game().sires.strSIRELINE[3] + "001002003004005006007";
        m.bytYEAR = std::uint8_t(year);
        m.bytMONTH = std::uint8_t(month);
        m.bytWEEK = std::uint8_t(week);
        m.bytRACES = std::uint8_t(races);
        m.bytWINS = std::uint8_t(wins);
        m.bytSSWINS = std::uint8_t(ssWins);
        // Condition 70 scales the stamina the runner gets: 26.0 * 70 / 100 = 18.2, as the first
        // test checks.
        m.intCONDITION = 70;
        m.dblSPEED = 11.5;
        m.dblACCEL = 1.2;
        m.dblGUTS = 2.4;
        m.dblSTAMINA = 26.0;
        m.dblDEX = 1.1;
        m.bytQUIRK = kQuirkNone;
        m.bytSTYLE = kSashi;
        // Writes the save file and then loads it through the menu item, so the test goes through
        // the same load path a player uses.
        ASSERT_TRUE(SavePromoFile(game()));
        frame->Item("mnuLOAD")->trigger();
        ASSERT_EQ(game().core.bytMODE, kModeTraining);
        ASSERT_NE(Screen<TrainingWindow>(), nullptr);
    }

    // START, then timer events 101 ms apart until the finishing board shows.
    void RunRaceToBoard() {
        RaceWindow* race = Screen<RaceWindow>();
        ASSERT_NE(race, nullptr);
        // The loop fetches the race window again before each step because the window goes away
        // once the race finishes. The loop ends then, or after 5000 events (505 s of fake clock).
        race->comSTART().click();
        for (int events = 0; (race = Screen<RaceWindow>()) != nullptr && events < 5000; ++events) {
            // The fake clock moves 101 ms before each timer event, so each TimerEvent sees the
            // time pass that a real timer tick would bring.
            h.clock.now += 101;
            race->TimerEvent();
        }
        // When the cap is reached first, the race window is still up and this fails.
        ASSERT_EQ(Screen<RaceWindow>(), nullptr);
        ASSERT_NE(Screen<ResultBoard>(), nullptr);
    }

    // Runs answer on the next modal dialog once it is up.
    void WhenModal(std::function<void(DamsFullDialog&)> answer) {
        // The click that opens the dialog does not return until the dialog closes, so the answer
        // is queued first and runs from inside the dialog's own event loop. If no modal dialog is
        // up, the ASSERT returns from the lambda only, answer is never run, and the caller sees
        // that.
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<DamsFullDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
    }

    SeededRnd rnd{20240611};
};

TEST_F(CareerRaceTest, ARaceWeekRunsFromTheEntryThroughTheInstructionToTheNextWeek) {
    // One race already run, so this race asks for an instruction. The next test starts from zero
    // races, where none is asked.
    ContinueAt(0, 6, 0, 1, 0, 0);
    frame->Item("mnuKAKO")->trigger();
    RecordWindow* record = Screen<RecordWindow>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Text(record, "lblGRACE"), " 1戦");
    // The training tune was started once when the week was loaded.
    EXPECT_EQ(TunesStarted("mode1.mid"), 1);

    // comIKUSEI(5) enters the race. The training window closes and its tune stops before the
    // instruction window shows.
    Button(Screen<TrainingWindow>(), "comIKUSEI(5)")->click();
    EXPECT_EQ(Screen<TrainingWindow>(), nullptr);
    EXPECT_EQ(h.sequencer.log.last(), "Close") << "the training tune stops";
    InstructionWindow* sizi = Screen<InstructionWindow>();
    ASSERT_NE(sizi, nullptr);
    EXPECT_EQ(sizi->windowTitle(), "指示をくだちゅう！");
    EXPECT_EQ(Sub(sizi)->pos(), Centred(sizi));
    EXPECT_TRUE(Sub(sizi)->isVisible());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sizi->comSIZI(i).text(), kInstructionButtons[i]);
    EXPECT_EQ(Screen<RaceWindow>(), nullptr) << "the race waits for the instruction";
    Shoot("career_instruction.png");

    // Choosing kRunLater changes the mouse's running style to kMakuri and posts a comment. Only
    // then do the race window and race card appear.
    sizi->comSIZI(kRunLater).click();
    EXPECT_EQ(Screen<InstructionWindow>(), nullptr);
    EXPECT_EQ(game().mouse.bytSTYLE, kMakuri);
    EXPECT_EQ(h.messages.texts.last(), "三角からまくってみるちゅう！");
    EXPECT_EQ(h.messages.titles.last(), "こめんと");
    ASSERT_NE(Screen<RaceWindow>(), nullptr);
    ASSERT_NE(Screen<RaceCard>(), nullptr);
    // The player's gate is found by the runner's name. It stays -1 if no runner has that name.
    int gate = -1;
    for (int i = 0; i < kRunners; ++i)
        if (game().racing.field.runners[i].strRUNNAME == "チュウ太") gate = i;
    ASSERT_GE(gate, 0);
    EXPECT_EQ(game().racing.field.runners[gate].bytRUNSTYLE, kMakuri);
    // The runner's stamina is the mouse's stamina scaled by condition: 26.0 * 70 / 100 = 18.2.
    EXPECT_DOUBLE_EQ(game().racing.field.runners[gate].dblRUNSTAMINA, 26.0 * 70 / 100);
    Shoot("career_race_grid.png");

    RunRaceToBoard();
    Shoot("career_board.png");
    // Read while the board still stands, before OK moves on to the bookkeeping and the next week.
    // The rank and win count checked below depend on it.
    const bool won = WonTheRace(game());
    Screen<ResultBoard>()->comOK().click();

    EXPECT_EQ(Screen<ResultBoard>(), nullptr);
    EXPECT_EQ(Screen<RaceCard>(), nullptr);
    TrainingWindow* week = Screen<TrainingWindow>();
    ASSERT_NE(week, nullptr);
    // Saved fields count from zero: month 6 and week 1, as the reload below shows, read as 7月2週.
    EXPECT_EQ(Text(week, "lblDAY"), "今週は 7月2週");
    EXPECT_EQ(TunesStarted("mode1.mid"), 2) << "the new training window starts its tune again";
    EXPECT_EQ(Text(week, "lblRANK"), won ? "Cランク" : "Dランク");
    // The record window stays open through the race and is the same object, now refreshed with the
    // new count.
    EXPECT_EQ(Screen<RecordWindow>(), record);
    EXPECT_EQ(Text(record, "lblGRACE"), " 2戦");
    EXPECT_EQ(Text(record, "lblGWIN"), won ? " 1勝" : " 0勝");
    Shoot("career_next_week.png");

    // The week saved holds the race and the new running style.
    testing::GameHarness other;
    other.game->core.strPATH = game().core.strPATH;
    ASSERT_TRUE(LoadPromoFile(*other.game));
    EXPECT_EQ(other.game->mouse.bytWEEK, 1);
    EXPECT_EQ(other.game->mouse.bytRACES, 2);
    EXPECT_EQ(other.game->mouse.bytSTYLE, kMakuri);
}

TEST_F(CareerRaceTest, TheFirstRaceOfACareerAsksNoInstruction) {
    // No races yet, so entering the race goes straight to the race window, with no comment and
    // with the saved style kept.
    ContinueAt(0, 6, 0, 0, 0, 0);
    Button(Screen<TrainingWindow>(), "comIKUSEI(5)")->click();
    EXPECT_EQ(Screen<InstructionWindow>(), nullptr);
    EXPECT_NE(Screen<RaceWindow>(), nullptr);
    EXPECT_TRUE(h.messages.texts.isEmpty());
    EXPECT_EQ(game().mouse.bytSTYLE, kSashi);
}

TEST_F(CareerRaceTest, TheCareerEndsInTheRetirementWindowWhereTheMouseIsKept) {
    // Month 11, week 3 of year 1 is the last week. Resting then ends the career instead of opening
    // a new week.
    ContinueAt(1, 11, 3, 30, 2, 0);
    Button(Screen<TrainingWindow>(), "comIKUSEI(4)")->click();  // 休養 in the last week

    EXPECT_EQ(Screen<TrainingWindow>(), nullptr);
    EXPECT_EQ(game().core.bytMODE, kModeTraining);
    EXPECT_TRUE(h.sequencer.FileName().endsWith(kEndTune));
    // The save file is gone once the career ends, which is why the load item is disabled at the
    // end of this test.
    EXPECT_FALSE(QFileInfo::exists(h.Path(kPromoFile)));
    RetirementWindow* intai = Screen<RetirementWindow>();
    ASSERT_NE(intai, nullptr);
    EXPECT_EQ(intai->windowTitle(), "引退ちゅう・・・。");
    EXPECT_EQ(Sub(intai)->pos(), Centred(intai));
    EXPECT_EQ(intai->lblMES().text(), "けっこう楽しかったちゅう");
    EXPECT_EQ(intai->Face(), kFacePlain);
    EXPECT_EQ(intai->imgFACE().size(), QSize(128, 128));
    // The plain face is drawn from face0.xpm at 128 by 128.
    EXPECT_EQ(intai->imgFACE().pixmap().toImage(), QPixmap(h.Path("face0.xpm")).toImage());
    EXPECT_EQ(intai->focusWidget(), &intai->comDUMMY()) << "no visible button holds the focus";
    EXPECT_TRUE(frame->Item("mnuDATA")->isEnabled());
    Shoot("career_retirement.png");

    // Registration writes the entry file named after the mouse and then disables its button, so it
    // can be used only once.
    intai->comTOUROKU().click();
    EXPECT_EQ(h.messages.texts.last(), kMsgEntrySaved);
    EXPECT_TRUE(QFileInfo::exists(h.Path("Private/チュウ太.Prv")));
    EXPECT_FALSE(intai->comTOUROKU().isEnabled());

    // With no dams at home, breeding puts the mouse in slot 0 and writes the firm file.
    intai->comHANSYOKU().click();
    EXPECT_EQ(h.messages.texts.last(), kMsgBred);
    EXPECT_FALSE(intai->comHANSYOKU().isEnabled());
    EXPECT_EQ(game().home.strHOMENAME[0], "チュウ太");
    EXPECT_TRUE(QFileInfo::exists(h.Path(kFirmFile)));

    intai->comEXIT().click();
    EXPECT_EQ(game().core.bytMODE, kModeIdle);
    EXPECT_TRUE(frame->screens().LoadedNames().empty());
    // Emitting aboutToShow runs the menu's refresh, which computes the enabled state of its items
    // again.
    emit frame->findChild<QMenu*>("mnuGAME")->aboutToShow();
    EXPECT_FALSE(frame->Item("mnuLOAD")->isEnabled()) << "nothing is left to continue";
}

// The disk refused the entry file: the button stays, and works once the cause is gone.
TEST_F(CareerRaceTest, AFailedRegistrationCanBeTriedAgain) {
    ContinueAt(1, 11, 3, 30, 2, 0);
    Button(Screen<TrainingWindow>(), "comIKUSEI(4)")->click();
    RetirementWindow* intai = Screen<RetirementWindow>();
    ASSERT_NE(intai, nullptr);
    const QString folder = h.Path("Private");
    // A plain file takes the folder's place, so writing the entry file into it fails.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    testing::WriteBytes(folder, "in the folder's place");

    intai->comTOUROKU().click();
    // Exactly one message, and the button stays enabled for another try.
    EXPECT_EQ(h.messages.texts, QStringList({kMsgEntryNotSaved}));
    EXPECT_TRUE(intai->comTOUROKU().isEnabled());

    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkdir(folder));
    intai->comTOUROKU().click();
    EXPECT_EQ(h.messages.texts, QStringList({kMsgEntryNotSaved, kMsgEntrySaved}));
    EXPECT_TRUE(QFileInfo::exists(h.Path("Private/チュウ太.Prv")));
    EXPECT_FALSE(intai->comTOUROKU().isEnabled());
}

// Pictures are read as regular files only: a named pipe in a picture's place
// holds back neither the week's window nor the retirement, and shows nothing.
TEST_F(CareerRaceTest, ANamedPipeInPlaceOfAPictureShowsNothingAndHoldsNothingUp) {
    // Opening a named pipe for reading blocks until a writer appears. ReturnsWithoutWaitingOn
    // checks that loading the week and retiring return without opening these pipes.
    const QStringList pipes = {h.Path("work1.xpm"), h.Path("face0.xpm")};
    for (const QString& pipe : pipes) {
        ASSERT_TRUE(QFile::remove(pipe));
        testing::MakeFifo(pipe);
    }
    EXPECT_TRUE(testing::ReturnsWithoutWaitingOn(pipes, [&] { ContinueAt(1, 11, 3, 30, 2, 0); }));
    ASSERT_NE(Screen<TrainingWindow>(), nullptr);
    auto* work = Screen<TrainingWindow>()->findChild<QLabel*>("imgPUM");
    ASSERT_NE(work, nullptr);
    EXPECT_TRUE(work->pixmap().isNull());

    EXPECT_TRUE(testing::ReturnsWithoutWaitingOn(
        pipes, [&] { Button(Screen<TrainingWindow>(), "comIKUSEI(4)")->click(); }));
    RetirementWindow* intai = Screen<RetirementWindow>();
    ASSERT_NE(intai, nullptr);
    EXPECT_EQ(intai->Face(), kFacePlain);
    EXPECT_TRUE(intai->imgFACE().pixmap().isNull());
}

TEST_F(CareerRaceTest, FullSlotsAskWhichDamToGiveUp) {
    const char* dams[] = {"ハハチュウ", "ママチュウ", "チュウチュウチュウチ"};
    // All three slots are filled. The third dam's 72 wins is the widest label the dialog has to
    // fit.
    for (int i = 0; i < HomeDam::kSlots; ++i) {
        game().home.strHOMENAME[i] = QString::fromUtf8(dams[i]);
        game().home.bytHOMEWINS[i] = std::uint8_t(i == 2 ? 72 : 3 + i);
        game().home.strHOMEKETO[i] = game().sires.strSIRELINE[i] + "001002003004005006007";
    }
    ContinueAt(1, 11, 3, 40, 12, 8);
    // Set after loading, so the value reaches the retirement window without going through a save.
    game().mouse.bytSSWINS = 9;  // more than a save can hold
    Button(Screen<TrainingWindow>(), "comIKUSEI(4)")->click();
    RetirementWindow* intai = Screen<RetirementWindow>();
    ASSERT_NE(intai, nullptr);
    EXPECT_EQ(intai->Face(), kFaceFrowning);
    EXPECT_EQ(intai->lblMES().text(), "もう負けられないちゅう");
    // A copy of the home dams, so the cancelled choice can be compared against the state before.
    const HomeDam before = game().home;

    bool asked = false;
    WhenModal([&](DamsFullDialog& gbye) {
        asked = true;
        EXPECT_EQ(gbye.windowTitle(), "自家製母チュウが一杯ちゅう！");
        EXPECT_EQ(gbye.comMSELECT(0).text(), "ハハチュウ 3勝");
        EXPECT_EQ(gbye.comMSELECT(1).text(), "ママチュウ 4勝");
        EXPECT_EQ(gbye.comMSELECT(2).text(), "チュウチュウチュウチ 72勝");
        EXPECT_EQ(gbye.comMSELECT(3).text(), "やっぱりやめる");
        // Centred on the screen within 1 px, which allows for integer rounding of the centre.
        const QRect screen = gbye.screen()->geometry();
        EXPECT_NEAR(gbye.frameGeometry().center().x(), screen.center().x(), 1);
        EXPECT_NEAR(gbye.frameGeometry().center().y(), screen.center().y(), 1);
        // Each button's text must fit with 4 px to spare.
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(gbye.comMSELECT(i).fontMetrics().horizontalAdvance(gbye.comMSELECT(i).text()),
                      gbye.comMSELECT(i).width() - 4);
        for (QLabel* label : gbye.findChildren<QLabel*>())
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
        EXPECT_TRUE(gbye.grab().save(kScreens + "career_dams_full.png"));
        gbye.comMSELECT(3).click();
    });
    // This click returns only after the queued answer has closed the dialog, so asked is already
    // set here.
    intai->comHANSYOKU().click();
    EXPECT_TRUE(asked);
    // Cancelling changes no slot, writes no firm file, posts no message and leaves breeding
    // available.
    EXPECT_EQ(game().home.strHOMENAME, before.strHOMENAME);
    EXPECT_TRUE(intai->comHANSYOKU().isEnabled());
    EXPECT_FALSE(QFileInfo::exists(h.Path(kFirmFile)));
    EXPECT_TRUE(h.messages.texts.isEmpty());

    // Choosing slot 1 gives up ママチュウ. チュウ太 takes only that slot, with the 12 wins loaded by
    // ContinueAt.
    WhenModal([](DamsFullDialog& gbye) { gbye.comMSELECT(1).click(); });
    intai->comHANSYOKU().click();
    EXPECT_EQ(game().home.strHOMENAME[0], before.strHOMENAME[0]);
    EXPECT_EQ(game().home.strHOMENAME[1], "チュウ太");
    EXPECT_EQ(game().home.bytHOMEWINS[1], 12);
    EXPECT_EQ(game().home.strHOMENAME[2], before.strHOMENAME[2]);
    EXPECT_FALSE(intai->comHANSYOKU().isEnabled());
    EXPECT_EQ(h.messages.texts, QStringList({kMsgBred}));
    EXPECT_TRUE(QFileInfo::exists(h.Path(kFirmFile)));

    // Closing the dialog without a button keeps every dam too.
    WhenModal([](DamsFullDialog& gbye) { gbye.reject(); });
    // Called directly rather than through the button, so the result of closing the dialog can be
    // read: kGiveUpNone keeps every dam.
    EXPECT_EQ(ViewOf(game().career).ChooseDamToGiveUp(), kGiveUpNone);
}

TEST_F(CareerRaceTest, TheRecordWindowSitsTopRightRefreshesInPlaceAndClosesWithTheMode) {
    ContinueAt(0, 6, 0, 0, 0, 0);
    frame->Item("mnuKAKO")->trigger();
    RecordWindow* record = Screen<RecordWindow>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->windowTitle(), "成績ちゅう");
    // Top right of the client area: x is the client width minus the subwindow's width, and y is 0.
    EXPECT_EQ(Sub(record)->pos(), QPoint(Client().width() - Sub(record)->width(), 0));
    EXPECT_EQ(game().core.bytSEISEKIOPEN, 1);
    EXPECT_EQ(Text(record, "lblNM"), "チュウ太の成績");
    EXPECT_EQ(Text(record, "lblGRACE"), " 0戦");
    EXPECT_EQ(Text(record, "lblGWIN"), " 0勝");
    EXPECT_EQ(Text(record, "lblGSSWIN"), "SSランク優勝回数 0勝");
    Shoot("career_record.png");

    // Chosen again: one window, refreshed, where it stood.
    Sub(record)->move(10, 20);
    game().mouse.bytRACES = 5;
    frame->Item("mnuKAKO")->trigger();
    EXPECT_EQ(Screen<RecordWindow>(), record);
    EXPECT_EQ(Sub(record)->pos(), QPoint(10, 20));
    EXPECT_EQ(Text(record, "lblGRACE"), " 5戦");

    record->comOK().click();
    EXPECT_EQ(Screen<RecordWindow>(), nullptr);
    EXPECT_EQ(game().core.bytSEISEKIOPEN, 0);

    frame->Item("mnuKAKO")->trigger();
    EXPECT_EQ(game().core.bytSEISEKIOPEN, 1);
    // Resetting the game closes the record window too and clears its open flag.
    frame->Item("mnuRESET")->trigger();
    EXPECT_EQ(Screen<RecordWindow>(), nullptr);
    EXPECT_EQ(game().core.bytSEISEKIOPEN, 0);
}

// The captions of the instruction, retirement and record windows fit their
// controls with the widest name and the longest last word.
TEST_F(CareerRaceTest, CaptionsFitTheirControls) {
    ContinueAt(1, 11, 3, 72, 4, 0);  // "どうせならSランクでも勝ちたかったちゅう"
    game().mouse.strNAME = QStringLiteral("チュウチュウチュウチ");
    // Shown directly, so the instruction, record and retirement windows are all open together for
    // one picture and one check.
    ViewOf(game().career).ShowInstruction();
    frame->Item("mnuKAKO")->trigger();
    Button(Screen<TrainingWindow>(), "comIKUSEI(4)")->click();
    // Eight wins in SS rank, then the record is refreshed, so its SS win label has to fit the
    // larger count.
    game().mouse.bytSSWINS = 8;
    frame->Item("mnuKAKO")->trigger();
    Shoot("career_captions.png");
    for (const char* name : {"frmSIZI", "frmINTAI", "frmSEISEKI"}) {
        ScreenWindow* screen = frame->screens().FindByName(name);
        ASSERT_NE(screen, nullptr) << name;
        for (QLabel* label : screen->findChildren<QLabel*>()) {
            const QRect room = label->contentsRect();
            // Measured with the label's own alignment and word wrap in its contents rectangle, so
            // wrapped text is checked on height as well as width.
            const QRect need = label->fontMetrics().boundingRect(
                room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
            EXPECT_LE(need.width(), room.width()) << name << " " << label->objectName().toStdString();
            // Allows 2 px of height beyond the label, since font metrics can round the line height
            // up.
            EXPECT_LE(need.height(), room.height() + 2) << name << " " << label->objectName().toStdString();
        }
        for (QPushButton* button : screen->findChildren<QPushButton*>())
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 4)
                << name << " " << button->objectName().toStdString();
    }
}

}  // namespace
}  // namespace polka

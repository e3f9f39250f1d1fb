/*
 * Checks the main frame window offscreen over a faked game. It covers the menu tree and its access
 * keys, how entering and ending a mode enables menu items and marks the music choice, that a mode
 * command runs only when something is wired to it, and where the frame is placed on a screen when
 * the window manager's margins are known at once or only later. It also starts the application as
 * a real process would, in two ways. One save is pushed past the process's file-size limit and
 * must end in the week's message. Another start-up finds a named pipe where the icon should be.
 */
#include "core/Mode.h"
#include "core/SaveFiles.h"
#include "core/testing/Fakes.h"
#include "core/testing/Files.h"
#include "core/ui/App.h"
#include "core/ui/FrameWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QScreen>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace polka {
namespace {

// Flattens the menu bar into one line per top menu and one indented line per item, with separators
// as "-", so the whole tree compares as a single list.
QStringList MenuTree(QMenuBar* bar) {
    QStringList lines;
    for (QAction* top : bar->actions()) {
        lines << top->text();
        for (QAction* item : top->menu()->actions()) lines << "  " + (item->isSeparator() ? "-" : item->text());
    }
    return lines;
}

TEST(FrameWindow, HasTheFullMenuTreeWithAccessKeys) {
    testing::GameHarness h;
    FrameWindow frame(*h.game);
    EXPECT_EQ(frame.windowTitle(), "ポルカリーナ Ver2.00");
    EXPECT_EQ(MenuTree(frame.menuBar()),
              (QStringList{"ゲーム(&G)", "  育成モードはじめから(&N)", "  育成モードつづきから(&L)", "  -",
                           "  現在のモード終了(&R)", "  -", "  プライベートレース開催(&P)", "  -",
                           "  デモ鑑賞(&D)", "  -", "  ビデオ鑑賞(&V)", "  -", "  音楽鑑賞(&L)", "  -",
                           "  終了(&E)", "データ(&D)", "  血統", "  成績", "音楽(&M)", "  あり", "  なし"}));
    EXPECT_EQ(frame.area()->background().color(), QColor(0x40, 0x40, 0x40));
}

TEST(FrameWindow, MenusFollowTheModeAndTheMarks) {
    testing::GameHarness h;
    FrameWindow frame(*h.game);
    h.game->dev.frame = &frame;

    // Ending the mode first gives the idle menus, so the demo entry below shows what a mode
    // switches on and off.
    EndMode(*h.game);
    EXPECT_FALSE(frame.Item("mnuRESET")->isEnabled());
    EXPECT_FALSE(frame.Item("mnuDATA")->isEnabled());
    EXPECT_TRUE(frame.Item("mnuNEW")->isEnabled());

    EnterModeMenus(*h.game, ModeEntry::Demo);
    EXPECT_TRUE(frame.Item("mnuRESET")->isEnabled());
    EXPECT_FALSE(frame.Item("mnuNEW")->isEnabled());
    EXPECT_FALSE(frame.Item("mnuMUSIC")->isEnabled());

    EndMode(*h.game);
    // The music choice is made from the idle menus, since the demo disabled mnuMUSIC; the two
    // items act as a pair, checking one unchecks the other, and the off item writes 1 to
    // bytMUSICOFF.
    frame.Item("mnuMUSICOFF")->trigger();
    EXPECT_TRUE(frame.Item("mnuMUSICOFF")->isChecked());
    EXPECT_FALSE(frame.Item("mnuMUSICON")->isChecked());
    EXPECT_EQ(h.game->core.bytMUSICOFF, 1);
    frame.Item("mnuMUSICON")->trigger();
    EXPECT_TRUE(frame.Item("mnuMUSICON")->isChecked());
    EXPECT_FALSE(frame.Item("mnuMUSICOFF")->isChecked());
}

TEST(FrameWindow, ModeCommandsRunWhatIsWired) {
    testing::GameHarness h;
    FrameWindow frame(*h.game);
    int runs = 0;
    frame.SetCommand(MenuCommand::Private, [&] { ++runs; });
    frame.Item("mnuPRIVATE")->trigger();
    frame.Item("mnuVIDEO")->trigger();  // not wired: nothing happens
    EXPECT_EQ(runs, 1);
}

TEST(FrameWindow, OuterSizeHoldsTheFrameMarginsAndStandsCentred) {
    const QRect screen(0, 0, 1024, 768);
    const struct {
        const char* what;
        QRect screen;
        QMargins margins;
        QSize client;
        QPoint outer;
    } cases[] = {
        {"no window manager", screen, {}, {640, 480}, {192, 144}},
        {"a frame of 1 left and right, 20 above, 5 below", screen, {1, 20, 1, 5}, {638, 455}, {192, 144}},
        {"a second screen to the right", QRect(1024, 0, 800, 600), {4, 30, 4, 4}, {632, 446}, {1104, 60}},
    };
    // PlaceFrame takes the margins off the 640 x 480 outer size and centres the outer rectangle:
    // with margins 1, 20, 1, 5 the client is 638 x 455 and the top left is ((1024 - 640) / 2, (768
    // - 480) / 2) = (192, 144); on the screen at x 1024 it is (1024 + 80, 60).
    for (const auto& c : cases) {
        const FramePlacement place = PlaceFrame(c.screen, QSize(640, 480), c.margins);
        EXPECT_EQ(place.client, c.client) << c.what;
        EXPECT_EQ(place.outerTopLeft, c.outer) << c.what;
    }
}

// Placed before the platform knows the frame's margins, as under a window
// manager that frames the window only after it is shown: once they are known
// the outer size is 640 x 480 again. A window without a frame keeps the size.
TEST(FrameWindow, IsPlacedAgainOnceItsFrameMarginsAreKnown) {
    for (const bool framed : {true, false}) {
        testing::GameHarness h;
        FrameWindow frame(*h.game);
        if (!framed) frame.setWindowFlag(Qt::FramelessWindowHint);
        frame.PlaceOnScreen();  // no margins known yet
        frame.show();
        // Events are processed and the frame grabbed three times so that margins reported after
        // showing reach the frame before its geometry is read.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            frame.grab();
        }
        const QRect screen = frame.screen()->geometry();
        const QRect centred(screen.x() + (screen.width() - 640) / 2, screen.y() + (screen.height() - 480) / 2, 640,
                            480);
        EXPECT_EQ(frame.frameGeometry(), centred) << (framed ? "framed" : "frameless");
        EXPECT_EQ(frame.geometry() == frame.frameGeometry(), !framed) << "the offscreen platform draws a frame";
    }
}

// Starts the game as a fresh process would, with SIGXFSZ at its default
// (which kills a writer at the file-size limit), saves a week past that limit
// and exits with 0 when the save failed with the week's message.
[[noreturn]] void SaveAtTheFileSizeLimitAfterStartUp() {
    // At the default disposition a write past the limit kills the process with SIGXFSZ, so exit
    // code 0 can only come from a save that survives it.
    std::signal(SIGXFSZ, SIG_DFL);
    QTemporaryDir dir;
    App app(AppOptions{dir.path(), {}});
    // Start-up runs before the limit is lowered, so its own writes are not cut short.
    app.StartProgram();
    testing::FakeMessages messages;
    Game& game = app.game();
    game.dev.messages = &messages;
    game.mouse.strNAME = QStringLiteral("チュウ");
    game.mouse.strKETO = QString(45, u'0');
    // Only the soft limit drops to 50 bytes; the hard limit stays unlimited.
    const rlimit lower{50, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &lower);
    const bool saved = SavePromoFile(game);
    // _exit leaves the child without running destructors or atexit handlers; 0 means the save
    // reported failure and the week's message was the only one shown.
    _exit(!saved && messages.texts == QStringList{kMsgWeekNotSaved} ? 0 : 1);
}

TEST(StartUp, AWritePastTheFileSizeLimitGivesTheMessageNotADeadGame) {
    // The threadsafe style runs the child by re-executing the test binary instead of forking this
    // threaded process, so Qt starts afresh in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(SaveAtTheFileSizeLimitAfterStartUp(), ::testing::ExitedWithCode(0), "");
}

// The icon is read as a regular file only: a named pipe in its place neither
// holds the start-up back nor becomes an icon.
TEST(StartUp, ShowsTheFrameWithTheIconOnlyFromARegularFile) {
    const struct {
        const char* what;
        bool pipe;
    } cases[] = {{"the icon file", false}, {"a named pipe", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString icon = dir.filePath("polkarina.xpm");
        // Opening a FIFO for reading blocks until a writer appears, which is the wait
        // ReturnsWithoutWaitingOn looks for.
        if (c.pipe) testing::MakeFifo(icon);
        else ASSERT_TRUE(QFile::copy(QStringLiteral(POLKA_GAME_DIR "/polkarina.xpm"), icon));
        App app(AppOptions{dir.path(), QString()});
        EXPECT_TRUE(testing::ReturnsWithoutWaitingOn({icon}, [&] { app.StartProgram(); }));
        EXPECT_TRUE(app.frame().isVisible());
        // The icon is null exactly in the pipe case.
        EXPECT_EQ(app.frame().windowIcon().isNull(), c.pipe);
    }
}

}  // namespace
}  // namespace polka

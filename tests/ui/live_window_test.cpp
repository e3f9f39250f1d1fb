// The music room run offscreen over the fake sequencer: its layout, choosing
// titles with real mouse events, the dancers, and leaving the room. Keeps a
// picture of the frame in the build folder's "screens".

#include "core/Mode.h"
#include "core/testing/Fakes.h"
#include "core/ui/FrameWindow.h"
#include "presentation/DemoTexts.h"
#include "presentation/MusicRoom.h"
#include "presentation/ui/LiveWindow.h"
#include "presentation/ui/PresentationUi.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace polka {
namespace {

const QString kScreens = QStringLiteral(POLKA_GAME_DIR "/../screens/");
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);

// Builds a frame carrying the presentation's commands over a faked game whose folder holds the
// dancers' sheet and an empty file for each song. It then ends any mode so the menu tune is
// loaded, moves that tune to the given position and enters the music room through its menu item.
struct LiveUi : testing::GameHarness {
    // The room is entered with the menu tune at a position (0: silent).
    explicit LiveUi(long menuTunePosition = 0, bool musicOff = false) : frame(*game) {
        game->dev.frame = &frame;
        QFile::copy(QStringLiteral(POLKA_GAME_DIR "/live_pum.png"), Path("live_pum.png"));
        for (const Song& s : SongTable()) QFile(Path(s.file)).open(QIODevice::WriteOnly);
        InstallPresentationUi(frame);
        frame.show();
        frame.PlaceOnScreen();
        QCoreApplication::processEvents();
        if (musicOff) frame.Item("mnuMUSICOFF")->trigger();
        EndMode(*game);  // the menu tune
        // This is the position the room finds when it opens; the dancer tests use it as the first
        // tick's change from silence.
        sequencer.PlayTo(menuTunePosition);
        frame.Item("mnuLIVE")->trigger();
    }
    // Windows whose deletion was deferred are deleted here, in the destructor body, before the
    // frame member is destroyed.
    ~LiveUi() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    LiveWindow* Room() { return frame.screens().Find<LiveWindow>(); }
    void Settle() {
        for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
    }
    // Read from the palette's WindowText role: white for idle titles, yellow for the highlighted
    // one in the tests below.
    QColor TitleColour(int i) { return Room()->lblMUSIC(i).palette().color(QPalette::WindowText); }
    // The strip's y inside its window: 0 shows the sheet's first row of 32 pixels, -32 the second.
    int StripTop() { return Room()->picPUM().y(); }

    // Sends the event straight to the label at its local (5, 5), with the global point mapped to
    // match, so neither the event loop nor hit testing takes part.
    void Move(int i) {
        QWidget& w = Room()->lblMUSIC(i);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &move);
    }
    // A press and a release at the same point; the release reports no button held, as a real
    // release does.
    void Click(int i, Qt::MouseButton button = Qt::LeftButton) {
        QWidget& w = Room()->lblMUSIC(i);
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), button, button, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &press);
        QCoreApplication::sendEvent(&w, &release);
    }

    FrameWindow frame;
};

TEST(LiveWindowTest, OpensSilentWithTheListAndEmptyLabels) {
    // The menu tune stood at position 12 when the room opened; the room must stop it.
    LiveUi u(12);
    LiveWindow* room = u.Room();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->windowTitle(), QStringLiteral("ライブちゅう！"));
    EXPECT_EQ(room->size(), QSize(287, 366));
    auto* sub = qobject_cast<QMdiSubWindow*>(room->parentWidget());
    const QSize client = u.frame.area()->viewport()->size();
    // The subwindow is centred in the MDI viewport, with integer division rounding odd differences
    // down.
    EXPECT_EQ(sub->pos(), QPoint((client.width() - sub->width()) / 2, (client.height() - sub->height()) / 2));
    EXPECT_EQ(u.game->core.bytMODE, kModeMusicRoom);
    EXPECT_FALSE(u.frame.Item("mnuMUSIC")->isEnabled());
    EXPECT_EQ(u.sequencer.Mode(), Sequencer::kModeNotOpen) << "the menu tune stops";

    EXPECT_EQ(room->findChild<QLabel*>("Label1")->text(), QStringLiteral("～ポルカリーナを彩る音楽達～"));
    EXPECT_EQ(room->lblMES().text(), QStringLiteral("曲を選んでください"));
    EXPECT_TRUE(room->lblMAKE().text().isEmpty());
    EXPECT_TRUE(room->lblYOUTO().text().isEmpty());
    EXPECT_EQ(room->comEXIT().text(), QStringLiteral("終了"));
    EXPECT_EQ(room->comEXIT().geometry(), QRect(8, 336, 273, 25));
    EXPECT_EQ(room->Picture1().geometry(), QRect(16, 72, 256, 32));
    // Titles stack 16 pixels apart from y 120 and alternate alignment: title 3 sits at y 168,
    // aligned right.
    for (int i = 0; i < kSongCount; ++i) {
        TitleLabel& t = room->lblMUSIC(i);
        EXPECT_EQ(t.text(), SongTable()[i].title);
        EXPECT_EQ(t.geometry(), QRect(8, 120 + 16 * i, 273, 13)) << i;
        EXPECT_EQ(t.alignment() & Qt::AlignHorizontal_Mask, i % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight) << i;
        EXPECT_EQ(u.TitleColour(i), kWhite);
    }
}

TEST(LiveWindowTest, ChoosingTitlesShowsThemAndPlaysTheirTunes) {
    // Music is off before the room opens, so the test shows that choosing a title plays it anyway
    // and that leaving keeps the off choice.
    LiveUi u(0, /*musicOff=*/true);
    LiveWindow* room = u.Room();
    // The pointer moves onto the title before the click, as a real pointer would.
    u.Move(4);
    u.Click(4);
    EXPECT_EQ(room->lblMES().text(), QStringLiteral("Story Of Us"));
    EXPECT_EQ(room->lblMAKE().text(), kThemeComposer);
    EXPECT_EQ(room->lblYOUTO().text(), QStringLiteral("テーマ曲"));
    EXPECT_TRUE(u.sequencer.FileName().endsWith("/mode3.mid"));
    EXPECT_EQ(u.sequencer.Mode(), Sequencer::kModePlaying) << "plays though music was off";
    for (int i = 0; i < kSongCount; ++i) EXPECT_EQ(u.TitleColour(i), i == 4 ? kYellow : kWhite) << i;

    u.Click(9);
    EXPECT_EQ(room->lblMES().text(), QStringLiteral("想い、はばたいて"));
    EXPECT_EQ(room->lblMAKE().text(), kSecondComposer);
    EXPECT_EQ(room->lblYOUTO().text(), QStringLiteral("通常レースの曲"));
    EXPECT_TRUE(u.sequencer.FileName().endsWith("/nrace5.mid"));
    EXPECT_EQ(u.TitleColour(9), kYellow);
    EXPECT_EQ(u.TitleColour(4), kWhite);

    // The pointer moves on and a right button is released: only the highlight follows.
    u.Move(11);
    u.Click(11, Qt::RightButton);
    EXPECT_EQ(u.TitleColour(11), kYellow);
    EXPECT_EQ(u.TitleColour(9), kWhite);
    EXPECT_EQ(room->lblMES().text(), QStringLiteral("想い、はばたいて"));
    EXPECT_TRUE(u.sequencer.FileName().endsWith("/nrace5.mid"));

    // Leaving returns to idle with music still off: the menu tune is loaded but not played.
    room->comEXIT().click();
    EXPECT_EQ(u.Room(), nullptr);
    EXPECT_EQ(u.game->core.bytMODE, kModeIdle);
    EXPECT_EQ(u.game->core.bytMUSICOFF, 1);
    EXPECT_TRUE(u.frame.Item("mnuMUSICOFF")->isChecked());
    EXPECT_TRUE(u.sequencer.FileName().endsWith("/mode0.mid"));
    EXPECT_NE(u.sequencer.Mode(), Sequencer::kModePlaying);
}

TEST(LiveWindowTest, DancersStepWithThePositionAndKeepScreen) {
    {
        LiveUi playing(23);  // the menu tune had played on: the first tick switches once
        playing.Room()->DanceTick();
        EXPECT_EQ(playing.StripTop(), -32);
        playing.Room()->DanceTick();
        EXPECT_EQ(playing.StripTop(), -32) << "silence: the mice stand still";
    }
    LiveUi u(0);
    LiveWindow* room = u.Room();
    room->DanceTick();
    EXPECT_EQ(u.StripTop(), 0);
    u.Move(7);
    u.Click(7);
    // Each new position swaps the row, so 1 and 3 give -32 and 2 and 4 give 0; a repeated position
    // leaves the strip as it was.
    const struct { long pos; int top; } ticks[] = {{0, 0}, {1, -32}, {1, -32}, {2, 0}, {3, -32}, {3, -32}, {4, 0}};
    for (const auto& t : ticks) {
        u.sequencer.PlayTo(t.pos);
        room->DanceTick();
        EXPECT_EQ(u.StripTop(), t.top) << t.pos;
    }
    u.sequencer.PlayTo(5);
    room->DanceTick();
    QDir().mkpath(kScreens);
    QCoreApplication::processEvents();
    u.frame.grab().save(kScreens + "music_room.png");

    // The strip shows one row of eight through its window.
    const QImage strip = room->picPUM().surface().Image();
    // The sheet is 256 x 64, two rows of eight 32-pixel mice, and Picture1's 256 x 32 window shows
    // one row at a time.
    EXPECT_EQ(strip.size(), QSize(256, 64));
    EXPECT_EQ(room->Picture1().size(), QSize(256, 32));
}

// Left to its own ticks: the first comes at load, the others when the
// position changes, and none while it stands still.
TEST(LiveWindowTest, DancersTickOnlyWhenThePositionChanges) {
    // Here the room's own timer drives the ticks, and Settle processes the events that run them.
    LiveUi u(23);
    u.Settle();
    EXPECT_EQ(u.StripTop(), -32) << "the first tick sees the room's silence";
    u.Click(7);
    // The top alternates only when the position differs from the one last ticked: the repeated 2
    // keeps -32, and the jump from 3 to 40 counts as a single change.
    const struct { long pos; int top; } steps[] = {{0, -32}, {1, 0}, {2, -32}, {2, -32}, {3, 0}, {40, -32}};
    for (const auto& t : steps) {
        u.sequencer.PlayTo(t.pos);
        u.Settle();
        EXPECT_EQ(u.StripTop(), t.top) << t.pos;
    }
    // While the position stands at 40, 100 ms of event loop must run no tick; the move to 41 then
    // runs exactly one.
    const long ticks = u.Room()->timer().Ticks();
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(u.Room()->timer().Ticks(), ticks);
    u.sequencer.PlayTo(41);
    u.Settle();
    EXPECT_EQ(u.Room()->timer().Ticks(), ticks + 1);
}

}  // namespace
}  // namespace polka

// The demo window run offscreen over the fake sequencer: the fade and text
// rules on real pixels, the mode's entry and end, and a whole run through
// the scenes, keeping pictures of the frame at the moments worth looking at
// (in the build folder's "screens").

#include "core/Mode.h"
#include "core/Music.h"
#include "core/testing/Fakes.h"
#include "core/testing/Wait.h"
#include "core/ui/FrameWindow.h"
#include "core/ui/Style.h"
#include "presentation/Demo.h"
#include "presentation/DemoTexts.h"
#include "presentation/ui/DemoImage.h"
#include "presentation/ui/DemoWindow.h"
#include "presentation/ui/PresentationUi.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace polka {
namespace {

const QString kScreens = QStringLiteral(POLKA_GAME_DIR "/../screens/");
const QString kGameDir = QStringLiteral(POLKA_GAME_DIR "/");
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

void CopyPictures(const QString& folder) {
    for (int p = 0; p < kDemoPictureCount; ++p) {
        const QString file = DemoImage::FileOf(static_cast<DemoPicture>(p));
        if (!file.isEmpty()) QFile::copy(kGameDir + file, folder + file);
    }
}

QImage Picture(const QString& file) {
    return QImage(kGameDir + file).convertToFormat(QImage::Format_RGB32);
}

// ---- The primitives on real pixels ----------------------------------------

// A canvas whose picture area is all white, to see which pixels a fade takes.
struct WhiteCanvas {
    WhiteCanvas() : target(kDemoWidth, kDemoHeight, kWhite), image(target, QString()) {}
    // Which of the four parity classes (even/odd x, even/odd y) are black.
    std::array<bool, 4> BlackClasses() const {
        std::array<bool, 4> black{};
        for (int cls = 0; cls < 4; ++cls) {
            const int px = cls & 1, py = cls >> 1;
            bool all = true, none = true;
            for (int y = py; y < kPictureHeight; y += 2)
                for (int x = px; x < kDemoWidth; x += 2) {
                    const bool b = target.Pixel(x, y) == kBlack;
                    all = all && b;
                    none = none && !b;
                }
            EXPECT_TRUE(all || none) << "class " << cls << " is mixed";
            black[cls] = all;
        }
        return black;
    }
    bool BandUntouched() const {
        for (int y = kPictureHeight; y < kDemoHeight; ++y)
            for (int x = 0; x < kDemoWidth; ++x)
                if (target.Pixel(x, y) != kWhite) return false;
        return true;
    }
    Surface target;
    DemoImage image;
};

TEST(DemoPixels, FadesBlackenTheirQuarterAndNeverTheBand) {
    // Classes: 0 even x even y, 1 odd x even y, 2 even x odd y, 3 odd x odd y.
    using B = std::array<bool, 4>;
    const struct { bool in; int n; B black; } cases[] = {
        {true, 0, {true, true, true, true}},   {true, 2, {false, true, true, false}},
        {true, 3, {false, false, true, false}}, {true, 4, {false, false, false, false}},
        {false, 0, {true, false, false, false}}, {false, 1, {true, false, false, true}},
        {false, 2, {true, true, false, true}},  {false, 3, {true, true, true, true}},
    };
    for (const auto& t : cases) {
        WhiteCanvas c;
        if (t.in) FadeInPicture(c.image, t.n);
        else FadeOutPicture(c.image, t.n);
        EXPECT_EQ(c.BlackClasses(), t.black) << (t.in ? "in " : "out ") << t.n;
        EXPECT_TRUE(c.BandUntouched());
    }
}

TEST(DemoPixels, ShadowSitsTwoPixelsDownAndRight) {
    Surface target(kDemoWidth, kDemoHeight, qRgb(128, 128, 128));
    target.SetFont(CaptionFont(18));
    DemoImage image(target, QString());
    PrintDemoText(image, QStringLiteral("ポルカ"), kShadowedWhite, 2, 3);
    QRect white, black;
    for (int y = 0; y < kDemoHeight; ++y)
        for (int x = 0; x < kDemoWidth; ++x) {
            const int v = qGray(target.Pixel(x, y));
            if (v > 230) white |= QRect(x, y, 1, 1);
            if (v < 20) black |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(white.isEmpty());
    ASSERT_FALSE(black.isEmpty());
    EXPECT_EQ(black.right(), white.right() + 2);
    EXPECT_EQ(black.bottom(), white.bottom() + 2);
    EXPECT_GE(white.left(), 49) << "column 2 starts at 49.24";
    EXPECT_GE(white.top(), 72);
    EXPECT_LE(white.bottom(), 72 + 24);
}

TEST(DemoPixels, PicturesHaveTheirSizesAndTheSheetItsSeeThroughMouse) {
    for (int p = 1; p < kDemoPictureCount; ++p) {
        const auto picture = static_cast<DemoPicture>(p);
        const QImage img = Picture(DemoImage::FileOf(picture));
        EXPECT_EQ(img.size(), DemoImage::SizeOf(picture)) << DemoImage::FileOf(picture).toStdString();
    }
    EXPECT_EQ(Picture("live_pum.png").size(), QSize(256, 64));
    // Masks and images of the right-running mouse: wherever the mask lets the
    // background through, the image adds nothing to it.
    const QImage pum = Picture("demo_pum.png");
    int body = 0;
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb mask = pum.pixel(192 + 32 * f + x, 128 + y), img = pum.pixel(192 + 32 * f + x, 160 + y);
                EXPECT_TRUE(mask == kBlack || mask == kWhite);
                if (mask == kWhite) {
                    EXPECT_EQ(img, kBlack) << x << "," << y;
                }
                body += mask == kBlack;
            }
    EXPECT_GT(body, 2 * 200);
    // Cloud bands: the mask rows match the image rows.
    const QImage sun = Picture("demo5.png");
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(sun.pixel(x, 238 + y) == kWhite, sun.pixel(x, 168 + y) == kBlack) << x << "," << y;
}

// ---- The window -------------------------------------------------------------

// A frame with the presentation's commands over a faked game whose program
// folder holds the demo's pictures.
struct DemoUi : testing::GameHarness {
    DemoUi() : frame(*game) {
        game->dev.frame = &frame;
        CopyPictures(game->core.strPATH);
        QFile(Path("mode3.mid")).open(QIODevice::WriteOnly);
        QFile(Path("mode0.mid")).open(QIODevice::WriteOnly);
        InstallPresentationUi(frame);
        frame.show();
        frame.PlaceOnScreen();
        QCoreApplication::processEvents();
    }
    ~DemoUi() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    DemoWindow* Demo() { return frame.screens().Find<DemoWindow>(); }
    const Surface& Image() { return Demo()->view().surface(); }
    // Plays on to pos, two ticks a position.
    void PlayTo(long pos) {
        for (long p = last + 1; p <= pos && Demo(); ++p) {
            sequencer.PlayTo(p);
            if (Demo()) Demo()->Tick();
            if (Demo()) Demo()->Tick();
        }
        last = pos;
    }
    void Save(const QString& name) {
        QCoreApplication::processEvents();
        frame.grab().save(kScreens + name);
    }
    // The picture area or the band as an image.
    QImage Area(int y, int h) { return Image().Image().copy(0, y, kDemoWidth, h); }
    // Lets the window's own ticks run, as the event loop would.
    void Settle() {
        for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
    }
    void Idle(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    FrameWindow frame;
    long last = -1;
};

TEST(DemoWindowTest, EntryShowsTheBlackWindowAndResetRestoresMusic) {
    DemoUi u;
    u.frame.Item("mnuMUSICOFF")->trigger();
    u.frame.Item("mnuDEMO")->trigger();
    DemoWindow* demo = u.Demo();
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(QFileInfo::exists(u.Path("Pum.Dat"))) << "the choice is written first";
    EXPECT_EQ(demo->windowTitle(), QStringLiteral("デモちゅう！"));
    EXPECT_EQ(demo->size(), QSize(320, 217));
    auto* sub = qobject_cast<QMdiSubWindow*>(demo->parentWidget());
    const QSize client = u.frame.area()->viewport()->size();
    EXPECT_EQ(sub->pos(), QPoint((client.width() - sub->width()) / 2, (client.height() - sub->height()) / 2));
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(demo->TimerRunning());
    EXPECT_EQ(u.game->core.bytMODE, kModeDemo);
    EXPECT_TRUE(u.frame.Item("mnuRESET")->isEnabled());
    EXPECT_FALSE(u.frame.Item("mnuMUSIC")->isEnabled());
    EXPECT_TRUE(u.frame.Item("mnuMUSICON")->isChecked()) << "music forced on";
    EXPECT_TRUE(u.sequencer.FileName().endsWith("/mode3.mid"));
    EXPECT_EQ(u.sequencer.Mode(), Sequencer::kModePlaying);

    // The tune stays at 0: a black window with an empty band.
    for (int i = 0; i < 50; ++i) demo->Tick();
    const QImage all = u.Area(0, kDemoHeight);
    for (int y = 0; y < all.height(); ++y)
        for (int x = 0; x < all.width(); ++x) ASSERT_EQ(all.pixel(x, y), kBlack);

    u.frame.Item("mnuRESET")->trigger();
    EXPECT_EQ(u.Demo(), nullptr);
    EXPECT_EQ(u.game->core.bytMODE, kModeIdle);
    EXPECT_TRUE(u.frame.Item("mnuMUSICOFF")->isChecked()) << "the choice from before the demo";
    EXPECT_EQ(u.game->core.bytMUSICOFF, 1);
    EXPECT_TRUE(u.sequencer.FileName().endsWith("/mode0.mid"));
    EXPECT_NE(u.sequencer.Mode(), Sequencer::kModePlaying);
}

// The demo over its own ticks draws, at every position, what a timer that
// never paused would have drawn by then, and runs no tick while the tune
// stands still. A sequencer that cannot tell its new positions is polled.
TEST(DemoWindowTest, TicksAtEachNewPositionAndDrawsAsAnEndlessTimer) {
    // Each run jumps once, from 130 to 210, where three lyric steps are due.
    auto positions = [](long from, long to) {
        std::vector<long> v;
        for (long p = from; p <= to; ++p)
            if (p <= 130 || p >= 210) v.push_back(p);
        return v;
    };
    const struct { bool told; std::vector<long> positions; } cases[] = {
        {true, positions(0, 989)},
        {false, positions(125, 215)},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.told ? "told" : "polled");
        DemoUi u;
        u.sequencer.watchable = t.told;
        u.frame.Item("mnuDEMO")->trigger();
        ASSERT_NE(u.Demo(), nullptr);

        // The same demo, ticked at each position until nothing moves on.
        testing::GameHarness ref;
        CopyPictures(ref.game->core.strPATH);
        QFile(ref.Path("mode3.mid")).open(QIODevice::WriteOnly);
        Surface target(kDemoWidth, kDemoHeight, kBlack);
        target.SetFont(CaptionFont(18));
        DemoImage image(target, ref.game->core.strPATH);
        EnterModeMenus(*ref.game, ModeEntry::Demo);
        StartDemo(*ref.game);
        auto clock = [&] {
            const DemoClock& k = ref.game->presentation.demo;
            return std::tuple(k.bytSCENE, k.bytSCENESTEP, k.bytLYRICSTEP);
        };

        for (long p : t.positions) {
            u.sequencer.PlayTo(p);
            ref.sequencer.PlayTo(p);
            for (auto before = clock(); RunDemoTick(*ref.game, image) && clock() != before;) before = clock();
            if (t.told) {
                u.Settle();
                ASSERT_EQ(u.Image().Image(), target.Image()) << "position " << p;
            } else {
                // The poll sees the new position whenever the machine lets it run.
                ASSERT_TRUE(testing::WaitUntil([&] { return u.Image().Image() == target.Image(); })) << "position " << p;
            }
        }
        if (!t.told) continue;
        const long ticks = u.Demo()->timer().Ticks();
        u.Idle(100);
        EXPECT_EQ(u.Demo()->timer().Ticks(), ticks) << "nothing to do while the position stands";
        u.sequencer.PlayTo(990);
        u.Settle();
        EXPECT_EQ(u.Demo(), nullptr) << "the demo ends by itself";
    }
}

TEST(DemoWindowTest, RunsTheScenesToTheEndKeepingScreens) {
    QDir().mkpath(kScreens);
    DemoUi u;
    u.frame.Item("mnuDEMO")->trigger();
    ASSERT_NE(u.Demo(), nullptr);

    const QImage title = Picture("demo1.png");
    u.PlayTo(35);
    EXPECT_EQ(u.Area(0, 168), title) << "the title unfaded at 35";
    u.Save("demo_title.png");

    u.PlayTo(100);
    u.Save("demo_song_card.png");
    u.PlayTo(150);
    EXPECT_EQ(u.Image().Pixel(2, 160), Picture("demo2.png").pixel(2, 160));
    u.Save("demo_credit_main.png");
    u.PlayTo(230);
    u.Save("demo_runners_left.png");
    u.PlayTo(325);
    u.Save("demo_credit_theme.png");

    u.PlayTo(365);
    u.Save("demo_runners_down.png");
    u.PlayTo(379);  // the runners reach y 364: nothing of them stays in the band
    for (int y = kPictureHeight; y < kDemoHeight; ++y)
        for (int x = 0; x < kDemoWidth; ++x) ASSERT_NE(u.Image().Pixel(x, y), qRgb(0, 128, 0)) << x << "," << y;

    u.PlayTo(388);
    u.Save("demo_eyes.png");
    u.PlayTo(405);
    u.Save("demo_staff_program.png");

    u.PlayTo(450);  // earlier lines stay: the one drawn at d = 10 is still white
    EXPECT_EQ(u.Image().Pixel(0, 62), kWhite);
    EXPECT_EQ(u.Image().Pixel(0, 106), kWhite);
    u.Save("demo_lines.png");
    u.PlayTo(490);
    u.Save("demo_staff_thanks.png");
    u.PlayTo(560);
    u.Save("demo_wipe.png");
    u.PlayTo(620);
    u.Save("demo_pan_head.png");
    u.PlayTo(670);
    u.Save("demo_pan_top.png");
    u.PlayTo(740);
    u.Save("demo_finale_runners.png");
    u.PlayTo(775);
    u.Save("demo_clouds.png");
    u.PlayTo(830);
    EXPECT_EQ(u.Area(0, 168), title);
    u.Save("demo_title_again.png");

    u.PlayTo(967);
    const QImage card = Picture("demo_qor.png");
    EXPECT_EQ(u.Area(24, 168), card) << "the maker's card stands at y 24";
    u.Save("demo_makers_card.png");
    u.PlayTo(989);
    EXPECT_EQ(u.Area(168, 24), card.copy(0, 144, 320, 24)) << "its rows in the band never darken";
    for (int x = 0; x < kDemoWidth; ++x) ASSERT_EQ(u.Image().Pixel(x, 100), kBlack);
    u.Save("demo_end.png");

    u.PlayTo(990);
    EXPECT_EQ(u.Demo(), nullptr);
    EXPECT_EQ(u.game->core.bytMODE, kModeIdle);
    EXPECT_TRUE(u.sequencer.FileName().endsWith("/mode0.mid"));
    EXPECT_TRUE(u.frame.Item("mnuDEMO")->isEnabled());
    EXPECT_TRUE(u.frame.Item("mnuMUSIC")->isEnabled());
}

}  // namespace
}  // namespace polka

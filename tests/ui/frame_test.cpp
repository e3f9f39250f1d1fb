#include "core/Mode.h"
#include "core/testing/Fakes.h"
#include "core/ui/FrameWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace polka {
namespace {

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

    EndMode(*h.game);
    EXPECT_FALSE(frame.Item("mnuRESET")->isEnabled());
    EXPECT_FALSE(frame.Item("mnuDATA")->isEnabled());
    EXPECT_TRUE(frame.Item("mnuNEW")->isEnabled());

    EnterModeMenus(*h.game, ModeEntry::Demo);
    EXPECT_TRUE(frame.Item("mnuRESET")->isEnabled());
    EXPECT_FALSE(frame.Item("mnuNEW")->isEnabled());
    EXPECT_FALSE(frame.Item("mnuMUSIC")->isEnabled());

    EndMode(*h.game);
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

}  // namespace
}  // namespace polka

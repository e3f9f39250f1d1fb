/*
 * Loads probe screens into a Screens object over an MDI area. Load keeps one instance per type and
 * returns it again when asked. UnloadAll calls every OnUnload once in a fixed order and leaves
 * nothing loaded. A loaded screen's subwindow refuses to close and has no system menu and no close
 * button. OnUnload of every probe appends to the shared unloadLog, which is cleared just before
 * UnloadAll.
 */
#include "core/testing/Fakes.h"
#include "core/ui/ScreenWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <gtest/gtest.h>

namespace polka {
namespace {

QStringList unloadLog;

// The name pointer is a template argument, so each name makes a distinct type.
template <const char* Name>
class Probe : public ScreenWindow {
public:
    static constexpr const char* kName = Name;
    explicit Probe(Ui ui) : ScreenWindow(ui, Name, "probe", QSize(100, 50)) {}
    void OnUnload() override { unloadLog << QString::fromLatin1(Name); }
};
constexpr char kRace[] = "frmRACE";
constexpr char kNews[] = "frmNEWS";
constexpr char kOther[] = "frmZZZ";

TEST(Screens, UnloadAllRunsEachUnloadOnceInTheFixedOrder) {
    testing::GameHarness h;
    QMdiArea area;
    Screens screens(&area);
    Ui ui{*h.game, screens};
    screens.Load<Probe<kOther>>(ui);
    screens.Load<Probe<kRace>>(ui);
    auto& news = screens.Load<Probe<kNews>>(ui);
    EXPECT_EQ(&screens.Load<Probe<kNews>>(ui), &news) << "a screen is a single instance";

    unloadLog.clear();
    screens.UnloadAll();
    // The second call must add nothing to the log.
    screens.UnloadAll();
    EXPECT_EQ(unloadLog, (QStringList{"frmNEWS", "frmRACE", "frmZZZ"}));
    EXPECT_EQ(screens.Find<Probe<kRace>>(), nullptr);
    // The subwindows go away through deferred deletion, so posted DeferredDelete events are sent
    // before the area is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST(Screens, TheUserCannotCloseAScreen) {
    testing::GameHarness h;
    QMdiArea area;
    Screens screens(&area);
    auto& probe = screens.Load<Probe<kRace>>(Ui{*h.game, screens});
    auto* sub = qobject_cast<QMdiSubWindow*>(probe.parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->close());
    EXPECT_EQ(sub->systemMenu(), nullptr);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(screens.IsLoaded("frmRACE"));
}

}  // namespace
}  // namespace polka

/*
 * Wires the demo and music-room menu commands to functions that switch the frame's menus to the
 * mode, then bring that mode's screen window forward. Each command captures its own copy of the
 * frame's Ui.
 */
#include "presentation/ui/PresentationUi.h"

#include "core/Game.h"
#include "core/Mode.h"
#include "core/ui/FrameWindow.h"
#include "presentation/ui/DemoWindow.h"
#include "presentation/ui/LiveWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace polka {

namespace {

// A screen's first load runs its own load behaviour; then it is shown on top.
template <class T>
void LoadAndShow(Ui ui) {
    // Checked before Load, which creates the screen, so OnLoad runs on the first load only and a
    // later command just raises the existing window.
    const bool fresh = ui.screens.Find<T>() == nullptr;
    T& window = ui.screens.Load<T>(ui);
    if (fresh) window.OnLoad();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget())) {
        sub->show();
        sub->raise();
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    }
}

}  // namespace

void EnterDemoMode(Ui ui) {
    EnterModeMenus(ui.game, ModeEntry::Demo);
    LoadAndShow<DemoWindow>(ui);
}

void EnterLiveMode(Ui ui) {
    EnterModeMenus(ui.game, ModeEntry::MusicRoom);
    LoadAndShow<LiveWindow>(ui);
}

void InstallPresentationUi(FrameWindow& frame) {
    const Ui ui = frame.ui();
    frame.SetCommand(MenuCommand::Demo, [ui] { EnterDemoMode(ui); });
    frame.SetCommand(MenuCommand::Live, [ui] { EnterLiveMode(ui); });
}

}  // namespace polka

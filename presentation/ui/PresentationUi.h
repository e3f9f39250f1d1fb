#pragma once
// The demo and the music room: their mode entries and the menu commands.

#include "core/ui/ScreenWindow.h"

namespace polka {

class FrameWindow;

// "デモ鑑賞": the demo mode's menus, then frmDEMO loads and shows.
void EnterDemoMode(Ui ui);
// "音楽鑑賞": the music room's menus, then frmLIVE loads and shows.
void EnterLiveMode(Ui ui);

// Registers both on the frame (the frame writes the settings file first).
void InstallPresentationUi(FrameWindow& frame);

}  // namespace polka

#pragma once
// The two racing modes of the ゲーム menu and the video recorder of races.

namespace polka {

class FrameWindow;

// Registers "プライベートレース開催(&P)" and "ビデオ鑑賞(&V)" on the frame and
// attaches the video recorder, so that a race whose card asks for it is recorded.
void InstallRacingModes(FrameWindow& frame);

}  // namespace polka

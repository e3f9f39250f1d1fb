#pragma once
// frmDEMO: the opening demo's window. Its image is drawn by the demo's scene
// and lyric steps, one tick of timDEMO at a time, from the hidden pictures.

#include "core/ui/PictureBox.h"
#include "core/ui/ScreenWindow.h"
#include "presentation/ui/DemoImage.h"
#include "presentation/ui/PositionTicker.h"

#include <memory>

namespace polka {

class DemoWindow final : public ScreenWindow {
public:
    static constexpr const char* kName = "frmDEMO";

    explicit DemoWindow(Ui ui);

    // Load: centred in the frame, the clock at zero, music forced on and the
    // theme tune started; the ticks start.
    void OnLoad();
    void OnUnload() override;

    // One event of timDEMO. Ticks run at each new position of the tune, and
    // again at once while a tick has moved the clock on, which is all an
    // endless stream of ticks would do: a tick that moves nothing on draws
    // what the last one drew.
    void Tick();

    PictureBox& view() { return *view_; }
    DemoImage& image() { return *image_; }
    bool TimerRunning() const { return timDEMO_.Running(); }
    const PositionTicker& timer() const { return timDEMO_; }

private:
    PictureBox* view_;
    std::unique_ptr<DemoImage> image_;
    PositionTicker timDEMO_;
    bool unloaded_ = false;
};

}  // namespace polka

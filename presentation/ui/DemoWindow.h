#pragma once
// frmDEMO: the opening demo's window. Its image is drawn by the demo's scene
// and lyric steps, one tick of timDEMO at a time, from the hidden pictures.

#include "core/ui/PictureBox.h"
#include "core/ui/ScreenWindow.h"
#include "presentation/ui/DemoImage.h"

#include <QTimer>
#include <memory>

namespace polka {

class DemoWindow final : public ScreenWindow {
public:
    static constexpr const char* kName = "frmDEMO";
    // The timer reads the position much more often than a sixteenth note
    // (125 ms at the theme's tempo) changes it, so every step sees each
    // position, without a busy 1 ms beat.
    static constexpr int kTickMs = 10;

    explicit DemoWindow(Ui ui);

    // Load: centred in the frame, the clock at zero, music forced on and the
    // theme tune started; the timer starts.
    void OnLoad();
    void OnUnload() override;

    // One event of timDEMO.
    void Tick();

    PictureBox& view() { return *view_; }
    DemoImage& image() { return *image_; }
    bool TimerRunning() const { return timDEMO_.isActive(); }

private:
    PictureBox* view_;
    std::unique_ptr<DemoImage> image_;
    QTimer timDEMO_;
    bool unloaded_ = false;
};

}  // namespace polka

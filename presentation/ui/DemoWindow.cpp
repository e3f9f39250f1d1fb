/*
 * Connects frmDEMO to the demo logic. The constructor builds a black image in a PictureBox and a
 * DemoImage that draws into it. OnLoad starts the clock and the ticker. Each Tick runs one demo
 * tick, repaints only if something was drawn, and asks for another tick at once when the clock
 * moved on.
 */
#include "presentation/ui/DemoWindow.h"

#include "core/Game.h"
#include "core/ui/Style.h"
#include "presentation/Demo.h"

namespace polka {

DemoWindow::DemoWindow(Ui ui)
    : ScreenWindow(ui, kName, QStringLiteral("デモちゅう！"), QSize(kDemoWidth, kDemoHeight)),
      timDEMO_(game(), [this] { Tick(); }) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    Surface image(kDemoWidth, kDemoHeight, qRgb(0, 0, 0));
    image.SetFont(CaptionFont(18));
    view_ = new PictureBox(this, std::move(image));
    view_->setObjectName("frmDEMO.image");
    image_ = std::make_unique<DemoImage>(view_->surface(), game().core.strPATH);
}

void DemoWindow::OnLoad() {
    CentreInFrame();
    StartDemo(game());
    timDEMO_.Start();
}

void DemoWindow::OnUnload() {
    unloaded_ = true;
    timDEMO_.Stop();
}

void DemoWindow::Tick() {
    // Guards against ticks already queued before OnUnload stopped the ticker.
    if (unloaded_) return;
    // A copy is taken before the tick, so the comparison below can see what the tick moved.
    const DemoClock before = game().presentation.demo;
    // The tick that ends the demo has unloaded this window through EndMode.
    if (!RunDemoTick(game(), *image_)) {
        timDEMO_.Stop();
        return;
    }
    if (image_->TakeChanged()) view_->Refresh();
    const DemoClock& after = game().presentation.demo;
    // For example, a preparing step that moves the step from 2 to 3 gets an immediate second tick,
    // instead of waiting for the next position.
    if (after.bytSCENE != before.bytSCENE || after.bytSCENESTEP != before.bytSCENESTEP ||
        after.bytLYRICSTEP != before.bytLYRICSTEP)
        timDEMO_.TickAgain();
}

}  // namespace polka

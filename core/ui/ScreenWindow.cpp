/*
 * Keeps each game screen in a fixed-size sub-window of the frame's MDI area and tracks loaded
 * screens by name. Attach wraps a new window in a frame that ignores close requests, so a screen
 * leaves only through Unload. Unload runs the window's OnUnload, then hides, detaches and later
 * deletes the frame. UnloadAll walks a fixed order first, then whatever remains.
 */
#include "core/ui/ScreenWindow.h"

#include "core/ui/Style.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QStringList>

namespace polka {

namespace {

// The order in which ending a mode unloads the screens.
const QStringList kUnloadOrder = {
    "frmBRAD", "frmDEMO", "frmGBYE", "frmIKUSEI", "frmINTAI", "frmKEKA", "frmKETO", "frmLIVE", "frmMAMA",
    "frmNAME", "frmNEWS", "frmPAPA", "frmPRIVATE", "frmRACE", "frmSEISEKI", "frmSIZI", "frmVTR",
};

// A sub-window that only the program closes.
class ScreenFrame final : public QMdiSubWindow {
public:
    ScreenFrame() {
        // Title bar only, with no system menu and no rubber-band move, so the user gets no close
        // or resize controls.
        setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setSystemMenu(nullptr);
        setOption(QMdiSubWindow::RubberBandMove, false);
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

ScreenWindow::ScreenWindow(Ui ui, const QString& name, const QString& caption, QSize clientSize)
    : ui_(ui), name_(name) {
    setObjectName(name);
    setWindowTitle(caption);
    setFont(CaptionFont());
    setFixedSize(clientSize);
}

void ScreenWindow::MoveTo(int x, int y) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(x, y);
}

void ScreenWindow::CentreInFrame() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea()) return;
    const QSize area = sub->mdiArea()->viewport()->size();
    // Integer halves; a sub-window larger than the viewport gets a negative position, e.g. a
    // viewport 600 wide and a frame 640 wide give x = -20.
    sub->move((area.width() - sub->width()) / 2, (area.height() - sub->height()) / 2);
}

void ShowScreen(ScreenWindow& window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    if (!sub) return;
    sub->show();
    sub->raise();
    if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
}

Screens::~Screens() = default;

void Screens::Attach(ScreenWindow* window) {
    auto* sub = new ScreenFrame;
    sub->setWidget(window);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    area_->addSubWindow(sub);
    // The size hint is taken after addSubWindow, so the frame fits the window's fixed client size
    // plus its decoration.
    sub->setFixedSize(sub->sizeHint());
    loaded_[window->name()] = sub;
}

ScreenWindow* Screens::FindByName(const QString& name) const {
    auto it = loaded_.find(name);
    if (it == loaded_.end() || it->second.isNull()) return nullptr;
    return qobject_cast<ScreenWindow*>(it->second->widget());
}

void Screens::Unload(const QString& name) {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) return;
    QPointer<QMdiSubWindow> sub = it->second;
    loaded_.erase(it);  // before the unload behaviour, so it cannot run twice
    if (sub.isNull()) return;
    if (auto* window = qobject_cast<ScreenWindow*>(sub->widget())) window->OnUnload();
    // OnUnload may delete the sub-window itself; the QPointer is then null and the rest is
    // skipped.
    if (sub.isNull()) return;
    sub->hide();
    area_->removeSubWindow(sub);
    // Later: the window may be unloading itself from one of its own handlers.
    sub->deleteLater();
}

void Screens::UnloadAll() {
    for (const QString& name : kUnloadOrder) Unload(name);
    // Catches names outside the fixed order. LoadedNames returns a copy, so entries that Unload
    // erases do not disturb this loop.
    for (const QString& name : LoadedNames()) Unload(name);
}

std::vector<QString> Screens::LoadedNames() const {
    std::vector<QString> names;
    for (const auto& [name, sub] : loaded_)
        if (!sub.isNull()) names.push_back(name);
    return names;
}

}  // namespace polka

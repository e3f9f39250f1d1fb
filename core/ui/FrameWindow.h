#pragma once
// frmMDI: the one frame window, its menu bar and the client area of the screens.

#include "core/Devices.h"
#include "core/ui/ScreenWindow.h"

#include <QMainWindow>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <map>

class QAction;
class QMdiArea;
class QMenu;

namespace polka {

class Game;

// Where a window with these frame margins goes so that its outer size is
// outer and it stands centred on the screen.
struct FramePlacement {
    QSize client;         // the size to give the window itself
    QPoint outerTopLeft;  // where its frame's top-left corner goes
};
FramePlacement PlaceFrame(const QRect& screen, QSize outer, const QMargins& margins);

// Menu items whose action belongs to another part of the game.
enum class MenuCommand { New, Load, Private, Demo, Video, Live, Keto, Kako };

class FrameWindow final : public QMainWindow, public Frame {
    Q_OBJECT
public:
    explicit FrameWindow(Game& game);
    ~FrameWindow() override;

    Screens& screens() { return screens_; }
    Ui ui() { return Ui{game_, screens_}; }
    QMdiArea* area() const { return area_; }

    void SetCommand(MenuCommand command, std::function<void()> action);

    // Outer size 640 x 480, centred on the screen. Under a window manager the
    // frame's margins are known only once it has framed the shown window, so
    // the first paint after that places the window again.
    void PlaceOnScreen();

    // Frame
    void UnloadScreens() override;
    void MenusChanged() override;

    // For tests: the menu item of a name (mnuNEW ...).
    QAction* Item(const QString& name) const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption);
    void Run(MenuCommand command);

    Game& game_;
    QMdiArea* area_;
    Screens screens_;
    std::map<QString, QAction*> items_;
    std::map<MenuCommand, std::function<void()>> commands_;
    bool closed_ = false;
    bool placedInFrame_ = false;  // placed with the margins of a window manager's frame
};

}  // namespace polka

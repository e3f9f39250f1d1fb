/*
 * The program's main window, holding the menus and the screen area. The constructor builds three
 * menus and registers every item under its object name in items_. MenusChanged copies the game's
 * MenuState onto those items by name. Clicks either call game functions directly or run commands
 * that other code installs with SetCommand. PlaceOnScreen centres a 640 x 480 outer frame on the
 * screen, event places the window once more if the frame margins only become known later, and
 * closeEvent shuts the game down a single time.
 */
#include "core/ui/FrameWindow.h"

#include "core/Game.h"
#include "core/Mode.h"
#include "core/Music.h"
#include "core/Settings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace polka {

FrameWindow::FrameWindow(Game& game)
    : game_(game), area_(new QMdiArea(this)), screens_(area_) {
    setObjectName("frmMDI");
    setWindowTitle(QStringLiteral("ポルカリーナ Ver2.00"));
    area_->setBackground(QColor(0x40, 0x40, 0x40));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(area_);

    QMenu* gameMenu = menuBar()->addMenu(QStringLiteral("ゲーム(&G)"));
    gameMenu->setObjectName("mnuGAME");
    items_["mnuGAME"] = gameMenu->menuAction();
    // OnGameMenuOpened runs each time the game menu is about to open, so it can act on the game
    // state before the items are shown.
    connect(gameMenu, &QMenu::aboutToShow, this, [this] { OnGameMenuOpened(game_); });

    connect(AddItem(gameMenu, "mnuNEW", QStringLiteral("育成モードはじめから(&N)")), &QAction::triggered, this,
            [this] { Run(MenuCommand::New); });
    connect(AddItem(gameMenu, "mnuLOAD", QStringLiteral("育成モードつづきから(&L)")), &QAction::triggered, this,
            [this] { Run(MenuCommand::Load); });
    gameMenu->addSeparator();
    connect(AddItem(gameMenu, "mnuRESET", QStringLiteral("現在のモード終了(&R)")), &QAction::triggered, this,
            [this] { EndMode(game_); });
    gameMenu->addSeparator();
    connect(AddItem(gameMenu, "mnuPRIVATE", QStringLiteral("プライベートレース開催(&P)")), &QAction::triggered,
            this, [this] { Run(MenuCommand::Private); });
    gameMenu->addSeparator();
    connect(AddItem(gameMenu, "mnuDEMO", QStringLiteral("デモ鑑賞(&D)")), &QAction::triggered, this, [this] {
        // The music setting is saved first, and only then is the demo command run; the music room
        // item does the same.
        SaveMusicSetting(game_);
        Run(MenuCommand::Demo);
    });
    gameMenu->addSeparator();
    connect(AddItem(gameMenu, "mnuVIDEO", QStringLiteral("ビデオ鑑賞(&V)")), &QAction::triggered, this,
            [this] { Run(MenuCommand::Video); });
    gameMenu->addSeparator();
    connect(AddItem(gameMenu, "mnuLIVE", QStringLiteral("音楽鑑賞(&L)")), &QAction::triggered, this, [this] {
        SaveMusicSetting(game_);
        Run(MenuCommand::Live);
    });
    gameMenu->addSeparator();
    connect(AddItem(gameMenu, "mnuEXIT", QStringLiteral("終了(&E)")), &QAction::triggered, this,
            [this] { close(); });

    QMenu* dataMenu = menuBar()->addMenu(QStringLiteral("データ(&D)"));
    dataMenu->setObjectName("mnuDATA");
    items_["mnuDATA"] = dataMenu->menuAction();
    connect(AddItem(dataMenu, "mnuKETO", QStringLiteral("血統")), &QAction::triggered, this,
            [this] { Run(MenuCommand::Keto); });
    connect(AddItem(dataMenu, "mnuKAKO", QStringLiteral("成績")), &QAction::triggered, this,
            [this] { Run(MenuCommand::Kako); });

    QMenu* musicMenu = menuBar()->addMenu(QStringLiteral("音楽(&M)"));
    musicMenu->setObjectName("mnuMUSIC");
    items_["mnuMUSIC"] = musicMenu->menuAction();
    QAction* on = AddItem(musicMenu, "mnuMUSICON", QStringLiteral("あり"));
    QAction* off = AddItem(musicMenu, "mnuMUSICOFF", QStringLiteral("なし"));
    on->setCheckable(true);
    off->setCheckable(true);
    // The marks follow the game state only, never a click on their own.
    connect(on, &QAction::triggered, this, [this] { ChooseMusicOn(game_); });
    connect(off, &QAction::triggered, this, [this] { ChooseMusicOff(game_); });

    // MenusChanged needs every name in its table to be registered already, so it comes only after
    // all the menus above are built.
    MenusChanged();
}

FrameWindow::~FrameWindow() = default;

// A second item with the same name would replace the first one's entry in items_, and MenusChanged
// would then reach only the later one.
QAction* FrameWindow::AddItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    items_[QString::fromLatin1(name)] = action;
    return action;
}

// Null for a name that was never registered; callers that use the result at once must pass only
// names added by AddItem.
QAction* FrameWindow::Item(const QString& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

// This replaces any action set earlier for the command. An empty function is kept, but Run then
// does nothing.
void FrameWindow::SetCommand(MenuCommand command, std::function<void()> action) {
    commands_[command] = std::move(action);
}

// A command with no installed action, or with an empty one, is ignored.
void FrameWindow::Run(MenuCommand command) {
    auto it = commands_.find(command);
    if (it != commands_.end() && it->second) it->second();
}

// The outer frame is outer in size and the client area is that size less the margins. For example,
// a 1920 x 1080 screen at (0, 0) with margins of 1, 30, 1, 1 gives a client of 638 x 449 and a
// frame top-left at (640, 300).
FramePlacement PlaceFrame(const QRect& screen, QSize outer, const QMargins& margins) {
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    return {outer - frame, QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                                  screen.y() + (screen.height() - outer.height()) / 2)};
}

void FrameWindow::PlaceOnScreen() {
    const QRect outer = frameGeometry(), inner = geometry();
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    // All-zero margins mean the frame is not known yet. This leaves placedInFrame_ false, so
    // event() can place the window again once margins appear.
    placedInFrame_ = !margins.isNull();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the size is still set from an empty rectangle, but the window is not
    // moved.
    const FramePlacement place = PlaceFrame(screen ? screen->geometry() : QRect(), QSize(640, 480), margins);
    resize(place.client);
    // A top-level window's move() places its frame.
    if (screen) move(place.outerTopLeft);
}

void FrameWindow::UnloadScreens() { screens_.UnloadAll(); }

void FrameWindow::MenusChanged() {
    const MenuState& m = game_.menu;
    const std::pair<const char*, bool> enabled[] = {
        {"mnuGAME", m.mnuGAME},       {"mnuNEW", m.mnuNEW},   {"mnuLOAD", m.mnuLOAD},
        {"mnuRESET", m.mnuRESET},     {"mnuPRIVATE", m.mnuPRIVATE}, {"mnuDEMO", m.mnuDEMO},
        {"mnuVIDEO", m.mnuVIDEO},     {"mnuLIVE", m.mnuLIVE}, {"mnuEXIT", m.mnuEXIT},
        {"mnuDATA", m.mnuDATA},       {"mnuKETO", m.mnuKETO}, {"mnuKAKO", m.mnuKAKO},
        {"mnuMUSIC", m.mnuMUSIC},
    };
    for (const auto& [name, on] : enabled) Item(QString::fromLatin1(name))->setEnabled(on);
    Item("mnuMUSICON")->setChecked(m.checkMUSICON);
    Item("mnuMUSICOFF")->setChecked(m.checkMUSICOFF);
}

bool FrameWindow::event(QEvent* event) {
    // Frame margins that have become known since the window was placed:
    // place it again, once, so the outer size holds them. Not from within
    // the paint itself: the new geometry comes back as events of its own.
    if (event->type() == QEvent::Paint && !placedInFrame_ && frameGeometry() != geometry()) {
        // The flag is set before the call is queued, so the paints that follow do not queue
        // another placement.
        placedInFrame_ = true;
        QMetaObject::invokeMethod(this, &FrameWindow::PlaceOnScreen, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // closed_ makes the unload and CloseProgram run only on the first close event; the event is
    // accepted every time.
    if (!closed_) {
        closed_ = true;
        screens_.UnloadAll();  // each screen with its own unload behaviour first
        CloseProgram(game_);
    }
    event->accept();
}

}  // namespace polka

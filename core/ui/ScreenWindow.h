#pragma once
// A screen of the game: a fixed-size child window of the frame with a title bar
// and no buttons, left only through the game's own buttons or by ending the mode.

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class QMdiArea;

namespace polka {

class Game;
class Screens;

// What every window needs to reach: the game state and the other screens.
struct Ui {
    Game& game;
    Screens& screens;
};

class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    // name is the window's name (frmRACE ...); the client area is fixed at clientSize.
    ScreenWindow(Ui ui, const QString& name, const QString& caption, QSize clientSize);

    const QString& name() const { return name_; }
    Game& game() { return ui_.game; }
    Screens& screens() { return ui_.screens; }
    Ui ui() { return ui_; }

    // Runs once as the window unloads, before it goes.
    virtual void OnUnload() {}

    // Placement within the frame's client area, in pixels.
    void MoveTo(int x, int y);
    void CentreInFrame();

private:
    Ui ui_;
    QString name_;
};

// The registry of loaded screens. Each screen class declares
//   static constexpr const char* kName = "frmXXX";
// and is loaded by Load<T>(ctor args...) (once: a second Load returns the same window).
class Screens {
public:
    explicit Screens(QMdiArea* area) : area_(area) {}
    ~Screens();

    template <class T, class... Args>
    T& Load(Ui ui, Args&&... args) {
        if (T* existing = Find<T>()) return *existing;
        auto* window = new T(ui, std::forward<Args>(args)...);
        Attach(window);
        return *window;
    }

    template <class T>
    T* Find() const {
        return dynamic_cast<T*>(FindByName(QString::fromLatin1(T::kName)));
    }
    ScreenWindow* FindByName(const QString& name) const;
    bool IsLoaded(const QString& name) const { return FindByName(name) != nullptr; }

    // Runs the window's unload behaviour and removes it; nothing if not loaded.
    void Unload(const QString& name);
    template <class T>
    void Unload() { Unload(QString::fromLatin1(T::kName)); }

    // Unloads every screen: the known ones in their fixed order, then any other.
    void UnloadAll();

    QMdiArea* area() const { return area_; }
    std::vector<QString> LoadedNames() const;

private:
    void Attach(ScreenWindow* window);

    QMdiArea* area_;
    std::map<QString, QPointer<QMdiSubWindow>> loaded_;
};

// Loads a screen; a window that was not loaded yet runs onLoad (its placing).
template <class T, class OnLoad>
T& LoadScreen(Ui ui, OnLoad onLoad) {
    const bool fresh = ui.screens.Find<T>() == nullptr;
    T& window = ui.screens.Load<T>(ui);
    if (fresh) onLoad(window);
    return window;
}

// Shows a loaded screen on top of the others.
void ShowScreen(ScreenWindow& window);

}  // namespace polka

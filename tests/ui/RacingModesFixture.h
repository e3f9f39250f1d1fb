#pragma once
// A frame window with the racing modes installed over a faked game whose
// program folder holds the race pictures; clicks as a player makes them, and
// pictures of the frame kept in the build folder's "screens".

#include "core/SaveFiles.h"
#include "core/testing/Fakes.h"
#include "core/ui/FrameWindow.h"
#include "racing/ui/RaceCard.h"
#include "racing/ui/RaceWindow.h"
#include "racing/ui/RacingModes.h"
#include "racing/ui/RacingUi.h"
#include "racing/ui/ResultBoard.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace polka::testing {

inline const QString kScreens = QStringLiteral(POLKA_GAME_DIR "/../screens/");

// What the view shows of each runner after a step.
struct Shown {
    int x, y, dir, frame, act;
    bool operator==(const Shown&) const = default;
};
using ShownStep = std::array<Shown, kRunners>;

struct RacingModesUi : GameHarness {
    RacingModesUi() : frame(*game) {
        game->dev.frame = &frame;
        for (const char* name : {"race_course.png", "race_pum.png", "race_goal.png"})
            QFile::copy(QStringLiteral(POLKA_GAME_DIR "/") + name, Path(name));
        InstallRacingModes(frame);
        frame.show();
        frame.PlaceOnScreen();
        QCoreApplication::processEvents();
    }
    ~RacingModesUi() {
        SetRaceRecorder(nullptr);
        frame.screens().UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class T>
    T* Find() { return frame.screens().Find<T>(); }
    void Menu(const char* item) { frame.Item(QString::fromLatin1(item))->trigger(); }
    void Seed(std::uint64_t seed) { game->dev.rnd = &seeded.emplace(seed); }

    // A press and release of the left button at a point of a widget.
    static void ClickAt(QWidget* widget, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
    static void Click(QWidget* widget) { ClickAt(widget, widget->rect().center()); }
    // A click on the list's entry of that text; false when it is not listed.
    static bool ClickItem(QListWidget& list, const QString& text) {
        const auto items = list.findItems(text, Qt::MatchExactly);
        if (items.isEmpty()) return false;
        ClickAt(list.viewport(), list.visualItemRect(items.first()).center());
        return true;
    }
    static QStringList Items(const QListWidget& list) {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
        return texts;
    }

    ShownStep ShownNow() const {
        ShownStep s;
        for (int i = 0; i < kRunners; ++i) {
            const Runner& r = game->racing.field.runners[i];
            s[i] = {r.intRUNX, r.intRUNY, r.bytRUNDIR, r.bytRUNFRAME, r.bytRUNACT};
        }
        return s;
    }
    // Timer events 101 ms apart, one race step each, while the race window
    // stays; the runners after each.
    std::vector<ShownStep> RunRace(int cap = 3000) {
        std::vector<ShownStep> steps;
        for (int events = 0; Find<RaceWindow>() && events < cap; ++events) {
            clock.now += 101;
            Find<RaceWindow>()->TimerEvent();
            steps.push_back(ShownNow());
        }
        return steps;
    }
    bool Grab(const QString& name) {
        QDir().mkpath(kScreens);
        QCoreApplication::processEvents();
        return frame.grab().save(kScreens + name);
    }

    std::optional<SeededRnd> seeded;
    FrameWindow frame;
};

// An entry file as retirement writes it, under the name it is listed by.
inline QString WriteEntry(RacingModesUi& h, const QString& name, int races, int wins, int ssWins, double speed) {
    MouseRecord& m = h.game->mouse;
    m = MouseRecord{};
    m.strNAME = name;
    m.bytRACES = static_cast<std::uint8_t>(races);
    m.bytWINS = static_cast<std::uint8_t>(wins);
    m.bytSSWINS = static_cast<std::uint8_t>(ssWins);
    m.dblSPEED = speed;
    m.dblACCEL = 9;
    m.dblGUTS = 8;
    m.dblSTAMINA = 30;
    m.dblDEX = 9;
    m.bytQUIRK = kQuirkNone;
    m.bytSTYLE = kSenkou;
    m.strKETO = QStringLiteral("007045226000100012003150200031064099120005088");
    EXPECT_TRUE(SavePrivateEntry(*h.game));
    h.messages.texts.clear();
    h.messages.titles.clear();
    m = MouseRecord{};
    return h.Path(QStringLiteral("Private/") + name + QStringLiteral(".Prv"));
}

}  // namespace polka::testing

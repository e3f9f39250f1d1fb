#pragma once
// The frame window with the career installed over a faked game, as a player
// sees it offscreen: its screens, their positions and the tunes asked for.

#include "career/ui/CareerUi.h"
#include "core/SireTable.h"
#include "core/testing/Fakes.h"
#include "core/ui/FrameWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <memory>

namespace polka::testing {

class CareerFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        FillSireTables(game().sires);
        frame = std::make_unique<FrameWindow>(game());
        game().dev.frame = frame.get();
        InstallCareerUi(*frame);
        frame->show();
        frame->PlaceOnScreen();
        QApplication::processEvents();
    }
    void TearDown() override {
        game().dev.frame = nullptr;
        frame.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Game& game() { return *h.game; }
    template <class T>
    T* Screen() {
        return frame->screens().Find<T>();
    }
    QSize Client() { return frame->area()->viewport()->size(); }
    // Where a screen stands when it is centred in the frame's client area.
    QPoint Centred(ScreenWindow* screen) {
        const QSize outer = screen->parentWidget()->size();
        return QPoint((Client().width() - outer.width()) / 2, (Client().height() - outer.height()) / 2);
    }
    int TunesStarted(const QString& name) {
        int n = 0;
        for (const QString& line : h.sequencer.log)
            if (line.startsWith("FileName ") && line.endsWith(name)) ++n;
        return n;
    }

    GameHarness h;
    std::unique_ptr<FrameWindow> frame;
};

}  // namespace polka::testing

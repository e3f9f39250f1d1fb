#pragma once
// A fresh game with the sire tables filled and the career windows replaced by
// a recorder of what the logic asked them to do.

#include "career/CareerState.h"
#include "core/SireTable.h"
#include "core/testing/Fakes.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>

namespace polka::testing {

class RecordingView final : public CareerView {
public:
    void ShowDamChoice() override { log << "ShowDamChoice"; }
    void ShowSirePage() override { log << "ShowSirePage"; }
    void ShowSirePick() override { log << "ShowSirePick"; }
    void ShowPedigree() override { log << "ShowPedigree"; }
    void ShowDamPedigree() override { log << "ShowDamPedigree"; }
    void ClosePedigree() override { log << "ClosePedigree"; }
    void ShowBlood(int sire) override { log << QStringLiteral("ShowBlood %1").arg(sire); }
    void CloseMatingWindows() override { log << "CloseMatingWindows"; }
    void ShowNaming() override { log << "ShowNaming"; }
    void CloseNaming() override { log << "CloseNaming"; }
    void ShowTrainingWeek() override { log << "ShowTrainingWeek"; }
    void EnterRace() override { log << "EnterRace"; }
    QStringList log;
};

// A fresh game with the sire tables filled and View in place of the windows.
template <class View>
class CareerFixture : public ::testing::Test {
protected:
    CareerFixture() {
        FillSireTables(game.sires);
        game.career.view = &view;
    }
    void Draws(std::initializer_list<double> draws) {
        for (double d : draws) h.rnd.Push(d);
    }
    void Draws(int count, double value) {
        for (int i = 0; i < count; ++i) h.rnd.Push(value);
    }

    GameHarness h;
    Game& game = *h.game;
    View view;
};

using CareerTest = CareerFixture<RecordingView>;

}  // namespace polka::testing

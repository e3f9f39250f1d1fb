#pragma once
// A career mouse in training with every career window replaced by a log of
// what the logic asked of it: the race entry, the bookkeeping and the
// retirement.

#include "CareerFixture.h"

#include <functional>

namespace polka::testing {

class FlowView final : public CareerView {
public:
    void ShowTrainingWeek() override { log << "ShowTrainingWeek"; }
    void EnterRace() override { log << "EnterRace"; }
    void CloseTrainingWeek() override { log << "CloseTrainingWeek"; }
    void ShowInstruction() override { log << "ShowInstruction"; }
    void CloseInstruction() override { log << "CloseInstruction"; }
    void SetUpRace() override { log << "SetUpRace"; }
    void ShowRecord() override {
        log << "ShowRecord";
        if (onRecord) onRecord();
    }
    void ShowRetirement() override { log << "ShowRetirement"; }
    void SpendRegistration() override { log << "SpendRegistration"; }
    void SpendBreeding() override { log << "SpendBreeding"; }
    int ChooseDamToGiveUp() override {
        log << "ChooseDamToGiveUp";
        return choice;
    }
    QStringList log;
    std::function<void()> onRecord;  // runs as the record window would fill
    int choice = 3;  // what the full-slots dialog answers
};

class FlowTest : public CareerFixture<FlowView> {
protected:
    FlowTest() {
        game.core.bytMODE = kModeTraining;
        MouseRecord& m = game.mouse;
        m.strNAME = QStringLiteral("チュウ太");
        m.strKETO = game.sires.strSIRELINE[0] + "001002003004005006007";
        m.bytYEAR = 0;
        m.bytMONTH = 6;
        m.bytWEEK = 0;
        m.intCONDITION = 50;
        m.dblSPEED = 12.5;
        m.dblACCEL = 1.25;
        m.dblGUTS = 2.5;
        m.dblSTAMINA = 30.0;
        m.dblDEX = 1.5;
        m.bytQUIRK = kQuirkBolts;
        m.bytQUIRKRATE = 7;
        m.bytSTYLE = kSashi;
    }
};

}  // namespace polka::testing

/*
 * Implements the career logic's CareerView with the career windows. The constructor registers the
 * object as game.career.view and installs the race-result booking hook; the destructor removes
 * both only if this object is still the registered view. Most Show methods open their window
 * through Open, fill it from game state and then show it, and the Close methods unload it.
 * EnterRace and SetUpRace forward to the free functions of the same names. InstallCareerUi creates
 * the one object, parented to the frame, and binds four menu commands.
 */
#include "career/ui/CareerUi.h"

#include "career/Bookkeeping.h"
#include "career/Mating.h"
#include "career/Pedigree.h"
#include "career/RaceEntry.h"
#include "career/Record.h"
#include "career/Training.h"
#include "career/ui/BloodWindow.h"
#include "career/ui/CareerWidgets.h"
#include "career/ui/DamWindow.h"
#include "career/ui/InstructionWindow.h"
#include "career/ui/NamingWindow.h"
#include "career/ui/PedigreeWindow.h"
#include "career/ui/RecordWindow.h"
#include "career/ui/RetirementWindow.h"
#include "career/ui/SireWindow.h"
#include "career/ui/TrainingWindow.h"
#include "core/Game.h"
#include "core/ui/FrameWindow.h"
#include "racing/ui/RacingUi.h"

#include <QMdiArea>
#include <QPushButton>

namespace polka {

namespace {

// Loads the screen of type T through LoadScreen, passing a callback that runs the window's OnLoad,
// so every window opened here needs that method.
template <class T>
T& Open(Ui ui) {
    return LoadScreen<T>(ui, [](T& window) { window.OnLoad(); });
}

}  // namespace

CareerWindows::CareerWindows(Ui ui, QObject* parent) : QObject(parent), ui_(ui) {
    // ViewOf(game.career) returns this from now on; a later CareerWindows takes the place of an
    // earlier one.
    ui_.game.career.view = this;
    SetBookRaceResult([](Game& game) { BookRaceResult(game); });
}

CareerWindows::~CareerWindows() {
    // An older view being destroyed must not detach a newer one or remove its booking hook.
    if (ui_.game.career.view == this) {
        ui_.game.career.view = nullptr;
        SetBookRaceResult(nullptr);
    }
}

void CareerWindows::ShowDamChoice() {
    DamWindow& dam = Open<DamWindow>(ui_);
    // Filling before ShowScreen means the window is never shown empty.
    dam.Fill();
    ShowScreen(dam);
}

void CareerWindows::ShowSirePage() {
    SireWindow& sire = Open<SireWindow>(ui_);
    sire.FillPage();
    ShowScreen(sire);
}

void CareerWindows::ShowSirePick() {
    // Refreshes only a sire window that is already open; with none, nothing happens.
    if (SireWindow* sire = ui_.screens.Find<SireWindow>()) sire->FillPick();
}

void CareerWindows::ShowPedigree() {
    PedigreeWindow& keto = Open<PedigreeWindow>(ui_);
    // The mouse's and the dam's pedigrees share one PedigreeWindow type, so showing one refills
    // the other's window.
    keto.Fill(MouseKetoView(ui_.game));
    ShowScreen(keto);
}

void CareerWindows::ShowDamPedigree() {
    PedigreeWindow& keto = Open<PedigreeWindow>(ui_);
    keto.Fill(DamKetoView(ui_.game));
    ShowScreen(keto);
}

void CareerWindows::ClosePedigree() { ui_.screens.Unload<PedigreeWindow>(); }

void CareerWindows::ShowBlood(int sire) {
    BloodWindow& blood = Open<BloodWindow>(ui_);
    blood.Explain(sire);
    ShowScreen(blood);
}

// Unloads all four mating windows together.
void CareerWindows::CloseMatingWindows() {
    ui_.screens.Unload<SireWindow>();
    ui_.screens.Unload<DamWindow>();
    ui_.screens.Unload<PedigreeWindow>();
    ui_.screens.Unload<BloodWindow>();
}

void CareerWindows::ShowNaming() { ShowScreen(Open<NamingWindow>(ui_)); }

void CareerWindows::CloseNaming() { ui_.screens.Unload<NamingWindow>(); }

void CareerWindows::ShowTrainingWeek() {
    TrainingWindow& week = Open<TrainingWindow>(ui_);
    week.Fill();
    ShowScreen(week);
}

void CareerWindows::EnterRace() { polka::EnterRace(ui_.game); }

void CareerWindows::CloseTrainingWeek() { ui_.screens.Unload<TrainingWindow>(); }

void CareerWindows::ShowInstruction() { ShowScreen(Open<InstructionWindow>(ui_)); }

void CareerWindows::CloseInstruction() { ui_.screens.Unload<InstructionWindow>(); }

void CareerWindows::SetUpRace() { polka::SetUpRace(ui_); }

void CareerWindows::ShowRecord() {
    RecordWindow& record = Open<RecordWindow>(ui_);
    record.Fill();
    ShowScreen(record);
}

void CareerWindows::ShowRetirement() {
    RetirementWindow& intai = Open<RetirementWindow>(ui_);
    intai.Fill();
    ShowScreen(intai);
    // Keeps the focus off the registration, breeding and end buttons.
    intai.comDUMMY().setFocus();
}

void CareerWindows::SpendRegistration() {
    // Disables the button only while the retirement window is open.
    if (RetirementWindow* intai = ui_.screens.Find<RetirementWindow>()) intai->comTOUROKU().setEnabled(false);
}

void CareerWindows::SpendBreeding() {
    if (RetirementWindow* intai = ui_.screens.Find<RetirementWindow>()) intai->comHANSYOKU().setEnabled(false);
}

int CareerWindows::ChooseDamToGiveUp() {
    // A modal dialog. EnterBreeding treats any returned choice outside the slot range as keeping
    // every dam.
    DamsFullDialog gbye(ui_.game.home, ui_.screens.area()->window());
    gbye.exec();
    return gbye.Choice();
}

void InstallCareerUi(FrameWindow& frame) {
    const Ui ui = frame.ui();
    // The frame owns the object through its QObject parent, so the destructor detaches it when the
    // frame goes.
    new CareerWindows(ui, &frame);
    Game* game = &ui.game;
    frame.SetCommand(MenuCommand::New, [game] { StartNewTraining(*game); });
    frame.SetCommand(MenuCommand::Load, [game] { ContinueTraining(*game); });
    frame.SetCommand(MenuCommand::Keto, [game] { ViewOf(game->career).ShowPedigree(); });
    frame.SetCommand(MenuCommand::Kako, [game] { ShowSEISEKI(*game); });
}

}  // namespace polka

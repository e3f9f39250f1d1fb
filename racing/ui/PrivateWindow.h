#pragma once
// frmPRIVATE: the private-race registration. Browse for entry files, look at
// one entry's record and two ancestors, register it into any of gates 1 to 8,
// set the race conditions, and start the race with "登録完了".

#include "core/ui/ScreenWindow.h"
#include "racing/Private.h"
#include "racing/RaceField.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace polka {

class ColourLabel;
class FileLists;

class PrivateWindow final : public ScreenWindow {
public:
    static constexpr const char* kName = "frmPRIVATE";

    explicit PrivateWindow(Ui ui);

    // Load: centred, gates in their colours showing "?", an empty record
    // panel, the program folder's "Private", "Aランク".
    void OnLoad();
    // lstFILE Click: loads the file and shows it, or keeps the entry on show.
    void LoadEntry(const QString& path);
    // A gate's "登録", number or name: the entry on show goes into gate index g.
    void Register(int g);
    // The conditions as the controls stand.
    PrivateConditions Conditions() const;

    FileLists& lists() { return *lists_; }
    QGroupBox& fraPUM() { return *fraPUM_; }
    QLabel& lblGRACE() { return *lblGRACE_; }
    QLabel& lblGWIN() { return *lblGWIN_; }
    QLabel& lblGSSWIN() { return *lblGSSWIN_; }
    QLabel& lblKETO1() { return *lblKETO1_; }
    QLabel& lblKETO2() { return *lblKETO2_; }
    ColourLabel& lblNO(int g) { return *lblNO_[g]; }
    ColourLabel& lblNAME(int g) { return *lblNAME_[g]; }
    QPushButton& comINPUT(int g) { return *comINPUT_[g]; }
    QRadioButton& optKY(int k) { return *optKY_[k]; }
    QRadioButton& optSTR(int k) { return *optSTR_[k]; }
    QCheckBox& chkSF() { return *chkSF_; }
    QComboBox& cmbELV() { return *cmbELV_; }
    QPushButton& comOK() { return *comOK_; }

private:
    FileLists* lists_;
    QGroupBox* fraPUM_;
    QLabel* lblGRACE_;
    QLabel* lblGWIN_;
    QLabel* lblGSSWIN_;
    QLabel* lblKETO1_;
    QLabel* lblKETO2_;
    std::array<ColourLabel*, kRunners> lblNO_{};
    std::array<ColourLabel*, kRunners> lblNAME_{};
    std::array<QPushButton*, kRunners> comINPUT_{};
    std::array<QRadioButton*, 3> optKY_{};
    std::array<QRadioButton*, 2> optSTR_{};
    QCheckBox* chkSF_;
    QComboBox* cmbELV_;
    QPushButton* comOK_;
};

// "プライベートレース開催(&P)": mode 2, registrations cleared, "Mode2.mid",
// the registration window.
void EnterPrivateMode(Ui ui);

// "登録完了": the field from the conditions, the rivals and the registered
// entries; the window goes and the race is set up.
void StartPrivateRace(Ui ui);

}  // namespace polka

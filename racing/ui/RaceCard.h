#pragma once
// frmNEWS: the race card at the frame's top left. The eight gates in their
// colours with name, running style and five columns of prediction marks,
// the race title, and below the list the video controls.

#include "core/ui/ScreenWindow.h"
#include "racing/RaceField.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace polka {

class ColourLabel;

class RaceCard final : public ScreenWindow {
public:
    static constexpr const char* kName = "frmNEWS";
    // Client heights: with the video controls, and the list alone.
    static constexpr int kFullHeight = (4710 - 360) / 15;
    static constexpr int kListHeight = (3945 - 360) / 15;

    explicit RaceCard(Ui ui);

    // Cuts the card down to its list; the video controls go out of view and
    // out of reach.
    void ShowListOnly();

    ColourLabel& lblTITLE() { return *lblTITLE_; }
    ColourLabel& lblNO(int i) { return *lblNO_[i]; }
    ColourLabel& lblNAME(int i) { return *lblNAME_[i]; }
    ColourLabel& lblRUN(int i) { return *lblRUN_[i]; }
    ColourLabel& lblYOSO(int k) { return *lblYOSO_[k]; }
    QCheckBox& chkVTR() { return *chkVTR_; }
    QLineEdit& txtVTR() { return *txtVTR_; }

private:
    ColourLabel* lblTITLE_;
    std::array<ColourLabel*, kRunners> lblNO_{};
    std::array<ColourLabel*, kRunners> lblNAME_{};
    std::array<ColourLabel*, kRunners> lblRUN_{};
    std::array<ColourLabel*, 5 * kRunners> lblYOSO_{};
    QCheckBox* chkVTR_;
    QLabel* label1_;
    QLineEdit* txtVTR_;
};

// Fills the card from the field and the race and shows it.
void ShowRaceCard(Ui ui);

}  // namespace polka

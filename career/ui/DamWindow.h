#pragma once
// frmMAMA: the choice of the foal's dam.

#include "core/ui/ScreenWindow.h"

#include <array>

class QPushButton;

namespace polka {

class BoxLabel;

class DamWindow final : public ScreenWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMAMA";
    explicit DamWindow(Ui ui);

    // Placing on load: centred in the frame.
    void OnLoad();

    // Fills the ancestors and the home-bred dam buttons from the dam under selection.
    void Fill();

    // Choosing: caption "母チュウ選択中！", centred, every button enabled.
    void EnterChoosing();

private:
    void Confirm();

    std::array<BoxLabel*, 7> lblMKETO_{};
    QPushButton* comOK_ = nullptr;
    QPushButton* comMSYOSAI_ = nullptr;
    std::array<QPushButton*, 4> comMSELECT_{};
};

}  // namespace polka

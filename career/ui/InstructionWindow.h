#pragma once
// frmSIZI: how the mouse is to run this race.

#include "core/ui/ScreenWindow.h"

#include <array>

class QPushButton;

namespace polka {

class InstructionWindow final : public ScreenWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSIZI";
    explicit InstructionWindow(Ui ui);

    // Placing on load: centred in the frame.
    void OnLoad();

    QPushButton& comSIZI(int i) { return *comSIZI_[i]; }

private:
    std::array<QPushButton*, 3> comSIZI_{};
};

}  // namespace polka

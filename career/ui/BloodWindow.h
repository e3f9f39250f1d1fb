#pragma once
// frmBRAD: a short explanation of one sire's blood.

#include "core/ui/ScreenWindow.h"

namespace polka {

class BoxLabel;

class BloodWindow final : public ScreenWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBRAD";
    explicit BloodWindow(Ui ui);

    // Placing on load: the bottom right of the frame.
    void OnLoad();

    // Replaces the whole text with the explanation of a sire number.
    void Explain(int sire);

private:
    BoxLabel* lblBRAD_ = nullptr;
};

}  // namespace polka

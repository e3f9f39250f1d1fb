#pragma once
// frmNAME: the player names the new foal.

#include "core/ui/ScreenWindow.h"

class QLineEdit;

namespace polka {

class NamingWindow final : public ScreenWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmNAME";
    explicit NamingWindow(Ui ui);

    // Placing on load: centred in the frame.
    void OnLoad();

private:
    QLineEdit* txtNAME_ = nullptr;
};

}  // namespace polka

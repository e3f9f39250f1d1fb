#pragma once
// frmPAPA: the choice of the sire, ten pages of six sire lines.

#include "core/ui/ScreenWindow.h"

#include <array>

class QPushButton;

namespace polka {

class BoxLabel;

class SireWindow final : public ScreenWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPAPA";
    explicit SireWindow(Ui ui);

    // Placing on load: centred in the frame.
    void OnLoad();

    // The page on show with nothing picked: names and comment empty, "決定" disabled.
    void FillPage();

    // The picked sire, his ancestors with their marks, and the comment.
    void FillPick();

private:
    void BackToDam();

    BoxLabel* lblPAGE_ = nullptr;
    std::array<QPushButton*, 6> comPAPA_{};
    std::array<QPushButton*, 2> comPAGE_{};
    QPushButton* comCANCEL_ = nullptr;
    BoxLabel* lblPNAME_ = nullptr;
    std::array<BoxLabel*, 7> lblPKETO_{};
    BoxLabel* lblMES_ = nullptr;
    QPushButton* comOK_ = nullptr;
};

}  // namespace polka

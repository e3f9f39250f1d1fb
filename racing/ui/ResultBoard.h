#pragma once
// frmKEKA: the finishing board. The eight places in their gates' colours, the
// race time and the straight time, and "OK!".

#include "core/ui/ScreenWindow.h"
#include "racing/RaceField.h"

#include <array>

class QLabel;
class QPushButton;

namespace polka {

class ColourLabel;

class ResultBoard final : public ScreenWindow {
public:
    static constexpr const char* kName = "frmKEKA";

    explicit ResultBoard(Ui ui);

    // Board row p (place p + 1) shows runner r in gate r + 1's colours.
    void SetRow(int p, int r, const QString& name);
    void SetTimes(const QString& time, const QString& agari);

    ColourLabel& lblJN(int p) { return *lblJN_[p]; }
    ColourLabel& lblNAME(int p) { return *lblNAME_[p]; }
    QLabel& lblTIME() { return *lblTIME_; }
    QLabel& lblAGARI() { return *lblAGARI_; }
    QPushButton& comOK() { return *comOK_; }

private:
    std::array<ColourLabel*, kRunners> lblJN_{};
    std::array<ColourLabel*, kRunners> lblNAME_{};
    QLabel* lblTIME_;
    QLabel* lblAGARI_;
    QPushButton* comOK_;
};

}  // namespace polka

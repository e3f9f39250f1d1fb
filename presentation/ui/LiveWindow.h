#pragma once
// frmLIVE: the music room. Thirteen titles to choose a tune from, the chosen
// tune's title, composer and use, and a row of eight dancing mice that change
// step whenever the playing position changes.

#include "core/ui/PictureBox.h"
#include "core/ui/ScreenWindow.h"
#include "presentation/ui/PositionTicker.h"

#include <QLabel>
#include <array>

class QPushButton;

namespace polka {

// A title of the list: reports the pointer moving over it and a button
// released after a press on it.
class TitleLabel final : public QLabel {
    Q_OBJECT
public:
    TitleLabel(QWidget* parent, int index);

signals:
    void moved(int index);
    void released(int index, int button);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
};

class LiveWindow final : public ScreenWindow {
public:
    static constexpr const char* kName = "frmLIVE";
    static constexpr int kLeftButton = 1;

    explicit LiveWindow(Ui ui);

    // Load: centred, dance frame 0, the last position remembered, music
    // forced on and the sequencer closed; the timer starts.
    void OnLoad();
    void OnUnload() override;

    // MouseMove of lblMUSIC(i): all titles white, then title i yellow.
    void Highlight(int index);
    // MouseUp of lblMUSIC(i) with a button (1 the left one).
    void TitleReleased(int index, int button);
    // One event of timANIME: at load, and at each new position of the tune.
    void DanceTick();

    QLabel& lblMES() { return *lblMES_; }
    QLabel& lblMAKE() { return *lblMAKE_; }
    QLabel& lblYOUTO() { return *lblYOUTO_; }
    TitleLabel& lblMUSIC(int i) { return *lblMUSIC_[i]; }
    QPushButton& comEXIT() { return *comEXIT_; }
    PictureBox& picPUM() { return *picPUM_; }
    QWidget& Picture1() { return *Picture1_; }
    const PositionTicker& timer() const { return timANIME_; }

private:
    QLabel* lblMES_;
    QLabel* lblMAKE_;
    QLabel* lblYOUTO_;
    std::array<TitleLabel*, 13> lblMUSIC_{};
    QWidget* Picture1_;
    PictureBox* picPUM_;
    QPushButton* comEXIT_;
    PositionTicker timANIME_;
};

}  // namespace polka

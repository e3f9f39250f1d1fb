#pragma once
// frmIKUSEI: one week of the career and the player's command for it.

#include "core/ui/ScreenWindow.h"

#include <QPixmap>
#include <QTimer>
#include <array>

class QLabel;
class QPushButton;

namespace polka {

class BoxLabel;

// The two pictures of the working mouse, files of the program folder.
inline const std::array<QString, 2> kWorkPictures = {QStringLiteral("work0.xpm"), QStringLiteral("work1.xpm")};

class TrainingWindow final : public ScreenWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmIKUSEI";
    explicit TrainingWindow(Ui ui);

    // Load: centred, the first frame next, the training tune from its start.
    void OnLoad();

    // Fills every label and the race button for the current week.
    void Fill();

    // The frame the timer shows next (bytFRAME) and the timer itself.
    int NextFrame() const { return bytFRAME_; }
    const QTimer& Timer() const { return timWORK_; }

private:
    void NextPicture();

    BoxLabel* lblNAME_ = nullptr;
    BoxLabel* lblYEAR_ = nullptr;
    BoxLabel* lblRANK_ = nullptr;
    BoxLabel* lblDAY_ = nullptr;
    BoxLabel* lblNRACE_ = nullptr;
    BoxLabel* lblCOMMENT_ = nullptr;
    QLabel* imgPUM_ = nullptr;
    std::array<QPushButton*, 6> comIKUSEI_{};
    std::array<QPixmap, 2> imgWORK_;
    QTimer timWORK_;
    int bytFRAME_ = 0;
};

}  // namespace polka

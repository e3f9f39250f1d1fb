#pragma once
// frmINTAI: the mouse retires. Its face and last word, and the two ways of
// keeping it, each once; and frmGBYE, the modal choice of the home-bred dam
// to give up when all three slots are taken.

#include "core/ui/ScreenWindow.h"

#include <QDialog>
#include <QPixmap>
#include <array>

class QLabel;
class QPushButton;

namespace polka {

class BoxLabel;
struct HomeDam;

// The three faces of the retiring mouse, files of the program folder.
inline const std::array<QString, 3> kFacePictures = {
    QStringLiteral("face0.xpm"), QStringLiteral("face1.xpm"), QStringLiteral("face2.xpm")};

class RetirementWindow final : public ScreenWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmINTAI";
    explicit RetirementWindow(Ui ui);

    // Load: centred in the frame, no visible button holding the focus.
    void OnLoad();

    // The face and the last word of the career.
    void Fill();

    QPushButton& comTOUROKU() { return *comTOUROKU_; }
    QPushButton& comHANSYOKU() { return *comHANSYOKU_; }
    QPushButton& comEXIT() { return *comEXIT_; }
    QPushButton& comDUMMY() { return *comDUMMY_; }
    QLabel& imgFACE() { return *imgFACE_; }
    BoxLabel& lblMES() { return *lblMES_; }
    // The face shown, an index into the three pictures.
    int Face() const { return face_; }

private:
    QLabel* imgFACE_ = nullptr;
    BoxLabel* lblMES_ = nullptr;
    QPushButton* comTOUROKU_ = nullptr;
    QPushButton* comHANSYOKU_ = nullptr;
    QPushButton* comEXIT_ = nullptr;
    QPushButton* comDUMMY_ = nullptr;
    std::array<QPixmap, 3> imgPUM_;
    int face_ = 0;
};

// frmGBYE: a window of its own, centred on the screen, shown modally. Its
// choice is the slot 0..2 to give up, or 3 to keep every dam (also when it
// is closed without a button).
class DamsFullDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmGBYE";
    DamsFullDialog(const HomeDam& home, QWidget* parent);

    int Choice() const { return choice_; }
    QPushButton& comMSELECT(int i) { return *comMSELECT_[i]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QPushButton*, 4> comMSELECT_{};
    int choice_;
};

}  // namespace polka

/*
 * Holds two windows. RetirementWindow reads its three face pictures once at construction. Fill
 * then only switches the shown picture to the face chosen by RetirementWordOf and sets the last
 * word, and its three buttons each pass a fixed command to HandleINTAICommand. DamsFullDialog is a
 * modal dialog with three slot buttons captioned by DamButtonCaption plus a keep-all button. A
 * click stores the button's index in choice_ and accepts the dialog, and each showing centres the
 * dialog on its screen.
 */
#include "career/ui/RetirementWindow.h"

#include "career/Retirement.h"
#include "career/ui/CareerWidgets.h"
#include "core/Game.h"
#include "core/gfx/PictureFile.h"
#include "core/ui/Style.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace polka {

RetirementWindow::RetirementWindow(Ui ui)
    : ScreenWindow(ui, kName, kRetirementCaption, QSize(Tw(6735), Tw(2070))) {
    setFont(CaptionFont(12));
    // Paths come from game().PathOf, and a picture is read here only, not on each Fill.
    for (int i = 0; i < 3; ++i) imgPUM_[i] = QPixmap::fromImage(ReadPicture(game().PathOf(kFacePictures[i])));

    imgFACE_ = new QLabel(this);
    imgFACE_->setObjectName("imgFACE");
    imgFACE_->setGeometry(TwRect(120, 120, 1920, 1920));
    imgFACE_->setScaledContents(true);  // the 32 x 32 face stretched to 128 x 128
    imgFACE_->setPixmap(imgPUM_[0]);

    lblMES_ = new BoxLabel(this, "lblMES", TwRect(2400, 120, 2055, 1815), Qt::black, Qt::white, true);
    lblMES_->setWordWrap(true);

    comTOUROKU_ = FixedButton(this, "comTOUROKU", QStringLiteral("登録する"), TwRect(4560, 120, 2055, 495));
    comHANSYOKU_ = FixedButton(this, "comHANSYOKU", QStringLiteral("繁殖入り"), TwRect(4560, 600, 2055, 495));
    comEXIT_ = FixedButton(this, "comEXIT", QStringLiteral("終了"), TwRect(4560, 1440, 2055, 495));
    // Below the visible area: it takes the focus so that no visible button has it.
    comDUMMY_ = FixedButton(this, "comDUMMY", QStringLiteral("Command1"), TwRect(1680, 2280, 1215, 495));

    connect(comTOUROKU_, &QPushButton::clicked, this, [this] { HandleINTAICommand(game(), kRegisterEntry); });
    connect(comHANSYOKU_, &QPushButton::clicked, this, [this] { HandleINTAICommand(game(), kEnterBreeding); });
    connect(comEXIT_, &QPushButton::clicked, this, [this] { HandleINTAICommand(game(), kEndCareer); });
}

void RetirementWindow::OnLoad() {
    CentreInFrame();
    comDUMMY_->setFocus();
}

void RetirementWindow::Fill() {
    const RetirementWord word = RetirementWordOf(game().mouse);
    face_ = word.face;
    // word.face indexes the three loaded pictures, so it must be 0..2.
    imgFACE_->setPixmap(imgPUM_[face_]);
    lblMES_->setText(word.message);
}

DamsFullDialog::DamsFullDialog(const HomeDam& home, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), choice_(kGiveUpNone) {
    setObjectName(kName);
    setWindowTitle(kDamsFullCaption);
    setModal(true);
    setFont(CaptionFont(12));
    setFixedSize(Tw(5445), Tw(2685));
    const QColor face = palette().color(QPalette::Window);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    auto* limit = new BoxLabel(this, "lblLIMIT", TwRect(120, 120, 5175, 240), face, Qt::black, false, centred);
    limit->setText(kDamsFullLine1);
    auto* ask = new BoxLabel(this, "lblASK", TwRect(120, 360, 5175, 240), face, Qt::black, false, centred);
    ask->setText(kDamsFullLine2);
    for (int i = 0; i < 4; ++i) {
        const QString caption = i < 3 ? DamButtonCaption(home, i) : kKeepAllDams;
        // The slot buttons sit at tops 840, 1200 and 1560, and the keep-all button sits lower at
        // 2160, apart from them.
        const int top = i < 3 ? 840 + 360 * i : 2160;
        comMSELECT_[i] = FixedButton(this, QStringLiteral("comMSELECT(%1)").arg(i), caption,
                                     TwRect(720, top, 3975, 375));
        connect(comMSELECT_[i], &QPushButton::clicked, this, [this, i] {
            // The index is stored before accept(), so Choice() already holds it when exec()
            // returns.
            choice_ = i;
            accept();
        });
    }
}

void DamsFullDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Falls back to the primary screen when the dialog has none yet. With no screen at all, the
    // dialog stays where Qt placed it.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // The outer frame, including the title bar, is centred. For example, a 1920-wide screen and a
    // 380-wide frame give x = 770.
    const QSize outer = frameGeometry().size();
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

}  // namespace polka

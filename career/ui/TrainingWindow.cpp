/*
 * Builds the weekly training screen. It has header labels for name, year, rank and day, the race
 * line, an animated picture, a comment, and six command buttons in a group box, each passing its
 * index to DoTrainingCommand. Fill copies a TrainingWeekView and restarts the animation timer at
 * view.frameInterval. Each timeout calls NextPicture, which alternates between the two loaded
 * pictures. OnLoad centres the window, resets the frame counter and plays the training music.
 */
#include "career/ui/TrainingWindow.h"

#include "career/CareerText.h"
#include "career/Training.h"
#include "career/ui/CareerWidgets.h"
#include "core/Game.h"
#include "core/Music.h"
#include "core/gfx/PictureFile.h"
#include "core/ui/Style.h"

#include <QGroupBox>
#include <QPushButton>

namespace polka {

TrainingWindow::TrainingWindow(Ui ui) : ScreenWindow(ui, kName, kTrainingCaption, QSize(Tw(4725), Tw(4575))) {
    setFont(CaptionFont(12));
    const QColor face = palette().color(QPalette::Window);

    lblNAME_ = new BoxLabel(this, "lblNAME", TwRect(120, 120, 2895, 300), Qt::black, Qt::white, true,
                            Qt::AlignHCenter | Qt::AlignTop);
    lblYEAR_ = new BoxLabel(this, "lblYEAR", TwRect(3000, 120, 540, 300), Qt::black, Qt::white, true);
    lblRANK_ = new BoxLabel(this, "lblRANK", TwRect(3720, 120, 900, 300), Qt::black, Qt::white, true);
    lblDAY_ = new BoxLabel(this, "lblDAY", TwRect(3045, 480, 1575, 255), face, Qt::black, false);
    auto* raceHead = new BoxLabel(this, "lblRACEHEAD", TwRect(120, 840, 2400, 240), face, Qt::black, false);
    raceHead->setText(QStringLiteral("今週出走できるレース"));
    lblNRACE_ = new BoxLabel(this, "lblNRACE", TwRect(120, 1080, 4500, 300), Qt::white, Qt::black, true,
                             Qt::AlignHCenter | Qt::AlignTop);

    imgPUM_ = new QLabel(this);
    imgPUM_->setObjectName("imgPUM");
    imgPUM_->setGeometry(TwRect(120, 1560, 480, 480));
    imgPUM_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int i = 0; i < 2; ++i) imgWORK_[i] = QPixmap::fromImage(ReadPicture(game().PathOf(kWorkPictures[i])));
    // Picture 1 shows until the first tick. OnLoad sets bytFRAME_ to 0, so the first tick shows
    // picture 0 and the two then alternate.
    imgPUM_->setPixmap(imgWORK_[1]);

    lblCOMMENT_ = new BoxLabel(this, "lblCOMMENT", TwRect(720, 1680, 3855, 240), face, Qt::black, false);

    auto* fraCOMMAND = new QGroupBox(QStringLiteral("今週はどうしますか？"), this);
    fraCOMMAND->setObjectName("fraCOMMAND");
    fraCOMMAND->setGeometry(TwRect(120, 2160, 4500, 2295));
    for (int i = 0; i < 6; ++i) {
        // Buttons 0..2 form the left column and 3..5 the right, at tops 360, 960 and 1560 inside
        // the group box. For example, i = 4 gives left 2280 and top 960.
        const int left = i < 3 ? 120 : 2280;
        const int top = 360 + 600 * (i % 3);
        comIKUSEI_[i] = FixedButton(fraCOMMAND, QStringLiteral("comIKUSEI(%1)").arg(i), kTrainingCommandCaptions[i],
                                    TwRect(left, top, 2055, 495));
        connect(comIKUSEI_[i], &QPushButton::clicked, this, [this, i] { DoTrainingCommand(game(), i); });
    }

    // The player sees this interval: a coarse timer would round 303 ms down
    // to 300 and 33 ms to 32.
    timWORK_.setTimerType(Qt::PreciseTimer);
    connect(&timWORK_, &QTimer::timeout, this, [this] { NextPicture(); });
}

void TrainingWindow::OnLoad() {
    CentreInFrame();
    bytFRAME_ = 0;
    PlayMusic(game(), QStringLiteral("mode1.mid"));
}

void TrainingWindow::Fill() {
    const TrainingWeek view = TrainingWeekView(game());
    lblNAME_->setText(view.name);
    lblYEAR_->setText(view.year);
    lblRANK_->setText(view.rank);
    lblDAY_->setText(view.day);
    // QTimer::start restarts a running timer, so each Fill resets the animation's phase as well as
    // setting its interval in milliseconds.
    timWORK_.start(view.frameInterval);
    lblCOMMENT_->setText(view.comment);
    lblNRACE_->setText(view.race);
    // The race command is the only button whose state depends on the week.
    comIKUSEI_[kRace]->setEnabled(view.raceEnabled);
    lblNRACE_->SetTextColour(ToQColor(view.raceText));
    lblNRACE_->SetBackColour(ToQColor(view.raceBack));
}

void TrainingWindow::NextPicture() {
    imgPUM_->setPixmap(imgWORK_[bytFRAME_]);
    // 1 - bytFRAME_ swaps 0 and 1, which holds only while the counter stays in that range.
    bytFRAME_ = 1 - bytFRAME_;
}

}  // namespace polka

/*
 * Builds frmLIVE: a heading, labels for the chosen tune's title, composer and use, thirteen
 * TitleLabels filled from SongTable, a clipped strip of dancers, and an exit button that ends the
 * mode. Moving the pointer over a title highlights it yellow. Releasing the left button on a title
 * shows its details and plays it through PlaySong. DanceTick, driven by timANIME_, moves the strip
 * up by 32 pixels whenever RunDanceTick reports a frame change, so Picture1 shows one of the
 * strip's two rows.
 */
#include "presentation/ui/LiveWindow.h"

#include "core/Game.h"
#include "core/Mode.h"
#include "core/ui/Style.h"
#include "presentation/MusicRoom.h"

#include <QMouseEvent>
#include <QPushButton>

namespace polka {

namespace {

const QColor kWhite(255, 255, 255);    // colour 15
const QColor kYellow(255, 255, 0);     // colour 14

// Sets only the WindowText colour; AlignTop is always added to the alignment passed in.
QLabel* WhiteLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(align | Qt::AlignTop);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kWhite);
    label->setPalette(pal);
    return label;
}

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

}  // namespace

TitleLabel::TitleLabel(QWidget* parent, int index) : QLabel(parent), index_(index) {
    // Without mouse tracking, moves would be reported only while a button is held.
    setMouseTracking(true);
}

void TitleLabel::mouseMoveEvent(QMouseEvent* event) {
    emit moved(index_);
    QLabel::mouseMoveEvent(event);
}

void TitleLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Maps Qt buttons to 1, 2 and 4, and anything else to 0. For example, a right-button release
    // emits 2, which TitleReleased ignores.
    const int button = event->button() == Qt::LeftButton    ? 1
                       : event->button() == Qt::RightButton ? 2
                       : event->button() == Qt::MiddleButton ? 4
                                                             : 0;
    emit released(index_, button);
    QLabel::mouseReleaseEvent(event);
}

LiveWindow::LiveWindow(Ui ui)
    : ScreenWindow(ui, kName, QStringLiteral("ライブちゅう！"), QSize(Tw(4305), Tw(5490))),
      timANIME_(game(), [this] { DanceTick(); }) {
    setFont(CaptionFont(12));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, kWhite);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* title = WhiteLabel(this, "Label1", QStringLiteral("～ポルカリーナを彩る音楽達～"), TwRect(120, 120, 4080, 240),
                             Qt::AlignLeft);
    title->adjustSize();  // sizes itself to its text
    lblMES_ = WhiteLabel(this, "lblMES", QStringLiteral("曲を選んでください"), TwRect(120, 480, 4080, 240),
                         Qt::AlignHCenter);
    lblMAKE_ = WhiteLabel(this, "lblMAKE", QString(), TwRect(0, 720, 2055, 240), Qt::AlignHCenter);
    lblYOUTO_ = WhiteLabel(this, "lblYOUTO", QString(), TwRect(2160, 720, 2055, 240), Qt::AlignHCenter);

    // The strip of two rows seen through a window one row high.
    Picture1_ = new QWidget(this);
    Picture1_->setObjectName("Picture1");
    // picPUM is a child of Picture1 and is clipped by it, so changing picPUM's top changes which
    // row of the strip shows.
    Picture1_->setGeometry(TwRect(240, 1080, 3840, 480));
    // The 64-pixel-high strip holds two 32-pixel rows of dancers.
    Surface strip(256, 64, qRgb(0, 0, 0));
    strip.Load(game().PathOf(QStringLiteral("live_pum.png")));
    picPUM_ = new PictureBox(Picture1_, std::move(strip));
    picPUM_->setObjectName("picPUM");

    const QFont titleFont = CaptionFont(9.75);
    for (int i = 0; i < kSongCount; ++i) {
        auto* label = new TitleLabel(this, i);
        label->setObjectName(QStringLiteral("lblMUSIC(%1)").arg(i));
        // Rows are stacked 240 units apart. Row 12 starts at 1800 + 2880 = 4680 and ends at 4875,
        // just above comEXIT at 5040.
        label->setGeometry(TwRect(120, 1800 + 240 * i, 4095, 195));
        label->setFont(titleFont);
        // Even rows align left and odd rows align right, so the list zigzags.
        label->setAlignment((i % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
        label->setText(SongTable()[i].title);
        SetTextColour(label, kWhite);
        // Each label reports its own index, so one handler serves all thirteen labels.
        connect(label, &TitleLabel::moved, this, [this](int index) { Highlight(index); });
        connect(label, &TitleLabel::released, this, [this](int index, int button) { TitleReleased(index, button); });
        lblMUSIC_[i] = label;
    }

    comEXIT_ = new QPushButton(QStringLiteral("終了"), this);
    comEXIT_->setObjectName("comEXIT");
    comEXIT_->setGeometry(TwRect(120, 5040, 4095, 375));
    connect(comEXIT_, &QPushButton::clicked, this, [this] { EndMode(game()); });
}

void LiveWindow::OnLoad() {
    CentreInFrame();
    StartMusicRoom(game());
    // Row 0 is shown to match the frame 0 that StartMusicRoom has just set.
    picPUM_->SetTop(0);
    timANIME_.Start();
}

void LiveWindow::OnUnload() { timANIME_.Stop(); }

void LiveWindow::Highlight(int index) {
    // Every title is reset to white first, so at most one title is yellow; an out-of-range index
    // leaves them all white.
    for (TitleLabel* label : lblMUSIC_) SetTextColour(label, kWhite);
    if (index >= 0 && index < kSongCount) SetTextColour(lblMUSIC_[index], kYellow);
}

void LiveWindow::TitleReleased(int index, int button) {
    // Only a left-button release on a valid row does anything; other buttons and bad indexes are
    // ignored.
    if (button != kLeftButton || index < 0 || index >= kSongCount) return;
    const Song& song = SongTable()[index];
    Highlight(index);
    lblMES_->setText(song.title);
    lblMAKE_->setText(song.composer);
    lblYOUTO_->setText(song.use);
    PlaySong(game(), index);
}

void LiveWindow::DanceTick() {
    // Frame 0 gives a top of 0 (first row), and frame 1 gives a top of -32 (second row).
    if (RunDanceTick(game())) picPUM_->SetTop(-32 * game().presentation.live.bytDANCE);
}

}  // namespace polka

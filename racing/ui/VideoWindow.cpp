/*
 * Builds the video chooser and keeps its preview in step with the file lists. A folder change
 * resets the preview and disables 再生. A file click previews that file and enables 再生 only when the
 * preview could be read. 再生 hands over to SetUpReplay, which reads SelectedPath, and 終了 ends the
 * mode. EnterVideoMode switches the menus first, then loads the window through OnLoad, which
 * points the lists at the program's drive and its video folder.
 */
#include "racing/ui/VideoWindow.h"

#include "core/FileLookup.h"
#include "core/Game.h"
#include "core/Mode.h"
#include "core/ui/Style.h"
#include "racing/Video.h"
#include "racing/ui/FileLists.h"
#include "racing/ui/RaceWidgets.h"
#include "racing/ui/VideoReplay.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace polka {

VideoWindow::VideoWindow(Ui ui)
    : ScreenWindow(ui, kName, QStringLiteral("再生するビデオ選択ちゅう"), QSize(Tw(8775), Tw(3720))) {
    setFont(CaptionFont(12));
    // The lists show only files matching *.vtr.
    lists_ = new FileLists(this, QStringLiteral("*.vtr"), TwRect(120, 180, 2175, 360),
                           TwRect(120, 600, 2175, 3000), TwRect(2400, 180, 2655, 3420));
    // Any folder change clears a preview that belonged to the old folder.
    lists_->folderChanged = [this] { ResetVideoPreview(); };
    // 再生 follows the preview's result, so an unreadable file leaves it disabled.
    lists_->fileClicked = [this] { comPLAY_->setEnabled(PreviewVideo()); };
    // A drive the lists cannot open is reported as kMsgNoDevice.
    lists_->driveFailed = [this] { game().Message(kMsgNoDevice); };

    label1_ = new ColourLabel(this, "Label1", TwRect(5280, 120, 3375, 300), true);
    label1_->SetColours(Qt::black, Qt::white);
    label1_->setText(QStringLiteral("録画内容"));

    txtDATA_ = new QPlainTextEdit(this);
    txtDATA_->setObjectName("txtDATA");
    txtDATA_->setGeometry(TwRect(5280, 480, 3375, 2535));
    txtDATA_->setFont(CaptionFont(9.75));
    txtDATA_->setReadOnly(true);
    txtDATA_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtDATA_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDATA_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = txtDATA_->palette();
    // All three colour groups are set, so the box stays white on black when the window is inactive
    // or the box is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, Qt::black);
        p.setColor(group, QPalette::Text, Qt::white);
    }
    txtDATA_->setPalette(p);

    comPLAY_ = new QPushButton(QStringLiteral("再生"), this);
    comPLAY_->setObjectName("comPLAY");
    comPLAY_->setGeometry(TwRect(5280, 3120, 1695, 495));
    connect(comPLAY_, &QPushButton::clicked, this, [this] { SetUpReplay(this->ui()); });
    comEXIT_ = new QPushButton(QStringLiteral("終了"), this);
    comEXIT_->setObjectName("comEXIT");
    comEXIT_->setGeometry(TwRect(6960, 3120, 1695, 495));
    connect(comEXIT_, &QPushButton::clicked, this, [this] { EndMode(game()); });
}

void VideoWindow::OnLoad() {
    CentreInFrame();
    const QString program = game().core.strPATH;
    lists_->SetDrive(FileLists::DriveOf(program));
    lists_->SetFolder(PathNoCase(program, kVideoFolder));
    // The window opens with the prompt and 再生 off until a file is clicked.
    ResetVideoPreview();
}

void VideoWindow::ResetVideoPreview() {
    txtDATA_->setPlainText(kVideoPrompt);
    comPLAY_->setEnabled(false);
}

bool VideoWindow::PreviewVideo() {
    const auto text = PreviewVideoText(SelectedPath());
    // The preview's line breaks are CR LF; the box breaks at LF alone.
    txtDATA_->setPlainText(text ? QString(*text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                : kVideoBadPreview);
    // True only when the preview text was read; the fileClicked handler uses this to enable 再生.
    return text.has_value();
}

QString VideoWindow::SelectedPath() const { return lists_->SelectedPath(); }

void EnterVideoMode(Ui ui) {
    EnterModeMenus(ui.game, ModeEntry::VideoReplay);
    // OnLoad runs while the window loads, before ShowScreen makes it visible.
    VideoWindow& chooser = LoadScreen<VideoWindow>(ui, [](VideoWindow& w) { w.OnLoad(); });
    ShowScreen(chooser);
}

}  // namespace polka

#pragma once
// frmVTR: the video chooser. Drive, folder and "*.vtr" file lists, the
// preview of the clicked video's title and runners, "再生" and "終了".

#include "core/ui/ScreenWindow.h"

class QPlainTextEdit;
class QPushButton;

namespace polka {

class ColourLabel;
class FileLists;

class VideoWindow final : public ScreenWindow {
public:
    static constexpr const char* kName = "frmVTR";

    explicit VideoWindow(Ui ui);

    // Load: centred, the program folder's drive and its "Vtr", the prompt.
    void OnLoad();
    // The prompt in the preview box; "再生" disabled.
    void ResetVideoPreview();
    // Shows the clicked file's preview, or the error text; true when shown.
    bool PreviewVideo();
    // The selected video with its folder.
    QString SelectedPath() const;

    FileLists& lists() { return *lists_; }
    QPlainTextEdit& txtDATA() { return *txtDATA_; }
    QPushButton& comPLAY() { return *comPLAY_; }
    QPushButton& comEXIT() { return *comEXIT_; }

private:
    FileLists* lists_;
    ColourLabel* label1_;
    QPlainTextEdit* txtDATA_;
    QPushButton* comPLAY_;
    QPushButton* comEXIT_;
};

// "ビデオ鑑賞(&V)": mode 4 and its menus, then the chooser; the menu tune goes on.
void EnterVideoMode(Ui ui);

}  // namespace polka

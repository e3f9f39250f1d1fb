#pragma once
// frmSEISEKI: the career record at the top right of the frame.

#include "core/ui/ScreenWindow.h"

class QPushButton;

namespace polka {

class BoxLabel;

class RecordWindow final : public ScreenWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSEISEKI";
    explicit RecordWindow(Ui ui);

    // Load: the top right corner of the frame's client area; the window is open.
    void OnLoad();
    // Unload: the window is no longer open.
    void OnUnload() override;

    // The name and the three counts of the current mouse.
    void Fill();

    QPushButton& comOK() { return *comOK_; }

private:
    BoxLabel* lblNM_ = nullptr;
    BoxLabel* lblGRACE_ = nullptr;
    BoxLabel* lblGWIN_ = nullptr;
    BoxLabel* lblGSSWIN_ = nullptr;
    QPushButton* comOK_ = nullptr;
};

}  // namespace polka

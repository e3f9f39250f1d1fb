#pragma once
// frmKETO: fifteen ancestors of a mouse as a bracket chart of four generations.

#include "core/ui/ScreenWindow.h"

#include <array>

namespace polka {

class BoxLabel;
struct KetoView;

class PedigreeWindow final : public ScreenWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmKETO";
    explicit PedigreeWindow(Ui ui);

    // Placing on load: the bottom left of the frame.
    void OnLoad();

    // Names and caption; marked labels turn red, and no label ever turns back.
    void Fill(const KetoView& view);

private:
    std::array<BoxLabel*, 15> lblKETO_{};
};

}  // namespace polka

#pragma once
// Fixed captions and colours of the career windows, shared by the logic and the
// windows so that both use the very same texts.

#include <QString>
#include <array>
#include <cstdint>

namespace polka {

struct LabelColour {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const LabelColour&) const = default;
};

inline constexpr LabelColour kBlack{0, 0, 0};
inline constexpr LabelColour kWhite{255, 255, 255};
inline constexpr LabelColour kYellow{255, 255, 0};
inline constexpr LabelColour kMarkRed{255, 0, 0};       // an ancestor standing twice
inline constexpr LabelColour kFatherCell{0, 0, 255};    // "父" bars of the pedigree charts
inline constexpr LabelColour kMotherCell{255, 0, 0};    // "母" bars

// Window captions.
inline const QString kDamChoosingCaption = QStringLiteral("母チュウ選択中！");
inline const QString kDamWaitingCaption = QStringLiteral("母チュウ");
inline const QString kSireCaption = QStringLiteral("父チュウ選択中！");
inline const QString kBloodCaption = QStringLiteral("血の解説");
inline const QString kNamingCaption = QStringLiteral("名前をつけてくだちゅう！");
inline const QString kTrainingCaption = QStringLiteral("育ててくだちゅう！");

// The buttons of the training window, by TrainingCommand.
inline const std::array<QString, 6> kTrainingCommandCaptions = {
    QStringLiteral("調整的調教"), QStringLiteral("通常調教"), QStringLiteral("ハード調教"),
    QStringLiteral("坂路調教"),   QStringLiteral("休養"),     QStringLiteral("レースに出走"),
};

}  // namespace polka

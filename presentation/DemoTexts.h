#pragma once
// The fixed texts of the demo and the music room: the people credited, the
// theme song's card and the lyric steps.

#include <QString>
#include <array>

namespace polka {

// The three composers, credited both in the demo and in the music room.
inline const QString kThemeComposer = QStringLiteral("森野ハル");   // the theme song
inline const QString kMainComposer = QStringLiteral("水城レン");    // most of the tunes
inline const QString kSecondComposer = QStringLiteral("青葉ユキ");  // one race tune
// The staff roll.
inline const QString kProgramStaff = QStringLiteral("灰田チロ");
inline const std::array<QString, 3> kThanks = {
    QStringLiteral("宮下ナオ"), QStringLiteral("高瀬ミツ"), QStringLiteral("ポチ"),
};

// One line of text in a cell of the demo's text grid.
struct GridLine {
    QString text;
    int row;
    int column;
};

// One step of the subtitles: from its position on, the band is cleared and
// its lines (none for a clearing step) are printed in white.
struct LyricStep {
    int from;
    GridLine first;   // empty text: nothing printed
    GridLine second;  // empty text: a single line
};

inline constexpr int kLyricSteps = 28;
const std::array<LyricStep, kLyricSteps>& LyricTable();

}  // namespace polka

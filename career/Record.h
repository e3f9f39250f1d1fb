#pragma once
// The career record window: the mouse's name, races, wins and SS wins.

#include <QString>

namespace polka {

class Game;
struct MouseRecord;

inline const QString kRecordCaption = QStringLiteral("成績ちゅう");

// A count as captions write it: one leading blank when not negative.
QString CountText(int n);

// What the record window shows.
struct RecordView {
    QString name;    // lblNM: "<name>の成績"
    QString races;   // lblGRACE: " 12戦"
    QString wins;    // lblGWIN: " 3勝"
    QString ssWins;  // lblGSSWIN: "SSランク優勝回数 1勝"
};
RecordView RecordViewOf(const MouseRecord& mouse);

// "成績": fills the record window and shows it, or refreshes it in place.
void ShowSEISEKI(Game& game);

}  // namespace polka

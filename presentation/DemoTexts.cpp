#include "presentation/DemoTexts.h"

namespace polka {

namespace {

// A single line sits in row 9, centred in the thirteen columns; a pair takes
// rows 7 and 8, the first from the left edge, the second ending at the right.
GridLine Single(const QString& text) { return {text, 9, (14 - static_cast<int>(text.size())) / 2}; }
GridLine Upper(const QString& text) { return {text, 7, 0}; }
GridLine Lower(const QString& text) { return {text, 8, 13 - static_cast<int>(text.size())}; }

LyricStep Print(int from, GridLine line) { return {from, std::move(line), {}}; }
LyricStep Print(int from, GridLine first, GridLine second) { return {from, std::move(first), std::move(second)}; }
LyricStep Clear(int from) { return {from, {}, {}}; }

}  // namespace

const std::array<LyricStep, kLyricSteps>& LyricTable() {
    static const QString kRun = QStringLiteral("走れ　まっすぐ");  // sung twice
    static const std::array<LyricStep, kLyricSteps> kTable = {
        Print(140, Single(QStringLiteral("ちいさな足で　かけだした朝"))),
        Clear(200),
        Print(205, Upper(QStringLiteral("まだ見えない空")), Lower(QStringLiteral("ひかりを追いかけて"))),
        Clear(265),
        Print(270, Single(QStringLiteral("転んだ日も　泣いた日も"))),
        Clear(330),
        Print(335, Upper(QStringLiteral("そばには")), Lower(QStringLiteral("きみの声が聞こえてた"))),
        Clear(390),
        Print(395, Single(kRun)),
        Clear(420),
        Print(425, Single(QStringLiteral("あの風よりも速く"))),
        Clear(450),
        Print(455, Upper(QStringLiteral("胸の鼓動がひびく")), Lower(QStringLiteral("ゴールのその先へとどけ"))),
        Clear(515),
        Print(520, Single(QStringLiteral("あきらめないで"))),
        Clear(550),
        Print(555, Single(QStringLiteral("信じた道をゆけばいい"))),
        Clear(585),
        Print(590, Upper(QStringLiteral("いま　この時")), Lower(QStringLiteral("ぼくらの物語がはじまる"))),
        Clear(690),
        Print(695, Single(kRun)),
        Clear(725),
        Print(730, Upper(QStringLiteral("明日へ")), Lower(QStringLiteral("つばさ広げ　かけてゆけ"))),
        Clear(755),
        Print(760, Single(QStringLiteral("涙も笑顔もつれてゆこう"))),
        Clear(790),
        // The closing pair: its short first line stands centred.
        Print(795, GridLine{QStringLiteral("きみと"), 7, 5}, Lower(QStringLiteral("どこまでも続く　ぼくらの道"))),
        Clear(890),
    };
    return kTable;
}

}  // namespace polka

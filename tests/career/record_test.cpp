// The captions of the career record window.
#include "FlowFixture.h"

#include "career/Record.h"

namespace polka::testing {
namespace {

TEST_F(FlowTest, RecordCaptionsCarryABlankBeforeEachCount) {
    struct Case {
        int races, wins, ssWins;
        const char *racesText, *winsText, *ssText;
    } cases[] = {
        {0, 0, 0, " 0戦", " 0勝", "SSランク優勝回数 0勝"},
        {12, 5, 2, " 12戦", " 5勝", "SSランク優勝回数 2勝"},
        {72, 72, 8, " 72戦", " 72勝", "SSランク優勝回数 8勝"},
    };
    // Every count gets one leading blank whatever its width, so 0 and 72 both follow a single
    // space. The SS caption puts its count after its own label.
    for (const Case& c : cases) {
        game.mouse.bytRACES = std::uint8_t(c.races);
        game.mouse.bytWINS = std::uint8_t(c.wins);
        game.mouse.bytSSWINS = std::uint8_t(c.ssWins);
        const RecordView v = RecordViewOf(game.mouse);
        EXPECT_EQ(v.name, "チュウ太の成績");
        EXPECT_EQ(v.races, QString::fromUtf8(c.racesText));
        EXPECT_EQ(v.wins, QString::fromUtf8(c.winsText));
        EXPECT_EQ(v.ssWins, QString::fromUtf8(c.ssText));
    }
    // Showing the record window makes a single view call.
    ShowSEISEKI(game);
    EXPECT_EQ(view.log, QStringList({"ShowRecord"}));
}

}  // namespace
}  // namespace polka::testing

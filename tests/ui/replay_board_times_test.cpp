// The replayed finishing board shows the two recorded times exactly as the
// video stores them, whatever characters they hold.

#include "core/testing/Files.h"
#include "RacingModesFixture.h"
#include "racing/ui/FileLists.h"
#include "racing/ui/VideoWindow.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace polka {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::RacingModesUi;

// What a label beside it, of its look, shows of text as plain characters.
QImage PlainPicture(const QLabel& like, const QString& text) {
    // PlainPicture builds a sibling label with the same parent, alignment and geometry but forced
    // to Qt::PlainText. Grabbing it gives the look of the text with no markup read, so it can be
    // compared pixel for pixel with the real label.
    QLabel plain(like.parentWidget());
    plain.setTextFormat(Qt::PlainText);
    plain.setAlignment(like.alignment());
    plain.setGeometry(like.geometry());
    plain.setText(text);
    plain.show();
    return plain.grab().toImage();
}

TEST(ReplayBoard, TimesShowTheirStoredCharacters) {
    // Each case hides markup in one of the two times: a bold tag, a font tag wrapped around an
    // entity, or an image tag. Each must still appear as its literal characters.
    struct Case {
        const char* time;
        const char* agari;
    } cases[] = {
        {"<b>1.10</b>", "0.48"},
        {"1.10", "<font size=7>0&lt;48</font>"},
        {"<img src=\"x.png\">", "2.00"},
    };
    for (const Case& c : cases) {
        RacingModesUi h;
        h.Seed(1);
        QList<QByteArray> lines = testing::TestData("racing", "video_small.vtr").split('\n');
        // Index 12 is the video's result line, and it is overwritten with the case's time, agari
        // and eight numbers. It ends in '\r' because the split on '\n' left that character on
        // every line, so join('\n') gives it a \r\n ending like the others.
        lines[12] = QByteArray(c.time) + ',' + c.agari + ", 7, 6, 5, 4, 3, 2, 1, 0\r";
        testing::WriteBytes(h.Path("Vtr/x.vtr"), lines.join('\n'));
        h.Menu("mnuVIDEO");
        VideoWindow& chooser = *h.Find<VideoWindow>();
        ASSERT_TRUE(RacingModesUi::ClickItem(chooser.lists().lstFILE(), "x.vtr")) << c.time;
        chooser.comPLAY().click();
        ASSERT_NE(h.Find<RaceWindow>(), nullptr) << c.time;
        h.Find<RaceWindow>()->comSTART().click();
        h.RunRace();
        ResultBoard* board = h.Find<ResultBoard>();
        ASSERT_NE(board, nullptr) << c.time;
        for (QLabel* label : {&board->lblTIME(), &board->lblAGARI()}) {
            EXPECT_TRUE(label->grab().toImage() == PlainPicture(*label, label->text()))
                << qPrintable(label->text()) << " is not shown as its characters";
        }
        // Read through Latin-1, the text keeps "&lt;" as four characters rather than turning it
        // into "<".
        EXPECT_EQ(board->lblTIME().text(), QString::fromLatin1(c.time));
        EXPECT_EQ(board->lblAGARI().text(), QString::fromLatin1(c.agari));
    }
}

}  // namespace
}  // namespace polka

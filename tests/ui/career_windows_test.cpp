// The career windows driven as a player drives them: menus, buttons and
// clicks on labels, on the real widgets offscreen.
#include "career/Mating.h"
#include "career/Pedigree.h"
#include "career/Record.h"
#include "career/Training.h"
#include "career/ui/BloodWindow.h"
#include "career/ui/CareerUi.h"
#include "career/ui/CareerWidgets.h"
#include "career/ui/DamWindow.h"
#include "career/ui/NamingWindow.h"
#include "career/ui/PedigreeWindow.h"
#include "career/ui/SireWindow.h"
#include "career/ui/TrainingWindow.h"
#include "core/SaveFiles.h"
#include "core/testing/Fakes.h"
#include "core/testing/Wait.h"
#include "core/ui/FrameWindow.h"
#include "core/ui/Style.h"
#include "CareerFrameFixture.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

// Readable names in failure messages.
static void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace polka {
namespace {

const QColor kRed(255, 0, 0);

// Synthesises a left press and release at the label's centre, because a label has no click() of
// its own. sendEvent delivers both events synchronously, so whatever the click opens already
// exists when this returns. The release carries NoButton as the held-buttons state because nothing
// is held after it.
void ClickLabel(QWidget* label) {
    const QPointF at(label->width() / 2.0, label->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QApplication::sendEvent(label, &release);
}

// Yields an empty array when the file cannot be opened, so a missing save compares as empty
// instead of failing the read; the tests compare saves byte for byte.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lookups report a missing control with EXPECT rather than ASSERT, so one absent widget fails the
// test with its name without aborting it; they then return null or an empty value to the caller.
class CareerWindowsTest : public testing::CareerFrameTest {
protected:
    // W defaults to QWidget when only a presence or enabled check is needed; the 'template'
    // keyword is required because findChild is called on a dependent type.
    template <class W = QWidget, class T>
    W* Control(T* screen, const QString& name) {
        EXPECT_NE(screen, nullptr) << name.toStdString();
        W* control = screen ? screen->template findChild<W*>(name) : nullptr;
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    // An empty QString for a missing label makes the comparison fail with a readable message
    // rather than crash.
    QString Text(ScreenWindow* screen, const QString& name) {
        auto* label = Control<QLabel>(screen, name);
        return label ? label->text() : QString();
    }
    QColor TextColour(ScreenWindow* screen, const QString& name) {
        auto* label = Control<BoxLabel>(screen, name);
        return label ? label->TextColour() : QColor();
    }
    // QAbstractButton::click does nothing on a disabled button, so pressing a disabled control
    // here leaves the game unchanged.
    void Press(ScreenWindow* screen, const QString& name) {
        if (auto* button = Control<QPushButton>(screen, name)) button->click();
    }
    // Reads the parent widget's position, the outer frame that is actually placed in its
    // container, not the screen's own offset inside that frame.
    QPoint PositionOf(ScreenWindow* screen) { return screen->parentWidget()->pos(); }
    // Enough draws for any foal.
    void FeedDraws(int n, double value = 0.5) {
        for (int i = 0; i < n; ++i) h.rnd.Push(value);
    }

    // A new career whose dam comes from four draws of the first sire line,
    // confirmed, with the first sire of page 0 picked.
    void ThroughSirePick() {
        // Four draws of 0.0 take the dam's line from the first sire line every time.
        FeedDraws(4, 0.0);
        frame->Item("mnuNEW")->trigger();
        Press(Screen<DamWindow>(), "comOK");
        Press(Screen<SireWindow>(), "comPAPA(0)");
    }
    // Stops with the new mouse named and the first training week shown; 400 draws cover the foal's
    // creation.
    void ThroughNaming(const QString& name) {
        ThroughSirePick();
        FeedDraws(400);
        Press(Screen<SireWindow>(), "comOK");
        Control<QLineEdit>(Screen<NamingWindow>(), "txtNAME")->setText(name);
        Press(Screen<NamingWindow>(), "comOK");
    }

};

TEST_F(CareerWindowsTest, NewCareerRunsFromDamAndSireThroughNamingToTheFirstWeek) {
    FeedDraws(4, 0.0);  // the same sire line four times: every shown ancestor repeats
    frame->Item("mnuNEW")->trigger();
    DamWindow* dam = Screen<DamWindow>();
    ASSERT_NE(dam, nullptr);
    EXPECT_EQ(dam->windowTitle(), "母チュウ選択中！");
    EXPECT_EQ(PositionOf(dam), Centred(dam));
    // With every draw on the same line, each of the seven shown ancestors is a repeat, so every
    // label is expected red and to name the sire at its kDamShownPositions entry.
    for (int k = 0; k < 7; ++k) {
        const QString label = QStringLiteral("lblMKETO(%1)").arg(k);
        EXPECT_EQ(Text(dam, label), game().sires.strSIRENAME[SireAt(game().career.strMAMA, kDamShownPositions[k])]);
        EXPECT_EQ(TextColour(dam, label), kRed) << k;
    }
    // No home-bred dam is set up here, so the three home slots stay hidden.
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Control(dam, QStringLiteral("comMSELECT(%1)").arg(i))->isVisibleTo(dam));
    // The data menu stays disabled until the mouse is named; it is checked enabled again after
    // naming.
    EXPECT_FALSE(frame->Item("mnuDATA")->isEnabled());

    // Confirming the dam moves her window to the top-left corner, locks her OK and the random-dam
    // button, but keeps the details button usable.
    Press(dam, "comOK");
    EXPECT_EQ(dam->windowTitle(), "母チュウ");
    EXPECT_EQ(PositionOf(dam), QPoint(0, 0));
    EXPECT_FALSE(Control(dam, "comOK")->isEnabled());
    EXPECT_FALSE(Control(dam, "comMSELECT(0)")->isEnabled());
    EXPECT_TRUE(Control(dam, "comMSYOSAI")->isEnabled());
    SireWindow* sire = Screen<SireWindow>();
    ASSERT_NE(sire, nullptr);
    EXPECT_EQ(sire->windowTitle(), "父チュウ選択中！");
    // The page label keeps its leading space: " 1 / 10", not "1 / 10".
    EXPECT_EQ(Text(sire, "lblPAGE"), " 1 / 10");
    // OK stays disabled until a sire is picked.
    EXPECT_FALSE(Control(sire, "comOK")->isEnabled());

    // The sire of the dam's own line: his name red, the warning, and still a cross.
    Press(sire, "comPAPA(0)");
    const QString sireName = game().sires.strSIRENAME[SireAt(game().sires.strSIRELINE[0], 0)];
    EXPECT_EQ(Text(sire, "lblPNAME"), sireName);
    EXPECT_EQ(TextColour(sire, "lblPNAME"), kRed);
    EXPECT_EQ(Text(sire, "lblMES"), "いくらなんでも" + sireName + "のインブリードは厳しいと思いますよ");
    EXPECT_TRUE(Control(sire, "comOK")->isEnabled());

    // The foal is made on confirmation, so its draws are queued first.
    FeedDraws(400);
    Press(sire, "comOK");
    // Confirming the sire closes both choice windows and opens the pedigree (still titled for an
    // unnamed mouse) and the naming window.
    EXPECT_EQ(Screen<SireWindow>(), nullptr);
    EXPECT_EQ(Screen<DamWindow>(), nullptr);
    ASSERT_NE(Screen<PedigreeWindow>(), nullptr);
    EXPECT_EQ(Screen<PedigreeWindow>()->windowTitle(), "チュウの血統");
    NamingWindow* naming = Screen<NamingWindow>();
    ASSERT_NE(naming, nullptr);
    EXPECT_EQ(naming->windowTitle(), "名前をつけてくだちゅう！");

    // Eleven characters and an empty box are refused without a word.
    auto* box = Control<QLineEdit>(naming, "txtNAME");
    // Each refused text keeps the same naming window open with the text untouched; no save is
    // written and no message shown.
    for (const QString& refused : {QStringLiteral("チュウチュウチュウチュウ"), QString()}) {
        box->setText(refused);
        Press(naming, "comOK");
        EXPECT_EQ(Screen<NamingWindow>(), naming);
        EXPECT_EQ(box->text(), refused);
    }
    EXPECT_FALSE(QFile::exists(h.Path(kPromoFile)));
    EXPECT_TRUE(h.messages.texts.isEmpty());

    // Full-width Latin letters and digits are stored half-width on acceptance: "ＡＢｃ１チュウ" becomes
    // "ABc1チュウ", while the katakana stay as typed.
    box->setText(QStringLiteral("ＡＢｃ１チュウ"));
    Press(naming, "comOK");
    EXPECT_EQ(Screen<NamingWindow>(), nullptr);
    EXPECT_EQ(game().mouse.strNAME, "ABc1チュウ");
    // Naming is the step that writes the save file and enables the data menu.
    EXPECT_TRUE(QFile::exists(h.Path(kPromoFile)));
    EXPECT_TRUE(frame->Item("mnuDATA")->isEnabled());
    EXPECT_EQ(Screen<PedigreeWindow>()->windowTitle(), "ABc1チュウの血統");

    TrainingWindow* week = Screen<TrainingWindow>();
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->windowTitle(), "育ててくだちゅう！");
    EXPECT_EQ(PositionOf(week), Centred(week));
    EXPECT_EQ(Text(week, "lblNAME"), "ABc1チュウ");
    EXPECT_EQ(Text(week, "lblYEAR"), "一歳");
    EXPECT_EQ(Text(week, "lblRANK"), "Dランク");
    EXPECT_EQ(Text(week, "lblDAY"), "今週は 7月1週");
    EXPECT_EQ(Text(week, "lblCOMMENT"), "頑張るちゅう！");
    EXPECT_EQ(Text(week, "lblNRACE"), "Dランク戦　短距離／短直線戦");
    EXPECT_TRUE(Control(week, "comIKUSEI(5)")->isEnabled());
    // 303 - 3 * 50 = 153; the same 153 is expected again after a rest week later on.
    EXPECT_EQ(week->Timer().interval(), 303 - 3 * 50);
    EXPECT_EQ(week->Timer().timerType(), Qt::PreciseTimer) << "a coarse timer rounds the interval the player sees";
    EXPECT_TRUE(week->Timer().isActive());
    // Exactly one start: the training tune begins when the first week is shown.
    EXPECT_EQ(TunesStarted("mode1.mid"), 1);
}

TEST_F(CareerWindowsTest, ATrainingWeekAdvancesInTheSameWindow) {
    // The window loads its work pictures from the test directory, so both are copied there first.
    for (const QString& picture : kWorkPictures)
        ASSERT_TRUE(QFile::copy(QStringLiteral(POLKA_TEST_DATA "/../../resources/training/") + picture, h.Path(picture)));
    ThroughNaming(QStringLiteral("ハヤテ"));
    TrainingWindow* week = Screen<TrainingWindow>();
    ASSERT_NE(week, nullptr);
    // The expected frames are converted to the shown image's format so the comparison is of
    // pixels, not of storage format.
    auto shown = [&] { return Control<QLabel>(week, "imgPUM")->pixmap().toImage(); };
    const QImage frames[2] = {QImage(h.Path(kWorkPictures[0])), QImage(h.Path(kWorkPictures[1]))};
    // Identical frames would let every frame check below pass vacuously.
    ASSERT_NE(frames[0], frames[1]);
    EXPECT_EQ(shown(), frames[1].convertToFormat(shown().format())) << "the mouse starts on the second frame";
    EXPECT_EQ(week->NextFrame(), 0);
    // Condition 95 with the step of 20 noted below is what moves the comment to the one checked
    // after the week.
    game().mouse.intCONDITION = 95;
    const double stamina = game().mouse.dblSTAMINA;

    h.rnd.Push(0.99);  // ハード調教 steps the condition by 20
    Press(week, "comIKUSEI(2)");
    EXPECT_EQ(Screen<TrainingWindow>(), week) << "the window stays from week to week";
    EXPECT_EQ(TunesStarted("mode1.mid"), 1) << "and its tune plays on";
    EXPECT_EQ(Text(week, "lblDAY"), "今週は 7月2週");
    EXPECT_EQ(Text(week, "lblCOMMENT"), "絶好調ちゅう！");
    // After the hard training the picture interval drops to 3.
    EXPECT_EQ(week->Timer().interval(), 3);
    EXPECT_DOUBLE_EQ(game().mouse.dblSTAMINA, stamina + 0.2);
    // Each tick shows the frame due and makes the other one due next.
    int ticks = 0;
    // Counts ticks alongside the window's own handler; WaitUntil spins until at least one has
    // fired.
    QObject::connect(&week->Timer(), &QTimer::timeout, [&] { ++ticks; });
    ASSERT_TRUE(testing::WaitUntil([&] { return ticks > 0; })) << "the picture timer ticks";
    // After a tick NextFrame names the other frame, so the one on screen is frames[1 -
    // NextFrame()].
    EXPECT_EQ(shown(), frames[1 - week->NextFrame()].convertToFormat(shown().format()));

    Press(week, "comIKUSEI(4)");  // 休養
    EXPECT_EQ(Text(week, "lblDAY"), "今週は 7月3週");
    EXPECT_EQ(Text(week, "lblCOMMENT"), "頑張るちゅう！");
    // Resting brings the interval back to 153 within the same window.
    EXPECT_EQ(week->Timer().interval(), 153);
}

TEST_F(CareerWindowsTest, TheRaceOfTheWeekSetsTheRaceLabelAndButton) {
    // The training state is set directly instead of through the menus: a fresh S-rank mouse at
    // condition 50.
    game().core.bytMODE = kModeTraining;
    game().mouse = MouseRecord{};
    game().mouse.strNAME = QStringLiteral("ハヤテ");
    game().mouse.bytRANK = kRankS;
    game().mouse.intCONDITION = 50;
    struct Case {
        int year, month, week;
        QString text;
        bool enabled;
        QColor fore, back;
    };
    const Case cases[] = {
        {1, 4, 0, "マッハ杯　短距離／長直線戦", true, QColor(255, 255, 0), Qt::black},
        {1, 4, 1, "今週出走できるレースはありません", false, Qt::black, Qt::white},
        {1, 4, 2, "桜並木記念　中距離／短直線戦", true, Qt::black, Qt::white},
    };
    // Each case re-shows the week with a new date and fetches the window again before checking the
    // race label's text, colours and the race button.
    for (const Case& c : cases) {
        game().mouse.bytYEAR = c.year;
        game().mouse.bytMONTH = c.month;
        game().mouse.bytWEEK = c.week;
        ShowTrainingWeek(game());
        TrainingWindow* week = Screen<TrainingWindow>();
        ASSERT_NE(week, nullptr);
        EXPECT_EQ(Text(week, "lblNRACE"), c.text);
        EXPECT_EQ(Control(week, "comIKUSEI(5)")->isEnabled(), c.enabled) << c.text.toStdString();
        EXPECT_EQ(TextColour(week, "lblNRACE"), c.fore) << c.text.toStdString();
        EXPECT_EQ(Control<BoxLabel>(week, "lblNRACE")->BackColour(), c.back) << c.text.toStdString();
    }
}

TEST_F(CareerWindowsTest, ContinuingResumesTheSavedWeekAndDamagedSavesStayIdle) {
    ThroughNaming(QStringLiteral("ハヤテ"));
    // One draw for the training pressed next; that week's end is what gets saved.
    h.rnd.Push(0.0);
    Press(Screen<TrainingWindow>(), "comIKUSEI(0)");  // saves 一歳7月2週
    // Reset closes every window, so the load below must rebuild the screen from the file alone.
    frame->Item("mnuRESET")->trigger();
    EXPECT_TRUE(frame->screens().LoadedNames().empty());
    const QByteArray save = ReadAll(h.Path(kPromoFile));

    // The in-memory mouse is cleared, so the name and date checked after loading can only come
    // from the save.
    game().mouse = MouseRecord{};
    frame->Item("mnuLOAD")->trigger();
    TrainingWindow* week = Screen<TrainingWindow>();
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(game().core.bytMODE, kModeTraining);
    EXPECT_TRUE(frame->Item("mnuDATA")->isEnabled());
    EXPECT_EQ(Text(week, "lblNAME"), "ハヤテ");
    EXPECT_EQ(Text(week, "lblDAY"), "今週は 7月2週");
    // Two starts: one when the first week was shown, one on loading.
    EXPECT_EQ(TunesStarted("mode1.mid"), 2);

    // "血統" shows the saved mouse; a click on a name explains nothing outside a mating.
    frame->Item("mnuKETO")->trigger();
    PedigreeWindow* keto = Screen<PedigreeWindow>();
    ASSERT_NE(keto, nullptr);
    EXPECT_EQ(keto->windowTitle(), "ハヤテの血統");
    ClickLabel(Control(keto, "lblKETO(8)"));
    EXPECT_EQ(Screen<BloodWindow>(), nullptr);

    // A save whose week letter was changed, and no save at all.
    struct Case {
        QByteArray file;
        QString message;
    };
    QByteArray damaged = save;
    // The byte two places into the second line is changed; indexOf gives -1 when there is no
    // newline, which would make line2 0.
    const int line2 = damaged.indexOf('\n') + 1;
    // Toggling between 'A' and 'B' guarantees the byte differs from what was saved, whichever it
    // was.
    damaged[line2 + 2] = damaged[line2 + 2] == 'A' ? 'B' : 'A';
    const Case cases[] = {{damaged, kMsgPromoDamaged}, {QByteArray(), kMsgNoPromo}};
    // Each case starts from a reset with the file removed; the empty case writes nothing, so it
    // tests a missing save.
    for (const Case& c : cases) {
        frame->Item("mnuRESET")->trigger();
        QFile::remove(h.Path(kPromoFile));
        if (!c.file.isEmpty()) {
            QFile file(h.Path(kPromoFile));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        h.messages.texts.clear();
        frame->Item("mnuLOAD")->trigger();
        // Exactly one message, the one for that case, and the game is left idle with no windows
        // and the data menu disabled.
        EXPECT_EQ(h.messages.texts, QStringList{c.message});
        EXPECT_EQ(game().core.bytMODE, kModeIdle);
        EXPECT_TRUE(frame->screens().LoadedNames().empty());
        EXPECT_FALSE(frame->Item("mnuDATA")->isEnabled());
    }
}

TEST_F(CareerWindowsTest, StartingTheMatingAgainPassesThroughIdleAndKeepsTheOldSave) {
    ThroughNaming(QStringLiteral("ハヤテ"));
    const QByteArray save = ReadAll(h.Path(kPromoFile));
    ASSERT_FALSE(save.isEmpty());
    frame->Item("mnuRESET")->trigger();

    ThroughSirePick();
    FeedDraws(400);
    Press(Screen<SireWindow>(), "comOK");
    // Counts starts of the idle tune before cancelling, so one more start proves the idle state
    // was passed through.
    const int menuTunes = TunesStarted("mode0.mid");
    Press(Screen<NamingWindow>(), "comCANCEL");

    EXPECT_EQ(TunesStarted("mode0.mid"), menuTunes + 1) << "the idle state was passed";
    EXPECT_EQ(Screen<NamingWindow>(), nullptr);
    EXPECT_EQ(Screen<PedigreeWindow>(), nullptr);
    DamWindow* dam = Screen<DamWindow>();
    ASSERT_NE(dam, nullptr);
    EXPECT_EQ(dam->windowTitle(), "母チュウ選択中！");
    // The restart lands back in dam choice in training mode, with bytMATING at 1 and condition
    // reset to 50.
    EXPECT_EQ(game().core.bytMODE, kModeTraining);
    EXPECT_EQ(game().career.bytMATING, 1);
    EXPECT_EQ(game().mouse.intCONDITION, 50);
    EXPECT_FALSE(frame->Item("mnuDATA")->isEnabled());
    // The save from the earlier named mouse is untouched both by cancelling the naming and by
    // resetting afterwards.
    EXPECT_EQ(ReadAll(h.Path(kPromoFile)), save);

    frame->Item("mnuRESET")->trigger();
    EXPECT_EQ(ReadAll(h.Path(kPromoFile)), save) << "a career left before naming keeps the old save";
}

TEST_F(CareerWindowsTest, SirePagesWrapAndAPageTurnForgetsThePick) {
    ThroughSirePick();
    SireWindow* sire = Screen<SireWindow>();
    ASSERT_NE(sire, nullptr);
    auto firstSireOfLine = [&](int line) { return game().sires.strSIRENAME[SireAt(game().sires.strSIRELINE[line], 0)]; };

    Press(sire, "comPAGE(0)");
    EXPECT_EQ(Text(sire, "lblPAGE"), " 10 / 10");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(Control<QPushButton>(sire, QStringLiteral("comPAPA(%1)").arg(k))->text(), firstSireOfLine(54 + k));
    // Turning the page drops the pick: name, pedigree and message clear and OK is disabled again.
    EXPECT_TRUE(Text(sire, "lblPNAME").isEmpty());
    EXPECT_TRUE(Text(sire, "lblPKETO(6)").isEmpty());
    EXPECT_TRUE(Text(sire, "lblMES").isEmpty());
    EXPECT_FALSE(Control(sire, "comOK")->isEnabled());
    // Clicks on the emptied name and pedigree labels must not open a blood explanation.
    ClickLabel(Control(sire, "lblPNAME"));
    ClickLabel(Control(sire, "lblPKETO(0)"));
    EXPECT_EQ(Screen<BloodWindow>(), nullptr) << "an empty name explains nothing";

    // Paging forward from page 10 wraps to page 1.
    Press(sire, "comPAGE(1)");
    EXPECT_EQ(Text(sire, "lblPAGE"), " 1 / 10");
    EXPECT_EQ(Control<QPushButton>(sire, "comPAPA(0)")->text(), firstSireOfLine(0));

    // Back to the dam, and her "決定" opens the sire choice at page 0 again.
    Press(sire, "comPAGE(1)");
    Press(sire, "comCANCEL");
    EXPECT_EQ(Screen<SireWindow>(), nullptr);
    DamWindow* dam = Screen<DamWindow>();
    EXPECT_EQ(dam->windowTitle(), "母チュウ選択中！");
    EXPECT_EQ(PositionOf(dam), Centred(dam));
    EXPECT_TRUE(Control(dam, "comOK")->isEnabled());
    EXPECT_TRUE(Control(dam, "comMSELECT(0)")->isEnabled());
    Press(dam, "comOK");
    EXPECT_EQ(Text(Screen<SireWindow>(), "lblPAGE"), " 1 / 10");
}

TEST_F(CareerWindowsTest, HomeBredDamsPedigreeAndBloodWindows) {
    // Slot 0 offered; slot 1 has a name but no pedigree; slot 2 is free.
    const QString keto = QStringLiteral("171001002003004005006007008171010011012013014");
    game().home.strHOMENAME[0] = QStringLiteral("ハナコ");
    game().home.bytHOMEWINS[0] = 12;
    game().home.strHOMEKETO[0] = keto;
    game().home.strHOMENAME[1] = QStringLiteral("ナナシ");
    // Draws of 0.3 give the random dam shown first, before the home-bred one replaces her.
    FeedDraws(4, 0.3);
    frame->Item("mnuNEW")->trigger();
    DamWindow* dam = Screen<DamWindow>();
    ASSERT_NE(dam, nullptr);
    // Home slot 0 appears on button 1 as the name followed by its win count.
    EXPECT_TRUE(Control(dam, "comMSELECT(1)")->isVisibleTo(dam));
    EXPECT_EQ(Control<QPushButton>(dam, "comMSELECT(1)")->text(), "ハナコ 12勝");
    // Slot 1 has a name but no pedigree and slot 2 is empty, so neither gets a button.
    EXPECT_FALSE(Control(dam, "comMSELECT(2)")->isVisibleTo(dam));
    EXPECT_FALSE(Control(dam, "comMSELECT(3)")->isVisibleTo(dam));

    // The random dam's pedigree and a blood explanation are open when she is replaced.
    Press(dam, "comMSYOSAI");
    ASSERT_NE(Screen<PedigreeWindow>(), nullptr);
    ClickLabel(Control(dam, "lblMKETO(4)"));
    ASSERT_NE(Screen<BloodWindow>(), nullptr);

    Press(dam, "comMSELECT(1)");
    // With 12 wins the home-bred dam gives a bonus of 5.
    EXPECT_EQ(game().career.bytMAMABONUS, 5);
    EXPECT_EQ(Screen<PedigreeWindow>(), nullptr) << "another dam closes the old dam's pedigree";
    EXPECT_NE(Screen<BloodWindow>(), nullptr) << "the blood explanation stays";
    EXPECT_EQ(TextColour(dam, "lblMKETO(0)"), kRed);    // 171 at positions 0 and 9
    EXPECT_EQ(TextColour(dam, "lblMKETO(1)"), Qt::black);
    EXPECT_EQ(TextColour(dam, "lblMKETO(5)"), kRed);

    Press(dam, "comMSYOSAI");
    PedigreeWindow* pedigree = Screen<PedigreeWindow>();
    ASSERT_NE(pedigree, nullptr);
    EXPECT_EQ(pedigree->windowTitle(), "母チュウの血統");
    for (int k = 0; k < 15; ++k) {
        const QString label = QStringLiteral("lblKETO(%1)").arg(k);
        EXPECT_EQ(Text(pedigree, label), game().sires.strSIRENAME[SireAt(keto, k)]);
        EXPECT_EQ(TextColour(pedigree, label), (k == 0 || k == 9) ? kRed : QColor(Qt::black)) << k;
    }
    const QSize client = Client();
    const QSize outer = pedigree->parentWidget()->size();
    // The pedigree window sits at the bottom-left of the client area: x 0, y the client height
    // minus its outer height.
    EXPECT_EQ(PositionOf(pedigree), QPoint(0, client.height() - outer.height()));

    // A click on row 8 explains the dam's ancestor there, in place.
    BloodWindow* blood = Screen<BloodWindow>();
    const QPoint bloodAt = PositionOf(blood);
    // The blood window sits at the bottom-right corner of the client area.
    EXPECT_EQ(bloodAt, QPoint(client.width() - blood->parentWidget()->width(),
                              client.height() - blood->parentWidget()->height()));
    // A second explanation reuses the same window in the same place rather than opening a new one.
    ClickLabel(Control(pedigree, "lblKETO(8)"));
    EXPECT_EQ(Screen<BloodWindow>(), blood);
    EXPECT_EQ(PositionOf(blood), bloodAt);
    EXPECT_EQ(blood->windowTitle(), "血の解説");
    QString expected = BloodExplanation(game().sires, 8);
    // The explanation text uses CRLF line breaks; the label shows LF, so the expected text is
    // normalised before comparing.
    expected.replace("\r\n", "\n");
    EXPECT_EQ(Text(blood, "lblBRAD"), expected);

    Press(pedigree, "comCLOSE");
    EXPECT_EQ(Screen<PedigreeWindow>(), nullptr);

    // While the sire is chosen the dam still explains her ancestors; 決定 closes all four.
    Press(dam, "comOK");
    ClickLabel(Control(dam, "lblMKETO(1)"));
    // The first line of the explanation is the name of the ancestor clicked.
    EXPECT_EQ(Text(blood, "lblBRAD").section('\n', 0, 0), game().sires.strSIRENAME[SireAt(keto, 1)]);
    Press(dam, "comMSYOSAI");
    Press(Screen<SireWindow>(), "comPAPA(3)");
    FeedDraws(400);
    Press(Screen<SireWindow>(), "comOK");
    // Confirming the sire closes the sire, dam and blood windows along with the dam's pedigree.
    for (const char* gone : {"frmPAPA", "frmMAMA", "frmBRAD"})
        EXPECT_FALSE(frame->screens().IsLoaded(gone)) << gone;
    EXPECT_EQ(Screen<PedigreeWindow>()->windowTitle(), "チュウの血統") << "reloaded for the foal";
    EXPECT_EQ(TextColour(Screen<PedigreeWindow>(), "lblKETO(0)"), Qt::black);
}

// Every caption of every career window fits its control in the caption font,
// with the widest names and texts the game can show.
TEST_F(CareerWindowsTest, CaptionsFitTheirControls) {
    // A ten-character name, the widest accepted, is saved first; the reset then starts a new
    // mating and leaves that name's save behind.
    ThroughNaming(QStringLiteral("チュウチュウチュウチ"));
    frame->Item("mnuRESET")->trigger();
    ThroughSirePick();
    Press(Screen<DamWindow>(), "comMSYOSAI");
    ViewOf(game().career).ShowBlood(26);  // two effects: the longest explanation
    MouseRecord& m = game().mouse;
    m.strNAME = QStringLiteral("チュウチュウチュウチ");
    m.bytRANK = kRankS;
    m.bytYEAR = 1;
    m.bytMONTH = 1;
    m.bytWEEK = 2;  // エンドレスカップ
    m.intCONDITION = 30;
    m.bytTREND = kTrendRising;  // the longest comment
    ShowTrainingWeek(game());
    ViewOf(game().career).ShowNaming();
    // 255 is the largest value a byte counter can hold.
    m.bytRACES = 255;  // the widest counts a loaded save can hold
    m.bytWINS = 255;
    m.bytSSWINS = 25;
    ShowSEISEKI(game());
    // Seven windows: dam, sire, dam pedigree, blood explanation, training week, naming and record.
    ASSERT_EQ(frame->screens().LoadedNames().size(), 7u);
    for (const QString& name : frame->screens().LoadedNames()) {
        ScreenWindow* screen = frame->screens().FindByName(name);
        for (QLabel* label : screen->findChildren<QLabel*>()) {
            // Word-wrapped labels break their own lines, so only single-line captions are
            // measured.
            if (label->wordWrap()) continue;
            const QStringList lines = label->text().split('\n');
            const QRect room = label->contentsRect();
            for (const QString& line : lines)
                EXPECT_LE(label->fontMetrics().horizontalAdvance(line), room.width())
                    << name.toStdString() << " " << label->objectName().toStdString() << " " << line.toStdString();
            // A trailing empty line from a final newline is not counted, and two pixels of slack
            // are allowed in the height.
            EXPECT_LE(label->fontMetrics().height() * int(lines.size() - (lines.last().isEmpty() ? 1 : 0)),
                      room.height() + 2)
                << name.toStdString() << " " << label->objectName().toStdString();
        }
        // Each button caption must fit its width less four pixels.
        for (QPushButton* button : screen->findChildren<QPushButton*>())
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 4)
                << name.toStdString() << " " << button->objectName().toStdString();
    }
}

}  // namespace
}  // namespace polka

/*
 * Builds the private-race registration screen and joins its parts: a FileLists for the "*.prv"
 * entry files, the fraPUM record panel, one number, name and button row per gate, and the
 * race-condition controls. A click in the file list goes through LoadEntryOnShow to fill the
 * panel, and the panel's title is the name a gate shows once RegisterGate accepts it, so a gate
 * takes whatever entry the panel holds at that moment. EnterPrivateMode begins the mode before the
 * window loads. StartPrivateRace reads Conditions from the loaded window before unloading it and
 * setting up the race.
 */
#include "racing/ui/PrivateWindow.h"

#include "core/FileLookup.h"
#include "core/Game.h"
#include "core/SaveFiles.h"
#include "core/ui/Style.h"
#include "racing/ui/FileLists.h"
#include "racing/ui/RaceWidgets.h"
#include "racing/ui/RacingUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace polka {

namespace {

// Turns a press and release on a label into a click.
class ClickFilter final : public QObject {
public:
    // The filter is a child of its label, so it is deleted with it; once installed, every event of
    // the label passes through eventFilter first.
    ClickFilter(QWidget* target, std::function<void()> clicked) : QObject(target), clicked_(std::move(clicked)) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            // A press with any other button clears pressed_, so a right press followed by a left
            // release gives no click.
            pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease && pressed_) {
            pressed_ = false;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A left press dragged off the label and released outside fails the rect test, so the
            // click is dropped just as a button would drop it.
            if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()))
                clicked_();
        }
        // False in every case: the label still receives its own mouse events.
        return false;
    }

private:
    std::function<void()> clicked_;
    bool pressed_ = false;
};

// Plain text format shows a caption as typed, even when it holds characters that rich text would
// read as markup.
QLabel* PlainLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

// A label that sizes itself to its text, as the record panel's do.
void SetSizedText(QLabel& label, const QString& text) {
    label.setText(text);
    // adjustSize resizes the label to its size hint, so a long value widens past the width it was
    // first given.
    label.adjustSize();
}

// The top of what a group box holds once it has a caption, in its own pixels.
int CaptionedContentsTop(const QGroupBox& box) {
    // The option describes the box as if it had a caption and a one-pixel frame, so the result
    // holds a caption's height even while fraPUM has no title yet.
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = QStringLiteral("ハ");  // any caption: only its height counts
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    // The contents rect is in the box's own coordinates, which makes it directly comparable with
    // the rows' y positions.
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, &box).top();
}

}  // namespace

PrivateWindow::PrivateWindow(Ui ui)
    : ScreenWindow(ui, kName, QStringLiteral("プライベートレース登録中！"), QSize(Tw(8865), Tw(5970))) {
    setFont(CaptionFont(12));
    lists_ = new FileLists(this, QStringLiteral("*.prv"), TwRect(120, 120, 2655, 360), TwRect(120, 630, 2655, 2190),
                           TwRect(2880, 120, 2655, 2700));
    // The path is read when the click happens, not when the callback is set.
    lists_->fileClicked = [this] { LoadEntry(lists_->SelectedPath()); };
    lists_->driveFailed = [this] { game().Message(kMsgNoDevice); };

    // Built without a title; LoadEntry sets it, and Register copies it into a gate's name label.
    fraPUM_ = new QGroupBox(this);
    fraPUM_->setObjectName("fraPUM");
    fraPUM_->setGeometry(TwRect(5640, 120, 3135, 2655));
    lblGRACE_ = PlainLabel(fraPUM_, "lblGRACE", QString(), TwRect(120, 240, 960, 240));
    lblGWIN_ = PlainLabel(fraPUM_, "lblGWIN", QString(), TwRect(120, 600, 960, 240));
    lblGSSWIN_ = PlainLabel(fraPUM_, "lblGSSWIN", QString(), TwRect(120, 960, 1920, 240));
    PlainLabel(fraPUM_, "Label2", QStringLiteral("父チュウ"), TwRect(120, 1440, 960, 240));
    lblKETO1_ = PlainLabel(fraPUM_, "lblKETO1", QString(), TwRect(120, 1680, 2895, 240));
    PlainLabel(fraPUM_, "Label1", QStringLiteral("母の父チュウ"), TwRect(120, 2040, 1440, 240));
    lblKETO2_ = PlainLabel(fraPUM_, "lblKETO2", QString(), TwRect(120, 2280, 2895, 240));
    // The style draws a box's caption above its top line, not across it, so
    // that line would run through the record rows: they move down to where a
    // captioned box's contents begin. The pedigree rows below are clear of it.
    const int drop = CaptionedContentsTop(*fraPUM_) - lblGRACE_->y();
    if (drop > 0)
        for (QLabel* row : {lblGRACE_, lblGWIN_, lblGSSWIN_}) row->move(row->x(), row->y() + drop);

    const QFont bold = CaptionFont(12, true);
    // Rows are 360 apart from 3000, so gate index 2 has its top at 3720; lblNO shows g + 1, so
    // gate index 0 reads "1".
    for (int g = 0; g < kRunners; ++g) {
        const int top = 3000 + 360 * g;
        lblNO_[g] = new ColourLabel(this, QStringLiteral("lblNO_%1").arg(g), TwRect(120, top, 420, 300), true);
        lblNO_[g]->setFont(bold);
        lblNO_[g]->setText(QString::number(g + 1));
        lblNAME_[g] = new ColourLabel(this, QStringLiteral("lblNAME_%1").arg(g), TwRect(600, top, 3015, 300), true);
        lblNAME_[g]->setFont(bold);
        comINPUT_[g] = new QPushButton(QStringLiteral("登録"), this);
        comINPUT_[g]->setObjectName(QStringLiteral("comINPUT_%1").arg(g));
        // The button starts 15 above the row and is 30 taller than its labels, so it spans their
        // full height.
        comINPUT_[g]->setGeometry(TwRect(3720, top - 15, 1215, 330));
        // The button and both labels of a row all call Register with the same captured gate index.
        connect(comINPUT_[g], &QPushButton::clicked, this, [this, g] { Register(g); });
        // No pointer is kept: the label owns the filter.
        new ClickFilter(lblNO_[g], [this, g] { Register(g); });
        new ClickFilter(lblNAME_[g], [this, g] { Register(g); });
    }

    auto* joken = new QGroupBox(QStringLiteral("競争条件"), this);
    joken->setObjectName("fraJOKEN");
    joken->setGeometry(TwRect(5040, 3000, 3735, 2295));
    auto* ky = new QGroupBox(QStringLiteral("距離"), joken);
    ky->setObjectName("fraKY");
    ky->setGeometry(TwRect(120, 360, 1695, 1455));
    const QString distances[3] = {QStringLiteral("短距離"), QStringLiteral("中距離"), QStringLiteral("長距離")};
    for (int k = 0; k < 3; ++k) {
        optKY_[k] = new QRadioButton(distances[k], ky);
        optKY_[k]->setObjectName(QStringLiteral("optKY_%1").arg(k));
        optKY_[k]->setGeometry(TwRect(120, 360 + 360 * k, 1095, 240));
    }
    // Radio buttons that share a parent box are exclusive by default, so each group starts with
    // exactly one choice checked.
    optKY_[1]->setChecked(true);
    auto* str = new QGroupBox(QStringLiteral("直線"), joken);
    str->setObjectName("fraSTR");
    str->setGeometry(TwRect(1920, 360, 1695, 1215));
    const QString straights[2] = {QStringLiteral("短直線"), QStringLiteral("長直線")};
    for (int k = 0; k < 2; ++k) {
        optSTR_[k] = new QRadioButton(straights[k], str);
        optSTR_[k]->setObjectName(QStringLiteral("optSTR_%1").arg(k));
        optSTR_[k]->setGeometry(TwRect(120, 360 * (k + 1), 1095, 255));
    }
    optSTR_[1]->setChecked(true);
    auto* label3 = PlainLabel(joken, "Label3", QStringLiteral("?の強さ"), TwRect(1920, 1680, 1695, 255));
    label3->setAlignment(Qt::AlignCenter);
    cmbELV_ = new QComboBox(joken);
    cmbELV_->setObjectName("cmbELV");
    cmbELV_->setGeometry(TwRect(1920, 1920, 1695, 315));
    cmbELV_->setFont(CaptionFont(9.75));
    // OnLoad later picks the default entry of this list by its text.
    cmbELV_->addItems(kRivalLevels);
    chkSF_ = new QCheckBox(QStringLiteral("枠シャッフル"), joken);
    chkSF_->setObjectName("chkSF");
    chkSF_->setGeometry(TwRect(120, 1920, 1815, 255));

    comOK_ = new QPushButton(QStringLiteral("登録完了"), this);
    comOK_->setObjectName("comOK");
    comOK_->setGeometry(TwRect(5040, 5340, 3735, 495));
    comOK_->setFont(CaptionFont(20.25, true));
    // StartPrivateRace looks the window up through the screen list rather than using this pointer.
    connect(comOK_, &QPushButton::clicked, this, [this] { StartPrivateRace(this->ui()); });
}

// Each load resets the gate colours and names and empties the three record rows.
void PrivateWindow::OnLoad() {
    CentreInFrame();
    for (int g = 0; g < kRunners; ++g) {
        for (ColourLabel* label : {lblNO_[g], lblNAME_[g]}) label->SetColours(GateBackColour(g), GateTextColour(g));
        lblNAME_[g]->setText(QStringLiteral("?"));
    }
    lblGRACE_->clear();
    lblGWIN_->clear();
    lblGSSWIN_->clear();
    const QString program = game().core.strPATH;
    // The drive is set before the folder, so the drop-down and the folder list both start at the
    // program's drive.
    lists_->SetDrive(FileLists::DriveOf(program));
    lists_->SetFolder(PathNoCase(program, kPrivateFolder));
    // On a combo box that is not editable, setCurrentText selects the item with that text and
    // leaves the selection alone when no item matches.
    cmbELV_->setCurrentText(kDefaultRivalLevel);
}

void PrivateWindow::LoadEntry(const QString& path) {
    const auto panel = LoadEntryOnShow(game(), path);
    // An empty result leaves the panel showing the entry it had.
    if (!panel) return;
    fraPUM_->setTitle(panel->name);
    SetSizedText(*lblGRACE_, panel->races);
    SetSizedText(*lblGWIN_, panel->wins);
    SetSizedText(*lblGSSWIN_, panel->ssWins);
    lblKETO1_->setText(panel->sire);
    lblKETO2_->setText(panel->damSire);
}

void PrivateWindow::Register(int g) {
    // When RegisterGate returns false, the gate's name label keeps its text.
    if (RegisterGate(game(), g)) lblNAME_[g]->setText(fraPUM_->title());
}

PrivateConditions PrivateWindow::Conditions() const {
    PrivateConditions c;
    // The first selected button of each group; one always is.
    for (int k = 2; k >= 0; --k)
        if (optKY_[k]->isChecked()) c.distance = k;
    for (int k = 1; k >= 0; --k)
        if (optSTR_[k]->isChecked()) c.straight = k;
    c.shuffle = chkSF_->isChecked();
    c.level = cmbELV_->currentText();
    return c;
}

void EnterPrivateMode(Ui ui) {
    BeginPrivateMode(ui.game);
    // BeginPrivateMode has already run when OnLoad fills the window.
    PrivateWindow& window = LoadScreen<PrivateWindow>(ui, [](PrivateWindow& w) { w.OnLoad(); });
    ShowScreen(window);
}

void StartPrivateRace(Ui ui) {
    PrivateWindow* window = ui.screens.Find<PrivateWindow>();
    // Nothing happens when the registration window is not loaded.
    if (!window) return;
    // The conditions are read while the window is still loaded, before Unload.
    PreparePrivateRace(ui.game, window->Conditions());
    ui.screens.Unload<PrivateWindow>();
    SetUpRace(ui);
}

}  // namespace polka

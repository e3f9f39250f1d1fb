/*
 * Shows the current mouse's name, race count, wins and ss wins in four centred labels, and OK
 * unloads the window. OnLoad sets game().core.bytSEISEKIOPEN to 1 and OnUnload sets it back to 0,
 * so the game state reflects whether the record is open.
 */
#include "career/ui/RecordWindow.h"

#include "career/Record.h"
#include "career/ui/CareerWidgets.h"
#include "core/Game.h"
#include "core/ui/Style.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace polka {

RecordWindow::RecordWindow(Ui ui) : ScreenWindow(ui, kName, kRecordCaption, QSize(Tw(3780), Tw(1800))) {
    setFont(CaptionFont(12));
    const QColor face = palette().color(QPalette::Window);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    lblNM_ = new BoxLabel(this, "lblNM", TwRect(120, 120, 3495, 240), face, Qt::black, false, centred);
    lblGRACE_ = new BoxLabel(this, "lblGRACE", TwRect(120, 480, 1695, 240), face, Qt::black, false, centred);
    lblGWIN_ = new BoxLabel(this, "lblGWIN", TwRect(1920, 480, 1695, 240), face, Qt::black, false, centred);
    lblGSSWIN_ = new BoxLabel(this, "lblGSSWIN", TwRect(120, 840, 3495, 240), face, Qt::black, false, centred);

    comOK_ = FixedButton(this, "comOK", QStringLiteral("OK!"), TwRect(120, 1200, 3495, 495));
    // The OK caption is bold and also italic, unlike the other windows' OK buttons.
    QFont okFont = CaptionFont(20.25, true);
    okFont.setItalic(true);
    comOK_->setFont(okFont);
    connect(comOK_, &QPushButton::clicked, this, [this] { screens().Unload<RecordWindow>(); });
}

void RecordWindow::OnLoad() {
    // Inside an MDI area, x is the viewport width minus the subwindow width, so an 800-pixel
    // viewport and a 260-pixel subwindow give x = 540 at the top edge. Outside an MDI subwindow
    // the position is left unchanged.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea())
        MoveTo(sub->mdiArea()->viewport()->width() - sub->width(), 0);
    game().core.bytSEISEKIOPEN = 1;
}

void RecordWindow::OnUnload() { game().core.bytSEISEKIOPEN = 0; }

void RecordWindow::Fill() {
    const RecordView view = RecordViewOf(game().mouse);
    lblNM_->setText(view.name);
    lblGRACE_->setText(view.races);
    lblGWIN_->setText(view.wins);
    lblGSSWIN_->setText(view.ssWins);
}

}  // namespace polka

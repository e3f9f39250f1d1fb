#include "career/ui/NamingWindow.h"

#include "career/CareerText.h"
#include "career/Naming.h"
#include "career/ui/CareerWidgets.h"
#include "core/Game.h"
#include "core/ui/Style.h"

#include <QLineEdit>
#include <QPushButton>

namespace polka {

NamingWindow::NamingWindow(Ui ui) : ScreenWindow(ui, kName, kNamingCaption, QSize(Tw(4815), Tw(1575))) {
    setFont(CaptionFont(12));

    auto* ask = new BoxLabel(this, "lblASK", TwRect(0, 0, 4815, 285), palette().color(QPalette::Window),
                             Qt::black, false, Qt::AlignHCenter | Qt::AlignTop);
    ask->setText(QStringLiteral("10文字以内で名前をつけてください"));
    ask->setFont(CaptionFont(14.25));
    auto* note = new BoxLabel(this, "lblNOTE", TwRect(0, 360, 4815, 240), palette().color(QPalette::Window),
                              Qt::black, false, Qt::AlignHCenter | Qt::AlignTop);
    note->setText(QStringLiteral("注意：記号は使用しないでください"));
    note->setFont(CaptionFont(9.75));

    // No length limit of its own: a name that is too long is refused on "OK!".
    txtNAME_ = new QLineEdit(this);
    txtNAME_->setObjectName("txtNAME");
    txtNAME_->setGeometry(TwRect(1080, 600, 2535, 360));

    QPushButton* ok = FixedButton(this, "comOK", QStringLiteral("OK!"), TwRect(0, 1080, 2400, 495));
    ok->setFont(CaptionFont(20.25, true));
    // SubmitFoalName refuses a bad name silently and leaves the text as typed;
    // a good one closes this window.
    connect(ok, &QPushButton::clicked, this, [this] { SubmitFoalName(game(), txtNAME_->text()); });

    QPushButton* cancel = FixedButton(this, "comCANCEL", QStringLiteral("配合からやり直す"), TwRect(2415, 1080, 2400, 495));
    connect(cancel, &QPushButton::clicked, this, [this] { RestartMating(game()); });
}

void NamingWindow::OnLoad() {
    CentreInFrame();
    txtNAME_->setFocus();
}

}  // namespace polka

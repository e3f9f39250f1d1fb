// Message boxes show their text as written: a file name shown in one may hold
// anything that looks like markup; and they are wide enough for their caption
// in a window manager's title bar.
#include "core/Game.h"
#include "core/SaveFiles.h"
#include "core/ui/QtDevices.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace polka::testing {
namespace {

struct Shown {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    int width = 0;
    bool seen = false;
};

// Shows one box through show, reads it once it is up and closes it.
Shown ShowAndRead(const std::function<void(QtMessageBoxes&)>& show) {
    QWidget parent;
    QtMessageBoxes boxes(&parent);
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown = {box->textFormat(), box->text(), box->width(), true};
        box->accept();
    });
    show(boxes);
    return shown;
}

TEST(MessageBoxText, ShowsMarkupInAFileNameAsPlainText) {
    const QString text = GateEntryBadMessage(QStringLiteral("/game/Private/<u>チュウ.prv"));
    const std::function<void(QtMessageBoxes&)> kinds[] = {
        [&](QtMessageBoxes& b) { b.Show(text, QStringLiteral("title")); },
        [&](QtMessageBoxes& b) { b.ShowStop(text, QStringLiteral("title")); },
    };
    for (const auto& kind : kinds) {
        const Shown shown = ShowAndRead(kind);
        ASSERT_TRUE(shown.seen);
        EXPECT_EQ(shown.format, Qt::PlainText);
        EXPECT_EQ(shown.text, text);
    }
}

// A window manager draws the caption in its own title bar beside the window
// icon and three buttons, each about a bar's height square; a box narrower
// than all of that shows its caption as "…".
TEST(MessageBoxText, IsWideEnoughForItsCaptionInATitleBar) {
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int bar = metrics.height() + 4;
    const QString captions[] = {kMessageTitle, QStringLiteral("こめんと"),
                                QStringLiteral("自家製母チュウが一杯ちゅう！　それでも繁殖入りさせますか")};
    for (const QString& caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        const int needed = metrics.horizontalAdvance(caption) + 4 * bar;
        const std::function<void(QtMessageBoxes&)> kinds[] = {
            [&](QtMessageBoxes& b) { b.Show(QStringLiteral("登録しました"), caption); },
            [&](QtMessageBoxes& b) { b.ShowStop(QStringLiteral("登録しました"), caption); },
        };
        for (const auto& kind : kinds) {
            const Shown shown = ShowAndRead(kind);
            ASSERT_TRUE(shown.seen);
            EXPECT_GE(shown.width, needed);
        }
    }
}

}  // namespace
}  // namespace polka::testing

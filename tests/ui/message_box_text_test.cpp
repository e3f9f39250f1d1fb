// Message boxes show their text as written: a file name shown in one may hold
// anything that looks like markup.
#include "core/SaveFiles.h"
#include "core/ui/QtDevices.h"

#include <QApplication>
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
        shown = {box->textFormat(), box->text(), true};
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

}  // namespace
}  // namespace polka::testing

#include "core/ui/QtDevices.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

namespace polka {

namespace {

// A box sized to its text alone is too narrow for its caption under a window
// manager, which then elides the caption to "…". The manager's title font is
// not known to the program: the system's title font is taken, bold as title
// bars mostly are, with room for the window icon, three buttons and the
// padding around them, each about a title bar's height.
void FitCaption(QMessageBox& box) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance(box.windowTitle()) + 6 * metrics.height();
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (screen) width = std::min(width, screen->availableGeometry().width());
    // The box takes its width from its layout's minimum: an empty row of that width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

void ShowBox(QMessageBox::Icon icon, const QString& text, const QString& title, QWidget* parent) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // Texts are fixed messages, some with a file name in them: never markup.
    box.setTextFormat(Qt::PlainText);
    FitCaption(box);
    box.exec();
}

}  // namespace

void QtMessageBoxes::Show(const QString& text, const QString& title) {
    ShowBox(QMessageBox::NoIcon, text, title, parent_);
}

void QtMessageBoxes::ShowStop(const QString& text, const QString& title) {
    ShowBox(QMessageBox::Critical, text, title, parent_);
}

}  // namespace polka

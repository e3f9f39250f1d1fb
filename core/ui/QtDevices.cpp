#include "core/ui/QtDevices.h"

#include <QMessageBox>

namespace polka {

void QtMessageBoxes::Show(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent_);
    // Texts are fixed messages, some with a file name in them: never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtMessageBoxes::ShowStop(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace polka

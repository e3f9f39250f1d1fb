#include "core/ui/QtDevices.h"

#include <QMessageBox>

namespace polka {

void QtMessageBoxes::Show(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent_);
    box.exec();
}

void QtMessageBoxes::ShowStop(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent_);
    box.exec();
}

}  // namespace polka

/*
 * Builds and runs a three-part chooser on the parent widget: a drive box, a folder list and a file
 * list matching one pattern. Choosing a drive opens its root, and activating a folder item opens
 * the path stored in that item. Both routes go through SetFolder, which refills both lists and
 * calls folderChanged. Choosing a file records its name for SelectedPath and calls fileClicked.
 * The event filter and the click handler share chosenBeforePress_ so that a click on the already
 * chosen file counts as a new choice.
 */
#include "racing/ui/FileLists.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QStyle>

namespace polka {

FileLists::FileLists(QWidget* parent, const QString& pattern, QRect drive, QRect folder, QRect files)
    : QObject(parent), pattern_(pattern) {
    drive_ = new QComboBox(parent);
    drive_->setObjectName("lstDRIVE");
    drive_->setGeometry(drive);
    for (const QFileInfo& d : QDir::drives()) drive_->addItem(d.absoluteFilePath());
    connect(drive_, &QComboBox::activated, this, [this](int) {
        if (!SetDrive(drive_->currentText())) {
            // A drive that cannot be opened puts the box back on the drive of the open folder.
            drive_->setCurrentIndex(drive_->findText(DriveOf(folder_)));
            if (driveFailed) driveFailed();
        }
    });

    folders_ = new QListWidget(parent);
    folders_->setObjectName("lstDIR");
    folders_->setGeometry(folder);
    connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The item's path comes from its data, because its text is indented and, below the root,
        // only the folder's own name.
        SetFolder(item->data(Qt::UserRole).toString());
    });

    files_ = new QListWidget(parent);
    files_->setObjectName("lstFILE");
    files_->setGeometry(files);
    // A move of the selection (by a click or the keys) chooses a file, and so
    // does a click on the file already chosen; it stays chosen until another
    // is chosen or the folder changes.
    auto choose = [this](QListWidgetItem* item) {
        // filling_ stops the selection changes caused by clear and addItems in FillFiles from
        // counting as a choice.
        if (filling_ || !item) return;
        selected_ = item->text();
        if (fileClicked) fileClicked();
    };
    connect(files_, &QListWidget::itemSelectionChanged, this, [this, choose] {
        const QList<QListWidgetItem*> items = files_->selectedItems();
        if (!items.isEmpty()) choose(items.first());
    });
    files_->viewport()->installEventFilter(this);
    connect(files_, &QListWidget::itemClicked, this, [this, choose](QListWidgetItem* item) {
        // A click that moved the selection has chosen its file already.
        if (item && item->text() == chosenBeforePress_) choose(item);
    });
}

QString FileLists::DriveOf(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QString best;
    for (const QFileInfo& d : QDir::drives()) {
        const QString root = d.absoluteFilePath();
        // The longest matching root wins, with case ignored; for "c:/games/x" that is "C:/".
        if (absolute.startsWith(root, Qt::CaseInsensitive) && root.size() > best.size()) best = root;
    }
    return best.isEmpty() ? QDir::rootPath() : best;
}

bool FileLists::eventFilter(QObject* watched, QEvent* event) {
    // This runs at the press, before the click moves the selection, so it records the file that
    // was chosen before the click.
    if (watched == files_->viewport() && event->type() == QEvent::MouseButtonPress) chosenBeforePress_ = selected_;
    return QObject::eventFilter(watched, event);
}

QString FileLists::Drive() const { return drive_->currentText(); }

bool FileLists::SetDrive(const QString& drive) {
    const QDir root(drive);
    if (!root.exists() || !root.isReadable()) return false;
    const int index = drive_->findText(drive);
    if (index >= 0) drive_->setCurrentIndex(index);
    // A drive that already holds the open folder keeps it.
    if (!folder_.isEmpty() && DriveOf(folder_) == root.absolutePath()) return true;
    SetFolder(root.absolutePath());
    return true;
}

void FileLists::SetFolder(const QString& path) {
    folder_ = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // A folder opened from the list keeps the drive box in step with it.
    const int index = drive_->findText(DriveOf(folder_));
    if (index >= 0) drive_->setCurrentIndex(index);
    FillFolders();
    FillFiles();
    if (folderChanged) folderChanged();
}

QString FileLists::SelectedPath() const {
    if (selected_.isEmpty()) return {};
    return folder_.endsWith('/') ? folder_ + selected_ : folder_ + '/' + selected_;
}

void FileLists::FillFolders() {
    folders_->clear();
    // The open folder's path from the root down, then its sub-folders.
    QStringList chain;
    // Prepending puts the root first: "C:/a/b" gives "C:/", "C:/a", "C:/a/b". The loop stops at
    // the root or at a failed cdUp.
    for (QDir dir(folder_);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp()) break;
    }
    const QIcon open = folders_->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = folders_->style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const QIcon& icon, int depth, const QString& text, const QString& path) {
        // Each level adds two spaces of indent.
        auto* item = new QListWidgetItem(icon, QString(2 * depth, u' ') + text, folders_);
        item->setData(Qt::UserRole, path);
        return item;
    };
    QListWidgetItem* current = nullptr;
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& path = chain[depth];
        // The root shows its whole path, and each folder below it shows only its name.
        current = add(open, depth, depth == 0 ? path : QFileInfo(path).fileName(), path);
    }
    const QFileInfoList children =
        QDir(folder_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Sub-folders sit one level deeper than the open folder.
    for (const QFileInfo& child : children)
        add(closed, int(chain.size()), child.fileName(), child.absoluteFilePath());
    // The chain always holds at least the open folder, which is its last item, so current is never
    // null here.
    folders_->setCurrentItem(current);
}

void FileLists::FillFiles() {
    filling_ = true;
    files_->clear();
    // SelectedPath gives an empty path until a file in the new folder is chosen.
    selected_.clear();
    // The pattern matches whatever the case: "*.prv" also lists "a.Prv".
    const QStringList names =
        QDir(folder_).entryList({pattern_}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    files_->addItems(names);
    filling_ = false;
}

}  // namespace polka

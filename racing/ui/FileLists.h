#pragma once
// The drive, folder and file lists of the video chooser and the private-race
// registration: drives in a drop-down, the open folder's path and its
// sub-folders (a double-click or Enter opens one), and the files of that
// folder that match one pattern, whatever their case.

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>

class QComboBox;
class QListWidget;
class QWidget;

namespace polka {

// A drive that cannot be opened.
inline const QString kMsgNoDevice = QStringLiteral("デバイスが用意されていません");

class FileLists final : public QObject {
public:
    FileLists(QWidget* parent, const QString& pattern, QRect drive, QRect folder, QRect files);

    // lstDRIVE Change: the folder list moves to the drive's root. False, with
    // the lists as they were, when the drive cannot be read.
    bool SetDrive(const QString& drive);
    // lstDIR Change: the folder list opens path and the file list shows its
    // files; folderChanged follows.
    void SetFolder(const QString& path);

    QString Drive() const;
    QString Folder() const { return folder_; }
    // The clicked file with its folder; empty while none is selected.
    QString SelectedPath() const;

    // The drive that holds path (its root on this system).
    static QString DriveOf(const QString& path);

    QComboBox& lstDRIVE() { return *drive_; }
    QListWidget& lstDIR() { return *folders_; }
    QListWidget& lstFILE() { return *files_; }

    std::function<void()> folderChanged;   // after the file list is refilled
    std::function<void()> fileClicked;     // lstFILE Click
    std::function<void()> driveFailed;     // the drive could not be opened

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillFolders();
    void FillFiles();

    QString pattern_;
    QString folder_;
    QString selected_;  // the chosen file's name
    QString chosenBeforePress_;
    QComboBox* drive_;
    QListWidget* folders_;
    QListWidget* files_;
    bool filling_ = false;
};

}  // namespace polka

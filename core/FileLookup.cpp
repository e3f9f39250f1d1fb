#include "core/FileLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace polka {

namespace {

QString Join(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// One name inside one folder: the entry spelled that way, or the first (in
// name order, so the choice is stable) spelled alike but for case.
QString FindEntry(const QString& folder, const QString& name) {
    const QString exact = Join(folder, name);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot,
                                               QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return Join(folder, entry);
    }
    return {};
}

}  // namespace

QString FindPathNoCase(const QString& folder, const QString& name) {
    const QStringList parts = name.split('/', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    QString path = folder;
    for (const QString& part : parts) {
        path = FindEntry(path, part);
        if (path.isEmpty()) return {};
    }
    return path;
}

QString PathNoCase(const QString& folder, const QString& name) {
    const QString found = FindPathNoCase(folder, name);
    return found.isEmpty() ? Join(folder, name) : found;
}

}  // namespace polka

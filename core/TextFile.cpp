#include "core/TextFile.h"

#include "core/Cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace polka {

namespace {

// The game's temporary files are named ".polkarina-" + eight letters or digits
// + ".tmp": a shape no player gives a file of theirs, so that start-up can
// remove what a stopped save left without touching a player's backups, and
// of one length whatever the file it stands in for, so that a name that fits
// the folder always has a temporary file that fits it too.
const QString kTempPrefix = QStringLiteral(".polkarina-");
const QString kTempSuffix = QStringLiteral(".tmp");
constexpr int kTempRandomChars = 8;

bool IsTempChar(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool IsTempFileName(const QString& name) {
    if (name.size() != kTempPrefix.size() + kTempRandomChars + kTempSuffix.size()) return false;
    if (!name.startsWith(kTempPrefix) || !name.endsWith(kTempSuffix)) return false;
    const auto first = name.begin() + kTempPrefix.size();
    return std::all_of(first, first + kTempRandomChars, IsTempChar);
}

QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral(".") : path.left(qMax<qsizetype>(slash, 1));
}

// path with its folder named as the kernel finds it, links and ".." resolved;
// path itself when that folder is not there.
QString InRealFolder(const QString& path) {
    char* real = ::realpath(QFile::encodeName(FolderOf(path)).constData(), nullptr);
    if (!real) return path;
    QString folder = QFile::decodeName(real);
    std::free(real);
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + path.mid(path.lastIndexOf(u'/') + 1);
}

// The file a write or a removal of path with atLink works on.
QString TargetOf(const QString& path, AtLink atLink) { return atLink == AtLink::kFollow ? FollowLinks(path) : path; }

// Makes a new temporary file in folder with the given create mode; its
// descriptor, or -1.
int MakeTempFile(const QString& folder, mode_t mode, QByteArray& tempName) {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = folder + u'/' + kTempPrefix;
        for (int i = 0; i < kTempRandomChars; ++i) {
            name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
        }
        tempName = QFile::encodeName(name + kTempSuffix);
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// What a write finds where it is to write.
enum class Found {
    kNothing,  // no regular file: a new one is made
    kFile,     // a file to replace
    kKept,     // a file the player made read-only: the write is refused
};

Found Inspect(const QByteArray& target, struct stat& st) {
    if (::lstat(target.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return Found::kNothing;
    // Its mode bits tell, since access() says yes to root whatever they are.
    if ((st.st_mode & 0222) == 0 || ::access(target.constData(), W_OK) != 0) return Found::kKept;
    return Found::kFile;
}

// After a rename the folder itself has to reach the disk, or a power cut can
// bring the old name back. The new file is in place by then whatever the
// sync says, so a folder that cannot be opened or synced (some file systems
// refuse) is left to the system.
void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A write can stop short (a file-size limit) or fail (a full disk): every
// byte is accounted for.
bool WriteAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// A regular file opened for reading, links followed; -1 for anything else.
// The open does not wait for the writer of a named pipe.
int OpenRegularFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

QString FollowLinks(const QString& path) {
    QString hop = path;
    for (int depth = 0; depth < 40; ++depth) {
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(QFile::encodeName(hop).constData(), buf, sizeof buf);
        if (n < 0 || n == ssize_t(sizeof buf)) return hop;  // the end of the chain
        const QString target = QFile::decodeName(QByteArray(buf, n));
        // A relative target starts in the real folder of the link that holds
        // it, as the kernel reads it: ".." after a linked folder leads to the
        // parent of the folder the link leads to, not back where it came from.
        hop = InRealFolder(target.startsWith(u'/') ? target : FolderOf(hop) + u'/' + target);
    }
    return path;  // a loop
}

bool WriteTextFile(const QString& path, const QStringList& lines, AtLink atLink) {
    QByteArray bytes;
    for (const QString& line : lines) {
        auto encoded = EncodeCp932(line);
        if (!encoded) return false;
        bytes += *encoded;
        bytes += "\r\n";
    }
    const QString target = TargetOf(path, atLink);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old;
    const Found found = Inspect(targetName, old);
    if (found == Found::kKept) return false;
    const bool replacing = found == Found::kFile;

    // A new file is made as any program's plain create makes it, so the umask
    // and the folder's default ACL apply. One that replaces a file is its
    // owner's alone until whole, then takes the old file's mode; where the
    // file system refuses that mode, it stays its owner's alone.
    const QString folder = FolderOf(target);
    QByteArray tempName;
    const int fd = MakeTempFile(folder, replacing ? 0600 : 0666, tempName);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && (::fsync(fd) == 0 || errno == EINVAL);
    if (ok && replacing) ::fchmod(fd, old.st_mode & 07777);
    ok = ::close(fd) == 0 && ok;
    // The rename replaces the name itself, a link too, never what a link leads to.
    ok = ok && ::rename(tempName.constData(), targetName.constData()) == 0;
    if (!ok) {
        ::unlink(tempName.constData());
        return false;
    }
    SyncFolder(folder);  // it also takes the change of mode to the disk
    return true;
}

bool RemoveTextFile(const QString& path, AtLink atLink) {
    const QString target = TargetOf(path, atLink);
    struct stat st;
    const QByteArray name = QFile::encodeName(target);
    if (::lstat(name.constData(), &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) return false;
    return ::unlink(name.constData()) == 0;
}

bool CanWriteTextFile(const QString& path, AtLink atLink) {
    const QString target = TargetOf(path, atLink);
    struct stat st;
    if (Inspect(QFile::encodeName(target), st) == Found::kKept) return false;
    QByteArray tempName;
    const int fd = MakeTempFile(FolderOf(target), 0600, tempName);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(tempName.constData());
    return true;
}

void RemoveLeftoverTempFiles(const QString& folder) {
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (IsTempFileName(entry)) QFile::remove(dir.filePath(entry));
    }
}

TextFileReader::TextFileReader(const QString& path) {
    const int fd = OpenRegularFile(path);
    if (fd >= 0 && !file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) ::close(fd);
}

std::optional<QString> TextFileReader::ReadLine() {
    if (!file_.isOpen() || file_.atEnd()) return std::nullopt;
    QByteArray bytes = file_.readLine(kMaxLineBytes + 2);
    if (bytes.isEmpty()) return std::nullopt;  // a read error
    if (bytes.endsWith('\n')) {
        bytes.chop(1);
    } else if (!file_.atEnd()) {
        file_.close();  // an over-long line: nothing after it is read either
        return std::nullopt;
    }
    if (bytes.endsWith('\r')) bytes.chop(1);
    return DecodeCp932(bytes);
}

bool CanOpenForReading(const QString& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::optional<QByteArray> ReadRegularFile(const QString& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Reads one field starting at pos and leaves pos after it; more tells whether
// a comma ended it, so that another field follows.
QString TakeField(const QString& line, qsizetype& pos, bool& more) {
    const qsizetype n = line.size();
    while (pos < n && IsBlank(line[pos])) ++pos;
    QString field;
    qsizetype end = pos;
    if (pos < n && line[pos] == u'"') {
        const qsizetype close = line.indexOf(u'"', pos + 1);
        end = close < 0 ? n : close;
        field = line.mid(pos + 1, end - pos - 1);
    }
    const qsizetype comma = line.indexOf(u',', end);
    if (end == pos) field = line.mid(pos, (comma < 0 ? n : comma) - pos);
    more = comma >= 0;
    pos = more ? comma + 1 : n;
    return field;
}

}  // namespace

QString FirstField(const QString& line) {
    qsizetype pos = 0;
    bool more = false;
    return TakeField(line, pos, more);
}

QStringList SplitFields(const QString& line) {
    QStringList fields;
    qsizetype pos = 0;
    bool more = false;
    do {
        fields.push_back(TakeField(line, pos, more));
    } while (more);
    return fields;
}

std::optional<int> ParseWholeNumber(const QString& field) {
    qsizetype begin = 0;
    qsizetype end = field.size();
    while (begin < end && IsBlank(field[begin])) ++begin;
    while (end > begin && IsBlank(field[end - 1])) --end;
    const QString text = field.mid(begin, end - begin);
    qsizetype digits = 0;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) digits = 1;
    if (digits == text.size()) return std::nullopt;
    for (qsizetype k = digits; k < text.size(); ++k) {
        if (text[k].unicode() < u'0' || text[k].unicode() > u'9') return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

QString NumberText(int n) {
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'.')) return false;  // also "." and ".."
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) return false;
    }
    if (name.toUtf8().size() > 255) return false;
    return FitsCp932(name);
}

}  // namespace polka

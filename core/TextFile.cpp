#include "core/TextFile.h"

#include "core/Cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace polka {

namespace {

constexpr int kTempLetters = 6;

bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Makes a new file beside target named target + "." + six letters, the name
// that start-up recognises as a leftover; its descriptor, or -1.
int MakeTempFile(const QString& target, QByteArray& tempName) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = target + u'.';
        for (int i = 0; i < kTempLetters; ++i) {
            const int v = int(QRandomGenerator::global()->bounded(52));
            name += QChar(v < 26 ? u'A' + v : u'a' + (v - 26));
        }
        tempName = QFile::encodeName(name);
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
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

// The file at the end of a chain of links; the path itself for a chain that
// never ends.
QString FollowLinks(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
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

bool WriteTextFile(const QString& path, const QStringList& lines, AtLink atLink) {
    QByteArray bytes;
    for (const QString& line : lines) {
        auto encoded = EncodeCp932(line);
        if (!encoded) return false;
        bytes += *encoded;
        bytes += "\r\n";
    }
    const QString target = atLink == AtLink::kFollow ? FollowLinks(path) : path;
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old;
    const bool replacing = ::lstat(targetName.constData(), &old) == 0 && S_ISREG(old.st_mode);
    // A file the player made read-only is kept.
    if (replacing && ::access(targetName.constData(), W_OK) != 0) return false;

    QByteArray tempName;
    const int fd = MakeTempFile(target, tempName);
    if (fd < 0) return false;
    if (replacing) (void)::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, bytes) && (::fsync(fd) == 0 || errno == EINVAL);
    ok = ::close(fd) == 0 && ok;
    // The rename replaces the name itself, a link too, never what a link leads to.
    ok = ok && ::rename(tempName.constData(), targetName.constData()) == 0;
    if (!ok) ::unlink(tempName.constData());
    return ok;
}

bool CanMakeTempFileFor(const QString& path) {
    QByteArray tempName;
    const int fd = MakeTempFile(path, tempName);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(tempName.constData());
    return true;
}

void RemoveLeftoverTempFiles(const QString& folder, const QStringList& patterns, Qt::CaseSensitivity cs) {
    QList<QRegularExpression> names;
    for (const QString& pattern : patterns) {
        names << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                    cs == Qt::CaseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                                              : QRegularExpression::NoPatternOption);
    }
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::NoSymLinks)) {
        const qsizetype dot = entry.size() - kTempLetters - 1;
        if (dot < 1 || entry[dot] != u'.') continue;
        if (!std::all_of(entry.begin() + dot + 1, entry.end(), IsAsciiLetter)) continue;
        const QString target = entry.left(dot);
        if (std::any_of(names.begin(), names.end(),
                        [&](const QRegularExpression& name) { return name.match(target).hasMatch(); })) {
            QFile::remove(dir.filePath(entry));
        }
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

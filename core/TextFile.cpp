#include "core/TextFile.h"

#include "core/Cp932.h"

#include <QSaveFile>

namespace polka {

bool WriteTextFile(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        auto encoded = EncodeCp932(line);
        if (!encoded) return false;
        bytes += *encoded;
        bytes += "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();  // discards the temporary file
        return false;
    }
    return file.commit();
}

TextFileReader::TextFileReader(const QString& path) : file_(path) {
    file_.open(QIODevice::ReadOnly);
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
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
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

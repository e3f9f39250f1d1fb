#pragma once
// Text files of the game: CP932, one item per line, lines ended by CR LF.
// Writers go through a temporary file renamed into place, so a save is either
// complete or not there at all; readers accept CR LF and LF alike.

#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace polka {

// Writes every line followed by CR LF. False when a line has a character that
// CP932 cannot hold or the file could not be written; an earlier file of that
// name is then left as it was.
bool WriteTextFile(const QString& path, const QStringList& lines);

// Reads a text file line by line.
class TextFileReader {
public:
    // Lines longer than this are not text of ours: they read as unreadable.
    static constexpr qint64 kMaxLineBytes = 64 * 1024;

    explicit TextFileReader(const QString& path);
    bool IsOpen() const { return file_.isOpen(); }
    // The next line without its CR LF or LF; nothing at the end of the file,
    // when the file is not open, or when the line is too long or not CP932.
    std::optional<QString> ReadLine();

private:
    QFile file_;
};

// True when the file can be opened for reading.
bool CanOpenForReading(const QString& path);

// The first field of a line as delimited text is read: blanks and tabs at its
// start are skipped; it ends at a comma or the end of the line; a field that
// starts with a double quote is the text up to the next double quote.
QString FirstField(const QString& line);

// All fields of a line by the same rule, one after another.
QStringList SplitFields(const QString& line);

// A field holding a whole decimal number, blanks and tabs around it allowed;
// nothing when it holds anything else or does not fit in 32 bits.
std::optional<int> ParseWholeNumber(const QString& field);

// A number as the game writes it into a file line: one leading blank when
// it is not negative (" 0", " 1208", "-1").
QString NumberText(int n);

// True when name can be used as it is as the name of a new file in a folder:
// not empty, not starting with ".", no "/", "\" or control characters, at
// most 255 bytes on disk, and every character writable in CP932.
bool IsPlainFileName(const QString& name);

}  // namespace polka

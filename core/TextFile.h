#pragma once
// Text files of the game: CP932, one item per line, lines ended by CR LF.
// Writers go through a temporary file of the game's own shape in the file's
// folder, ".polkarina-XXXXXXXX.tmp", renamed into place once every byte is on
// disk, so a save is either complete or not there at all, even after a power
// cut; readers accept CR LF and LF alike and read regular files only.

#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace polka {

// What a write does when its path is a symbolic link.
enum class AtLink {
    kReplace,  // the new file takes the link's place: the write stays in its folder
    kFollow,   // the file the link leads to is replaced (the player's own links)
};

// Writes every line followed by CR LF. True when the new file is in place.
// False when a line has a character that CP932 cannot hold, the file is
// read-only, or it could not be written whole (a full disk, a file-size
// limit, a folder without write access); an earlier file of that name is then
// left exactly as it was, and no temporary file stays behind. A new file gets
// the mode a plain create gives; one that replaces a file keeps that file's
// mode, or is its owner's alone where the file system refuses that mode.
bool WriteTextFile(const QString& path, const QStringList& lines, AtLink atLink = AtLink::kReplace);

// Removes the file a write of path with the same atLink would replace: with
// kFollow the file a link leads to goes and the link stays. True when nothing
// is left there; a folder is never removed.
bool RemoveTextFile(const QString& path, AtLink atLink);

// The file at the end of a chain of links, which a kFollow write replaces,
// each link read from its real folder as the kernel reads it; the path itself
// when it is no link or the chain never ends.
QString FollowLinks(const QString& path);

// True when a write of path with atLink would not be refused now: the file
// there is not one the write keeps, and the folder takes the write's
// temporary file. The file made to find out is removed again and the file at
// path is not touched.
bool CanWriteTextFile(const QString& path, AtLink atLink);

// Removes from folder the temporary files that writes left behind when the
// game was stopped in the middle of one: regular files of the game's own
// temporary shape. Nothing else.
void RemoveLeftoverTempFiles(const QString& folder);

// Reads a text file line by line.
class TextFileReader {
public:
    // Lines longer than this are not text of ours: they read as unreadable.
    static constexpr qint64 kMaxLineBytes = 64 * 1024;

    // Opens only a regular file (links followed), and never waits: a named
    // pipe, a device or a folder reads as a file that cannot be opened.
    explicit TextFileReader(const QString& path);
    bool IsOpen() const { return file_.isOpen(); }
    // The next line without its CR LF or LF; nothing at the end of the file,
    // when the file is not open, or when the line is too long or not CP932.
    std::optional<QString> ReadLine();

private:
    QFile file_;
};

// True when the file can be opened for reading, by the reader's rule.
bool CanOpenForReading(const QString& path);

// The whole of a file by the reader's rule (a regular file, never waiting on
// open); nothing when it cannot be opened or read. For the tunes and sounds.
std::optional<QByteArray> ReadRegularFile(const QString& path);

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

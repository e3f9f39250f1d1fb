// polka-demopics <race sheet> <output folder> <source>...
//
// Draws the pictures of the opening demo and the music room from small text
// scripts. Each source file holds, line by line:
//
//   # a comment                      (also blank lines)
//   colour <c> <RRGGBB>              an ink for art blocks
//   art <name>                       pixel art: the rows up to "end"; '.' is see-through
//   picture <file> <w> <h>           starts a picture (black); written when the next starts
//   fill <RRGGBB>                    the whole picture
//   rect <x> <y> <w> <h> <RRGGBB>
//   ellipse <x> <y> <w> <h> <RRGGBB> the ellipse inside that box
//   polygon <RRGGBB> <x> <y> ...     a filled polygon
//   line <x1> <y1> <x2> <y2> <width> <RRGGBB>
//   dither <x> <y> <w> <h> <RRGGBB> <25|50|75>
//                                    that share of the box's pixels in a fixed pattern
//   put <art> <x> <y> <scale> [flip] an art block, each cell scale x scale pixels
//   tile <art> <x> <y> <scale> <count> <step>
//                                    the block count times, step pixels apart
//   race <sx> <sy> <w> <h> <x> <y>   a plain copy from the race sprite sheet
//   runner <col> <row> <x> <y> <scale> [flip]
//                                    one sheet cell with its track greens see-through
//   copy <sx> <sy> <w> <h> <x> <y>   within the picture
//   mask <sx> <sy> <w> <h> <x> <y> <key RRGGBB>...
//                                    the region's mask: white where a key colour
//                                    is, black elsewhere
//   replace <x> <y> <w> <h> <RRGGBB> <RRGGBB>
//
// Drawing is plain: no smoothing, so every pixel takes exactly one ink.

#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPolygon>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// The race sheet's track green and the runner's ground shadow.
const QRgb kTrackGreens[] = {qRgb(0, 128, 0), qRgb(0, 104, 0)};

struct Art {
    QStringList rows;
    int Width() const { return rows.isEmpty() ? 0 : static_cast<int>(rows[0].size()); }
};

class Painter {
public:
    explicit Painter(QImage race) : race_(std::move(race)) {}

    void Run(const QString& path, const QString& outFolder) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) Fail("cannot read " + path);
        QTextStream in(&file);
        int lineNo = 0;
        try {
            while (!in.atEnd()) {
                const QString line = in.readLine();
                ++lineNo;
                const QStringList f = line.split(' ', Qt::SkipEmptyParts);
                if (f.isEmpty() || f[0].startsWith('#')) continue;
                if (f[0] == "art") {
                    Need(f, 2);
                    Art art;
                    while (true) {
                        if (in.atEnd()) Fail("art " + f[1] + " has no end");
                        const QString row = in.readLine();
                        ++lineNo;
                        if (row.trimmed() == "end") break;
                        if (!art.rows.isEmpty() && row.size() != art.rows[0].size())
                            Fail(QStringLiteral("row is %1 wide, not %2").arg(row.size()).arg(art.rows[0].size()));
                        for (QChar c : row)
                            if (c != '.' && !inks_.contains(c)) Fail(QStringLiteral("no colour for '%1'").arg(c));
                        art.rows << row;
                    }
                    arts_[f[1]] = art;
                } else if (f[0] == "picture") {
                    Need(f, 4);
                    Finish();
                    out_ = outFolder + f[1];
                    image_ = QImage(Int(f[2]), Int(f[3]), QImage::Format_RGB32);
                    image_.fill(qRgb(0, 0, 0));
                } else {
                    Command(f);
                }
            }
        } catch (const std::exception& e) {
            Fail(QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(QString::fromUtf8(e.what())));
        }
        Finish();
    }

private:
    static void Need(const QStringList& f, int n) {
        if (f.size() < n) Fail("too few fields for " + f[0]);
    }
    static int Int(const QString& s) {
        bool ok = false;
        const int v = s.toInt(&ok);
        if (!ok) Fail("not a number: " + s);
        return v;
    }
    static QRgb Rgb(const QString& s) {
        bool ok = false;
        const unsigned v = s.toUInt(&ok, 16);
        if (!ok || s.size() != 6) Fail("not a colour: " + s);
        return 0xff000000u | v;
    }

    void Finish() {
        if (image_.isNull()) return;
        if (!image_.save(out_, "PNG")) Fail("cannot write " + out_);
        image_ = QImage();
    }

    void Set(int x, int y, QRgb c) {
        if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) image_.setPixel(x, y, c);
    }

    void Put(const Art& art, int x0, int y0, int scale, bool flip) {
        const int w = art.Width();
        for (int r = 0; r < art.rows.size(); ++r)
            for (int c = 0; c < w; ++c) {
                const QChar ch = art.rows[r][flip ? w - 1 - c : c];
                if (ch == '.') continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) Set(x0 + c * scale + dx, y0 + r * scale + dy, inks_[ch]);
            }
    }

    void Command(const QStringList& f) {
        const QString& op = f[0];
        if (op == "colour") {
            Need(f, 3);
            if (f[1].size() != 1 || f[1][0] == '.') Fail("an ink is one character other than '.'");
            inks_[f[1][0]] = Rgb(f[2]);
            return;
        }
        if (image_.isNull()) Fail(op + " before any picture");
        if (op == "fill") {
            Need(f, 2);
            image_.fill(Rgb(f[1]));
        } else if (op == "rect") {
            Need(f, 6);
            QPainter p(&image_);
            p.fillRect(Int(f[1]), Int(f[2]), Int(f[3]), Int(f[4]), QColor::fromRgb(Rgb(f[5])));
        } else if (op == "ellipse") {
            Need(f, 6);
            QPainter p(&image_);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(Rgb(f[5])));
            p.drawEllipse(Int(f[1]), Int(f[2]), Int(f[3]), Int(f[4]));
        } else if (op == "polygon") {
            Need(f, 8);
            if ((f.size() - 2) % 2 != 0) Fail("polygon corners come in pairs");
            QPolygon poly;
            for (int i = 2; i + 1 < f.size(); i += 2) poly << QPoint(Int(f[i]), Int(f[i + 1]));
            QPainter p(&image_);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(Rgb(f[1])));
            p.drawPolygon(poly);
        } else if (op == "line") {
            Need(f, 7);
            QPainter p(&image_);
            p.setRenderHint(QPainter::Antialiasing, false);
            QPen pen{QColor::fromRgb(Rgb(f[6]))};
            pen.setWidth(Int(f[5]));
            pen.setCapStyle(Qt::SquareCap);
            p.setPen(pen);
            p.drawLine(Int(f[1]), Int(f[2]), Int(f[3]), Int(f[4]));
        } else if (op == "dither") {
            Need(f, 7);
            const int x0 = Int(f[1]), y0 = Int(f[2]), w = Int(f[3]), h = Int(f[4]), share = Int(f[6]);
            const QRgb c = Rgb(f[5]);
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x) {
                    const bool on = share == 25   ? x % 2 == 0 && y % 2 == 0
                                    : share == 50 ? (x + y) % 2 == 0
                                    : share == 75 ? !(x % 2 == 1 && y % 2 == 1)
                                                  : (Fail("dither share is 25, 50 or 75"), false);
                    if (on) Set(x, y, c);
                }
        } else if (op == "put" || op == "tile") {
            Need(f, op == "put" ? 5 : 7);
            auto it = arts_.find(f[1]);
            if (it == arts_.end()) Fail("no art " + f[1]);
            const int count = op == "tile" ? Int(f[5]) : 1, step = op == "tile" ? Int(f[6]) : 0;
            const bool flip = op == "put" && f.size() > 5 && f[5] == "flip";
            for (int i = 0; i < count; ++i) Put(*it, Int(f[2]) + i * step, Int(f[3]), Int(f[4]), flip);
        } else if (op == "race") {
            Need(f, 7);
            QPainter p(&image_);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPoint(Int(f[5]), Int(f[6])), race_, QRect(Int(f[1]), Int(f[2]), Int(f[3]), Int(f[4])));
        } else if (op == "runner") {
            Need(f, 6);
            const int col = Int(f[1]), row = Int(f[2]), x0 = Int(f[3]), y0 = Int(f[4]), scale = Int(f[5]);
            const bool flip = f.size() > 6 && f[6] == "flip";
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const QRgb c = race_.pixel(32 * col + (flip ? 31 - x : x), 32 * row + y) | 0xff000000u;
                    if (c == kTrackGreens[0] || c == kTrackGreens[1]) continue;
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) Set(x0 + x * scale + dx, y0 + y * scale + dy, c);
                }
        } else if (op == "copy") {
            Need(f, 7);
            const QImage part = image_.copy(Int(f[1]), Int(f[2]), Int(f[3]), Int(f[4]));
            QPainter p(&image_);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(Int(f[5]), Int(f[6]), part);
        } else if (op == "mask") {
            Need(f, 8);
            const int sx = Int(f[1]), sy = Int(f[2]), w = Int(f[3]), h = Int(f[4]), x0 = Int(f[5]), y0 = Int(f[6]);
            QList<QRgb> keys;
            for (int i = 7; i < f.size(); ++i) keys << Rgb(f[i]);
            const QImage part = image_.copy(sx, sy, w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    Set(x0 + x, y0 + y, keys.contains(part.pixel(x, y) | 0xff000000u) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        } else if (op == "replace") {
            Need(f, 7);
            const QRgb from = Rgb(f[5]), to = Rgb(f[6]);
            for (int y = Int(f[2]); y < Int(f[2]) + Int(f[4]); ++y)
                for (int x = Int(f[1]); x < Int(f[1]) + Int(f[3]); ++x)
                    if (image_.valid(x, y) && (image_.pixel(x, y) | 0xff000000u) == from) image_.setPixel(x, y, to);
        } else {
            Fail("unknown command " + op);
        }
    }

    QImage race_;
    QMap<QChar, QRgb> inks_;
    QMap<QString, Art> arts_;
    QImage image_;
    QString out_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: polka-demopics <race sheet> <output folder> <source>...\n");
        return 2;
    }
    try {
        QImage race;
        if (!race.load(QString::fromLocal8Bit(argv[1]))) Fail(QStringLiteral("cannot read ") + argv[1]);
        Painter painter(race.convertToFormat(QImage::Format_RGB32));
        const QString out = QString::fromLocal8Bit(argv[2]) + "/";
        for (int i = 3; i < argc; ++i) painter.Run(QString::fromLocal8Bit(argv[i]), out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "polka-demopics: %s\n", e.what());
        return 1;
    }
    return 0;
}

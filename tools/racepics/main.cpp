// polka-racepics <source folder> <output folder>
//
// Turns the text pictures of the race into PNG files:
//   course.txt  -> race_course.png  the infield (a fill and a rim)
//   sprites.txt -> race_pum.png     the 320 x 288 sheet of runners, bubble and faces
//   goal.txt    -> race_goal.png    the goal post
//
// A text picture file holds colour lines and pictures:
//   colour <char> <RRGGBB | gate | gateshade | gatetext>
//   picture <name> <width> <height>
//   <height rows of width characters>
// "gate" is the saddle cloth in the gate's background colour, "gateshade" its
// shaded edge and "gatetext" marks a 3 x 5 field where the gate number is
// written in the gate's text colour on the cloth. Lines starting with # and
// blank lines between pictures are ignored.

#include "core/gfx/Palette.h"
#include "racing/GateColour.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

using polka::GateColour;

struct Ink {
    enum Kind { Fixed, Gate, GateShade, GateText } kind = Fixed;
    QRgb rgb = 0;
};

struct Picture {
    int width = 0, height = 0;
    QStringList rows;
};

struct Source {
    QMap<QChar, Ink> inks;
    QMap<QString, Picture> pictures;
};

[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

Source ReadSource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) Fail("cannot read " + path);
    QTextStream in(&file);
    Source src;
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        const QString where = QStringLiteral("%1:%2: ").arg(path).arg(lineNo);
        const QStringList f = line.split(' ', Qt::SkipEmptyParts);
        if (f.isEmpty() || f[0].startsWith('#')) continue;
        if (f[0] == "colour" && f.size() >= 3 && f[1].size() == 1) {
            Ink ink;
            if (f[2] == "gate") ink.kind = Ink::Gate;
            else if (f[2] == "gateshade") ink.kind = Ink::GateShade;
            else if (f[2] == "gatetext") ink.kind = Ink::GateText;
            else {
                bool ok = false;
                ink.rgb = 0xff000000u | f[2].toUInt(&ok, 16);
                if (!ok || f[2].size() != 6) Fail(where + "bad colour " + f[2]);
            }
            src.inks[f[1][0]] = ink;
        } else if (f[0] == "picture" && f.size() == 4) {
            Picture pic;
            pic.width = f[2].toInt();
            pic.height = f[3].toInt();
            for (int y = 0; y < pic.height; ++y) {
                if (in.atEnd()) Fail(where + "picture " + f[1] + " ends early");
                const QString row = in.readLine();
                ++lineNo;
                if (row.size() != pic.width)
                    Fail(QStringLiteral("%1:%2: row is %3 wide, not %4").arg(path).arg(lineNo).arg(row.size()).arg(pic.width));
                for (QChar c : row)
                    if (!src.inks.contains(c)) Fail(QStringLiteral("%1:%2: no colour for '%3'").arg(path).arg(lineNo).arg(c));
                pic.rows << row;
            }
            src.pictures[f[1]] = pic;
        } else {
            Fail(where + "cannot read: " + line);
        }
    }
    return src;
}

const Picture& Find(const Source& src, const QString& name) {
    auto it = src.pictures.find(name);
    if (it == src.pictures.end()) Fail("missing picture " + name);
    return *it;
}

Picture Mirrored(Picture pic) {
    for (QString& row : pic.rows) std::reverse(row.begin(), row.end());
    return pic;
}

// 3 x 5 digits, rows top to bottom, bit 2 the left column.
constexpr unsigned char kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

QRgb Shade(QRgb c) {
    // The cloth's edge: a quarter darker; black keeps a hint of grey so it reads.
    if ((c & 0xffffff) == 0) return qRgb(48, 48, 56);
    return qRgb(qRed(c) * 3 / 4, qGreen(c) * 3 / 4, qBlue(c) * 3 / 4);
}

// Draws a picture at (x0, y0) in the colours of runner index gate (-1: none).
void Paint(QImage& out, int x0, int y0, const Source& src, const Picture& pic, int gate) {
    const QRgb cloth = gate >= 0 ? 0xff000000u | GateColour(gate).back : 0;
    const QRgb text = gate >= 0 ? polka::ConsoleColour(GateColour(gate).textCode) : 0;
    int numberX = -1, numberY = -1;
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const Ink& ink = src.inks[pic.rows[y][x]];
            QRgb c = ink.rgb;
            if (ink.kind != Ink::Fixed && gate < 0) Fail("gate colour in a picture without a gate");
            if (ink.kind == Ink::Gate || ink.kind == Ink::GateText) c = cloth;
            if (ink.kind == Ink::GateShade) c = Shade(cloth);
            if (ink.kind == Ink::GateText && numberX < 0) { numberX = x; numberY = y; }
            out.setPixel(x0 + x, y0 + y, c);
        }
    }
    if (numberX < 0) return;
    const unsigned char* glyph = kDigits[gate + 1];
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            if (glyph[y] & (4 >> x)) out.setPixel(x0 + numberX + x, y0 + numberY + y, text);
}

QImage Sheet(const Source& src) {
    QImage sheet(320, 288, QImage::Format_RGB32);
    sheet.fill(qRgb(255, 255, 255));
    // Columns: left, up (from behind), down (from the front), right, right spurt.
    const Picture cells[10] = {
        Find(src, "left-0"),  Find(src, "left-1"),  Find(src, "up-0"),    Find(src, "up-1"),
        Find(src, "down-0"),  Find(src, "down-1"),  Mirrored(Find(src, "left-0")), Mirrored(Find(src, "left-1")),
        Find(src, "spurt-0"), Find(src, "spurt-1"),
    };
    for (const Picture& p : cells)
        if (p.width != 32 || p.height != 32) Fail("sprite cells are 32 x 32");
    for (int gate = 0; gate < 8; ++gate)
        for (int col = 0; col < 10; ++col) Paint(sheet, 32 * col, 32 * gate, src, cells[col], gate);
    const char* bubbles[4] = {"bubble-mask", "face-crying", "face-angry", "face-dizzy"};
    for (int col = 0; col < 4; ++col) Paint(sheet, 32 * col, 256, src, Find(src, bubbles[col]), -1);
    return sheet;
}

QImage Single(const Source& src, const QString& name) {
    const Picture& pic = Find(src, name);
    QImage img(pic.width, pic.height, QImage::Format_RGB32);
    Paint(img, 0, 0, src, pic, -1);
    return img;
}

// course.txt: "size W H", "fill RRGGBB", "rim N RRGGBB".
QImage Course(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) Fail("cannot read " + path);
    int w = 0, h = 0, rim = 0;
    QRgb fill = 0, rimColour = 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(' ', Qt::SkipEmptyParts);
        if (f.isEmpty() || f[0].startsWith('#')) continue;
        if (f[0] == "size" && f.size() == 3) { w = f[1].toInt(); h = f[2].toInt(); }
        else if (f[0] == "fill" && f.size() == 2) fill = 0xff000000u | f[1].toUInt(nullptr, 16);
        else if (f[0] == "rim" && f.size() == 3) { rim = f[1].toInt(); rimColour = 0xff000000u | f[2].toUInt(nullptr, 16); }
        else Fail("cannot read course line in " + path);
    }
    if (w <= 0 || h <= 0) Fail("course needs a size");
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(rimColour);
    for (int y = rim; y < h - rim; ++y)
        for (int x = rim; x < w - rim; ++x) img.setPixel(x, y, fill);
    return img;
}

void Save(const QImage& img, const QString& path) {
    if (!img.save(path, "PNG")) Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: polka-racepics <source folder> <output folder>\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]) + "/";
    const QString out = QString::fromLocal8Bit(argv[2]) + "/";
    try {
        Save(Course(in + "course.txt"), out + "race_course.png");
        Save(Sheet(ReadSource(in + "sprites.txt")), out + "race_pum.png");
        Save(Single(ReadSource(in + "goal.txt"), "goal"), out + "race_goal.png");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "polka-racepics: %s\n", e.what());
        return 1;
    }
    return 0;
}

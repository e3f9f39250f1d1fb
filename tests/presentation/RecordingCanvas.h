#pragma once
// A demo canvas that draws nothing and remembers every call, so the tests can
// ask what a tick drew, from which pictures, and whether a picture was used
// without a drawable copy.

#include "presentation/DemoCanvas.h"

#include <QString>
#include <algorithm>
#include <set>
#include <vector>

namespace polka::testing {

struct CanvasOp {
    enum Kind { Make, Release, Copy, Box, Line, Text } kind = Make;
    DemoPicture picture = DemoPicture::FADE;
    DemoBlit blit = DemoBlit::Copy;
    int x = 0, y = 0, w = 0, h = 0;  // Copy: destination and size; Box, Line: first corner
    int sx = 0, sy = 0;              // Copy: source corner; Box, Line: second corner
    std::uint32_t rgb = 0;
    QString text;
    double tx = 0, ty = 0;
};

class RecordingCanvas final : public DemoCanvas {
public:
    RecordingCanvas() { held_ = {DemoPicture::FADE, DemoPicture::PUM}; }

    void MakeCopy(DemoPicture p) override {
        ops.push_back(Op(CanvasOp::Make, p));
        if (held_.count(p)) doubleMake = true;
        held_.insert(p);
        maxSceneCopies = std::max<int>(maxSceneCopies, static_cast<int>(held_.size()) - 2);
    }
    void ReleaseCopy(DemoPicture p) override {
        ops.push_back(Op(CanvasOp::Release, p));
        if (!held_.erase(p)) releaseWithoutCopy = true;
    }
    void Copy(int x, int y, int w, int h, DemoPicture p, int sx, int sy, DemoBlit op) override {
        if (!held_.count(p)) copyWithoutCopy = true;
        CanvasOp o = Op(CanvasOp::Copy, p);
        o.blit = op, o.x = x, o.y = y, o.w = w, o.h = h, o.sx = sx, o.sy = sy;
        ops.push_back(o);
    }
    void FilledBox(int x1, int y1, int x2, int y2, std::uint32_t rgb) override {
        CanvasOp o = Op(CanvasOp::Box);
        o.x = x1, o.y = y1, o.sx = x2, o.sy = y2, o.rgb = rgb;
        ops.push_back(o);
    }
    void Line(int x1, int y1, int x2, int y2, std::uint32_t rgb) override {
        CanvasOp o = Op(CanvasOp::Line);
        o.x = x1, o.y = y1, o.sx = x2, o.sy = y2, o.rgb = rgb;
        ops.push_back(o);
    }
    void Text(const QString& text, double x, double y, std::uint32_t rgb) override {
        CanvasOp o = Op(CanvasOp::Text);
        o.text = text, o.tx = x, o.ty = y, o.rgb = rgb;
        ops.push_back(o);
    }

    void Clear() { ops.clear(); }
    bool Holds(DemoPicture p) const { return held_.count(p) != 0; }
    // Scene pictures with a drawable copy now.
    std::set<DemoPicture> SceneCopies() const {
        std::set<DemoPicture> s = held_;
        s.erase(DemoPicture::FADE);
        s.erase(DemoPicture::PUM);
        return s;
    }

    // Anything drawn (not counting copies made or released).
    bool Drew() const {
        for (const CanvasOp& o : ops)
            if (o.kind != CanvasOp::Make && o.kind != CanvasOp::Release) return true;
        return false;
    }
    // The fade levels applied, in order: each is an AND of the mask at its own corner.
    std::vector<int> FadeLevels() const {
        std::vector<int> levels;
        for (const CanvasOp& o : ops) {
            if (o.kind != CanvasOp::Copy || o.picture != DemoPicture::FADE) continue;
            const int level = o.x == 0 && o.y == 0 ? 1 : o.x == 1 && o.y == 1 ? 2 : o.x == 1 ? 3 : 4;
            levels.push_back(level);
        }
        return levels;
    }
    std::vector<CanvasOp> Of(CanvasOp::Kind kind) const {
        std::vector<CanvasOp> r;
        for (const CanvasOp& o : ops)
            if (o.kind == kind) r.push_back(o);
        return r;
    }
    std::vector<CanvasOp> CopiesFrom(DemoPicture p) const {
        std::vector<CanvasOp> r;
        for (const CanvasOp& o : ops)
            if (o.kind == CanvasOp::Copy && o.picture == p) r.push_back(o);
        return r;
    }
    std::vector<QString> Texts() const {
        std::vector<QString> r;
        for (const CanvasOp& o : Of(CanvasOp::Text)) r.push_back(o.text);
        return r;
    }

    std::vector<CanvasOp> ops;
    bool copyWithoutCopy = false;
    bool releaseWithoutCopy = false;
    bool doubleMake = false;
    int maxSceneCopies = 0;

private:
    static CanvasOp Op(CanvasOp::Kind kind, DemoPicture picture = DemoPicture::FADE) {
        CanvasOp o;
        o.kind = kind;
        o.picture = picture;
        return o;
    }

    std::set<DemoPicture> held_;
};

}  // namespace polka::testing

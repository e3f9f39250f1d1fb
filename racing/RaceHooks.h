#pragma once
// What the race step asks of the world outside the simulation: the view, the
// video recording and replay, and the end of the race. The race window fills
// these in; the defaults do nothing, so a race also runs headless.

#include <cstdint>

namespace polka {

class Game;

struct RaceHooks {
    virtual ~RaceHooks() = default;

    // The view. ClearView comes first in every step; DrawGoalPost only in the
    // home-straight camera phase, at view coordinates (x, y), after the
    // camera has moved; DrawFrame last (course, runners, bubbles, the
    // player's marker, refresh).
    virtual void ClearView(Game&) {}
    virtual void DrawGoalPost(Game&, int /*x*/, int /*y*/) {}
    virtual void DrawFrame(Game&) {}

    // Called after the step is drawn while bytVTRREC is 1.
    virtual void RecordFrame(Game&) {}
    // Called in the step that places the eighth runner (live races only).
    virtual void EndRace(Game&) {}

    // Replay mode only. ReadReplayMarker gives the first field of the next
    // frame line; -1 ends the replay through EndReplay. ReadReplayFrame reads
    // runner c's X, Y, heading, walking frame and action mode; returning false
    // means the replay was ended (an unreadable video) and the step stops there.
    virtual int ReadReplayMarker(Game&) { return -1; }
    virtual bool ReadReplayFrame(Game&, int /*c*/) { return true; }
    virtual void EndReplay(Game&) {}
};

}  // namespace polka

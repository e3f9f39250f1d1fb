#pragma once
// Race hooks for a replay over the open video that keep how it ended: on its
// result lines, or as an unreadable video that ends the mode.

#include "racing/Race.h"
#include "racing/Video.h"

#include <optional>

namespace polka::testing {

struct ReplayEnd : RaceHooks {
    void EndReplay(Game& game) override {
        ended = true;
        result = ReadVideoResult(game);
        if (result) return;
        failed = true;
        FailReplay(game);
    }
    std::optional<VideoResult> result;
    bool ended = false;
    bool failed = false;
};

}  // namespace polka::testing

// Shrinking a failing run of keys or clicks to a short one that still fails, so that a failure
// found by a long random run reads as a handful of steps. The run is cut into pieces, halves
// first and then ever smaller ones; a piece that fails alone replaces the run, and a piece the
// rest fails without is dropped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace exercise::testing {

// fails(run) replays a run from the start and tells whether it still fails; at most `replays`
// replays are spent.
template <typename Step, typename Fails>
std::vector<Step> ShrinkFailingRun(std::vector<Step> run, Fails fails, int replays = 400) {
    auto tryRun = [&](std::vector<Step> candidate) {
        if (replays <= 0 || candidate.empty()) return false;
        --replays;
        if (!fails(candidate)) return false;
        run = std::move(candidate);
        return true;
    };
    auto at = [&run](std::size_t index) {
        return run.begin() + static_cast<std::ptrdiff_t>(std::min(index, run.size()));
    };
    std::size_t piece = run.size() / 2;
    while (piece >= 1 && replays > 0) {
        bool shrunk = false;
        for (std::size_t from = 0; from < run.size() && !shrunk; from += piece) {
            shrunk = tryRun(std::vector<Step>(at(from), at(from + piece)));
        }
        for (std::size_t from = 0; from < run.size() && replays > 0;) {
            std::vector<Step> rest(run.begin(), at(from));
            rest.insert(rest.end(), at(from + piece), run.end());
            if (tryRun(std::move(rest))) {
                shrunk = true;
            } else {
                from += piece;
            }
        }
        piece = shrunk ? std::min(piece, run.size() / 2) : piece / 2;
    }
    return run;
}

}  // namespace exercise::testing

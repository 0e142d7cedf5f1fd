// Shrinking a failing run of keys or clicks to a short one that still fails, so that a failure
// found by a long random run reads as a handful of steps. Pieces of the run are dropped, halves
// first and then ever smaller ones, for as long as the rest still fails.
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
    for (std::size_t piece = run.size() / 2; piece >= 1 && replays > 0;) {
        bool dropped = false;
        for (std::size_t from = 0; from < run.size() && replays > 0;) {
            std::vector<Step> shorter(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(from));
            const std::size_t to = std::min(run.size(), from + piece);
            shorter.insert(shorter.end(), run.begin() + static_cast<std::ptrdiff_t>(to), run.end());
            --replays;
            if (fails(shorter)) {
                run = std::move(shorter);
                dropped = true;
            } else {
                from += piece;
            }
        }
        if (!dropped) {
            piece /= 2;
        } else {
            piece = std::min(piece, run.size() / 2);
        }
    }
    return run;
}

}  // namespace exercise::testing

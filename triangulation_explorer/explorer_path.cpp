// The target and the path to it: how many flips the bracketing shown is
// from the target, a shortest path to it played a flip at a time in the
// step view, and a jump to a bracketing as far away as any.
#include "explorer_views.h"

#include "bracket_core.h"

#include <cstring>

namespace explorer {

namespace {

bracket::FlipPath found;  // the last search's path; too large for the stack of the browser's module
bracket::FlipSearchTables<MOST_FACTORS> tables;  // 0.9 MB, where the core's own are 12 MB

bool start_path(State& s) {
    if (!s.has_target) return false;
    if (!bracket::shortest_flip_path(bracket::unrank(s.factors, s.rank), bracket::unrank(s.factors, s.target), found,
                                     tables.space)) {
        return false;
    }
    s.view = View::step;
    s.step = full_step(s.factors);
    s.walk_length = 0;
    s.on_path = true;
    s.path_length = found.length;
    s.path_at = 0;
    for (int k = 0; k <= found.length; ++k) s.path_ranks[k] = bracket::rank_of(found.steps[k]);
    std::memcpy(s.path_colours[0], s.colours, sizeof s.colours);
    for (int k = 0; k < found.length; ++k) {
        std::int32_t flipped = 0;
        flip_rewrite(s.factors, s.path_ranks[k], found.removed[k], flipped, s.path_rewrites[k]);
        colours_after_flip(s.factors, s.path_ranks[k], s.path_colours[k], s.path_ranks[k + 1], s.path_colours[k + 1]);
    }
    return true;
}

}  // namespace

void update_target_distance(State& s) {
    if (!s.has_target) return;
    if (s.on_path) {
        s.target_distance = s.path_length - s.path_at;
        return;
    }
    bracket::shortest_flip_path(bracket::unrank(s.factors, s.rank), bracket::unrank(s.factors, s.target), found,
                                     tables.space);
    s.target_distance = found.length;
}

bool target_command(State& s, Command c) {
    switch (c) {
        case Command::mark_target:
            s.on_path = false;
            if (s.has_target && s.target == s.rank) {
                s.has_target = false;
                return true;
            }
            s.has_target = true;
            s.target = s.rank;
            s.target_distance = 0;
            return true;
        case Command::play_path:
            return start_path(s);
        case Command::farthest: {
            const bracket::FarthestBracketing far = bracket::farthest_bracketing(bracket::unrank(s.factors, s.rank), tables.space);
            if (!far.found || far.distance == 0) return false;
            open_in_step_view(s, bracket::rank_of(far.shape));
            return true;
        }
        default:
            return false;
    }
}

bool path_step(State& s, Command c) {
    const int to = s.path_at + (c == Command::next_step ? 1 : -1);
    if (to < 0 || to > s.path_length) return false;
    s.path_at = to;
    s.rank = s.path_ranks[to];
    std::memcpy(s.colours, s.path_colours[to], sizeof s.colours);
    return true;
}

const Rewrite* shown_rewrite(const State& s) {
    if (s.on_path) return s.path_at == 0 ? nullptr : &s.path_rewrites[s.path_at - 1];
    return last_rewrite(s);
}

}  // namespace explorer

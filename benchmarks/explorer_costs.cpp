// What triangulation_explorer's pages cost, in page_costs beside the other
// programs' pages: the atlas page of the decagon (nine factors, 1,430
// triangulations, 49 to a page), the step view of twelve factors and the
// families view of twelve factors, each drawn and then cleared as the
// program clears before every page.
#include "display.h"
#include "explorer.h"
#include "explorer_pages.h"

#include <benchmark/benchmark.h>

namespace {

explorer::State state_of(int factors, explorer::Command view) {
    explorer::State s = explorer::start_state();
    while (s.factors < factors) explorer::apply_input(s, {explorer::Command::more_factors, false, 0, 0});
    explorer::apply_input(s, {explorer::Command::last, false, 0, 0});
    explorer::apply_input(s, {view, false, 0, 0});
    if (view == explorer::Command::show_atlas) explorer::apply_input(s, {explorer::Command::first, false, 0, 0});
    return s;
}

void draw_explorer_decagon_atlas_page_1(benchmark::State& state) {
    static const explorer::State page = state_of(9, explorer::Command::show_atlas);
    for (auto _ : state) {
        explorer::draw_page(page);
        raster::clear_page();
        benchmark::ClobberMemory();
    }
}

void draw_explorer_step_view_12_factors(benchmark::State& state) {
    static const explorer::State page = state_of(12, explorer::Command::show_step);
    for (auto _ : state) {
        explorer::draw_page(page);
        raster::clear_page();
        benchmark::ClobberMemory();
    }
}

void draw_explorer_families_view_12_factors(benchmark::State& state) {
    static const explorer::State page = state_of(12, explorer::Command::show_families);
    for (auto _ : state) {
        explorer::draw_page(page);
        raster::clear_page();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(draw_explorer_families_view_12_factors);
BENCHMARK(draw_explorer_decagon_atlas_page_1);
BENCHMARK(draw_explorer_step_view_12_factors);

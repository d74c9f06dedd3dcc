// What drawing costs: the table and the reduction, one page of each windowed
// program, the kit's clear that every page pays, and the floor they are all
// measured against, one clear of the whole screen by SDL_FillRect.
// Runs off screen on SDL's dummy driver; start it where times.ttf lies.
#include "atlas_pages.h"
#include "bracket_core.h"
#include "display.h"
#include "pixels.h"
#include "step_pages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bracket::BracketTable table;

// The whole screen, as a page that covered it would need.
void clear_screen(benchmark::State& state) {
    for (auto _ : state) {
        raster::mark_screen_drawn();
        raster::clear_page();
        benchmark::ClobberMemory();
    }
}

// The floor every page cost is measured against: the clear as SDL makes it,
// whose non-temporal stores leave the screen out of the cache.
void sdl_fill_rect_screen(benchmark::State& state) {
    for (auto _ : state) {
        SDL_FillRect(raster::screen, nullptr, raster::palette.background);
        benchmark::ClobberMemory();
    }
}

void build_table_to_level_six(benchmark::State& state) {
    static bracket::BracketTable scratch;
    for (auto _ : state) {
        bracket::build_bracket_table<6>(scratch);
        benchmark::DoNotOptimize(scratch.counts[6]);
    }
}

void reduce_every_level_six_bracketing(benchmark::State& state) {
    for (auto _ : state) {
        int triangles = 0;
        for (int g = 0; g < table.counts[6]; ++g) {
            bracket::TokenList list = bracket::tokenize(table.entries[6][g], 19);
            bracket::reduce_all(list, 8, [&](const bracket::Triangle&) { ++triangles; }, bracket::NoNotification{});
        }
        benchmark::DoNotOptimize(triangles);
    }
}

void draw_hexagon_steps_page_3(benchmark::State& state) {
    for (auto _ : state) {
        steps::draw_step_page(table, 2);
        raster::clear_page();
        benchmark::ClobberMemory();
    }
}

void draw_octagon_atlas_page_1(benchmark::State& state) {
    for (auto _ : state) {
        atlas::CellCentre centre{atlas::CELL_ORIGIN, atlas::CELL_ORIGIN};
        for (int g = 0; g < 49; ++g) {
            atlas::draw_atlas_cell(table.entries[6][g], centre);
            atlas::advance_cell(centre);
        }
        raster::clear_page();
        benchmark::ClobberMemory();
    }
}

// The least a page of the atlas can cost whatever draws it: the box of each
// of its 49 cells painted row by row in one colour, nothing read or worked
// out, then the clear. The clear leaves the screen's memory out of the
// cache, so this is what the first touch of the figures' memory costs.
void paint_atlas_cell_boxes(benchmark::State& state) {
    constexpr int reach = atlas::CELL_RADIUS + atlas::MARKER_RADIUS;
    for (auto _ : state) {
        atlas::CellCentre centre{atlas::CELL_ORIGIN, atlas::CELL_ORIGIN};
        for (int g = 0; g < 49; ++g) {
            raster::mark_drawn(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach);
            for (int y = centre.y - reach; y <= centre.y + reach; ++y) {
                std::uint32_t* row = raster::pixel_address(centre.x - reach, y);
                std::fill(row, row + 2 * reach + 1, raster::palette.colours[1]);
            }
            atlas::advance_cell(centre);
        }
        raster::clear_page();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(clear_screen);
BENCHMARK(sdl_fill_rect_screen);
BENCHMARK(build_table_to_level_six);
BENCHMARK(reduce_every_level_six_bracketing);
BENCHMARK(draw_hexagon_steps_page_3);
BENCHMARK(draw_octagon_atlas_page_1);
BENCHMARK(paint_atlas_cell_boxes);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (raster::open_display() != raster::DisplayStatus::ready || raster::font == nullptr) {
        std::fprintf(stderr, "page_costs: cannot draw off screen (%s); run it where times.ttf lies\n", SDL_GetError());
        return 1;
    }
    bracket::build_bracket_table<6>(table);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    raster::close_display();
    SDL_Quit();
    return 0;
}

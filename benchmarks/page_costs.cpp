// What drawing costs: the walk and the reduction, one page of each windowed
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

// The bracketings of seven factors, walked once beforehand.
bracket::Shape octagons[132];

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

void walk_every_bracketing_of_seven_factors(benchmark::State& state) {
    for (auto _ : state) {
        bracket::Shape shape = bracket::first_shape(7);
        int walked = 1;
        while (bracket::next_shape(shape)) ++walked;
        benchmark::DoNotOptimize(walked);
    }
}

void reduce_every_bracketing_of_seven_factors(benchmark::State& state) {
    for (auto _ : state) {
        int triangles = 0;
        for (const bracket::Shape& shape : octagons) {
            bracket::TokenList list = bracket::tokenize(shape);
            bracket::reduce_all(list, [&](const bracket::Triangle&) { ++triangles; }, bracket::NoNotification{});
        }
        benchmark::DoNotOptimize(triangles);
    }
}

void draw_hexagon_steps_page_3(benchmark::State& state) {
    for (auto _ : state) {
        steps::draw_step_page(2);
        raster::clear_page();
        benchmark::ClobberMemory();
    }
}

void draw_octagon_atlas_page_1(benchmark::State& state) {
    for (auto _ : state) {
        // As the program draws it: walking the order from the first
        // bracketing of the page.
        atlas::CellCentre centre{atlas::CELL_ORIGIN, atlas::CELL_ORIGIN};
        bracket::Shape shape = bracket::first_shape(atlas::FACTORS);
        for (int g = 0; g < 49; ++g, bracket::next_shape(shape)) {
            atlas::draw_atlas_cell(shape, centre);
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
BENCHMARK(walk_every_bracketing_of_seven_factors);
BENCHMARK(reduce_every_bracketing_of_seven_factors);
BENCHMARK(draw_hexagon_steps_page_3);
BENCHMARK(draw_octagon_atlas_page_1);
BENCHMARK(paint_atlas_cell_boxes);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (raster::open_display() != raster::DisplayStatus::ready || raster::font == nullptr) {
        std::fprintf(stderr, "page_costs: cannot draw off screen (%s); run it where times.ttf lies\n", SDL_GetError());
        return 1;
    }
    bracket::Shape shape = bracket::first_shape(7);
    for (bracket::Shape& octagon : octagons) {
        octagon = shape;
        bracket::next_shape(shape);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    raster::close_display();
    SDL_Quit();
    return 0;
}

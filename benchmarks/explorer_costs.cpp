// What triangulation_explorer's pages cost, in page_costs beside the other
// programs' pages: the atlas page of the decagon (nine factors, 1,430
// triangulations, 49 to a page), the step view of twelve factors and the
// families view of twelve factors, each drawn and then cleared as the
// program clears before every page; and the step view of twelve factors on
// a 1920 x 1080 projector's page, against one clear of a page that size.
#include "display.h"
#include "drawn_area.h"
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

// The Screen, for the loop of a benchmark, a surface of the projector's
// size in the window's format; the window's Screen again after it.
constexpr int PROJECTOR_W = 1920, PROJECTOR_H = 1080;

class ProjectorScreen {
public:
    ProjectorScreen() : window_(raster::screen) {
        const SDL_PixelFormat* f = window_->format;
        projector_ = SDL_CreateRGBSurface(SDL_SWSURFACE, PROJECTOR_W, PROJECTOR_H, 32, f->Rmask, f->Gmask, f->Bmask,
                                          f->Amask);
        if (projector_ == nullptr) return;
        raster::screen = projector_;
        raster::mark_screen_drawn();
        raster::clear_page();
    }
    ~ProjectorScreen() {
        raster::screen = window_;
        raster::mark_screen_drawn();
        if (projector_ != nullptr) SDL_FreeSurface(projector_);
    }
    ProjectorScreen(const ProjectorScreen&) = delete;
    ProjectorScreen& operator=(const ProjectorScreen&) = delete;
    bool ok() const { return projector_ != nullptr; }

private:
    raster::Screen* window_;
    raster::Screen* projector_ = nullptr;
};

void sdl_fill_rect_projector(benchmark::State& state) {
    const ProjectorScreen screen;
    if (!screen.ok()) state.SkipWithError("no surface of 1920 x 1080");
    for (auto _ : state) {
        SDL_FillRect(raster::screen, nullptr, raster::palette.background);
        benchmark::ClobberMemory();
    }
}

void draw_explorer_step_view_12_factors_1920x1080(benchmark::State& state) {
    static explorer::State page = state_of(12, explorer::Command::show_step);
    page.page_width = PROJECTOR_W;
    page.page_height = PROJECTOR_H;
    const ProjectorScreen screen;
    if (!screen.ok()) state.SkipWithError("no surface of 1920 x 1080");
    for (auto _ : state) {
        explorer::draw_page(page);
        raster::clear_page();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(sdl_fill_rect_projector);
BENCHMARK(draw_explorer_step_view_12_factors_1920x1080);
BENCHMARK(draw_explorer_families_view_12_factors);
BENCHMARK(draw_explorer_decagon_atlas_page_1);
BENCHMARK(draw_explorer_step_view_12_factors);

// page_export [DIRECTORY]: renders every page of hexagon_steps, octagon_atlas
// and flip_lattice off screen, through the programs' own drawing code, and
// writes each as a PNG file into DIRECTORY (default: the current one).
#include "atlas_pages.h"
#include "bracket_core.h"
#include "display.h"
#include "lattice_pages.h"
#include "png_file.h"
#include "startup.h"
#include "step_pages.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* PROGRAM = "page_export";

bracket::BracketTable steps_table;
bracket::BracketTable atlas_table;
bracket::BracketTable flip_table;

const char* directory = ".";
bool failed = false;

void usage(FILE* to) {
    std::fprintf(to,
                 "usage: %s [DIRECTORY]\n"
                 "Writes the pages of hexagon_steps (14), octagon_atlas (3) and flip_lattice (3) as PNG files\n"
                 "into DIRECTORY (default: the current directory). Needs times.ttf in the current directory.\n",
                 PROGRAM);
}

bool usable_directory() {
    struct stat info;
    if (stat(directory, &info) != 0) {
        std::fprintf(stderr, "%s: cannot use %s: %s\n", PROGRAM, directory, std::strerror(errno));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "%s: cannot use %s: not a directory\n", PROGRAM, directory);
        return false;
    }
    return true;
}

// Writes the page on the Screen; after the first failure nothing more is written.
// Page numbers get `digits` digits, so that the files sort in page order.
void export_page(const char* program, int digits, int page) {
    if (failed) return;
    char name[64];
    std::snprintf(name, sizeof name, "%s-%0*d.png", program, digits, page);
    char path[4096];
    if (std::snprintf(path, sizeof path, "%s/%s", directory, name) >= static_cast<int>(sizeof path)) {
        std::fprintf(stderr, "%s: path too long in %s\n", PROGRAM, directory);
        failed = true;
        return;
    }
    char error[256];
    if (!write_screen_png(path, error, sizeof error)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", PROGRAM, path, error);
        failed = true;
        return;
    }
    std::printf("%s\n", path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        usage(stderr);
        return 2;
    }
    if (argc == 2) {
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
            usage(stdout);
            return 0;
        }
        directory = argv[1];
    }
    if (!usable_directory()) return 1;

    // Off screen: the dummy driver draws into memory and opens no window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!raster::start_windowed_program(PROGRAM, raster::FontNeed::required)) return 1;

    bracket::build_bracket_table<steps::LAST_LEVEL>(steps_table);
    steps::draw_step_pages(steps_table, [](int page) { export_page("hexagon_steps", 2, page); });
    bracket::build_bracket_table<atlas::LAST_LEVEL>(atlas_table);
    atlas::draw_atlas_pages(atlas_table, [](int page) { export_page("octagon_atlas", 1, page); });
    bracket::build_bracket_table<lattice::LAST_LEVEL>(flip_table);
    raster::clear_page();  // the atlas leaves its last page on the Screen
    lattice::draw_flip_pages(flip_table, [](int page) { export_page("flip_lattice", 1, page); });

    raster::close_display();
    return failed ? 1 : 0;
}

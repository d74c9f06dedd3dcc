// triangulation_explorer's pages among page_export's pictures: the page
// shown at the start and after each input of a script, as the window shows
// them for the same inputs.
#ifndef PAGE_EXPORT_EXPLORER_PICTURES_H
#define PAGE_EXPORT_EXPLORER_PICTURES_H

namespace explorer_pictures {

constexpr const char* PROGRAM = "triangulation_explorer";
constexpr int DIGITS = 3;
constexpr int MOST_INPUTS = 999;  // the start is picture 000

// Takes "--explorer SCRIPT" out of argv and returns SCRIPT, or null when the
// option is not there.
const char* take_script_option(int& argc, char** argv, const char* program, const char* usage);

// The number of inputs of SCRIPT, its clicks on a page of width x height. A
// script that cannot be read ends the process with a message and status 2.
int check_script(const char* script, const char* program, int width, int height);

// Draws the page at the start and after each input, handing each to
// export_page(number), 0 for the start. The script has passed check_script
// for the Screen's size.
struct PageLook {
    bool safe_colours;
    bool page_buttons;
    int least_text;
};
void draw_script_pages(const char* script, void (*export_page)(int number), const PageLook& look);

}  // namespace explorer_pictures

#endif

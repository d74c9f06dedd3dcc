// The process entry of page_export on Windows. Its main, compiled with SDL.h,
// is named SDL_main there; this file sees no SDL.h, so its main is the C
// runtime's console entry. SDL is started by page_export itself.
//
// The C runtime hands main the command line in the ANSI code page, where a
// folder named in Chinese or Cyrillic becomes question marks: the arguments
// are taken in UTF-16 instead and handed on in UTF-8, which the program
// writes to the console as it is, the console being told so.
#include <windows.h>

#include <shellapi.h>

#include <cstdlib>
#include <vector>

extern "C" int SDL_main(int argc, char** argv);

namespace {

// The console's code page is the console's, not the program's: it is given
// back at the end, so that the command prompt it ran from is as it was.
UINT console_code_page = 0;
void give_back_console_code_page() { SetConsoleOutputCP(console_code_page); }

}  // namespace

int main(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return SDL_main(argc, argv);
    static std::vector<std::vector<char>> texts;
    static std::vector<char*> arguments;
    for (int i = 0; i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        texts.emplace_back(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, texts.back().data(), size, nullptr, nullptr);
    }
    LocalFree(wide);
    for (std::vector<char>& text : texts) arguments.push_back(text.data());
    arguments.push_back(nullptr);
    console_code_page = GetConsoleOutputCP();
    if (console_code_page != 0 && console_code_page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8) != 0) {
        std::atexit(give_back_console_code_page);
    }
    return SDL_main(count, arguments.data());
}

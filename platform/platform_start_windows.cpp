// Start-up of a windowed program on Windows, where SDL's start-up library
// SDLmain is the process entry: it has started SDL before main runs, sends
// stdout and stderr to stdout.txt and stderr.txt beside the program, and
// calls SDL_Quit at exit. Nothing is left to do here but tell the user about
// a failure in a way a Windows user sees.
#include "platform_start.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace raster {

namespace {

constexpr int TITLE_CAPACITY = 64;  // longer names are cut

}  // namespace

void prepare_platform_start() {}

void after_video_start() {}

// This SDL leaves the window where Windows puts a new one, which is always
// on the screen, however small: nothing to correct.
void place_window() {}

bool window_resizes() { return true; }

// The windowed programs have no console: their stderr is a file nobody
// looks at, so the message also comes up in a box. A program started from a
// console (page_export) reports on stderr only.
void report_start_failure(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    if (GetConsoleWindow() != nullptr) return;
    // The message starts with the program's name and a colon: that names the box.
    char title[TITLE_CAPACITY];
    const char* colon = std::strchr(message, ':');
    const int length = colon != nullptr ? static_cast<int>(colon - message) : 0;
    std::snprintf(title, sizeof title, "%.*s", length, message);
    static wchar_t wide_message[8192];
    wchar_t wide_title[TITLE_CAPACITY];
    if (MultiByteToWideChar(CP_UTF8, 0, message, -1, wide_message, 8192) == 0) wide_message[0] = L'\0';
    if (MultiByteToWideChar(CP_UTF8, 0, title, -1, wide_title, TITLE_CAPACITY) == 0) wide_title[0] = L'\0';
    MessageBoxW(nullptr, wide_message, wide_title, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// The C runtime's getcwd spells the name in the ANSI code page, where a
// Chinese or Cyrillic folder name is question marks.
void working_directory(char* buffer, std::size_t size) {
    static wchar_t wide[32768];
    const DWORD length = GetCurrentDirectoryW(32768, wide);
    if (length == 0 || length >= 32768 ||
        WideCharToMultiByte(CP_UTF8, 0, wide, -1, buffer, static_cast<int>(size), nullptr, nullptr) == 0) {
        std::snprintf(buffer, size, "%s", "?");
    }
}

}  // namespace raster

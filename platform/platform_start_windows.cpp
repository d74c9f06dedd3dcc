// Start-up of a windowed program (and of page_export's drawing) on Windows.
// The program was started by the programs' library (program_library/),
// which has sent a GUI program's stdout and stderr to stdout.txt and
// stderr.txt beside it; SDL's start-up library, which did that and started
// SDL before main, is not used, and SDL.dll is linked to be loaded at the
// first call into it, which would end the process with an unhandled
// exception were it missing. So SDL is made ready here, before that call.
#include "platform_start.h"

#include "process_exit.h"

#include <SDL.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace raster {

namespace {

constexpr int TITLE_CAPACITY = 64;  // longer names are cut
constexpr DWORD PATH_CAPACITY = 32768;

wchar_t program_path[PATH_CAPACITY];
wchar_t sdl_path[PATH_CAPACITY];

// The name of the program's .exe, without ".exe", in UTF-8.
void program_name(const wchar_t* file, char* name, std::size_t size) {
    wchar_t base[256];
    std::wcsncpy(base, file, 255);
    base[255] = L'\0';
    wchar_t* dot = std::wcsrchr(base, L'.');
    if (dot != nullptr) *dot = L'\0';
    if (WideCharToMultiByte(CP_UTF8, 0, base, -1, name, static_cast<int>(size), nullptr, nullptr) == 0) {
        std::snprintf(name, size, "%s", "?");
    }
}

// Windows' words for `error`, in UTF-8 and without the line end.
void system_reason(DWORD error, char* reason, std::size_t size) {
    wchar_t wide[512] = L"";
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, wide,
                                  512, nullptr);
    while (length > 0 && (wide[length - 1] == L'\r' || wide[length - 1] == L'\n' || wide[length - 1] == L' ')) {
        --length;
    }
    wide[length] = L'\0';
    if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, reason, static_cast<int>(size), nullptr, nullptr) == 0) {
        reason[0] = '\0';
    }
}

// SDL.dll beside the program, by its full path, as the programs' library is
// loaded: never one found elsewhere on the search path. Once it is loaded,
// the delayed calls find it by its name. When it cannot be, the start fails
// as any failed start does: said, with status 1.
void load_sdl_beside_program() {
    constexpr const wchar_t* SDL_FILE = L"SDL.dll";
    const DWORD length = GetModuleFileNameW(nullptr, program_path, PATH_CAPACITY);
    const wchar_t* slash = length == 0 || length >= PATH_CAPACITY ? nullptr : std::wcsrchr(program_path, L'\\');
    DWORD error = length == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE;
    const std::size_t folder = slash == nullptr ? 0 : static_cast<std::size_t>(slash + 1 - program_path);
    if (slash != nullptr && folder + std::wcslen(SDL_FILE) < PATH_CAPACITY) {
        std::wmemcpy(sdl_path, program_path, folder);
        std::wcscpy(sdl_path + folder, SDL_FILE);
        if (LoadLibraryW(sdl_path) != nullptr) return;
        error = GetLastError();
    }
    char name[256] = "?";
    if (slash != nullptr) program_name(slash + 1, name, sizeof name);
    char reason[1024];
    system_reason(error, reason, sizeof reason);
    char message[1400];
    std::snprintf(message, sizeof message, "%s: cannot load SDL.dll beside it: (error %lu) %s", name,
                  static_cast<unsigned long>(error), reason);
    report_start_failure(message);
    std::exit(1);
}

}  // namespace

// As SDL's start-up library did: SDL knows the program's module (for its
// window class) and is shut down at exit, before the output files close.
void prepare_platform_start() {
    load_sdl_beside_program();
    SDL_SetModuleHandle(GetModuleHandleW(nullptr));
    at_process_exit(SDL_Quit);
}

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

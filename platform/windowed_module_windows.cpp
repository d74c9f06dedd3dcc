// The windowed programs' module is windowed_programs.dll beside the program,
// loaded by its full path, so that a program started from any folder loads
// the module of its own folder and never one found on the search path. Its
// SDL.dll lies beside it too, and is found there: the folder of the
// program is the first the loader searches.
#include "windowed_module.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

constexpr const wchar_t* MODULE = L"windowed_programs.dll";
constexpr const char* ENTRY = "run_windowed_program";
constexpr DWORD PATH_CAPACITY = 32768;

// Said on standard error (SDL's stderr.txt for these GUI programs) and in a
// message box, since a program started from the Explorer has no console.
void report(const char* program, const char* what, DWORD error) {
    char reason[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                   sizeof reason, nullptr);
    char message[1024];
    std::snprintf(message, sizeof message, "%s: %s (error %lu) %s", program, what, static_cast<unsigned long>(error),
                  reason);
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    if (GetConsoleWindow() == nullptr) MessageBoxA(nullptr, message, program, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace

int open_windowed_program(const char* program) {
    static wchar_t path[PATH_CAPACITY];
    const DWORD length = GetModuleFileNameW(nullptr, path, PATH_CAPACITY);
    if (length == 0 || length >= PATH_CAPACITY) {
        report(program, "cannot find the folder of this program to load windowed_programs.dll", GetLastError());
        return 1;
    }
    wchar_t* slash = std::wcsrchr(path, L'\\');
    const std::size_t folder = slash == nullptr ? 0 : static_cast<std::size_t>(slash - path) + 1;
    if (folder + std::wcslen(MODULE) >= PATH_CAPACITY) {
        report(program, "the name of this program's folder is too long to load windowed_programs.dll", 0);
        return 1;
    }
    std::wcscpy(path + folder, MODULE);
    HMODULE module = LoadLibraryW(path);
    if (module == nullptr) {
        report(program, "cannot load windowed_programs.dll beside it:", GetLastError());
        return 1;
    }
    using Entry = int (*)(const char*);
    FARPROC entry = GetProcAddress(module, ENTRY);
    if (entry == nullptr) {
        report(program, "windowed_programs.dll has no run_windowed_program:", GetLastError());
        return 1;
    }
    return reinterpret_cast<Entry>(reinterpret_cast<void*>(entry))(program);
}

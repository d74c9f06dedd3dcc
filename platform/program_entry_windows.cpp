// The process entry of each program's .exe on Windows. Every program's code,
// and the C and C++ runtimes with it, is in one library beside the programs,
// bracketings.dll (program_library/): the .exe only loads it, by its full
// path in the .exe's own folder (never a search path), and runs the program
// there, which then starts and ends the process as the C runtime would.
//
// Built without any runtime (-nostdlib), on Windows' own functions alone:
// MinGW's start-up code made a first such entry 15.9 KB (5.9 KB zipped);
// without it each of the seven is 4.1 to 4.6 KB (1.3 KB), and the library
// starts the C runtime instead (program_library/program_start.h). So no C
// library call, no static object with a constructor, and no frame larger
// than a page (that would call the runtime's stack probe). PROGRAM names
// the program, PROGRAM_WINDOWED is 1 for a GUI program (add_program in
// CMakeLists.txt).
#include <windows.h>

namespace {

constexpr const wchar_t* LIBRARY = L"bracketings.dll";
constexpr const char* ENTRY = "run_program";
constexpr DWORD PATH_CAPACITY = 32768;
constexpr int MESSAGE_CAPACITY = 1024;

// Runs the program and ends the process (program_library.h).
typedef void (*RunProgram)(const char* program) __attribute__((noreturn));

wchar_t path[PATH_CAPACITY];
char message[MESSAGE_CAPACITY];

void append(const char* text) {
    const int used = lstrlenA(message);
    lstrcpynA(message + used, text, MESSAGE_CAPACITY - used);
}

void append_number(DWORD number) {
    char digits[16];
    int at = static_cast<int>(sizeof digits) - 1;
    digits[at] = '\0';
    do {
        digits[--at] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    append(digits + at);
}

// Said on standard error as "PROGRAM: what (error N) reason", and in a
// message box for a GUI program without a console, where nobody sees
// standard error; then the process ends with status 1.
[[noreturn]] void fail(const char* what, DWORD error) {
    message[0] = '\0';
    append(PROGRAM);
    append(": ");
    append(what);
    if (error != 0) {
        append(" (error ");
        append_number(error);
        append(")");
        char reason[512];
        DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                      reason, sizeof reason, nullptr);
        while (length > 0 && (reason[length - 1] == '\r' || reason[length - 1] == '\n' || reason[length - 1] == ' '))
            --length;
        reason[length] = '\0';
        if (length > 0) {
            append(" ");
            append(reason);
        }
    }
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err != nullptr && err != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(err, message, static_cast<DWORD>(lstrlenA(message)), &written, nullptr);
        WriteFile(err, "\r\n", 2, &written, nullptr);
    }
    if (PROGRAM_WINDOWED && GetConsoleWindow() == nullptr) {
        MessageBoxA(nullptr, message, PROGRAM, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    }
    ExitProcess(1);
}

}  // namespace

extern "C" [[noreturn]] void program_entry() {
    const DWORD length = GetModuleFileNameW(nullptr, path, PATH_CAPACITY);
    if (length == 0 || length >= PATH_CAPACITY) {
        fail("cannot find the folder of this program to load bracketings.dll:", GetLastError());
    }
    DWORD folder = length;
    while (folder > 0 && path[folder - 1] != L'\\') --folder;
    if (folder + static_cast<DWORD>(lstrlenW(LIBRARY)) >= PATH_CAPACITY) {
        fail("the name of this program's folder is too long to load bracketings.dll", 0);
    }
    lstrcpynW(path + folder, LIBRARY, static_cast<int>(PATH_CAPACITY - folder));
    const HMODULE library = LoadLibraryW(path);
    if (library == nullptr) fail("cannot load bracketings.dll beside it:", GetLastError());
    const FARPROC entry = GetProcAddress(library, ENTRY);
    if (entry == nullptr) fail("bracketings.dll has no run_program:", GetLastError());
    reinterpret_cast<RunProgram>(reinterpret_cast<void*>(entry))(PROGRAM);
}

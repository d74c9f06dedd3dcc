// A program's start on Windows, where its .exe has no C runtime of its own
// and the library's runtime is started here as the runtime's own start-up
// would start it: the kind of program (a GUI program's fatal runtime errors
// come up in a box), the floating-point unit's reset, and main's arguments,
// split by the runtime itself (no wildcards expanded). A windowed program's
// output then goes where SDL's start-up library used to send it.
#include "program_start.h"

#include "process_exit.h"

#include <windows.h>

#include <shellapi.h>

#include <float.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

// msvcrt.dll's, called by the runtime's start-up code; in no header.
extern "C" {
struct RuntimeStartupInfo {
    int new_mode;
};
int __cdecl __getmainargs(int* argc, char*** argv, char*** environment, int expand_wildcards,
                          RuntimeStartupInfo* info);
void __cdecl __set_app_type(int type);
}

namespace {

constexpr int CONSOLE_APP = 1;
constexpr int GUI_APP = 2;
constexpr std::size_t PATH_CAPACITY = 32768;  // the longest path Windows has

wchar_t stdout_path[PATH_CAPACITY];
wchar_t stderr_path[PATH_CAPACITY];

// The C runtime reopens only a stream that is in use; one that the program
// was started without (no handle at all: a GUI program started from the
// Explorer) is replaced by a stream of its own.
bool reopen(std::FILE* stream, const wchar_t* path) {
    if (_wfreopen(path, L"w", stream) != nullptr) return true;
    std::FILE* opened = _wfopen(path, L"w");
    if (opened == nullptr) return false;
    *stream = *opened;
    return true;
}

void remove_if_empty(const wchar_t* path) {
    std::FILE* file = _wfopen(path, L"rb");
    if (file == nullptr) return;
    const bool empty = std::fgetc(file) == EOF;
    std::fclose(file);
    if (empty) _wremove(path);
}

void close_output_files() {
    std::fclose(stdout);
    std::fclose(stderr);
    remove_if_empty(stdout_path);
    remove_if_empty(stderr_path);
}

// A GUI program has no console: what it prints (--help, --list, a failed
// start) goes into files beside it, where its user finds them. A folder
// where they cannot be made leaves the streams closed; the program then
// finds another place (standard_descriptors.h).
void send_output_beside_program() {
    constexpr std::size_t NAME_LENGTH = 10;  // of "stdout.txt" and "stderr.txt"
    const DWORD length = GetModuleFileNameW(nullptr, stdout_path, PATH_CAPACITY);
    if (length == 0 || length >= PATH_CAPACITY) return;
    wchar_t* slash = std::wcsrchr(stdout_path, L'\\');
    if (slash == nullptr || static_cast<std::size_t>(slash + 1 - stdout_path) + NAME_LENGTH >= PATH_CAPACITY) return;
    slash[1] = L'\0';
    std::wcscpy(stderr_path, stdout_path);
    std::wcscat(stdout_path, L"stdout.txt");
    std::wcscat(stderr_path, L"stderr.txt");
    // Registered first, so run last: after whatever the program still writes at exit.
    at_process_exit(close_output_files);
    if (reopen(stdout, stdout_path)) std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    if (reopen(stderr, stderr_path)) std::setvbuf(stderr, nullptr, _IONBF, 0);
}

// The ANSI code page turns a folder named in Chinese or Cyrillic into
// question marks: the arguments come from the command line in UTF-16
// instead, and the program writes them (and everything else) as UTF-8,
// which the console is told to show. False when the command line cannot be
// split, leaving the runtime's arguments.
bool take_arguments_in_utf8(int& argc, char**& argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return false;
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        bytes += static_cast<std::size_t>(size > 0 ? size : 1);
    }
    // One block for the table and the texts, kept to the end of the process.
    char** table = static_cast<char**>(std::malloc(sizeof(char*) * static_cast<std::size_t>(count + 1) + bytes));
    if (table == nullptr) {
        LocalFree(wide);
        return false;
    }
    char* text = reinterpret_cast<char*>(table + count + 1);
    for (int i = 0; i < count; ++i) {
        table[i] = text;
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text, static_cast<int>(bytes), nullptr, nullptr);
        if (size <= 0) *text = '\0';
        text += size > 0 ? size : 1;
        bytes -= static_cast<std::size_t>(size > 0 ? size : 1);
    }
    table[count] = nullptr;
    LocalFree(wide);
    argc = count;
    argv = table;
    return true;
}

// The console's code page is the console's, not the program's: it is given
// back at the end, so that the command prompt it ran from is as it was.
UINT console_code_page = 0;
void give_back_console_code_page() { SetConsoleOutputCP(console_code_page); }

void show_utf8_on_console() {
    console_code_page = GetConsoleOutputCP();
    if (console_code_page != 0 && console_code_page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8) != 0) {
        at_process_exit(give_back_console_code_page);
    }
}

}  // namespace

void start_program(ProgramStart start, int& argc, char**& argv) {
    __set_app_type(start == ProgramStart::windowed ? GUI_APP : CONSOLE_APP);
    _fpreset();
    char** environment = nullptr;
    RuntimeStartupInfo info{0};
    if (__getmainargs(&argc, &argv, &environment, 0, &info) != 0) {
        std::fputs("cannot read the command line: out of memory\n", stderr);
        std::exit(1);
    }
    switch (start) {
    case ProgramStart::console:
        break;
    case ProgramStart::console_in_utf8:
        if (take_arguments_in_utf8(argc, argv)) show_utf8_on_console();
        break;
    case ProgramStart::windowed:
        send_output_beside_program();
        break;
    }
}

// Windows: a windowed program's standard output and error are files that
// its start (platform/program_start_windows.cpp) opens beside the program
// before main. Where it cannot (a folder the user may not write, as under
// Program Files), both are closed, and --help, --list or a message would be
// lost. They then
// go where the user sees them: to a handle the program was given (a
// redirection, a pipe), else to the console it was started from, else to a
// file in the user's temporary folder, shown in a message box at exit.
#include "standard_descriptors.h"

#include "process_exit.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>

namespace {

constexpr std::size_t PATH_CAPACITY = 32768;  // the longest path Windows has
constexpr long SHOWN_BYTES = 600;             // of the output, in the box

wchar_t output_path[PATH_CAPACITY];  // the temporary file, when there is one
wchar_t program_folder[PATH_CAPACITY];
wchar_t program_name[256];

bool usable(std::FILE* stream) {
    const int fd = _fileno(stream);
    if (fd < 0) return false;
    const intptr_t handle = _get_osfhandle(fd);
    return handle != -1 && handle != -2;
}

// The C runtime reopens only a stream that is in use; one that the program
// was started without (no handle at all) is replaced by a stream of its own,
// as the program's start does it.
bool reopen(std::FILE* stream, const wchar_t* path) {
    if (_wfreopen(path, L"w", stream) != nullptr) return true;
    std::FILE* opened = _wfopen(path, L"w");
    if (opened == nullptr) return false;
    *stream = *opened;
    return true;
}

HANDLE copy_of(HANDLE given) {
    HANDLE copy = nullptr;
    if (given == nullptr || given == INVALID_HANDLE_VALUE || GetFileType(given) == FILE_TYPE_UNKNOWN) return nullptr;
    if (DuplicateHandle(GetCurrentProcess(), given, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS) == 0)
        return nullptr;
    return copy;
}

// The handles the starter gave (a redirection, a pipe), taken as the
// programs' library is loaded, before the program's start: when that fails
// to reopen a stream, the C runtime has closed its handle and forgotten it.
struct GivenHandles {
    HANDLE out = copy_of(GetStdHandle(STD_OUTPUT_HANDLE));
    HANDLE err = copy_of(GetStdHandle(STD_ERROR_HANDLE));
};
const GivenHandles given_handles;

// Onto the handle that the starter gave, if it gave one.
bool attach_to_given_handle(std::FILE* stream, HANDLE given) {
    const HANDLE copy = copy_of(given);
    if (copy == nullptr) return false;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(copy), _O_WRONLY | _O_TEXT);
    if (fd < 0) {
        CloseHandle(copy);
        return false;
    }
    // A stream with a descriptor of its own, which then becomes the handle's.
    if (!reopen(stream, L"NUL") || _dup2(fd, _fileno(stream)) != 0) {
        _close(fd);
        return false;
    }
    _close(fd);
    return true;
}

void note_program() {
    wchar_t path[PATH_CAPACITY];
    const DWORD length = GetModuleFileNameW(nullptr, path, PATH_CAPACITY);
    if (length == 0 || length >= PATH_CAPACITY) return;
    wchar_t* slash = std::wcsrchr(path, L'\\');
    if (slash == nullptr) return;
    *slash = L'\0';
    std::wcsncpy(program_folder, path, PATH_CAPACITY - 1);
    std::wcsncpy(program_name, slash + 1, 255);
    wchar_t* dot = std::wcsrchr(program_name, L'.');
    if (dot != nullptr) *dot = L'\0';
}

// Why the files beside the program could not be made, as Windows says it.
void describe_folder_problem(wchar_t* reason, std::size_t capacity) {
    wchar_t probe[PATH_CAPACITY];
    std::swprintf(probe, PATH_CAPACITY, L"%ls\\stdout.txt", program_folder);
    const HANDLE file = CreateFileW(probe, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        std::swprintf(reason, capacity, L"%ls", L"the files could not be opened");
        return;
    }
    const DWORD code = GetLastError();
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, reason,
                                  static_cast<DWORD>(capacity), nullptr);
    while (length > 0 && (reason[length - 1] == L'\r' || reason[length - 1] == L'\n' || reason[length - 1] == L'.'))
        --length;
    reason[length] = L'\0';
    if (length == 0) std::swprintf(reason, capacity, L"Windows error %lu", static_cast<unsigned long>(code));
}

// At exit, before the program's start closes the streams.
void show_output_in_box() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::FILE* file = _wfopen(output_path, L"rb");
    if (file == nullptr) return;
    char text[SHOWN_BYTES + 1];
    const std::size_t got = std::fread(text, 1, SHOWN_BYTES, file);
    const bool more = std::fgetc(file) != EOF;
    std::fclose(file);
    if (got == 0) {
        _wremove(output_path);
        return;
    }
    text[got] = '\0';
    wchar_t shown[SHOWN_BYTES + 1];
    const int converted = MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(got), shown, SHOWN_BYTES);
    shown[converted > 0 ? converted : 0] = L'\0';
    wchar_t reason[512];
    describe_folder_problem(reason, 512);
    static wchar_t message[PATH_CAPACITY + 4096];
    std::swprintf(message, sizeof message / sizeof message[0],
                  L"%ls could not write stdout.txt and stderr.txt in its folder %ls (%ls).\n"
                  L"What it wrote is in %ls%ls:\n\n%ls%ls",
                  program_name, program_folder, reason, output_path, more ? L", which begins" : L"", shown,
                  more ? L"\n..." : L"");
    MessageBoxW(nullptr, message, program_name, MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

bool send_to_temporary_file() {
    wchar_t folder[PATH_CAPACITY];
    const DWORD length = GetTempPathW(PATH_CAPACITY, folder);
    if (length == 0 || length >= PATH_CAPACITY) return false;
    std::swprintf(output_path, PATH_CAPACITY, L"%ls%ls-output.txt", folder, program_name);
    if (!reopen(stdout, output_path)) return false;
    // Both into the one file, in the order they were written.
    if (!reopen(stderr, L"NUL") || _dup2(_fileno(stdout), _fileno(stderr)) != 0) return false;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    at_process_exit(show_output_in_box);
    return true;
}

}  // namespace

void open_missing_standard_descriptors() {
    const bool out_usable = usable(stdout);
    const bool err_usable = usable(stderr);
    if (out_usable && err_usable) return;
    note_program();
    bool out_ok = out_usable || attach_to_given_handle(stdout, given_handles.out);
    bool err_ok = err_usable || attach_to_given_handle(stderr, given_handles.err);
    if (out_ok && err_ok) return;
    if (AttachConsole(ATTACH_PARENT_PROCESS) != 0) {
        if (!out_ok) out_ok = reopen(stdout, L"CONOUT$");
        if (!err_ok) err_ok = reopen(stderr, L"CONOUT$");
        if (out_ok && err_ok) return;
    }
    send_to_temporary_file();
}

int write_failure_reason(int reported) {
    if (reported != 0 && reported != EINVAL) return reported;
    const DWORD code = GetLastError();
    if (code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED) return EPIPE;
    return reported;
}

// Windows: the C runtime's rename refuses to replace a file, so the finished
// file is moved into place with MoveFileEx; and the C runtime opens files
// that cannot be deleted while open, so the temporary is opened here.
#include "whole_file.h"

#include "partial_files.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int NAME_ATTEMPTS = 100;

// A UTF-8 path as the wide-character calls take it; empty when it does not fit.
struct WidePath {
    explicit WidePath(const char* path) {
        if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, text, PATH_CAPACITY) == 0) text[0] = L'\0';
    }
    wchar_t text[PATH_CAPACITY];
};

void describe_last_error(char* error, std::size_t error_size) {
    const DWORD code = GetLastError();
    char text[256] = "";
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, sizeof text, nullptr);
    // The system's text ends with a line end.
    DWORD end = length;
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n' || text[end - 1] == '.')) --end;
    text[end] = '\0';
    if (end == 0) std::snprintf(text, sizeof text, "Windows error %lu", static_cast<unsigned long>(code));
    std::snprintf(error, error_size, "%s", text);
}

// Six letters or digits, as partial_files.h names a temporary, from the
// process and the attempt: unique among the runs that are writing at once.
void name_temporary(char* random, unsigned long process, int attempt) {
    constexpr char DIGITS[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    unsigned long value = process * NAME_ATTEMPTS + static_cast<unsigned long>(attempt);
    for (int i = PARTIAL_RANDOM_CHARACTERS - 1; i >= 0; --i) {
        random[i] = DIGITS[value % 36];
        value /= 36;
    }
    random[PARTIAL_RANDOM_CHARACTERS] = '\0';
}

// A file open anywhere cannot be replaced. Another run that has just moved
// its own copy of this picture into place holds it open for a moment more;
// an image viewer may hold it for as long as it likes, hence the deadline.
bool move_into_place(const char* temporary, const char* path) {
    constexpr int ATTEMPTS = 200;
    constexpr DWORD PAUSE_MS = 10;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(WidePath(temporary).text, WidePath(path).text, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
            return true;
        const DWORD code = GetLastError();
        if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) || attempt == ATTEMPTS) return false;
        Sleep(PAUSE_MS);
    }
}

bool open_as_stream(HANDLE handle, PendingFile& pending, char* error, std::size_t error_size) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
    } else {
        pending.file = _fdopen(fd, "wb");
        if (pending.file != nullptr) return true;
        _close(fd);
    }
    std::snprintf(error, error_size, "%s", std::strerror(errno));
    return false;
}

// NUL, CON, a named pipe: written as they are, with nothing to move into place.
bool open_directly(PendingFile& pending, char* error, std::size_t error_size) {
    const HANDLE handle = CreateFileW(WidePath(pending.target).text, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        describe_last_error(error, error_size);
        return false;
    }
    if (!open_as_stream(handle, pending, error, error_size)) return false;
    pending.direct = true;
    return true;
}

// Where the bytes go, as whole_file.h says, for what is already at `path`:
// opened without FILE_FLAG_OPEN_REPARSE_POINT, a symbolic link is followed to
// its target, whose own full name then becomes the one replaced. False with a
// reason for what is refused; true with `direct` set for a device or pipe.
bool look_at_what_is_there(const char* path, PendingFile& pending, bool& direct, char* error, std::size_t error_size) {
    direct = false;
    if (std::snprintf(pending.target, PATH_CAPACITY, "%s", path) >= static_cast<int>(PATH_CAPACITY)) {
        std::snprintf(error, error_size, "path too long");
        return false;
    }
    const WidePath wide(path);
    const HANDLE handle = CreateFileW(wide.text, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // Nothing there, or nothing to be opened: making the temporary says why.
    if (handle == INVALID_HANDLE_VALUE) return true;
    bool ok = true;
    const DWORD type = GetFileType(handle);
    BY_HANDLE_FILE_INFORMATION information;
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        direct = true;
    } else if (GetFileInformationByHandle(handle, &information) == 0) {
        describe_last_error(error, error_size);
        ok = false;
    } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        std::snprintf(error, error_size, "%s", std::strerror(EISDIR));
        ok = false;
    } else if (information.nNumberOfLinks > 1) {
        std::snprintf(error, error_size,
                      "it has %lu names (hard links), which replacing it would part; remove the others first",
                      static_cast<unsigned long>(information.nNumberOfLinks));
        ok = false;
    } else {
        // Asked of every file, not only of a reparse point: Wine shows a Unix
        // symbolic link as the plain file it leads to, and the name the
        // handle has is the target's.
        // Where no such name can be had (a share that cannot tell, a name too
        // long), the path as given is replaced: a link there would then go,
        // but the file is still written whole.
        wchar_t final_path[PATH_CAPACITY];
        char final_text[PATH_CAPACITY];
        const DWORD length = GetFinalPathNameByHandleW(handle, final_path, PATH_CAPACITY, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length > 0 && length < PATH_CAPACITY &&
            WideCharToMultiByte(CP_UTF8, 0, final_path, -1, final_text, PATH_CAPACITY, nullptr, nullptr) != 0) {
            std::memcpy(pending.target, final_text, PATH_CAPACITY);
        }
    }
    CloseHandle(handle);
    return ok;
}

}  // namespace

bool begin_whole_file(const char* path, PendingFile& pending, char* error, std::size_t error_size) {
    pending.direct = false;
    pending.temporary[0] = '\0';
    bool direct = false;
    if (!look_at_what_is_there(path, pending, direct, error, error_size)) return false;
    if (direct) return open_directly(pending, error, error_size);
    const unsigned long process = GetCurrentProcessId();
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        char random[PARTIAL_RANDOM_CHARACTERS + 1];
        name_temporary(random, process, attempt);
        if (std::snprintf(pending.temporary, sizeof pending.temporary, "%s%s%s", pending.target, PARTIAL_INFIX, random) >=
            static_cast<int>(sizeof pending.temporary)) {
            std::snprintf(error, error_size, "path too long");
            return false;
        }
        note_partial_file(pending.temporary);
        // Shared for deletion, so that a Ctrl-C can remove it while it is open.
        const HANDLE handle = CreateFileW(WidePath(pending.temporary).text, GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
        if (handle == INVALID_HANDLE_VALUE) break;
        if (open_as_stream(handle, pending, error, error_size)) return true;
        DeleteFileW(WidePath(pending.temporary).text);
        forget_partial_file();
        return false;
    }
    describe_last_error(error, error_size);
    forget_partial_file();
    return false;
}

bool finish_whole_file(const char*, PendingFile& pending, bool written, char* error, std::size_t error_size) {
    // Nothing to force to disk: _commit fails on a device or pipe.
    if (pending.direct) return finish_direct_file(pending, written, error, error_size);
    bool ok = written;
    const char* path = pending.target;
    if (std::fflush(pending.file) != 0 || _commit(_fileno(pending.file)) != 0) {
        if (ok) std::snprintf(error, error_size, "%s", std::strerror(errno));
        ok = false;
    }
    // Moved or deleted while still open (the handle shares deletion): once
    // closed, the temporary's name would look abandoned to another run.
    if (ok && !move_into_place(pending.temporary, path)) {
        describe_last_error(error, error_size);
        ok = false;
    }
    if (!ok) DeleteFileW(WidePath(pending.temporary).text);
    if (std::fclose(pending.file) != 0 && ok) {
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        DeleteFileW(WidePath(path).text);
        ok = false;
    }
    pending.file = nullptr;
    forget_partial_file();
    return ok;
}

// A writer keeps its temporary open until it is moved into place, and its
// handle shares no write access, so an open that shares nothing fails while
// it writes (a sharing violation) and succeeds only on an abandoned file.
void remove_partial_file_if_abandoned(const char* path) {
    const HANDLE handle = CreateFileW(WidePath(path).text, DELETE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}

int check_directory(const char* path) {
    const WidePath wide(path);
    if (wide.text[0] == L'\0') return ENOENT;
    const DWORD attributes = GetFileAttributesW(wide.text);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        return code == ERROR_ACCESS_DENIED ? EACCES : ENOENT;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ENOTDIR;
}

bool list_directory(const char* directory, void (*visit)(const char* name, void* context), void* context) {
    char pattern[PATH_CAPACITY];
    if (std::snprintf(pattern, sizeof pattern, "%s\\*", directory) >= static_cast<int>(sizeof pattern)) return false;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(WidePath(pattern).text, &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    do {
        char name[PATH_CAPACITY];
        if (WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, name, sizeof name, nullptr, nullptr) != 0)
            visit(name, context);
    } while (FindNextFileW(search, &found) != 0);
    FindClose(search);
    return true;
}

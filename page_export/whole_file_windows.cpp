// Windows: the C runtime's rename refuses to replace a file, so the finished
// file is moved into place with MoveFileEx.
#include "whole_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int NAME_ATTEMPTS = 100;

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

}  // namespace

bool begin_whole_file(const char* path, PendingFile& pending, char* error, std::size_t error_size) {
    const unsigned long process = GetCurrentProcessId();
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        if (std::snprintf(pending.temporary, sizeof pending.temporary, "%s.partial-%lu-%d", path, process, attempt) >=
            static_cast<int>(sizeof pending.temporary)) {
            std::snprintf(error, error_size, "path too long");
            return false;
        }
        const int fd = _open(pending.temporary, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) break;
        pending.file = _fdopen(fd, "wb");
        if (pending.file != nullptr) return true;
        _close(fd);
        _unlink(pending.temporary);
        break;
    }
    std::snprintf(error, error_size, "%s", std::strerror(errno));
    return false;
}

bool finish_whole_file(const char* path, PendingFile& pending, bool written, char* error, std::size_t error_size) {
    bool ok = written;
    if (std::fflush(pending.file) != 0 || _commit(_fileno(pending.file)) != 0) {
        if (ok) std::snprintf(error, error_size, "%s", std::strerror(errno));
        ok = false;
    }
    if (std::fclose(pending.file) != 0 && ok) {
        std::snprintf(error, error_size, "%s", std::strerror(errno));
        ok = false;
    }
    pending.file = nullptr;
    if (ok && MoveFileExA(pending.temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        describe_last_error(error, error_size);
        ok = false;
    }
    if (!ok) _unlink(pending.temporary);
    return ok;
}

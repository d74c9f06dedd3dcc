// The temporary files a picture is written into before it is renamed into
// place: "<picture>.partial-XXXXXX" beside it, XXXXXX six letters or digits
// (from mkstemp, or on Windows from the process and an attempt number). None
// may outlive the run that made it, and none may be taken from a run that is
// still writing it: two runs may write into one folder at once. The writer
// holds the open temporary in a way another process can see (a lock on
// POSIX, a handle that shares no access on Windows) until it is in place.
#ifndef PROGRAM_SUPPORT_PARTIAL_FILES_H
#define PROGRAM_SUPPORT_PARTIAL_FILES_H

constexpr const char* PARTIAL_INFIX = ".partial-";
constexpr int PARTIAL_RANDOM_CHARACTERS = 6;

// The temporary now being written, or none. `path` is the caller's buffer,
// read as it is when a signal comes: it must stay valid until
// forget_partial_file, and may be filled in by mkstemp meanwhile.
void note_partial_file(const char* path);
void forget_partial_file();
// The path noted, or null; safe to call from a signal handler.
const char* partial_file_being_written();

// From now on the ways a user ends the program early remove the temporary
// being written, then end it as they would have: on POSIX Ctrl-C, SIGTERM,
// hang-up and SIGQUIT, with the signal's own status; on Windows Ctrl-C,
// Ctrl-Break and closing the console. One source per platform. On POSIX a
// file-size limit, too, becomes a write error (EFBIG) instead of an end.
void remove_partial_file_on_signals();

// Removes from `directory` the temporaries of pictures named by
// `is_picture_name` that a run ended by SIGKILL or a power cut left behind.
// Nothing else is touched, and no temporary another run is writing.
void remove_stale_partial_files(const char* directory, bool (*is_picture_name)(const char* name, int length));

// Removes the temporary at `path` unless a live run holds it open. One source
// per platform (platform/whole_file_*.cpp, beside the writer it must agree with).
void remove_partial_file_if_abandoned(const char* path);

#endif

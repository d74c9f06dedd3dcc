// Running the programs under test as a person would: through a
// pseudo-terminal with a small job-control "shell" in front, or with plain
// files and pipes. Every wait polls with a deadline.
#ifndef TESTS_PROCESS_HELPERS_H
#define TESTS_PROCESS_HELPERS_H

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds DEFAULT_DEADLINE{20};

std::string read_file(const std::string& path);

// The program runs as the foreground job of a new session whose controlling
// terminal is a fresh pseudo-terminal, behind an intermediate process that
// plays a job-control shell: when the job stops (Ctrl-Z) it takes the
// terminal back; it runs the job commands below; and it exits with the job's
// status as a shell reports it (the exit code, or 128 + the signal).
struct TerminalJob {
    pid_t shell = -1;
    pid_t program = -1;
    int master = -1;   // what the user's terminal emulator holds
    int slave = -1;    // kept open here to read the terminal's settings
    int commands = -1; // to the shell
    int piped_output = -1;  // the reading end of the program's stdout, with TerminalStdout::pipe
    std::string output; // everything the program wrote, carriage returns removed
    struct termios initial {};  // the terminal's settings before the program started
};

enum class TerminalStdout { terminal, pipe };
TerminalJob start_on_terminal(const std::string& program, TerminalStdout stdout_to = TerminalStdout::terminal,
                              const std::vector<std::string>& arguments = {});

// What the shell's fg, bg and kill %1 do: fg gives the job the terminal and
// continues it, bg only continues it, kill sends the signal to the job and,
// like bash, continues a stopped job after SIGTERM or SIGHUP so that the
// signal is delivered.
void shell_fg(TerminalJob& job);
void shell_bg(TerminalJob& job);
void shell_kill(TerminalJob& job, int signal_number);
// True once the shell holds the terminal (its process group is in the foreground).
bool wait_until_shell_has_terminal(const TerminalJob& job, Clock::duration timeout = DEFAULT_DEADLINE);

// Reads from the terminal until output has at least `size` characters.
// Returns false at the deadline.
bool read_output_until_size(TerminalJob& job, std::size_t size, Clock::duration timeout = DEFAULT_DEADLINE);
// Collects whatever the program writes for a short while without blocking on it.
void drain_output(TerminalJob& job);

void type_keys(TerminalJob& job, const std::string& keys);

// True once the program sits in read() on its terminal with nothing left in
// the terminal's input queue: it has taken every key sent and waits for more.
bool wait_until_waiting_for_key(TerminalJob& job, Clock::duration timeout = DEFAULT_DEADLINE);
// True once the program is stopped (state T), as after Ctrl-Z.
bool wait_until_stopped(const TerminalJob& job, Clock::duration timeout = DEFAULT_DEADLINE);
bool has_exited(TerminalJob& job);
// The shell's exit status, or -1 at the deadline (the job is then killed).
int wait_for_status(TerminalJob& job, Clock::duration timeout = DEFAULT_DEADLINE);
void finish(TerminalJob& job);  // kills what is left and closes the terminal

struct termios terminal_settings(const TerminalJob& job);
bool same_settings(const struct termios& a, const struct termios& b);

// Runs a program to its end without a terminal. Standard input comes from
// stdin_data through a pipe that is then closed, or from stdin_path.
struct RunOptions {
    bool feed_stdin = false;
    std::string stdin_data;
    std::string stdin_path = "/dev/null";
    std::string working_dir;               // empty: the test's own
    std::vector<std::string> set_env;      // "NAME=value"
    std::vector<std::string> unset_env;
    long file_size_limit = -1;             // bytes (RLIMIT_FSIZE); -1: none
    bool file_size_signal_ignored = true;  // with a limit: SIGXFSZ ignored, or left as a shell leaves it
    bool stdout_closed = false;            // the program starts with file descriptor 1 closed
    std::vector<int> closed_descriptors;   // and with these closed too (0, 1, 2)
    std::string stdout_path;               // empty: a pipe read by run_plain
    Clock::duration timeout = DEFAULT_DEADLINE;
};
struct PlainRun {
    int status = -1;  // exit code, 128 + signal, or -1 when killed at the deadline
    std::string out;
    std::string err;
    double seconds = 0;
};
PlainRun run_plain(const std::string& program, const RunOptions& options = {});

// How the text programs' tests run them: from "/", where no font lies, with
// no display named, and with LeakSanitizer's report off (some runs are
// ended by a signal, which leaves allocations that are no leak).
RunOptions text_program_options();
PlainRun run_plain_with_arguments(const std::string& program, const std::vector<std::string>& arguments,
                                  const RunOptions& options = {});

// A program left running in the background; what it writes to stdout and
// stderr goes to output_path.
struct Process {
    pid_t pid = -1;
    std::string output_path;
};
Process start_process(const std::string& program, const RunOptions& options, const std::string& output_path,
                      const std::vector<std::string>& arguments = {});
bool still_running(const Process& process);
// Exit code or 128 + signal; -1 if it is still running at the deadline (it is then killed).
int wait_exit(Process& process, Clock::duration timeout = DEFAULT_DEADLINE);

}  // namespace testing_support

#endif

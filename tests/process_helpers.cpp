/*
 * Forks programs under test and follows them until they end. On a pseudo-terminal,
 * start_on_terminal forks a shell process that forks the program into its own process group and
 * then loops in play_shell; the test keeps the master side, a slave descriptor and a pipe for
 * two-byte commands, all in TerminalJob. Without a terminal, run_plain gathers output through
 * pipes, while start_process writes to a file and leaves the waiting to wait_exit. Reaping a
 * process sets its stored pid to -1, so later calls leave it alone. A terminal job ends with
 * finish, which closes its descriptors.
 */
#include "process_helpers.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace testing_support {

namespace {

constexpr auto POLL_STEP = std::chrono::milliseconds(2);

// Folds a wait status into one number: exit code 3 gives 3, death by SIGTERM (15) gives 128 + 15 =
// 143, and a status that is neither gives -1.
int shell_status(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

// Does at most one poll and one read of up to 4096 bytes, so callers loop for more. A failed read
// returns -1 and the loop below then adds nothing. Carriage returns are dropped because a terminal
// normally turns "\n" into "\r\n".
void append_readable(int fd, std::string& into, int timeout_ms) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0 || !(p.revents & POLLIN)) return;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    for (ssize_t i = 0; i < got; ++i) {
        if (buffer[i] != '\r') into.push_back(buffer[i]);
    }
}

char process_state(pid_t pid) {
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    // The state letter follows the command name, which stands in parentheses and may itself hold
    // spaces or ')', so the last ')' is the one to find. In "12 (a) b) S 1" it leads to 'S', two
    // characters on. An unreadable file gives '?', which matches no state waited for.
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

// "0 0x0 ..." is read() on file descriptor 0. Where the kernel keeps this
// file from us, a sleeping process is taken as waiting.
bool reading_stdin(pid_t pid) {
    const std::string syscall = read_file("/proc/" + std::to_string(pid) + "/syscall");
    if (syscall.empty()) return true;
    // With position 0, rfind tests only the start of the text, so a read on descriptor 10, "0 0xa
    // ...", does not match.
    return syscall.rfind("0 0x0 ", 0) == 0;
}

}  // namespace

// A file that cannot be opened gives an empty string, the same as an empty file; process_state and
// reading_stdin rely on this for processes that are gone.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

constexpr char COMMAND_FG = 'f', COMMAND_BG = 'b', COMMAND_KILL = 'k';

// Runs in the shell process. The job's pid is also its process group id, so killpg reaches the
// program and the children it kept in its group.
void run_shell_command(const char command[2], pid_t job, bool stopped) {
    if (command[0] == COMMAND_FG) {
        // The terminal is handed over before SIGCONT: a job that woke while still in the
        // background would be stopped again by SIGTTIN at its first read of the terminal.
        tcsetpgrp(STDIN_FILENO, job);
        killpg(job, SIGCONT);
    } else if (command[0] == COMMAND_BG) {
        killpg(job, SIGCONT);
    } else if (command[0] == COMMAND_KILL) {
        const int signal_number = command[1];
        killpg(job, signal_number);
        if (stopped && (signal_number == SIGTERM || signal_number == SIGHUP)) killpg(job, SIGCONT);
    }
}

// The shell's side: runs commands from the test while following the job,
// until the job has ended.
[[noreturn]] void play_shell(pid_t job, int commands) {
    signal(SIGTTOU, SIG_IGN);  // a shell takes the terminal back while in the background
    bool stopped = false;
    for (;;) {
        pollfd p{commands, POLLIN, 0};
        // The 2 ms poll is also the loop's pause. Once the command pipe is closed there is nothing
        // to poll, and the sleep below takes over so that the loop does not spin.
        if (commands >= 0 && poll(&p, 1, 2) > 0) {
            char command[2];
            // A command is exactly two bytes. Anything shorter, such as end of file when the test
            // closes its end, stops the listening, but the job is still followed to its end.
            if (read(commands, command, sizeof command) == static_cast<ssize_t>(sizeof command)) {
                run_shell_command(command, job, stopped);
            } else {
                close(commands);
                commands = -1;
            }
        } else if (commands < 0) {
            std::this_thread::sleep_for(POLL_STEP);
        }
        int raw = 0;
        // WUNTRACED and WCONTINUED make waitpid report stops and continues as well as the end; it
        // returns 0 when nothing has changed.
        if (waitpid(job, &raw, WNOHANG | WUNTRACED | WCONTINUED) != job) continue;
        if (WIFSTOPPED(raw)) {
            stopped = true;
            tcsetpgrp(STDIN_FILENO, getpgrp());
        } else if (WIFCONTINUED(raw)) {
            stopped = false;
        } else {
            // _exit leaves without flushing or destroying what this process copied from the test
            // at fork.
            _exit(shell_status(raw));
        }
    }
}

// The message has the same two bytes for each command, as play_shell expects; fg and bg send 0 as
// the unused signal.
void send_shell_command(TerminalJob& job, char command, int signal_number) {
    const char message[2] = {command, static_cast<char>(signal_number)};
    const ssize_t sent = write(job.commands, message, sizeof message);
    (void)sent;
}

}  // namespace

// On failure the returned job has program at -1, which callers check before using it. Descriptors
// already stored in the job are still closed by finish.
TerminalJob start_on_terminal(const std::string& program, TerminalStdout stdout_to,
                              const std::vector<std::string>& arguments) {
    TerminalJob job;
    if (openpty(&job.master, &job.slave, nullptr, nullptr, nullptr) != 0) return job;
    tcgetattr(job.slave, &job.initial);
    int report[2], commands[2], output[2] = {-1, -1};
    if (pipe(report) != 0 || pipe(commands) != 0) return job;
    if (stdout_to == TerminalStdout::pipe && pipe(output) != 0) return job;

    job.shell = fork();
    if (job.shell == 0) {
        close(job.master);
        close(report[0]);
        close(commands[1]);
        // login_tty starts a new session, makes the terminal its controlling one and puts it on
        // descriptors 0 to 2. It is given a duplicate, and the original is closed separately.
        const int slave = dup(job.slave);
        if (login_tty(slave) != 0) _exit(126);
        close(job.slave);
        const pid_t child = fork();
        if (child == 0) {
            close(report[1]);
            close(commands[0]);
            // Only standard output moves to the pipe; standard input and standard error stay on
            // the terminal.
            if (output[1] >= 0) {
                dup2(output[1], STDOUT_FILENO);
                close(output[0]);
                close(output[1]);
            }
            // The shell makes the same call for the child, so the group exists whichever of the
            // two runs first.
            setpgid(0, 0);
            // The new group is not yet in the foreground, so tcsetpgrp would raise SIGTTOU and
            // stop the child. The default is restored afterwards because an ignored signal stays
            // ignored through exec.
            signal(SIGTTOU, SIG_IGN);
            tcsetpgrp(STDIN_FILENO, getpgrp());
            signal(SIGTTOU, SIG_DFL);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        // The shell must not keep these ends: its writing end would hide the end of output from
        // the test, and its reading end would hide from the program that the reader is gone.
        if (output[0] >= 0) {
            close(output[0]);
            close(output[1]);
        }
        setpgid(child, child);
        // The program is the shell's child, so the test can learn its pid only through this pipe.
        const ssize_t sent = write(report[1], &child, sizeof child);
        close(report[1]);
        if (sent != static_cast<ssize_t>(sizeof child)) _exit(125);
        play_shell(child, commands[0]);
    }
    // With the test's own writing end closed, the read below sees end of file if the shell exits
    // before reporting, for example with 126, and program becomes -1.
    close(report[1]);
    close(commands[0]);
    job.commands = commands[1];
    if (output[1] >= 0) {
        close(output[1]);
        job.piped_output = output[0];
    }
    if (read(report[0], &job.program, sizeof job.program) != static_cast<ssize_t>(sizeof job.program)) {
        job.program = -1;
    }
    close(report[0]);
    return job;
}

void shell_fg(TerminalJob& job) { send_shell_command(job, COMMAND_FG, 0); }
void shell_bg(TerminalJob& job) { send_shell_command(job, COMMAND_BG, 0); }
void shell_kill(TerminalJob& job, int signal_number) { send_shell_command(job, COMMAND_KILL, signal_number); }

// login_tty made the shell a session leader, so its process group id equals its pid and can be
// compared directly.
bool wait_until_shell_has_terminal(const TerminalJob& job, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (tcgetpgrp(job.master) == job.shell) return true;
        std::this_thread::sleep_for(POLL_STEP);
    }
    return false;
}

// Waits in slices of 10 ms. The output may end up longer than size, since a read takes what is
// there, and a size already reached returns true at once.
bool read_output_until_size(TerminalJob& job, std::size_t size, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (job.output.size() < size) {
        if (Clock::now() > deadline) return false;
        append_readable(job.master, job.output, 10);
    }
    return true;
}

void drain_output(TerminalJob& job) { append_readable(job.master, job.output, 0); }

// The bytes pass through the terminal's line discipline as typed keys do: "\x1a" becomes SIGTSTP
// for the foreground group while the terminal has signal keys enabled.
void type_keys(TerminalJob& job, const std::string& keys) {
    const ssize_t sent = write(job.master, keys.data(), keys.size());
    (void)sent;
}

// Draining each round keeps the program from blocking on a full terminal. The count starts at -1
// so that a failed ioctl is not taken for an empty queue.
bool wait_until_waiting_for_key(TerminalJob& job, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        drain_output(job);
        int queued = -1;
        ioctl(job.slave, FIONREAD, &queued);
        if (queued == 0 && process_state(job.program) == 'S' && reading_stdin(job.program)) return true;
        std::this_thread::sleep_for(POLL_STEP);
    }
    return false;
}

bool wait_until_stopped(const TerminalJob& job, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (process_state(job.program) == 'T') return true;
        std::this_thread::sleep_for(POLL_STEP);
    }
    return false;
}

// WNOWAIT leaves the ended shell unreaped, so wait_for_status can still collect its status. After
// that the pid is -1 and this returns false.
bool has_exited(TerminalJob& job) {
    siginfo_t info{};
    return job.shell > 0 && waitid(P_PID, static_cast<id_t>(job.shell), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid != 0;
}

// Drains while waiting and once more after the end, to pick up the last output. On a timeout the
// shell's pid is kept, and finish does the killing.
int wait_for_status(TerminalJob& job, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        drain_output(job);
        int raw = 0;
        const pid_t done = waitpid(job.shell, &raw, WNOHANG);
        if (done == job.shell) {
            job.shell = -1;
            drain_output(job);
            // The shell has already turned a signal into 128 + its number, so a plain exit code is
            // enough; -1 here means the shell itself was killed.
            return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        std::this_thread::sleep_for(POLL_STEP);
    }
    return -1;
}

// The program is killed by its own pid but not waited for, since it is the shell's child; only the
// shell is reaped here.
void finish(TerminalJob& job) {
    if (job.program > 0) kill(job.program, SIGKILL);
    if (job.shell > 0) {
        kill(job.shell, SIGKILL);
        waitpid(job.shell, nullptr, 0);
        job.shell = -1;
    }
    for (int* fd : {&job.master, &job.slave, &job.commands, &job.piped_output}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

struct termios terminal_settings(const TerminalJob& job) {
    struct termios settings {};
    tcgetattr(job.slave, &settings);
    return settings;
}

// Compares field by field, because a memcmp of the whole structure would also compare any padding
// bytes.
bool same_settings(const struct termios& a, const struct termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

namespace {

// Runs between fork and exec, so these changes reach the program and not the test. The callers
// redirect the standard streams first, so closing descriptors here undoes a redirection on
// purpose.
void set_up_child(const RunOptions& options) {
    if (options.file_size_limit >= 0) {
        const rlimit limit{static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
        setrlimit(RLIMIT_FSIZE, &limit);
        // A write past the limit then fails with EFBIG; by default it kills.
        signal(SIGXFSZ, options.file_size_signal_ignored ? SIG_IGN : SIG_DFL);
    }
    if (options.stdout_closed) close(STDOUT_FILENO);
    for (int descriptor : options.closed_descriptors) close(descriptor);
    // Unsetting comes before setting, so a name in both lists ends up set.
    for (const std::string& name : options.unset_env) unsetenv(name.c_str());
    // putenv keeps the pointer it is given, hence a copy that is not freed; exec replaces the
    // memory anyway.
    for (const std::string& pair : options.set_env) putenv(strdup(pair.c_str()));
    // The callers open their input and output paths before this, so relative ones start from the
    // test's directory, while a relative program path is looked up from the new one.
    if (!options.working_dir.empty() && chdir(options.working_dir.c_str()) != 0) _exit(126);
}

}  // namespace

PlainRun run_plain(const std::string& program, const RunOptions& options) {
    return run_plain_with_arguments(program, {}, options);
}

PlainRun run_plain_with_arguments(const std::string& program, const std::vector<std::string>& arguments,
                                  const RunOptions& options) {
    PlainRun run;
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return run;
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (options.feed_stdin) {
            dup2(in_pipe[0], STDIN_FILENO);
        } else {
            const int in = open(options.stdin_path.c_str(), O_RDONLY);
            if (in < 0) _exit(126);
            dup2(in, STDIN_FILENO);
        }
        if (options.stdout_path.empty()) {
            dup2(out_pipe[1], STDOUT_FILENO);
        } else {
            const int out = open(options.stdout_path.c_str(), O_WRONLY);
            if (out < 0) _exit(126);
            dup2(out, STDOUT_FILENO);
            close(out);
        }
        dup2(err_pipe[1], STDERR_FILENO);
        // A leftover writing end of the input pipe in the child would keep the program from ever
        // seeing the end of its own input.
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
        set_up_child(options);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (options.feed_stdin) {
        const ssize_t sent = write(in_pipe[1], options.stdin_data.data(), options.stdin_data.size());
        (void)sent;
    }
    // Closing the writing end is what gives the program end of file after the data.
    close(in_pipe[1]);

    const auto deadline = started + options.timeout;
    bool out_open = true, err_open = true;
    char buffer[4096];
    // Both pipes are watched together, so a program that fills one is not left blocked while the
    // test waits on the other.
    while ((out_open || err_open) && Clock::now() < deadline) {
        pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
        if (poll(fds, 2, 50) <= 0) continue;
        for (int k = 0; k < 2; ++k) {
            // A pipe whose writers are gone and which is empty reports POLLHUP without POLLIN; the
            // read then returns 0 and marks the stream closed.
            if (!(fds[k].revents & (POLLIN | POLLHUP))) continue;
            const ssize_t got = read(fds[k].fd, buffer, sizeof buffer);
            if (got <= 0) {
                (k == 0 ? out_open : err_open) = false;
            } else {
                (k == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
    int raw = 0;
    // A program can close its streams before it ends, so its exit is awaited separately, under the
    // same deadline counted from before the fork.
    pid_t done = 0;
    while ((done = waitpid(pid, &raw, WNOHANG)) == 0 && Clock::now() < deadline) std::this_thread::sleep_for(POLL_STEP);
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &raw, 0);
        run.status = -1;
    } else {
        run.status = shell_status(raw);
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    close(out_pipe[0]);
    close(err_pipe[0]);
    return run;
}

// If fork fails, pid stays -1, for which still_running gives false and wait_exit gives -1.
Process start_process(const std::string& program, const RunOptions& options, const std::string& output_path,
                      const std::vector<std::string>& arguments) {
    Process process;
    process.output_path = output_path;
    process.pid = fork();
    if (process.pid == 0) {
        const int in = open(options.stdin_path.c_str(), O_RDONLY);
        const int out = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0) _exit(126);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        // Both streams share one open file and its offset, so their writes follow each other
        // instead of overwriting.
        dup2(out, STDERR_FILENO);
        close(in);
        close(out);
        set_up_child(options);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return process;
}

// Looks without reaping, thanks to WNOWAIT, so wait_exit can still collect the status; si_pid
// stays 0 while the process has not ended.
bool still_running(const Process& process) {
    siginfo_t info{};
    return process.pid > 0 &&
           waitid(P_PID, static_cast<id_t>(process.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// Looks at the process before the clock, so even a zero timeout collects one that has already
// ended. Both outcomes clear the pid, and a second call returns -1.
int wait_exit(Process& process, Clock::duration timeout) {
    if (process.pid <= 0) return -1;
    const auto deadline = Clock::now() + timeout;
    int raw = 0;
    pid_t done = 0;
    while ((done = waitpid(process.pid, &raw, WNOHANG)) == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(POLL_STEP);
    }
    if (done == 0) {
        kill(process.pid, SIGKILL);
        waitpid(process.pid, &raw, 0);
        process.pid = -1;
        return -1;
    }
    process.pid = -1;
    return shell_status(raw);
}

RunOptions text_program_options() {
    RunOptions options;
    options.working_dir = "/";
    options.unset_env = {"DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
    // Replaces an inherited LSAN_OPTIONS as a whole; a program built without LeakSanitizer ignores
    // it.
    options.set_env = {"LSAN_OPTIONS=detect_leaks=0"};
    return options;
}

}  // namespace testing_support

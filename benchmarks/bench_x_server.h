// The benchmarks' own Xvfb, and the windows that appear on it, found by the
// process that owns them. Each benchmark adds what it does with a window.
#ifndef BENCHMARKS_BENCH_X_SERVER_H
#define BENCHMARKS_BENCH_X_SERVER_H

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

class BenchXServer {
public:
    // Starts the server and connects to it; false if either fails within the
    // deadline.
    bool start();
    ~BenchXServer();
    const std::string& name() const { return name_; }

    // The mapped top-level window of process `pid`; 0 if there is none yet.
    Window window_of(pid_t pid);
    // Asks `window` to close, as a window manager's close button does.
    void request_close(Window window);

protected:
    pid_t pid_ = -1;
    Display* display_ = nullptr;
    Atom pid_atom_ = 0;
    std::string name_;
};

#endif

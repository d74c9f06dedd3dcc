/*
 * Starts an X server for a benchmark and finds a program's window on it by process id. start must
 * succeed before the other calls, which use the connection and atom it stores. Each lookup walks
 * the root's children afresh, so a caller can poll until the window is mapped.
 */
#include "bench_x_server.h"

#include "xvfb_server.h"

#include <X11/Xatom.h>

#include <chrono>

namespace {

constexpr std::chrono::seconds DEADLINE{20};

// A window that goes away while it is looked at is no error of the run's.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool BenchXServer::start() {
    name_ = testing_support::start_xvfb("1024x768x24", DEADLINE, pid_);
    if (name_.empty()) return false;
    display_ = XOpenDisplay(name_.c_str());
    if (display_ == nullptr) return false;
    // Xlib's default handler ends the process on a protocol error, and a window can vanish between
    // the tree query and the reads that follow.
    XSetErrorHandler(ignore_x_errors);
    pid_atom_ = XInternAtom(display_, "_NET_WM_PID", False);
    return true;
}

BenchXServer::~BenchXServer() {
    if (display_ != nullptr) XCloseDisplay(display_);
    testing_support::stop_xvfb(pid_);
}

Window BenchXServer::window_of(pid_t pid) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, children[i], pid_atom_, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success && data != nullptr) {
            // Xlib returns format 32 items as longs, 8 bytes each on 64-bit Linux, so a 32-bit
            // pointer type would not match the data.
            if (items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) found = children[i];
            XFree(data);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

void BenchXServer::request_close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

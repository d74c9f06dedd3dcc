/*
 * Drives the windows of other programs on an X server that belongs to the session, through one
 * Xlib connection that the methods share. The constructor starts the server and connects; if a
 * step fails the connection stays null and the reason is kept, so ok() has to be checked before a
 * window is touched. Windows are found among the root's children and then handled by id. Keys and
 * clicks go through XTest after focus() has prepared the window. XSync follows the actions, so the
 * server has processed them on return, though the client may not have reacted yet.
 */
#include <X11/Xlib.h>

#include "x11_session.h"

#include "xvfb_server.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <thread>

namespace testing_support {

namespace {

// Counts the zero bits below the mask's lowest set bit, which is how far a colour channel must
// move down: 0xff0000 gives 16 and 0xff gives 0. An empty mask would never reach a set bit, so it
// is tested first and gives 0.
int shift_of(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Xlib's default handler ends the process on an error such as BadWindow, and a window can
// disappear between being listed and being asked about. With errors dropped, the calls report
// failure by their return values instead.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XSession::XSession(const std::string& screen) {
    // server_ is set even when no name comes back, so the destructor still ends a process that
    // started but was never ready.
    name_ = start_xvfb(screen, DEFAULT_DEADLINE, server_);
    if (name_.empty()) {
        failure_ = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) {
        failure_ = "cannot connect to Xvfb on " + name_;
        return;
    }
    // The handler belongs to the whole process, not to this connection, and stays installed after
    // the session ends.
    XSetErrorHandler(ignore_x_errors);
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        failure_ = "Xvfb has no XTest extension";
        // The null connection is what makes ok() false; the server keeps running until
        // stop_server().
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XSession::~XSession() { stop_server(); }

// A test may call this and the destructor calls it again: the null connection and the -1 left in
// server_ make the second call do nothing.
void XSession::stop_server() {
    // Our own connection first: Xlib would end this process on a dead one.
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
    stop_xvfb(server_);
}

std::string XSession::title(Window window) {
    char* name = nullptr;
    std::string text;
    // Xlib allocates the name, hence the XFree. A window without a name and one that is gone both
    // give empty text.
    if (XFetchName(display_, window, &name) && name) {
        text = name;
        XFree(name);
    }
    return text;
}

bool XSession::position(Window window, int& x, int& y) {
    Window child;
    // Translating the window's own (0, 0) to the root gives the right corner even inside a window
    // manager's frame. The result is false if the window no longer exists.
    return XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child) != 0;
}

void XSession::hide_and_show(Window window) {
    XUnmapWindow(display_, window);
    XSync(display_, False);
    XMapWindow(display_, window);
    XSync(display_, False);
}

void XSession::move_and_resize(Window window, int width, int height) {
    XMoveResizeWindow(display_, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
}

void XSession::cover_and_uncover(Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    const int screen = DefaultScreen(display_);
    // The attributes are relative to the parent, so the cover lies exactly over the window when
    // that is a direct child of the root.
    const Window cover = XCreateSimpleWindow(display_, DefaultRootWindow(display_), attributes.x, attributes.y,
                                             static_cast<unsigned>(attributes.width),
                                             static_cast<unsigned>(attributes.height), 0, BlackPixel(display_, screen),
                                             0x808080);
    XSetWindowAttributes no_manager{};
    // Set before the cover is mapped, so that a window manager neither frames it nor moves it.
    no_manager.override_redirect = True;
    XChangeWindowAttributes(display_, cover, CWOverrideRedirect, &no_manager);
    XMapRaised(display_, cover);
    XSync(display_, False);
    XDestroyWindow(display_, cover);
    XSync(display_, False);
}

void XSession::kill_client(Window window) {
    // This closes the connection of the client that made the window, so the client gets no chance
    // to refuse, unlike with request_close().
    XKillClient(display_, window);
    XSync(display_, False);
}

// Goes by the _NET_WM_PID that clients put on their own windows; a window without it is passed
// over. Only direct children of the root are looked at, in stacking order from the bottom up.
std::vector<Window> XSession::windows_of(pid_t pid) {
    std::vector<Window> found;
    const Atom pid_atom = XInternAtom(display_, "_NET_WM_PID", False);
    Window root_return, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success && data) {
            // Xlib hands out format 32 items as longs, even where a long has 64 bits, so the value
            // is read as one and not as a 32-bit integer.
            if (items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
                found.push_back(children[i]);
            XFree(data);
        }
    }
    if (children) XFree(children);
    return found;
}

std::vector<Window> XSession::windows_titled(const std::string& wanted) {
    std::vector<Window> found;
    Window root_return, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (title(children[i]) == wanted) found.push_back(children[i]);
    }
    if (children) XFree(children);
    return found;
}

// Looks every 10 ms, and takes the lowest in the stacking order if several windows are mapped.
Window XSession::find_window(pid_t pid, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        const std::vector<Window> found = windows_of(pid);
        if (!found.empty()) return found.front();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

bool XSession::window_exists(Window window) {
    XWindowAttributes attributes;
    XSync(display_, False);
    // True for an unmapped window too; only a destroyed one fails.
    return XGetWindowAttributes(display_, window, &attributes) != 0;
}

Image XSession::capture(Window window) {
    Image image;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) return image;
    // The server refuses this for a window that is not viewable or reaches beyond the screen, and
    // the image then comes back as it was constructed.
    XImage* shot = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!shot) return image;
    image.width = attributes.width;
    image.height = attributes.height;
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // With masks 0xff0000, 0xff00 and 0xff the shifts are 16, 8 and 0, so pixel 0x336699 becomes
    // 51, 102, 153. Channels are not scaled: one of 5 bits would end at 31.
    const int rs = shift_of(shot->red_mask), gs = shift_of(shot->green_mask), bs = shift_of(shot->blue_mask);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned long v = XGetPixel(shot, x, y);
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] = {
                static_cast<int>((v & shot->red_mask) >> rs), static_cast<int>((v & shot->green_mask) >> gs),
                static_cast<int>((v & shot->blue_mask) >> bs)};
        }
    }
    XDestroyImage(shot);
    return image;
}

void XSession::focus(Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    // The window must be viewable, or the server refuses and the keys that follow go wherever the
    // focus was.
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), attributes.x + 400, attributes.y + 300, CurrentTime);
    XSync(display_, False);
}

// Each press takes the next key of a run of letters, as typing ahead does.
// (The same key released and pressed again within a couple of milliseconds
// would be taken for auto-repeat, which no person can type.)
void XSession::press_key(Window window) {
    focus(window);
    // The remainder is taken before the sum: the first press is a, the 26th z and the 27th a
    // again. The count runs on across windows.
    const KeyCode key = XKeysymToKeycode(display_, static_cast<KeySym>(XK_a + presses_++ % 26));
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    XSync(display_, False);
}

void XSession::request_close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the message goes to the client that created the window, whatever events
    // it selected. It only asks: the client decides whether to close.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

void XSession::move_and_click(Window window) {
    focus(window);
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    // The pointer passes x offsets 100, 140, 180, 220 and 260, and both the left and the right
    // click land at the last.
    for (int step = 0; step < 5; ++step)
        XTestFakeMotionEvent(display_, DefaultScreen(display_), attributes.x + 100 + 40 * step, attributes.y + 150, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XTestFakeButtonEvent(display_, 3, True, CurrentTime);
    XTestFakeButtonEvent(display_, 3, False, CurrentTime);
    XSync(display_, False);
}

bool XSession::press_named_key(Window window, const std::string& keysym) {
    // If there is no such key the first call fails and the release is not tried, so nothing stays
    // pressed.
    return set_named_key(window, keysym, true) && set_named_key(window, keysym, false);
}

bool XSession::set_named_key(Window window, const std::string& keysym, bool down) {
    const KeySym symbol = XStringToKeysym(keysym.c_str());
    if (symbol == NoSymbol) return false;
    // Only the key itself is sent, without Shift: "A" is found on the same key as "a" and acts
    // like it.
    const KeyCode key = XKeysymToKeycode(display_, symbol);
    if (key == 0) return false;
    focus(window);
    XTestFakeKeyEvent(display_, key, down ? True : False, CurrentTime);
    XSync(display_, False);
    return true;
}

bool XSession::type_text(Window window, const std::string& text) {
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    // Unsigned, since a byte above 127 would otherwise become a negative number and no Latin-1
    // keysym.
    for (unsigned char c : text) {
        const KeySym symbol = c;  // Latin-1 characters are their own keysyms
        const KeyCode key = XKeysymToKeycode(display_, symbol);
        // The characters before this one have already been typed by now.
        if (key == 0) return false;
        // The key's first level is compared with what is wanted: on a US keyboard "(" sits on the
        // key whose first level is "9", so Shift is held around it.
        const bool shifted = XkbKeycodeToKeysym(display_, key, 0, 0) != symbol;
        focus(window);
        if (shifted) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
        XTestFakeKeyEvent(display_, key, True, CurrentTime);
        XTestFakeKeyEvent(display_, key, False, CurrentTime);
        if (shifted) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
        XSync(display_, False);
    }
    return true;
}

void XSession::click_at(Window window, int x, int y) {
    focus(window);
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    // The window's origin on the root: its attributes give it relative to
    // its parent, which a window manager may have put around it.
    int root_x = 0, root_y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display_, window, attributes.root, 0, 0, &root_x, &root_y, &child);
    // XTest buttons act where the pointer is, so the motion comes first and replaces the place
    // focus() left it at. For a window at 105,130 on the root, a click at 10,20 goes to 115,150.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), root_x + x, root_y + y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

}  // namespace testing_support

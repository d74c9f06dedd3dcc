// A real X server for the tests of the windows: Xvfb on a free display
// number, and what a person does to a window through XTest.
#ifndef TESTS_X11_SESSION_H
#define TESTS_X11_SESSION_H

#include "png_image.h"
#include "process_helpers.h"

#include <sys/types.h>

#include <string>
#include <vector>

// Xlib stays out of this header: its macros (None, Bool, Status) clash with
// GoogleTest's names.
struct _XDisplay;

namespace testing_support {

using Window = unsigned long;  // an X window id

class XSession {
public:
    // Starts Xvfb with one screen of `screen` ("WIDTHxHEIGHTxDEPTH") and
    // connects to it; ok() tells whether that worked.
    explicit XSession(const std::string& screen = "1024x768x24");
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ok() const { return display_ != nullptr; }
    const std::string& name() const { return name_; }  // ":N"
    const std::string& failure() const { return failure_; }

    // The program's top-level window, once it is mapped; 0 at the deadline.
    Window find_window(pid_t pid, Clock::duration timeout = DEFAULT_DEADLINE);
    // Every mapped top-level window of the program, as it is now.
    std::vector<Window> windows_of(pid_t pid);
    // Shown top-level windows of any client with this WM_NAME.
    std::vector<Window> windows_titled(const std::string& title);
    bool window_exists(Window window);
    Image capture(Window window);

    // Focus on the window, as a person's click would give it; Wine turns it
    // into activation of the window, which takes a moment.
    void give_focus(Window window) { focus(window); }
    void press_key(Window window);   // a press and its release, as a person types
    void request_close(Window window);  // what a window manager sends when the user closes it
    void move_and_click(Window window);
    // A press and release of the key of `keysym` (an X keysym name such as
    // "Right", "Page_Down", "KP_Add", "a"); false if there is no such key.
    bool press_named_key(Window window, const std::string& keysym);
    // Each character typed as a person types it, with Shift where the
    // keyboard has it on a key's second level ("(" on a US keyboard).
    bool type_text(Window window, const std::string& text);
    // Only the press (down) or only the release of it: a key held down.
    bool set_named_key(Window window, const std::string& keysym, bool down);
    // A left click at (x, y) of the window.
    void click_at(Window window, int x, int y);

    std::string title(Window window);  // WM_NAME
    // The window's top-left corner on the screen.
    bool position(Window window, int& x, int& y);
    void hide_and_show(Window window);     // unmapped and mapped again, as when iconified and restored
    // Moved to the screen's top-left corner and resized, as a window
    // manager does when the user drags its border.
    void move_and_resize(Window window, int width, int height);
    void cover_and_uncover(Window window); // another window put over it and taken away
    void kill_client(Window window);       // what xdotool windowkill and xkill do
    void stop_server();                    // the X server ends under its clients

private:
    void focus(Window window);

    pid_t server_ = -1;
    unsigned presses_ = 0;
    _XDisplay* display_ = nullptr;
    std::string name_;
    std::string failure_;
};

}  // namespace testing_support

#endif

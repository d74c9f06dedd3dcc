// What a program says when an exception escapes it. The C++ runtime's own
// handler names the exception's type, and to spell that name it links in the
// runtime's demangler: some 45 KB of every program, a tenth of the Windows
// zip. Defined here, in an object of the program itself, this handler is the
// one the linker finds first, and the runtime's is never pulled in. It says
// what the exception says and ends the program as the runtime's does.
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    static bool entered = false;  // a throw from what() comes back here
    if (!entered) {
        entered = true;
        if (const std::exception_ptr thrown = std::current_exception()) {
            try {
                std::rethrow_exception(thrown);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "terminate called after an exception: %s\n", error.what());
            } catch (...) {
                std::fputs("terminate called after an exception that is not a std::exception\n", stderr);
            }
        } else {
            std::fputs("terminate called without an active exception\n", stderr);
        }
    }
    std::abort();
}

}  // namespace __gnu_cxx

// The C runtime's own atexit, msvcrt.dll's, keeps the list that its exit()
// runs; the name atexit in this library is the MinGW start-up's, which
// keeps a list for the library's unloading.
#include "process_exit.h"

#include <windows.h>

#include <cstdlib>

namespace {

using AtExit = int(__cdecl*)(void(__cdecl*)());

AtExit runtime_at_exit() {
    const HMODULE runtime = GetModuleHandleW(L"msvcrt.dll");
    if (runtime == nullptr) return nullptr;
    return reinterpret_cast<AtExit>(reinterpret_cast<void*>(GetProcAddress(runtime, "atexit")));
}

}  // namespace

void at_process_exit(void (*work)()) {
    const AtExit at_exit = runtime_at_exit();
    // Late rather than never, should the runtime refuse it.
    if (at_exit == nullptr || at_exit(work) != 0) std::atexit(work);
}

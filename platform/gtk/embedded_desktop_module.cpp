// The desktop module's bytes, embedded at build time, and desktopHost(): the module
// is loaded the first time the shell asks for a window. A module that cannot be
// loaded (GTK or WebKitGTK missing at run time) leaves the shell headless, with one
// line on stderr saying why.
#include <cstdio>

#include "platform/host.h"

__asm__(
    ".section .rodata\n"
    ".global corvana_desktop_module_begin, corvana_desktop_module_end\n"
    ".hidden corvana_desktop_module_begin, corvana_desktop_module_end\n"
    ".balign 16\n"
    "corvana_desktop_module_begin:\n"
    ".incbin \"" CORVANA_DESKTOP_MODULE "\"\n"
    "corvana_desktop_module_end:\n"
    ".previous\n");

extern "C" const unsigned char corvana_desktop_module_begin[];
extern "C" const unsigned char corvana_desktop_module_end[];

const Host* desktopHost() {
    static const Host* host = [] {
        std::string err;
        const Host* loaded = loadDesktopModule(
            corvana_desktop_module_begin,
            static_cast<size_t>(corvana_desktop_module_end - corvana_desktop_module_begin), err);
        if (!loaded) std::fprintf(stderr, "corvana: no desktop window, running headless: %s\n", err.c_str());
        return loaded;
    }();
    return host;
}

// Loads the desktop module from bytes held in memory. They go to an anonymous file
// (memfd) that the dynamic loader opens through /proc/self/fd, so the product stays
// one executable and GTK and WebKitGTK are mapped only when a window is wanted. The
// module gets the three shell functions it calls back, and nothing else.
#include <dlfcn.h>
#include <errno.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "platform/gtk/desktop_module.h"
#include "server/server.h"
#include "shell/shell.h"

namespace {

const DesktopShellCalls kShellCalls = {pollServer, appendWaitDescriptors, runMenuCommand};

bool writeAll(int fd, const unsigned char* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The module stays loaded for the life of the process, also when its entry
// fails: GTK cannot be unloaded safely once it has started.
const Host* openModule(const std::string& path, std::string& err) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return err = dlerror(), nullptr;
    auto entry = reinterpret_cast<decltype(&corvanaDesktopHost)>(dlsym(module, CORVANA_DESKTOP_ENTRY));
    if (!entry) return err = "the desktop module has no " CORVANA_DESKTOP_ENTRY, nullptr;
    const Host* host = entry(&kShellCalls);
    if (!host) err = "the desktop module offered no host";
    return host;
}

}  // namespace

const Host* loadDesktopModule(const unsigned char* bytes, size_t size, std::string& err) {
    int fd = memfd_create("corvana-desktop", MFD_CLOEXEC);
    if (fd < 0) return err = std::string("memfd_create: ") + std::strerror(errno), nullptr;
    const Host* host = nullptr;
    if (!writeAll(fd, bytes, size)) err = std::string("writing the desktop module: ") + std::strerror(errno);
    else host = openModule("/proc/self/fd/" + std::to_string(fd), err);
    close(fd);  // the loader keeps its own mapping
    return host;
}

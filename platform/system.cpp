// Time, the executable's folder, the environment and process limits.
#include "platform/platform.h"

#include <climits>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

long long monotonicMillis() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void sleepMillis(int millis) {
    timespec ts{millis / 1000, static_cast<long>(millis % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {}
}

std::string executableDir() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "./";
    std::string path(buffer, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

std::string environmentValue(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

// Hundreds of idle browser connections must not run the shell out of descriptors.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

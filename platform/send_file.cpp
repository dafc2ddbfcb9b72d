// Sending the shell's own constant data without copying it. The asset table lives in
// the executable's read-only data, which the kernel maps from the executable file,
// so each asset is also a byte range of that file; sendfile then hands the kernel's
// cached pages of it to the socket, as a web server does with its files, instead of
// copying the bytes into fresh socket buffers for every request.
#include "platform/platform.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

int openExecutableFile() { return open("/proc/self/exe", O_RDONLY | O_CLOEXEC); }

std::vector<MappedRange> executableMappings() {
    std::vector<MappedRange> ranges;
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return ranges;
    self[length] = '\0';
    FILE* maps = fopen("/proc/self/maps", "re");
    if (!maps) return ranges;
    char line[4096 + 256];
    while (fgets(line, sizeof line, maps)) {
        uintptr_t start = 0, end = 0;
        unsigned long long offset = 0;
        int path = 0;
        if (sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %*s %llx %*s %*s %n", &start, &end, &offset, &path) < 3 || path == 0)
            continue;
        std::string_view name(line + path);
        while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.remove_suffix(1);
        if (name == self) ranges.push_back({start, end, static_cast<long long>(offset)});
    }
    fclose(maps);
    return ranges;
}

long long fileOffsetOf(const std::vector<MappedRange>& ranges, const void* bytes, size_t size) {
    auto at = reinterpret_cast<uintptr_t>(bytes);
    for (const MappedRange& r : ranges)
        if (at >= r.start && size <= r.end - at) return r.fileOffset + static_cast<long long>(at - r.start);
    return -1;
}

long socketSendFile(int fd, int file, long long offset, size_t size) {
    for (;;) {
        off_t from = static_cast<off_t>(offset);
        ssize_t n = sendfile(fd, file, &from, size);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

long socketSendMore(int fd, const char* data, size_t size) {
    for (;;) {
        ssize_t n = send(fd, data, size, MSG_NOSIGNAL | MSG_MORE);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

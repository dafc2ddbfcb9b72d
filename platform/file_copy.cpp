// Reading the head of a file and copying a file into place: the copy goes to a
// temporary file beside the target and is renamed over it only when complete, so
// a failed copy leaves an existing target as it was.
#include "platform/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool readFileHead(const std::string& path, size_t count, std::string& head, long long& size) {
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    size = ok ? static_cast<long long>(info.st_size) : 0;
    head.assign(count, '\0');
    ssize_t n = ok ? read(fd, head.data(), count) : -1;
    head.resize(n > 0 ? static_cast<size_t>(n) : 0);
    close(fd);
    return ok && n >= 0;
}

static bool copyBytes(int from, int to) {
    char buffer[65536];
    for (;;) {
        ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
    }
}

bool copyFileReplacing(const std::string& from, const std::string& to) {
    int source = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (source < 0) return false;
    std::string temp = to + ".corvana-part";
    unlink(temp.c_str());
    int target = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = target >= 0 && copyBytes(source, target);
    if (target >= 0 && close(target) != 0) ok = false;
    close(source);
    if (ok && rename(temp.c_str(), to.c_str()) == 0) return true;
    if (target >= 0) unlink(temp.c_str());
    return false;
}

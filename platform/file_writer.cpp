// A private file written in pieces, for documents assembled on their way to disk
// without a copy in memory. It is created like createPrivateFile (exclusively,
// never through a link, mode 0600); small pieces are gathered before they are
// written, so a document of many tiny pieces is not a write call each.
#include "platform/platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

constexpr size_t kGatherBytes = 64 * 1024;

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

CreateOutcome openPrivateWriter(const std::string& path, FileWriter& writer) {
    writer = FileWriter{};
    writer.fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (writer.fd < 0) return errno == EEXIST ? CreateOutcome::Exists : CreateOutcome::Failed;
    writer.path = path;
    return CreateOutcome::Created;
}

void writePiece(FileWriter& writer, std::string_view bytes) {
    if (writer.fd < 0 || writer.failed) return;
    if (writer.gathered.size() + bytes.size() <= kGatherBytes) {
        writer.gathered.append(bytes);
        return;
    }
    writer.failed = !writeAll(writer.fd, writer.gathered) || !writeAll(writer.fd, bytes);
    writer.gathered.clear();
}

bool closeWriter(FileWriter& writer) {
    if (writer.fd < 0) return false;
    bool good = !writer.failed && writeAll(writer.fd, writer.gathered);
    if (close(writer.fd) != 0) good = false;
    if (!good) unlink(writer.path.c_str());
    writer = FileWriter{};
    return good;
}

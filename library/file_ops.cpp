// The file-system steps of the library: existence, times and sizes, folder
// listings, moves that never replace, and writes that never leave a half-written
// target behind (a temporary file beside it, renamed into place).
#include "library/library.h"

#include "platform/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

// Uses stat, which follows symbolic links, and accepts only regular files. A folder therefore
// counts as absent: fileExists gives false for it and fileSize gives -1.
static bool statRegular(const std::string& path, struct stat& st) {
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool fileExists(const std::string& path) {
    struct stat st;
    return statRegular(path, st);
}

int64_t fileSize(const std::string& path) {
    struct stat st;
    return statRegular(path, st) ? static_cast<int64_t>(st.st_size) : -1;
}

std::string fileTimestamp(const std::string& path) {
    struct stat st;
    // Unlike fileExists, this uses stat without the regular-file test, so a folder also gets a
    // time. A path stat cannot reach gives "".
    if (stat(path.c_str(), &st) != 0) return "";
    struct tm utc;
    gmtime_r(&st.st_mtime, &utc);
    char text[32];
    // The formatted text is 20 characters plus the NUL, so the 32-byte buffer always holds it.
    strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::vector<std::string> filesEndingIn(const std::string& folder, std::string_view extension) {
    // Each entry pairs the name's UTF-16 units with its bytes, so the sort orders names by UTF-16
    // code units rather than by bytes.
    std::vector<std::pair<std::u16string, std::string>> found;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name.size() < extension.size() || !name.ends_with(extension)) continue;
            // The folder is joined to the name directly, so it must end in '/'. fileExists drops
            // ".", ".." and any subfolder that happens to end in the extension.
            if (fileExists(folder + name)) found.emplace_back(utf16Units(name), name);
        }
        closedir(dir);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& f : found) names.push_back(std::move(f.second));
    return names;
}

// rename(2) replaces silently; RENAME_NOREPLACE refuses, and where the file system
// lacks it a hard link does the same (it fails when the target exists).
bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL or ENOSYS means the flag is unsupported here. Any other error, such as EEXIST, is a
    // real refusal.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // link fails with EEXIST when the target exists. Once it succeeds, the old name is removed and
    // the move counts as done.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bytes.clear();
    if (ok) bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    // A read of 0 ends the loop at end of file. EINTR retries the read.
    for (ssize_t n; ok && (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        else bytes.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return ok;
}

bool readFilePrefix(const std::string& path, size_t limit, std::string& bytes, int64_t& size) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    size = ok ? static_cast<int64_t>(st.st_size) : 0;
    // The buffer is sized to min(limit, file size). For example, with a limit of 1024 and a
    // 300-byte file, it reserves 300 bytes and size is 300.
    bytes.assign(ok ? std::min(limit, static_cast<size_t>(st.st_size)) : 0, '\0');
    size_t got = 0;
    while (ok && got < bytes.size()) {
        ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // Trims to what was read, in case the file shrank after fstat.
    bytes.resize(got);
    close(fd);
    return ok;
}

// A hidden name in the same folder, so the rename stays on one file system and no
// listing ever shows the half-written file.
std::string makeTempBeside(const std::string& path, int& fd) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // For example, "/data/a.cvn" becomes "/data/.~a.cvn.XXXXXX". A path without a slash gets its
    // temporary file in the current folder.
    std::string temp = folder + ".~" + name + ".XXXXXX";
    // mkostemp rewrites the XXXXXX in place, which is why the string's own buffer is passed.
    fd = mkostemp(temp.data(), O_CLOEXEC);
    return fd < 0 ? "" : temp;
}

bool renameOver(const std::string& temp, const std::string& path) {
    if (rename(temp.c_str(), path.c_str()) == 0) return true;
    // Removing the temporary file on failure leaves no hidden file behind.
    unlink(temp.c_str());
    return false;
}

bool writeFileReplacing(const std::string& path, std::string_view bytes) {
    int fd;
    std::string temp = makeTempBeside(path, fd);
    if (temp.empty()) return false;
    // mkostemp creates the file as 0600; this gives the target the usual 0644.
    fchmod(fd, 0644);
    // fsync comes before the rename, so the target is replaced only by content that is already on
    // disk.
    bool ok = writeAll(fd, bytes) && fsync(fd) == 0;
    // close runs even when the write failed, so the descriptor is always released.
    ok = close(fd) == 0 && ok;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    return renameOver(temp, path);
}

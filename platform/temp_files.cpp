// Files in the shared temporary folder. Another local user can plant a symbolic
// link under a name they guess, so files and folders here are created exclusively
// (never through a link, readable only by us), and removal never follows a link.
#include "platform/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::string temporaryFolder() {
    std::string folder = environmentValue("TMPDIR");
    if (folder.empty()) folder = "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

CreateOutcome createPrivateFile(const std::string& path, std::string_view bytes) {
    FileWriter writer;
    CreateOutcome outcome = openPrivateWriter(path, writer);
    if (outcome != CreateOutcome::Created) return outcome;
    writePiece(writer, bytes);
    return closeWriter(writer) ? CreateOutcome::Created : CreateOutcome::Failed;
}

CreateOutcome createPrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0) return CreateOutcome::Created;
    return errno == EEXIST ? CreateOutcome::Exists : CreateOutcome::Failed;
}

void removeFile(const std::string& path) { unlink(path.c_str()); }

// Entries are opened relative to their folder with O_NOFOLLOW, so a link is
// removed as a link and nothing outside the tree is ever reached. A read-only
// folder (the browser leaves some at mode 0555) is made writable first: without
// write permission on a folder its entries cannot be unlinked.
static void removeEntries(int folder, int depthLeft) {
    fchmod(folder, 0700);
    DIR* listing = fdopendir(folder);
    if (!listing) {
        close(folder);
        return;
    }
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        int child = depthLeft > 0 ? openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
        if (child >= 0) {
            removeEntries(child, depthLeft - 1);
            unlinkat(folder, name.c_str(), AT_REMOVEDIR);
        } else {
            unlinkat(folder, name.c_str(), 0);
        }
    }
    closedir(listing);
}

void removeFolderTree(const std::string& path) {
    int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        unlink(path.c_str());  // a link or a plain file: only the name goes
        return;
    }
    removeEntries(folder, 64);
    rmdir(path.c_str());
}

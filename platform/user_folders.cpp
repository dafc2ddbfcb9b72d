// Where a user's own files may go: whether a folder takes new files, and the user's
// data folder after the XDG base directory rules.
#include "platform/platform.h"

#include <pwd.h>
#include <unistd.h>

bool folderIsWritable(const std::string& path) { return access(path.c_str(), W_OK | X_OK) == 0; }

// $XDG_DATA_HOME when it is an absolute path (a relative one is to be ignored), else
// ~/.local/share; the home folder comes from $HOME, else from the password database.
std::string userDataHome() {
    std::string xdg = environmentValue("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return xdg.back() == '/' ? xdg : xdg + "/";
    std::string home = environmentValue("HOME");
    if (home.empty()) {
        const passwd* entry = getpwuid(getuid());
        if (entry && entry->pw_dir) home = entry->pw_dir;
    }
    if (home.empty() || home[0] != '/') return "";
    return home + (home.back() == '/' ? "" : "/") + ".local/share/";
}

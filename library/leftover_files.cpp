// Temporary files a killed shell leaves behind: the hidden ".~NAME.XXXXXX" files of
// saves, downloads and settings beside their targets, the ".corvana-part" copies of
// printed PDFs, and the "corvana-print-*" files and profile folders in the
// temporary folder. Start-up removes those older than a day, so a save or print
// still running in another instance is never touched; in the shared temporary
// folder only what belongs to this user goes.
#include "library/library.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "platform/platform.h"

constexpr time_t kLeftoverAge = 24 * 60 * 60;

// ".~" + the target's name + "." + six characters from mkostemp.
static bool isTempBesideName(std::string_view name) {
    return name.size() >= 10 && name.starts_with(".~") && name[name.size() - 7] == '.';
}

static bool isPartialCopyName(std::string_view name) { return name.ends_with(".corvana-part"); }

static bool isPrintName(std::string_view name) { return name.starts_with("corvana-print-"); }

// Calls `remove(path, isFolder)` for every entry of `folder` that `matches`, is
// ours and was last changed more than a day ago. Links are never followed.
template <typename Matches, typename Remove>
static void removeOldEntries(const std::string& folder, Matches matches, Remove remove) {
    DIR* listing = opendir(folder.c_str());
    if (!listing) return;
    time_t cutoff = time(nullptr) - kLeftoverAge;
    uid_t me = getuid();
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        if (!matches(name)) continue;
        struct stat st;
        std::string path = folder + name;
        if (lstat(path.c_str(), &st) != 0 || st.st_uid != me || st.st_mtime > cutoff) continue;
        if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) remove(path, S_ISDIR(st.st_mode));
    }
    closedir(listing);
}

void removeLeftoverTempFiles(const ShellState& state) {
    auto besideTargets = [](const std::string& name) { return isTempBesideName(name) || isPartialCopyName(name); };
    auto fileOnly = [](const std::string& path, bool isFolder) {
        if (!isFolder) unlink(path.c_str());
    };
    removeOldEntries(state.datasetsDir, besideTargets, fileOnly);
    size_t slash = state.settingsFile.rfind('/');
    if (slash != std::string::npos) removeOldEntries(state.settingsFile.substr(0, slash + 1), isTempBesideName, fileOnly);
    removeOldEntries(temporaryFolder(), isPrintName, [](const std::string& path, bool isFolder) {
        if (isFolder) removeFolderTree(path);
        else removeFile(path);
    });
}

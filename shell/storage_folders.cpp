// Which folder holds datasets/, templates/ and settings.ini. A build or a portable
// copy keeps them beside the executable, as it always has. An installed program
// (its starter templates under ../share/corvana/templates) or one whose folder takes
// no new files keeps them in the user's data folder instead, and fills that
// folder's templates from the installed ones the first time.
#include <filesystem>

#include "platform/platform.h"
#include "shell/shell.h"

namespace fs = std::filesystem;

std::string installedTemplatesDir(const std::string& programDir) {
    return programDir + "../share/corvana/templates/";
}

// Copies the installed templates into a templates folder that does not exist yet; a
// folder that exists is the user's and is left alone, also when it is empty.
void seedTemplates(const std::string& installedDir, const std::string& templatesDir) {
    std::error_code ec;
    if (fs::exists(templatesDir, ec) || !fs::is_directory(installedDir, ec)) return;
    if (!fs::create_directory(templatesDir, ec)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(installedDir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        fs::copy_file(entry.path(), templatesDir + entry.path().filename().string(), ec);
    }
}

std::string dataDirFor(const std::string& programDir) {
    std::error_code ec;
    bool installed = fs::is_directory(installedTemplatesDir(programDir), ec);
    if (!installed && folderIsWritable(programDir)) return programDir;
    std::string home = userDataHome();
    return home.empty() ? programDir : home + "corvana/";
}

std::string chooseDataDir(const std::string& programDir) {
    std::string dataDir = dataDirFor(programDir);
    if (dataDir == programDir) return dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    seedTemplates(installedTemplatesDir(programDir), dataDir + "templates/");
    return dataDir;
}

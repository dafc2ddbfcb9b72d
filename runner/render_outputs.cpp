// Writing the command's files. Every file is written under a temporary name in its own
// folder and renamed into place only once it is complete, so a failure never leaves a
// half-written file under the name the user asked for.
#include "runner/runner.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/platform.h"
#include "services/services.h"

// Any language code other than "en" or "fr", including an empty one, yields the Dutch text.
std::string renderText(const std::string& language, const char* dutch, const char* english, const char* french) {
    return language == "en" ? english : language == "fr" ? french : dutch;
}

static std::string folderOf(const std::string& file) {
    // Only '/' separates folders: "a.pdf" gives ".", "/a.pdf" gives "/", and "out/a.pdf" gives
    // "out".
    size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

bool checkOutputFolder(const std::string& file, const std::string& language, std::string& err) {
    std::string folder = folderOf(file);
    std::error_code ec;
    // The error_code overload answers false for a missing or unreadable path instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        err = renderText(language, "uitvoermap bestaat niet: ", "output folder does not exist: ",
                         "le dossier de sortie n'existe pas : ") + folder;
        return false;
    }
    // Creating and renaming entries needs both write and search permission on the folder.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        err = renderText(language, "uitvoermap is niet schrijfbaar: ", "output folder is not writable: ",
                         "le dossier de sortie n'est pas accessible en écriture : ") + folder;
        return false;
    }
    return true;
}

static std::string cannotWrite(const std::string& language, const std::string& path) {
    return renderText(language, "kan niet schrijven: ", "cannot write: ", "écriture impossible : ") + path;
}

bool writeOutputFile(const std::string& path, const std::string& bytes, const std::string& language, std::string& err) {
    if (path == "-") {
        // The flush is part of success, so a write error that appears only on flushing is still
        // reported.
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
        if (!ok) err = cannotWrite(language, "standard output");
        return ok;
    }
    // Checking first gives a message naming the folder rather than a bare write failure.
    if (!checkOutputFolder(path, language, err)) return false;
    if (!writeFileReplacing(path, bytes)) return err = cannotWrite(language, path), false;
    return true;
}

bool pdfBytes(const DrawInput& input, std::string& bytes, std::string& err) {
    // The writer takes a path: a private temporary file, read back and removed.
    std::string temp = temporaryFolder() + "corvana-render-XXXXXX";
    // mkstemp fills in the XXXXXX in place and creates the file. The descriptor is closed because
    // the PDF writer opens the path itself.
    int fd = mkstemp(temp.data());
    if (fd < 0) return err = "cannot write a temporary file in " + temporaryFolder(), false;
    close(fd);
    DrawReport report;
    bool ok = writePdfFile(input, temp, report, err);
    if (ok && !readWholeFile(temp, bytes)) ok = false, err = "cannot read back " + temp;
    // Removed whether or not writing and reading back succeeded.
    unlink(temp.c_str());
    return ok;
}

bool writePdfOutput(const DrawInput& input, const std::string& path, const std::string& language, std::string& err) {
    if (path == "-") {
        std::string bytes;
        return pdfBytes(input, bytes, err) && writeOutputFile("-", bytes, language, err);
    }
    if (!checkOutputFolder(path, language, err)) return false;
    DrawReport report;
    if (writePdfReplacing(input, path, report, err)) return true;
    // A message set by the writer is kept; the generic one is used only when it left err empty.
    if (err.empty()) err = cannotWrite(language, path);
    return false;
}

bool writePngOutput(const DrawInput& input, double dpi, const std::string& folder, const std::string& language,
                    const std::function<void(int written)>& progress, std::string& err) {
    // checkOutputFolder takes a file's folder, so a made-up file inside the folder is passed:
    // "out" plus "/page.png" checks "out".
    if (!checkOutputFolder(folder + "/page.png", language, err)) return false;
    DrawReport report;
    int written = 0;
    std::string sinkErr;
    bool ok = writePngPages(
        input, dpi,
        [&](int page, const std::string& png) {
            char name[32];
            // page counts from zero: page 0 gives "/page-001.png", and page 999 gives
            // "/page-1000.png".
            std::snprintf(name, sizeof name, "/page-%03d.png", page + 1);
            if (!writeOutputFile(folder + name, png, language, sinkErr)) return false;
            progress(++written);
            return true;
        },
        report, err);
    // The sink's error names the page file that failed, so it replaces whatever writePngPages put
    // in err.
    if (!sinkErr.empty()) err = sinkErr;
    return ok && sinkErr.empty();
}

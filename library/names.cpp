// The three name checks that every path built from request input passes, and the
// paths of stored reports and the trash. A NUL byte is refused by every check, so
// none ever reaches a file-system call.
#include "library/library.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

static bool isForbidden(char c) {
    return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || c == '\0';
}

static bool holdsForbidden(std::string_view text) { return std::any_of(text.begin(), text.end(), isForbidden); }

static bool isDeviceName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* const fixed[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* f : fixed)
        if (upper == f) return true;
    bool numbered = upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT"));
    return numbered && upper[3] >= '1' && upper[3] <= '9';
}

bool isValidReportName(std::string_view name) {
    size_t units = utf16Units(name).size();
    if (units < 1 || units > 120) return false;
    if (name.find("..") != std::string_view::npos) return false;
    auto edge = [](char c) { return c == '.' || c == ' '; };
    if (edge(name.front()) || edge(name.back())) return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 || isForbidden(c)) return false;
    return !isDeviceName(name);
}

bool isValidStoredId(std::string_view id) {
    return !id.empty() && id.find("..") == std::string_view::npos && !holdsForbidden(id);
}

bool isValidDownloadName(std::string_view name) {
    if (name.size() < 5 || name.size() > 110) return false;
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    std::string_view stem = name.substr(0, dot), extension = name.substr(dot + 1);
    static const char* const allowed[] = {"pdf", "cvn", "xlsx", "csv", "html"};
    if (std::none_of(std::begin(allowed), std::end(allowed), [&](const char* a) { return extension == a; }))
        return false;
    return stem.size() <= 104 && !holdsForbidden(stem);
}

std::string reportPath(const ShellState& state, const std::string& id) { return state.datasetsDir + id + ".cvn"; }

std::string trashPath(const ShellState& state, const std::string& id) {
    return state.datasetsDir + ".trash/" + id + ".cvn";
}

// Only the last level is made; a failure shows up as the failing move after it.
void ensureTrashFolder(const ShellState& state) {
    std::error_code ec;
    std::string folder = state.datasetsDir + ".trash";
    if (!std::filesystem::is_directory(folder, ec)) std::filesystem::create_directory(folder, ec);
}

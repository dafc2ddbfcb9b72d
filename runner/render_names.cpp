// Output names of a burst: {field} references filled from a group's first row, the filled
// values made safe the way the designer makes download names (the nine forbidden characters
// and control characters become '_', spaces trimmed), and a counter for names already taken.
#include "runner/runner.h"

#include <algorithm>
#include <cstring>

static const char kForbidden[] = "/\\:*?\"<>|";

static std::string valueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (d == static_cast<double>(static_cast<long long>(d)) && d > -1e15 && d < 1e15)
            return std::to_string(static_cast<long long>(d));
    }
    return value.dump();
}

// A value becomes part of one file name: it never adds a folder or leaves one.
static std::string safeValue(const std::string& raw) {
    std::string out;
    for (char c : raw) {
        unsigned char u = static_cast<unsigned char>(c);
        out += (u < 32 || u == 127 || std::strchr(kForbidden, c)) ? '_' : c;
    }
    size_t first = out.find_first_not_of(' '), last = out.find_last_not_of(' ');
    out = first == std::string::npos ? "" : out.substr(first, last - first + 1);
    if (out == "." || out == "..") out = "_";
    // A download name's stem has at most 104 characters; cut at a character boundary.
    if (out.size() > 104) {
        size_t cut = 104;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

static const nlohmann::json* findField(const nlohmann::json& row, const std::string& name) {
    if (!row.is_object()) return nullptr;
    auto it = row.find(name);
    return it == row.end() ? nullptr : &*it;
}

std::string fillOutputName(const std::string& pattern, const nlohmann::json& firstRow) {
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        size_t open = pattern.find('{', i), close = open == std::string::npos ? open : pattern.find('}', open);
        if (close == std::string::npos) {
            out += pattern.substr(i);
            break;
        }
        out += pattern.substr(i, open - i);
        const nlohmann::json* value = findField(firstRow, pattern.substr(open + 1, close - open - 1));
        out += safeValue(value ? valueText(*value) : "");
        i = close + 1;
    }
    // The file part's stem loses spaces at its ends (a field left empty between two others),
    // and a stem left empty ("out/.pdf") gets the designer's word for none.
    size_t slash = out.rfind('/');
    std::string folder = out.substr(0, slash == std::string::npos ? 0 : slash + 1), file = out.substr(folder.size());
    size_t dot = file.rfind('.');
    std::string stem = file.substr(0, dot), extension = dot == std::string::npos ? "" : file.substr(dot);
    size_t first = stem.find_first_not_of(' '), last = stem.find_last_not_of(' ');
    stem = first == std::string::npos ? "untitled" : stem.substr(first, last - first + 1);
    return folder + stem + extension;
}

std::string uniqueOutputName(const std::string& name, bool isFolder, std::vector<std::string>& taken) {
    size_t slash = name.rfind('/');
    size_t dot = isFolder ? std::string::npos : name.rfind('.');
    if (dot != std::string::npos && slash != std::string::npos && dot < slash) dot = std::string::npos;
    if (dot == 0 || (slash != std::string::npos && dot == slash + 1)) dot = std::string::npos;  // ".hidden"
    std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    std::string candidate = name;
    for (int n = 2; std::find(taken.begin(), taken.end(), candidate) != taken.end(); ++n)
        candidate = stem + " (" + std::to_string(n) + ")" + extension;
    taken.push_back(candidate);
    return candidate;
}

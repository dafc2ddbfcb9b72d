// The shell's plain CSV reader: one record per line (CR, LF or CR LF), commas
// between fields, double quotes around stretches of a field, every value a string.
#include "library/library.h"

std::vector<std::string> splitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    bool inQuotes = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuotes) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') field += '"', ++i;
            else if (c == '"') inQuotes = false;
            else field += c;
        } else if (c == '"') {
            inQuotes = true;
        } else if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(std::move(field));
    return fields;
}

// A quoted stretch ends with its line, so lines split before any field does.
std::vector<std::string_view> csvLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(i, end - i));
        i = end;
        if (i < text.size() && text[i] == '\r') {
            if (++i < text.size() && text[i] == '\n') ++i;
        } else if (i < text.size()) {
            ++i;
        }
    }
    return lines;
}

bool readCsvHeader(const std::string& path, std::vector<std::string>& fields) {
    std::string text;
    fields.clear();
    if (!readWholeFile(path, text)) return false;
    std::string first = validUtf8(text.substr(0, text.find_first_of("\r\n")));
    if (!first.empty()) fields = splitCsvLine(first);
    return true;
}

int64_t countCsvRows(const std::string& path) {
    std::string text;
    if (!readWholeFile(path, text)) return -1;
    auto lines = csvLines(text);
    int64_t count = 0;
    for (size_t i = 1; i < lines.size(); ++i) count += lines[i].empty() ? 0 : 1;
    return count;
}

// The shell's plain CSV reader: one record per line (CR, LF or CR LF), commas
// between fields, double quotes around stretches of a field, every value a string.
#include "library/library.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>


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
bool nextCsvLine(std::string_view text, size_t& at, std::string_view& line) {
    if (at >= text.size()) return false;
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    line = text.substr(at, end - at);
    at = end;
    if (at < text.size() && text[at] == '\r') {
        if (++at < text.size() && text[at] == '\n') ++at;
    } else if (at < text.size()) {
        ++at;
    }
    return true;
}

std::vector<std::string_view> csvLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    for (std::string_view line; nextCsvLine(text, at, line);) lines.push_back(line);
    return lines;
}

// Only the first line is read, and at most kMaxCsvHeaderBytes of it: a file whose
// first line is longer counts as unreadable.
bool readCsvHeader(const std::string& path, std::vector<std::string>& fields) {
    std::string head;
    int64_t size = 0;
    fields.clear();
    if (!readFilePrefix(path, kMaxCsvHeaderBytes + 1, head, size)) return false;
    size_t end = head.find_first_of("\r\n");
    if (end == std::string::npos && head.size() > kMaxCsvHeaderBytes) return false;
    std::string first = validUtf8(std::string_view(head).substr(0, end));
    if (!first.empty()) fields = splitCsvLine(first);
    return true;
}

// Streams the file in blocks: the count needs no more memory for a large file
// than for a small one.
int64_t countCsvRows(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char block[65536];
    int64_t count = 0, line = 0;
    bool lineHasText = false, afterCr = false;
    for (ssize_t n; (n = read(fd, block, sizeof block)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            char c = block[i];
            bool pairEnd = c == '\n' && afterCr;  // the LF of a CR LF ends nothing new
            afterCr = c == '\r';
            if (pairEnd) continue;
            if (c != '\r' && c != '\n') {
                lineHasText = true;
                continue;
            }
            count += line > 0 && lineHasText ? 1 : 0;
            ++line;
            lineHasText = false;
        }
    }
    close(fd);
    return count + (line > 0 && lineHasText ? 1 : 0);
}

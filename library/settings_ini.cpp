// settings.ini: groups in square brackets, "key = value" lines, ";" comments.
// Names match ignoring case and spaces or tabs around them. A write changes one
// line (or appends one) and keeps every other byte, the line ends included; a new
// file starts with the byte-order mark and an empty line. At most 1 MiB of the
// file is read, in one pass per lookup.
#include "library/library.h"

#include <strings.h>
#include <unistd.h>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

struct IniLine {
    size_t start, end, next;  // content [start, end), terminator up to `next`
};

// The line that starts at `at`; false at the end of the text.
bool nextLine(std::string_view text, size_t at, IniLine& line) {
    if (at == 0 && text.starts_with(kBom)) at = kBom.size();
    if (at >= text.size()) return false;
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    size_t next = end;
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n' && (next == end || text[end] == '\r')) ++next;
    line = {at, end, next};
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// A group line gives its name; any other line gives nothing.
bool groupName(std::string_view line, std::string_view& name) {
    line = trim(line);
    if (!line.starts_with('[')) return false;
    size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    name = trim(line.substr(1, close - 1));
    return true;
}

bool keyAndValue(std::string_view line, std::string_view& key, std::string_view& value) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return false;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return false;
    key = trim(t.substr(0, eq));
    value = trim(t.substr(eq + 1));
    return true;
}

// Where a key stands in the text: its line, or the place a missing key goes.
struct Place {
    bool groupFound = false, keyFound = false;
    IniLine keyLine{};
    size_t insertAt = 0;  // after the last key of the group, or after its group line
};

Place findKey(std::string_view text, std::string_view group, std::string_view key) {
    Place place;
    bool inGroup = false;
    IniLine l;
    for (size_t at = 0; nextLine(text, at, l); at = l.next) {
        std::string_view content = text.substr(l.start, l.end - l.start), name, k, v;
        if (groupName(content, name)) {
            if (place.groupFound && inGroup) break;  // the first group of that name decides
            inGroup = sameName(name, group);
            if (inGroup) place.groupFound = true, place.insertAt = l.next;
        } else if (inGroup && keyAndValue(content, k, v)) {
            if (sameName(k, key)) {
                place.keyFound = true;
                place.keyLine = l;
                return place;
            }
            place.insertAt = l.next;
        }
    }
    return place;
}

}  // namespace

std::string iniValue(std::string_view text, std::string_view group, std::string_view key) {
    Place place = findKey(text, group, key);
    if (!place.keyFound) return "";
    std::string_view k, v;
    keyAndValue(text.substr(place.keyLine.start, place.keyLine.end - place.keyLine.start), k, v);
    return std::string(v);
}

// A line appended where the line before has no end gets one first.
static std::string withLineEnd(std::string_view text, size_t at) {
    bool afterBomOnly = at == kBom.size() && text.starts_with(kBom);
    bool needsBreak = at > 0 && !afterBomOnly && text[at - 1] != '\n' && text[at - 1] != '\r';
    return needsBreak ? "\r\n" : "";
}

std::string iniWithValue(std::string_view text, std::string_view group, std::string_view key,
                         std::string_view value) {
    std::string out(text);
    std::string keyLine = std::string(key) + " = " + std::string(value);
    Place place = findKey(out, group, key);
    if (place.keyFound) {
        std::string_view content(out.data() + place.keyLine.start, place.keyLine.end - place.keyLine.start), k, v;
        keyAndValue(content, k, v);
        std::string kept(k);  // the key keeps the spelling it had
        return out.replace(place.keyLine.start, place.keyLine.end - place.keyLine.start, kept + " = " + std::string(value));
    }
    if (place.groupFound) {
        std::string lead = withLineEnd(out, place.insertAt);
        return out.insert(place.insertAt, lead + keyLine + "\r\n");
    }
    return out + withLineEnd(out, out.size()) + "[" + std::string(group) + "]\r\n" + keyLine + "\r\n";
}

// Only the first kMaxSettingsBytes are read, cut after the last whole line; a
// larger file is never rewritten, as that would lose what lies beyond.
static bool readSettingsText(const ShellState& state, std::string& text, bool& whole) {
    int64_t size = 0;
    if (!readFilePrefix(state.settingsFile, kMaxSettingsBytes, text, size)) return false;
    whole = size <= static_cast<int64_t>(kMaxSettingsBytes);
    if (!whole) text.resize(text.find_last_of("\r\n") + 1);  // npos + 1 is 0: no whole line
    return true;
}

std::string readSettingsFile(const ShellState& state) {
    std::string text;
    bool whole;
    if (!readSettingsText(state, text, whole)) return "";
    return text;
}

std::string readSetting(const ShellState& state, const std::string& group, const std::string& key) {
    return iniValue(readSettingsFile(state), group, key);
}

// Failures are silent: the file stays as it was.
bool writeSetting(ShellState& state, const std::string& group, const std::string& key, const std::string& value) {
    std::string text;
    bool whole = true;
    if (!readSettingsText(state, text, whole)) {
        // Something that stands there but cannot be read is never replaced.
        if (access(state.settingsFile.c_str(), F_OK) == 0) return false;
        text = std::string(kBom) + "\r\n";
    }
    if (!whole) return false;
    return writeFileReplacing(state.settingsFile, iniWithValue(text, group, key, value));
}

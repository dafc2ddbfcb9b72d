// CSV datasets in the datasets folder, turned into JSON tables whose every value
// is a string. A dataset is read once and answered whole.
#include "library/library.h"

#include <algorithm>

#include "server/server.h"

namespace {

// The members of a row object: one per distinct header name, at its first
// column's place, holding the value of its last column.
struct RowMember {
    std::string quotedName;
    size_t column;
};

std::vector<RowMember> rowMembers(const std::vector<std::string>& header) {
    std::vector<RowMember> members;
    for (size_t c = 0; c < header.size(); ++c) {
        std::string quoted = jsonQuote(header[c]) + ":";
        auto same = std::find_if(members.begin(), members.end(), [&](const RowMember& m) { return m.quotedName == quoted; });
        if (same != members.end()) same->column = c;
        else members.push_back({std::move(quoted), c});
    }
    return members;
}

std::string summary(const std::string& id, const std::vector<std::string>& header, int64_t rowCount) {
    std::string out = "{\"id\":" + jsonQuote(validUtf8(id)) + ",\"name\":" + jsonQuote(validUtf8(id + ".csv")) +
                      ",\"rowCount\":" + std::to_string(rowCount) + ",\"fields\":[";
    for (size_t c = 0; c < header.size(); ++c) {
        std::string name = jsonQuote(header[c]);
        out += (c ? ",{\"id\":" : "{\"id\":") + name + ",\"label\":" + name + ",\"type\":\"string\"}";
    }
    return out + "]";
}

void appendRow(std::string& out, const std::vector<RowMember>& members, const std::vector<std::string>& fields) {
    out += '{';
    for (size_t m = 0; m < members.size(); ++m) {
        if (m) out += ',';
        out += members[m].quotedName;
        out += jsonQuote(members[m].column < fields.size() ? fields[members[m].column] : "");
    }
    out += '}';
}

}  // namespace

CORVANA_ROUTE_HANDLER(handleDatasetList) {
    (void)method, (void)path, (void)query, (void)body;
    std::string answer = "[";
    for (const std::string& name : filesEndingIn(state.datasetsDir, ".csv")) {
        std::vector<std::string> header;
        if (!readCsvHeader(state.datasetsDir + name, header)) continue;  // unreadable: left out
        if (answer.size() > 1) answer += ',';
        answer += summary(name.substr(0, name.size() - 4), header, countCsvRows(state.datasetsDir + name)) + "}";
    }
    sendText(state, connection, "200 OK", kJsonType, answer + "]");
}

CORVANA_ROUTE_HANDLER(handleDatasetGet) {
    (void)method, (void)query, (void)body;
    std::string id = path.substr(std::string_view("/api/datasets/").size());
    std::string file = state.datasetsDir + id + ".csv";
    if (!isValidStoredId(id) || !fileExists(file))
        return sendError(state, connection, "404 Not Found", "onbekende dataset '" + id + "'");
    std::string raw;
    if (!readWholeFile(file, raw)) return sendError(state, connection, "500 Internal Server Error", "read error");
    std::string text = validUtf8(raw);
    std::vector<std::string_view> lines = csvLines(text);
    std::vector<std::string> header;
    if (!lines.empty() && !lines[0].empty()) header = splitCsvLine(lines[0]);
    int64_t rowCount = 0;
    for (size_t i = 1; i < lines.size(); ++i) rowCount += lines[i].empty() ? 0 : 1;
    std::vector<RowMember> members = rowMembers(header);
    std::string answer = summary(id, header, rowCount) + ",\"rows\":[";
    answer.reserve(text.size() * 2);
    bool first = true;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        if (!first) answer += ',';
        first = false;
        appendRow(answer, members, splitCsvLine(lines[i]));
    }
    sendText(state, connection, "200 OK", kJsonType, answer + "]}");
}

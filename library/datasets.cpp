// CSV datasets in the datasets folder, turned into JSON tables whose every value
// is a string. The list reads each file's first line and streams the rest to count
// its rows; a dataset is read once (up to 64 MiB, larger ones are refused) and its
// answer allocated once at its final size.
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

// The length jsonQuote gives, without building it.
size_t quotedLength(std::string_view text) {
    size_t length = text.size() + 2;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\' || c == '\b' || c == '\t' || c == '\n' || c == '\f' || c == '\r') length += 1;
        else if (c < 32) length += 5;
    }
    return length;
}

size_t rowLength(const std::vector<RowMember>& members, const std::vector<std::string>& fields) {
    size_t length = 2 + (members.empty() ? 0 : members.size() - 1);
    for (const RowMember& m : members)
        length += m.quotedName.size() + quotedLength(m.column < fields.size() ? fields[m.column] : "");
    return length;
}

// The data rows: every line after the first that is not empty.
template <typename Visit>
void forEachRow(std::string_view text, Visit visit) {
    size_t at = 0;
    std::string_view line;
    if (!nextCsvLine(text, at, line)) return;
    while (nextCsvLine(text, at, line))
        if (!line.empty()) visit(line);
}

// The whole answer, measured first so that it is allocated once at its final size.
std::string datasetAnswer(const std::string& id, std::string_view text) {
    size_t at = 0;
    std::string_view first;
    std::vector<std::string> header;
    if (nextCsvLine(text, at, first) && !first.empty()) header = splitCsvLine(first);
    std::vector<RowMember> members = rowMembers(header);
    int64_t rowCount = 0;
    size_t rowsLength = 0;
    forEachRow(text, [&](std::string_view line) {
        rowsLength += rowLength(members, splitCsvLine(line)) + (rowCount ? 1 : 0);
        ++rowCount;
    });
    std::string head = summary(id, header, rowCount) + ",\"rows\":[";
    std::string answer;
    answer.reserve(head.size() + rowsLength + 2);
    answer += head;
    bool firstRow = true;
    forEachRow(text, [&](std::string_view line) {
        if (!firstRow) answer += ',';
        firstRow = false;
        appendRow(answer, members, splitCsvLine(line));
    });
    answer += "]}";
    return answer;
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
    if (fileSize(file) > kMaxDatasetBytes)
        return sendError(state, connection, "413 Content Too Large", "dataset te groot (max 64 MiB)");
    std::string text;
    {
        std::string raw;
        if (!readWholeFile(file, raw)) return sendError(state, connection, "500 Internal Server Error", "read error");
        text = validUtf8(raw);
    }
    std::string answer = datasetAnswer(id, text);
    std::string().swap(text);
    sendText(state, connection, "200 OK", kJsonType, answer);
}

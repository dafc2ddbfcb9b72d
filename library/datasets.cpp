// CSV datasets in the datasets folder, turned into JSON tables whose every value
// is a string. The list reads each file's first line and streams the rest to count
// its rows; a dataset (up to 64 MiB, larger ones are refused) is measured on a worker
// and then answered from its file a block at a time as the socket drains.
#include "library/library.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "server/server.h"
#include "services/services.h"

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

constexpr size_t kReadBlock = 256 * 1024;

// A CSV file's lines, read a block at a time: each read hands over the lines the block
// completed. Lines end at CR or LF, so no cut falls inside a character and each block's
// text is made valid UTF-8 on its own exactly as the whole file's would be. The first
// line is the header; empty lines are no rows.
class CsvFileLines {
public:
    explicit CsvFileLines(int fd) : fd_(fd) {}
    ~CsvFileLines() { close(fd_); }
    CsvFileLines(const CsvFileLines&) = delete;
    CsvFileLines& operator=(const CsvFileLines&) = delete;
    bool done() const { return done_; }
    bool rewind() {
        pending_.clear();
        done_ = false, sawHeader_ = false;
        return lseek(fd_, 0, SEEK_SET) == 0;
    }
    // Reads one block; `header` gets the first line, `row` every later line with text. false on a read error.
    template <typename Header, typename Row>
    bool readBlock(Header header, Row row) {
        size_t had = pending_.size();
        pending_.resize(had + kReadBlock);
        ssize_t n;
        do n = read(fd_, pending_.data() + had, kReadBlock);
        while (n < 0 && errno == EINTR);
        if (n < 0) return false;
        pending_.resize(had + static_cast<size_t>(n));
        done_ = n == 0;
        size_t cut = done_ ? pending_.size() : pending_.find_last_of("\r\n") + 1;  // 0: no line ended yet
        if (cut == 0) return true;
        std::string text = validUtf8(std::string_view(pending_).substr(0, cut));
        pending_.erase(0, cut);
        size_t at = 0;
        for (std::string_view line; nextCsvLine(text, at, line);) {
            if (!sawHeader_) sawHeader_ = true, header(line);
            else if (!line.empty()) row(line);
        }
        return true;
    }

private:
    int fd_;
    std::string pending_;  // the start of a line whose end has not been read yet
    bool done_ = false, sawHeader_ = false;
};

// GET /api/datasets/NAME's answer, made from the file as the socket drains: the rows are
// measured first (on a worker) for the exact length, then converted a block at a time, so
// memory stays at a block or two whatever the file's size.
class DatasetAnswer : public AnswerStream {
public:
    DatasetAnswer(int fd, const std::string& id) : lines_(fd), id_(id) {}

    bool measure() {
        std::vector<std::string> header;
        int64_t rowCount = 0;
        size_t rowsLength = 0;
        auto takeHeader = [&](std::string_view first) {
            if (!first.empty()) header = splitCsvLine(first);
            members_ = rowMembers(header);
        };
        auto countRow = [&](std::string_view line) {
            rowsLength += rowLength(members_, splitCsvLine(line)) + (rowCount ? 1 : 0);
            ++rowCount;
        };
        while (!lines_.done())
            if (!lines_.readBlock(takeHeader, countRow)) return false;
        head_ = summary(id_, header, rowCount) + ",\"rows\":[";
        length_ = head_.size() + rowsLength + 2;
        return lines_.rewind();
    }

    size_t length() const override { return length_; }

    bool more(std::string& out) override {
        if (!headSent_) out += head_, headSent_ = true;
        auto appendLine = [&](std::string_view line) {
            if (!firstRow_) out += ',';
            firstRow_ = false;
            appendRow(out, members_, splitCsvLine(line));
        };
        // A block may end inside a long line and give nothing; read on until it gives something.
        while (out.empty() && !lines_.done())
            if (!lines_.readBlock([](std::string_view) {}, appendLine)) return false;
        if (lines_.done() && !closed_) out += "]}", closed_ = true;
        return true;
    }

private:
    CsvFileLines lines_;
    std::string id_, head_;
    std::vector<RowMember> members_;
    size_t length_ = 0;
    bool headSent_ = false, firstRow_ = true, closed_ = false;
};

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
    // Measuring a large file takes a while, so it happens on the road for long work.
    submitWork(state, connection, [file, id]() -> WorkAnswer {
        int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return errorAnswer("500 Internal Server Error", "read error");
        auto answer = std::make_shared<DatasetAnswer>(fd, id);
        if (!answer->measure()) return errorAnswer("500 Internal Server Error", "read error");
        WorkAnswer work;
        work.contentType = kJsonType;
        work.stream = std::move(answer);
        return work;
    });
}

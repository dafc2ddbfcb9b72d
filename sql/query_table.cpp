// The rows a driver read, made into the answer every import path gives: fields with
// safe ids (the column name as label) and types, rows keyed by those ids, whether the
// row cap cut them off, and notes on what was lost on the way (binary columns,
// numbers past double precision).
#include "sql/sql.h"

#include <algorithm>
#include <set>

namespace {

using Json = nlohmann::json;

bool isAsciiSafe(unsigned char c) { return std::isalnum(c) || c == '_'; }

// One "_" for each character (not byte) outside A-Z, a-z, 0-9 and _.
std::string safeIdOf(const std::string& name, size_t position) {
    std::string id;
    for (unsigned char c : name) {
        if (c < 0x80) id += isAsciiSafe(c) ? static_cast<char>(c) : '_';
        else if ((c & 0xC0) != 0x80) id += '_';
    }
    if (id.empty()) return "field" + std::to_string(position);
    return std::isdigit(static_cast<unsigned char>(id[0])) ? "f_" + id : id;
}

// A column no driver could type (SQLite without a declared type, NULL throughout) takes
// the type of its values: all numbers make a number, anything else text.
ColumnType decidedType(const QueryTable& table, size_t column) {
    bool sawText = false;
    for (const auto& row : table.rows) {
        const Json& cell = row[column];
        if (cell.is_binary()) return ColumnType::Binary;
        if (cell.is_string()) sawText = true;
    }
    bool sawNumber = std::any_of(table.rows.begin(), table.rows.end(), [&](const auto& row) { return row[column].is_number(); });
    return sawNumber && !sawText ? ColumnType::Number : ColumnType::String;
}

Json asText(const Json& cell) {
    if (cell.is_null() || cell.is_string()) return cell;
    return cell.dump();
}

size_t cellBytes(const Json& cell) {
    if (cell.is_string()) return cell.get_ref<const std::string&>().size() + 8;
    if (cell.is_binary()) return 8;
    return 24;
}

}  // namespace

void addNote(QueryTable& table, const std::string& note) {
    if (std::find(table.notes.begin(), table.notes.end(), note) == table.notes.end()) table.notes.push_back(note);
}

bool acceptRow(QueryTable& table, std::vector<Json> row, size_t maxRows) {
    size_t bytes = 0;
    for (const Json& cell : row) bytes += cellBytes(cell);
    if (table.rows.size() >= maxRows || table.bytes + bytes > kMaxQueryAnswerBytes) {
        table.truncated = true;
        return false;
    }
    table.bytes += bytes;
    table.rows.push_back(std::move(row));
    return true;
}

std::vector<std::string> safeFieldIds(const std::vector<QueryColumn>& columns) {
    std::set<std::string> taken;
    std::vector<std::string> ids;
    for (size_t i = 0; i < columns.size(); ++i) {
        std::string id = safeIdOf(columns[i].name, i + 1);
        if (taken.count(id) || id == "__proto__") {
            int n = 2;
            while (taken.count(id + "_" + std::to_string(n))) ++n;
            id += "_" + std::to_string(n);
        }
        taken.insert(id);
        ids.push_back(id);
    }
    return ids;
}

const char* columnTypeName(ColumnType type) {
    switch (type) {
        case ColumnType::Number: return "number";
        case ColumnType::Date: return "date";
        case ColumnType::Boolean: return "boolean";
        default: return "string";
    }
}

std::string queryAnswer(QueryTable& table) {
    for (size_t c = 0; c < table.columns.size(); ++c) {
        QueryColumn& column = table.columns[c];
        if (column.type == ColumnType::Undecided) column.type = decidedType(table, c);
        if (column.type == ColumnType::Binary)
            addNote(table, "kolom '" + column.name + "' bevat binaire gegevens en is overgeslagen");
    }
    std::vector<std::string> ids = safeFieldIds(table.columns);
    Json fields = Json::array();
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const QueryColumn& column = table.columns[c];
        if (column.type == ColumnType::Binary) continue;
        Json field = {{"id", ids[c]}, {"type", columnTypeName(column.type)}};
        if (!column.name.empty()) field["label"] = column.name;
        fields.push_back(field);
    }
    Json rows = Json::array();
    for (auto& row : table.rows) {
        Json object = Json::object();
        for (size_t c = 0; c < table.columns.size(); ++c) {
            ColumnType type = table.columns[c].type;
            if (type == ColumnType::Binary) continue;
            Json& cell = row[c];
            if (cell.is_binary()) cell = nullptr;  // a stray blob in a typed column
            object[ids[c]] = type == ColumnType::String ? asText(cell) : std::move(cell);
        }
        rows.push_back(std::move(object));
        std::vector<Json>().swap(row);  // the answer grows while the table shrinks
    }
    Json answer = {{"fields", std::move(fields)}, {"rows", std::move(rows)}, {"truncated", table.truncated}, {"notes", table.notes}};
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

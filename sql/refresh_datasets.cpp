// Database datasets read again outside the window (`corvana render --refresh`): each
// dataset whose source is a query on a stored connection is run with the report's
// parameter values, on this thread, and its rows are replaced in the document text,
// keeping the dataset's own fields as the designer's Refresh does. A connection this
// computer does not know leaves the stored rows, with a warning; a query that fails is
// an error.
#include "sql/sql.h"

namespace {

using Json = nlohmann::ordered_json;

bool isDatabaseDataset(const Json& dataset) {
    if (!dataset.is_object() || !dataset.contains("source") || !dataset["source"].is_object()) return false;
    const Json& source = dataset["source"];
    return source.value("kind", "") == "sql" && source.value("query", Json()).is_string() &&
           source.value("connection", Json()).is_string();
}

// The members of the stored fields only, in their order; a field the query no longer gives is null.
Json keptRows(const Json& dataset, const nlohmann::json& rows) {
    Json kept = Json::array();
    for (const auto& row : rows) {
        Json out = Json::object();
        for (const Json& field : dataset.value("fields", Json::array())) {
            std::string id = field.value("id", "");
            out[id] = row.contains(id) ? Json::parse(row[id].dump()) : Json();
        }
        kept.push_back(std::move(out));
    }
    return kept;
}

}  // namespace

bool refreshDatabaseDatasets(const std::string& dataDir, std::string& docJson, const std::string& paramsJson,
                             std::vector<std::string>& warnings, std::string& err) {
    Json doc = Json::parse(docJson, nullptr, false);
    nlohmann::json params = nlohmann::json::parse(paramsJson, nullptr, false);
    if (!params.is_object()) params = nlohmann::json::object();
    if (doc.is_discarded() || !doc.contains("datasets") || !doc["datasets"].is_array()) return true;
    ConnectionBook book;
    book.file = dataDir + "connections.json";
    bool changed = false;
    for (Json& dataset : doc["datasets"]) {
        if (!isDatabaseDataset(dataset)) continue;
        std::string name = dataset["source"]["connection"].get<std::string>(), label = dataset.value("name", "");
        QueryJob job;
        if (!findConnection(book, name, job.connection)) {
            warnings.push_back("database connection '" + name + "' is unknown here; '" + label + "' keeps its stored rows");
            continue;
        }
        job.sql = dataset["source"]["query"].get<std::string>();
        job.params = params;
        if (job.connection.kind == "postgres") recallPassword(book, name, job.password);
        WorkAnswer answer = runQuery(job);
        nlohmann::json result = nlohmann::json::parse(answer.body, nullptr, false);
        if (answer.status != "200 OK" || !result.is_object())
            return err = label + ": " + (result.is_object() ? result.value("error", answer.status) : answer.status), false;
        dataset["rows"] = keptRows(dataset, result["rows"]);
        for (const auto& note : result["notes"]) warnings.push_back(label + ": " + note.get<std::string>());
        changed = true;
    }
    if (changed) docJson = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
    return true;
}

// The one pending job: posted by a local program, fetched by the viewer or the
// locked designer, and cleared by an acknowledgement that carries its id.
#include "services/services.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "server/server.h"

// Sends the error itself and returns nothing on refusal, or returns the parsed object on success.
// The checks run in a fixed order: size (413), JSON, the rule's choice field against its allowed
// list, then datasets and params, then reportId or doc (all 400).
std::optional<nlohmann::ordered_json> checkJobBody(ShellState& state, int connection, const std::string& body,
                                                  const JobBodyRule& rule) {
    // Returning nullopt lets each check end with a single `return refuse(...)`.
    auto refuse = [&](const std::string& message) {
        sendError(state, connection, "400 Bad Request", rule.what + ": " + message);
        return std::nullopt;
    };
    // The size is checked first, so an oversized body is never parsed.
    if (body.size() > kMaxDocJsonBytes) {
        sendError(state, connection, "413 Content Too Large", rule.what + ": body te groot");
        return std::nullopt;
    }
    auto job = parseBodyObject(body);
    if (!job) return refuse("body is geen JSON");
    auto choice = job->find(rule.choice);
    bool allowed = choice != job->end() && choice->is_string() &&
                   std::find(rule.allowed.begin(), rule.allowed.end(), choice->get<std::string>()) != rule.allowed.end();
    if (!allowed) return refuse(rule.choiceMessage);
    auto datasets = job->find("datasets"), params = job->find("params");
    if (datasets == job->end() || !datasets->is_array() || params == job->end() || !params->is_object())
        return refuse("datasets en params zijn verplicht");
    // A reportId of another type does not count, and stays in the stored record.
    auto reportId = job->find("reportId"), doc = job->find("doc");
    bool hasReport = reportId != job->end() && reportId->is_string();
    bool hasDoc = doc != job->end() && doc->is_object();
    // Equality catches both cases: a string reportId together with a doc object is refused, and so
    // is having neither.
    if (hasReport == hasDoc) return refuse("precies \xC3\xA9\xC3\xA9n van reportId of doc vereist");
    return job;
}

CORVANA_ROUTE_HANDLER(handleJobPost) {
    (void)method, (void)path, (void)query;
    static const JobBodyRule rule{"job", "mode", {"viewer", "designer-locked"}, "ongeldige mode"};
    auto job = checkJobBody(state, connection, body, rule);
    if (!job) return;
    JobState& jobs = state.services.jobs;
    (*job)["id"] = "job-" + std::to_string(++jobs.counter);
    // A new post replaces a pending job even if that job was never acknowledged.
    jobs.pending = compactJson(*job);
    sendOk(state, connection);
}

CORVANA_ROUTE_HANDLER(handleJobGet) {
    (void)method, (void)path, (void)query, (void)body;
    const std::string& pending = state.services.jobs.pending;
    // The stored text is spliced in as raw JSON. With no job pending, the answer is {"job":null}.
    sendText(state, connection, "200 OK", kJsonType, "{\"job\":" + (pending.empty() ? "null" : pending) + "}");
}

CORVANA_ROUTE_HANDLER(handleJobAck) {
    (void)method, (void)path, (void)query;
    auto ack = parseBodyObject(body);
    if (!ack) return sendError(state, connection, "400 Bad Request", "job/ack: body is geen JSON");
    auto id = ack->find("id");
    if (id == ack->end() || !id->is_string()) return sendError(state, connection, "400 Bad Request", "job/ack: id vereist");
    std::string& pending = state.services.jobs.pending;
    if (!pending.empty()) {
        auto job = parseJsonLimited(pending);  // a pending text that does not parse stays
        if (job && job->is_object()) {
            auto pendingId = job->find("id");
            // Only a matching id clears the job, so an acknowledgement for an earlier job leaves a
            // newer one pending.
            if (pendingId != job->end() && pendingId->is_string() && *pendingId == *id) pending.clear();
        }
    }
    // The answer is OK whether or not anything was cleared.
    sendOk(state, connection);
}

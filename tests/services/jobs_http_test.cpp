// Jobs over HTTP and from the Examples menu: checks in order, one pending job,
// acknowledgement by id, and one counter for both ways in.
#include <nlohmann/json.hpp>

#include "library/library_shell.h"

namespace {

using JobsHttp = LibraryShell;

TEST_F(JobsHttp, PostingChecksInOrderAndKeepsTheRecord) {
    EXPECT_ANSWER(get("/api/job"), 200, "{\"job\":null}");
    const std::string ok = "\"datasets\":[],\"params\":{}";
    // Each row fails one check, and every later row passes the checks that failed the rows before
    // it. The body of 100000 open braces is refused as not JSON, and the padded body is a valid
    // object that is refused for its size alone.
    const struct { std::string body; int status; std::string message; } rows[] = {
        {"", 400, "job: body is geen JSON"}, {"[]", 400, "job: body is geen JSON"}, {"{x}", 400, "job: body is geen JSON"},
        {std::string(100000, '{'), 400, "job: body is geen JSON"},
        {"{" + std::string(10485760, ' ') + "}", 413, "job: body te groot"},
        {"{" + ok + "}", 400, "job: ongeldige mode"}, {"{\"mode\":\"Viewer\"," + ok + "}", 400, "job: ongeldige mode"},
        {"{\"mode\":1," + ok + "}", 400, "job: ongeldige mode"},
        {"{\"mode\":\"viewer\",\"reportId\":\"a\"}", 400, "job: datasets en params zijn verplicht"},
        {"{\"mode\":\"viewer\",\"datasets\":{},\"params\":{}}", 400, "job: datasets en params zijn verplicht"},
        {"{\"mode\":\"viewer\",\"datasets\":[],\"params\":[]}", 400, "job: datasets en params zijn verplicht"},
        {"{\"mode\":\"viewer\",\"reportId\":\"a\",\"doc\":{}," + ok + "}", 400,
         "job: precies \xC3\xA9\xC3\xA9n van reportId of doc vereist"},
        {"{\"mode\":\"viewer\"," + ok + "}", 400, "job: precies \xC3\xA9\xC3\xA9n van reportId of doc vereist"},
        {"{\"mode\":\"viewer\",\"reportId\":5,\"doc\":[]," + ok + "}", 400,
         "job: precies \xC3\xA9\xC3\xA9n van reportId of doc vereist"},
    };
    for (const auto& r : rows) EXPECT_ANSWER(post("/api/job", r.body), r.status, "{\"error\":\"" + r.message + "\"}");
    // None of the refused posts leaves a job behind.
    EXPECT_ANSWER(get("/api/job"), 200, "{\"job\":null}");

    // The first accepted post gets job-1, so refusals do not use up the counter. The id the client
    // sent is replaced, and unknown fields such as extra are kept.
    EXPECT_ANSWER(post("/api/job", "{\"id\":\"mine\",\"mode\":\"designer-locked\",\"reportId\":7,\"doc\":{\"a\":1},"
                                   "\"datasets\":[{\"ref\":\"x\"}],\"params\":{\"p\":null},\"extra\":true}"),
                  200, "{\"ok\":true}");
    // The job is compared as parsed JSON, so the order of keys in the stored job does not matter.
    auto job = nlohmann::json::parse(get("/api/job").body)["job"];
    EXPECT_EQ(job, nlohmann::json::parse("{\"id\":\"job-1\",\"mode\":\"designer-locked\",\"reportId\":7,\"doc\":{\"a\":1},"
                                         "\"datasets\":[{\"ref\":\"x\"}],\"params\":{\"p\":null},\"extra\":true}"));
    EXPECT_EQ(get("/api/job").body, get("/api/job").body);  // reading does not clear
}

TEST_F(JobsHttp, OnlyTheLatestJobWaitsUntilItsAcknowledgement) {
    const std::string job = "{\"mode\":\"viewer\",\"reportId\":\"r\",\"datasets\":[],\"params\":{}}";
    EXPECT_EQ(post("/api/job", job).status, 200);
    EXPECT_EQ(post("/api/job", job).status, 200);
    // The second post replaced the first as the one pending job. Acknowledging the older job-1
    // still answers ok but leaves job-2 in place.
    EXPECT_ANSWER(post("/api/job/ack", "{\"id\":\"job-1\"}"), 200, "{\"ok\":true}");
    // Here the raw text is compared: the stored job keeps the posted keys in their order, and id
    // follows them.
    EXPECT_ANSWER(get("/api/job"), 200,
                  "{\"job\":{\"mode\":\"viewer\",\"reportId\":\"r\",\"datasets\":[],\"params\":{},\"id\":\"job-2\"}}");
    // An ack is refused when its body is not a JSON object, or when id is missing or not a string.
    const struct { std::string body, message; } refused[] = {
        {"", "job/ack: body is geen JSON"}, {"\"job-2\"", "job/ack: body is geen JSON"},
        {"{}", "job/ack: id vereist"}, {"{\"id\":2}", "job/ack: id vereist"},
    };
    for (const auto& r : refused) EXPECT_ANSWER(post("/api/job/ack", r.body), 400, "{\"error\":\"" + r.message + "\"}");
    // Ids are compared with case, so JOB-2 is answered ok but clears nothing.
    EXPECT_ANSWER(post("/api/job/ack", "{\"id\":\"JOB-2\"}"), 200, "{\"ok\":true}");
    EXPECT_NE(get("/api/job").body, "{\"job\":null}");
    EXPECT_ANSWER(post("/api/job/ack", "{\"id\":\"job-2\"}"), 200, "{\"ok\":true}");
    EXPECT_ANSWER(get("/api/job"), 200, "{\"job\":null}");
    // Acknowledging again once the slot is empty still answers ok.
    EXPECT_ANSWER(post("/api/job/ack", "{\"id\":\"job-2\"}"), 200, "{\"ok\":true}");
}

TEST_F(JobsHttp, ExamplesShowTheOpenedReportAndShareTheCounter) {
    // Without an opened report, both examples only set a status. No job is queued, and no script
    // line arrives within the wait.
    for (const char* command : {"menu 4", "menu 5"}) {
        sendLine(shell, command);
        EXPECT_EQ(waitForLine(shell, "status: "), "status: Open eerst een .cvn-rapport voor dit voorbeeld.");
    }
    EXPECT_ANSWER(get("/api/job"), 200, "{\"job\":null}");
    EXPECT_EQ(waitForLine(shell, "script: ", 200), "");

    // A container that holds only doc.json is chosen and then opened with menu 15.
    makeContainer(shell.dir + "r.cvn", {{"doc.json", "{ \"meta\" : {} }"}});
    sendLine(shell, "choose " + shell.dir + "r.cvn");
    sendLine(shell, "menu 15");
    EXPECT_EQ(waitForLine(shell, "status: Geopend"), "status: Geopend: " + shell.dir + "r.cvn");
    EXPECT_EQ(get("/api/last-opened").status, 200);  // the current document outlives the slot

    sendLine(shell, "menu 4");
    EXPECT_EQ(waitForLine(shell, "status: Voorbeeld"), "status: Voorbeeld: viewer (alleen weergeven)");
    EXPECT_EQ(waitForLine(shell, "script: location.hash"), "script: location.hash = '#/viewer'");
    // The doc field carries the text of doc.json as written, spaces included, and the job takes
    // job-1.
    EXPECT_ANSWER(get("/api/job"), 200,
                  "{\"job\":{\"id\":\"job-1\",\"mode\":\"viewer\",\"doc\":{ \"meta\" : {} },\"datasets\":[],\"params\":{}}}");
    // This post takes job-2, so the next example gets job-3: posts and examples draw ids from one
    // counter.
    EXPECT_EQ(post("/api/job", "{\"mode\":\"viewer\",\"doc\":{},\"datasets\":[],\"params\":{}}").status, 200);
    sendLine(shell, "menu 5");
    EXPECT_EQ(waitForLine(shell, "status: Voorbeeld"), "status: Voorbeeld: locked editor (data vast)");
    EXPECT_EQ(waitForLine(shell, "script: location.hash"), "script: location.hash = '#/designer-locked'");
    EXPECT_ANSWER(get("/api/job"), 200,
                  "{\"job\":{\"id\":\"job-3\",\"mode\":\"designer-locked\",\"doc\":{ \"meta\" : {} },"
                  "\"datasets\":[],\"params\":{}}}");
}

TEST_F(JobsHttp, OtherMethodsAreRefused) {
    // PUT on the job path and GET on the ack path are both refused with the same 405 body.
    EXPECT_ANSWER(httpRequest(shell.port, "PUT", "/api/job"), 405, "{\"error\":\"methode niet toegestaan\"}");
    EXPECT_ANSWER(get("/api/job/ack"), 405, "{\"error\":\"methode niet toegestaan\"}");
}

}  // namespace

// POST /api/render over loopback: the answers' bytes read back by real readers, the refusals
// in the job's order, and ping answering while a long render runs on a worker.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include <nlohmann/json.hpp>

#include "library/library_shell.h"
#include "library/zip_fixtures.h"

namespace {

namespace fs = std::filesystem;

// The sample invoice is located three directories above this source file's own path, so the test
// depends on the source tree layout and not on the working directory.
const std::string kInvoice =
    fs::path(__FILE__).parent_path().parent_path().parent_path().string() + "/frontend/templates/samples/invoice.cvn";

// Returns the bytes of the doc.json entry in a container read by readContainer. If there is no
// such entry it returns an empty string, which a later JSON parse rejects.
std::string docOf(const std::string& container) {
    for (const auto& [name, bytes] : readContainer(container))
        if (name == "doc.json") return bytes;
    return "";
}

// Joins the arguments into one shell command, each wrapped in single quotes so that a path with
// spaces stays one argument, and returns everything the command wrote to standard output. If popen
// fails the result is empty, so a find check on it fails instead of crashing.
std::string outputOf(const std::vector<std::string>& args) {
    std::string command;
    for (const std::string& a : args) command += "'" + a + "' ";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    // Reads in 4096-byte pieces until fread returns 0. The pipe test in the condition skips
    // reading when popen returned null.
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    if (pipe) pclose(pipe);
    return out;
}

// Fixture that builds render bodies and posts them to the shell from LibraryShell. It keeps
// answers as files so that outside readers can open them.
struct RenderHttp : LibraryShell {
    // Builds the JSON by concatenation. The source must already be a complete member, such as
    // "reportId":"invoice". Datasets and params default to an empty array and an empty object, and
    // the refusal test shows that both are required.
    std::string request(const std::string& source, const std::string& format, const std::string& data = "[]",
                        const std::string& params = "{}") {
        return "{" + source + ",\"format\":\"" + format + "\",\"datasets\":" + data + ",\"params\":" + params + "}";
    }
    // Sends one raw POST with the exact Content-Length and a Host header naming the shell's own
    // port. It passes 60000 as the exchange's wait, where other callers of rawExchange use the
    // default.
    HttpAnswer render(const std::string& body) {
        return parseAnswer(rawExchange(shell.port,
                                       "POST /api/render HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(shell.port) +
                                           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body,
                                       60000));
    }
    // Writes the bytes into the shell's folder and returns the full path, so the call can sit
    // directly in an outputOf argument list.
    std::string keep(const std::string& name, const std::string& bytes) {
        writeFile(shell.dir + name, bytes);
        return shell.dir + name;
    }
};

// Copying the sample into datasets lets reportId "invoice" resolve. Three renders of the same
// report are then opened by outside tools: pdfinfo and pdftotext for the PDF, openpyxl for the
// workbook and file for the image.
TEST_F(RenderHttp, AnswersPdfXlsxAndTheFirstPng) {
    fs::copy_file(kInvoice, datasets + "invoice.cvn");
    HttpAnswer pdf = render(request("\"reportId\":\"invoice\"", "pdf"));
    ASSERT_EQ(pdf.status, 200) << pdf.body;
    EXPECT_EQ(pdf.headers["content-type"], "application/pdf");
    // pdfinfo pads its labels with spaces, so the search string has to keep that exact padding.
    EXPECT_NE(outputOf({"pdfinfo", keep("a.pdf", pdf.body)}).find("Pages:           4"), std::string::npos);
    // Reads a.pdf, which keep wrote on the line above, so these two lines must stay in this order.
    EXPECT_NE(outputOf({"pdftotext", shell.dir + "a.pdf", "-"}).find("Notariskantoor Brinkman"), std::string::npos);

    HttpAnswer xlsx = render(request("\"reportId\":\"invoice\"", "xlsx"));
    ASSERT_EQ(xlsx.status, 200) << xlsx.body;
    EXPECT_EQ(xlsx.headers["content-type"], "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    // Runs python3 with openpyxl to list every cell value of every sheet, then looks for the
    // sample's invoice number among them.
    EXPECT_NE(outputOf({"/usr/bin/python3", "-c",
                        "import openpyxl,sys; wb=openpyxl.load_workbook(sys.argv[1]); "
                        "print([c for ws in wb.worksheets for r in ws.iter_rows(values_only=True) for c in r])",
                        keep("a.xlsx", xlsx.body)})
                  .find("F2025-0152"),
              std::string::npos);

    HttpAnswer png = render(request("\"reportId\":\"invoice\"", "png"));
    ASSERT_EQ(png.status, 200) << png.body;
    EXPECT_EQ(png.headers["content-type"], "image/png");
    // The PNG body holds a single image, so the page count travels in a header of its own.
    EXPECT_EQ(png.headers["x-corvana-pages"], "4");
    // Accepts a height of either 1123 or 1124 pixels at a width of 794.
    EXPECT_TRUE(std::regex_search(outputOf({"file", keep("a.png", png.body)}), std::regex("PNG image data, 794 x 112[34]")));
}

// A posted document with the job's data: an inline dataset replaces the invoices, a parameter the note.
TEST_F(RenderHttp, PostedDocumentTakesTheJobsData) {
    auto doc = nlohmann::json::parse(docOf(kInvoice));
    nlohmann::json invoices = doc["datasets"][0];
    // Keeps only the second invoice row and changes its number and customer, so the rendered text
    // can only have come from the posted dataset.
    invoices["rows"] = {invoices["rows"][1]};
    invoices["rows"][0]["invoiceNo"] = "F2025-0150";
    invoices["rows"][0]["customer"] = "Scheepswerf Oranje";
    // Wraps the changed dataset in the job's shape. rowCount is 1 because only one row is left.
    nlohmann::json data = nlohmann::json::array({{{"id", invoices["id"]}, {"name", invoices["name"]}, {"rowCount", 1},
                                                  {"fields", invoices["fields"]}, {"rows", invoices["rows"]}}});
    HttpAnswer pdf = render(request("\"doc\":" + doc.dump(), "pdf", data.dump(), "{\"note\":\"Via de API verstuurd\"}"));
    ASSERT_EQ(pdf.status, 200) << pdf.body;
    std::string text = outputOf({"pdftotext", keep("b.pdf", pdf.body), "-"});
    EXPECT_NE(text.find("Scheepswerf Oranje"), std::string::npos) << text;
    EXPECT_NE(text.find("Via de API verstuurd"), std::string::npos);
    // The customer name checked here is absent from the posted rows, so its absence shows the
    // posted dataset replaced the document's own rows.
    EXPECT_EQ(text.find("Architectenbureau Van der Meer"), std::string::npos);
}

TEST_F(RenderHttp, RefusesInTheJobsOrder) {
    // This container is found by name, but its doc.json holds only a schemaVersion. Its refusal
    // therefore comes from the engine, not from the lookup.
    makeContainer(datasets + "broken.cvn", {{"doc.json", "{\"schemaVersion\":4}"}});
    const std::string data = "\"datasets\":[],\"params\":{}";
    // Each row breaks one rule: a missing or upper-case format, datasets given as an object,
    // missing params, both reportId and doc, or a numeric reportId. The oversized row parses as an
    // empty object and is refused for size alone. "../datasets/broken" gets the same 404 as an
    // unknown name, while "broken" reaches the engine.
    const struct { std::string body; int status; std::string message; } rows[] = {
        {"", 400, "render: body is geen JSON"},
        {"[1]", 400, "render: body is geen JSON"},
        {"{" + std::string(10485760, ' ') + "}", 413, "render: body te groot"},
        {"{\"reportId\":\"x\"," + data + "}", 400, "render: ongeldige format (pdf, xlsx of png)"},
        {"{\"reportId\":\"x\",\"format\":\"PDF\"," + data + "}", 400, "render: ongeldige format (pdf, xlsx of png)"},
        {"{\"reportId\":\"x\",\"format\":\"pdf\",\"datasets\":{},\"params\":{}}", 400, "render: datasets en params zijn verplicht"},
        {"{\"reportId\":\"x\",\"format\":\"pdf\",\"datasets\":[]}", 400, "render: datasets en params zijn verplicht"},
        {"{\"reportId\":\"x\",\"doc\":{},\"format\":\"pdf\"," + data + "}", 400,
         "render: precies \xC3\xA9\xC3\xA9n van reportId of doc vereist"},
        {"{\"reportId\":7,\"format\":\"pdf\"," + data + "}", 400, "render: precies \xC3\xA9\xC3\xA9n van reportId of doc vereist"},
        {"{\"reportId\":\"nope\",\"format\":\"pdf\"," + data + "}", 404, "render: onbekend rapport 'nope'"},
        {"{\"reportId\":\"../datasets/broken\",\"format\":\"pdf\"," + data + "}", 404,
         "render: onbekend rapport '../datasets/broken'"},
    };
    for (const auto& r : rows) EXPECT_ANSWER(render(r.body), r.status, "{\"error\":\"" + r.message + "\"}");

    // What the engine refuses is 422 with its message, in the interface language (Dutch by default).
    HttpAnswer broken = render("{\"reportId\":\"broken\",\"format\":\"pdf\"," + data + "}");
    EXPECT_EQ(broken.status, 422);
    // Only the prefix is fixed, because what follows is the engine's own message.
    EXPECT_EQ(broken.body.rfind("{\"error\":\"render: doc.json bevat geen geldig rapport: ", 0), 0u) << broken.body;
    // A dataset with nothing but a numeric id passes the request checks and is refused by the
    // engine.
    HttpAnswer badData = render("{\"doc\":" + docOf(kInvoice) + ",\"format\":\"xlsx\",\"datasets\":[{\"id\":5}],\"params\":{}}");
    EXPECT_EQ(badData.status, 422) << badData.body;

    EXPECT_ANSWER(get("/api/render"), 405, "{\"error\":\"methode niet toegestaan\"}");
    // The body "{}" alone would get a 400 for its missing format, so a 403 shows that the Origin
    // check runs before the body is read.
    HttpAnswer foreign = httpRequest(shell.port, "POST", "/api/render", "{}", {"Origin: http://example.com"});
    EXPECT_EQ(foreign.status, 403);
    EXPECT_EQ(get("/api/ping").status, 200);  // and the shell is still there
}

// A render of a few hundred pages runs on a worker: ping answers while its answer is still out.
TEST_F(RenderHttp, PingAnswersWhileARenderRuns) {
    // Repeats the second dataset's rows 60 times, so the render runs long enough to overlap the
    // pings.
    auto doc = nlohmann::json::parse(docOf(kInvoice));
    nlohmann::json& lines = doc["datasets"][1]["rows"];
    nlohmann::json many = nlohmann::json::array();
    for (int copy = 0; copy < 60; ++copy)
        for (const auto& row : lines) many.push_back(row);
    lines = many;
    std::string body = request("\"doc\":" + doc.dump(), "pdf");
    std::string bytes = "POST /api/render HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(shell.port) +
                        "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    // Uses a raw socket instead of render(), because render() would block until the answer
    // arrives.
    int fd = connectTo(shell.port);
    ASSERT_GE(fd, 0);
    // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising SIGPIPE in
    // the test.
    ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));

    int answeredMeanwhile = 0;
    // Each round pings over its own connection and then polls the render socket with a zero
    // timeout. A poll result of 0 means no answer byte has arrived yet, so a count above zero
    // proves at least one ping finished while the render was still out.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(get("/api/ping").status, 200);
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) == 0) ++answeredMeanwhile;
    }
    EXPECT_GT(answeredMeanwhile, 0);

    std::string answer;
    char buffer[65536];
    // Reads until the server closes the connection after its answer.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    close(fd);
    HttpAnswer pdf = parseAnswer(answer);
    ASSERT_EQ(pdf.status, 200) << pdf.body;
    // rfind at position 0 checks that the body starts with the PDF header.
    EXPECT_EQ(pdf.body.rfind("%PDF-", 0), 0u);
}

}  // namespace

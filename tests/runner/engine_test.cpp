// The engine in JavaScriptCore: the invoice sample opened and rendered gives the pages and texts the
// same engine gives in Node (tests/fixtures/runner/invoice-pages.json, kept by the engine's own unit
// test), the designer's messages in Dutch and English, data and parameter overrides, burst, the
// workbook, the print document, and a runaway script stopped by the time limit.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "runner/engine.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const fs::path kRoot = fs::path(__FILE__).parent_path().parent_path().parent_path();
constexpr double kNow = 1741944600000;  // 2025-03-14 09:30 UTC, the instant the fixture was rendered at

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string err;
        engine = openEngine(err);
        ASSERT_NE(engine, nullptr) << err;
        ASSERT_TRUE(engineOpenReport(*engine, readFile(kRoot / "frontend/templates/samples/invoice.cvn"), invoice, err))
            << err;
    }
    static void TearDownTestSuite() {
        closeEngine(engine);
        engine = nullptr;
    }
    void SetUp() override { setEngineLanguage(*engine, "nl"); }

    static Engine* engine;
    static std::string invoice;
};

Engine* EngineTest::engine = nullptr;
std::string EngineTest::invoice;

TEST_F(EngineTest, InvoiceRendersThePagesAndTextsOfNode) {
    std::string body, err;
    ASSERT_TRUE(callEngine(*engine, "render", {textArg(invoice), textArg("{}"), numberArg(kNow)}, body, err)) << err;
    json rendered = json::parse(body);
    json texts = json::array();
    for (const json& page : rendered["result"]["pages"]["pages"]) {
        json pageTexts = json::array();
        for (const json& op : page["ops"])
            if (op["op"] == "text") pageTexts.push_back(op["text"]);
        texts.push_back(pageTexts);
    }
    EXPECT_EQ(texts, json::parse(readFile(kRoot / "tests/fixtures/runner/invoice-pages.json")));

    // The route's reader takes the same answer: pages, generated barcodes and ops all arrive.
    DrawInput input;
    ASSERT_TRUE(engineRender(*engine, invoice, "", input, err)) << err;
    EXPECT_EQ(input.title, "Uitgebreide factuur");
    ASSERT_EQ(input.pages.size(), 4u);
    EXPECT_GT(input.pages[0].ops.size(), 50u);
    EXPECT_FALSE(input.generated.empty());
}

TEST_F(EngineTest, OpeningFailuresSpeakTheDesignersLanguage) {
    struct Case {
        const char* language;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"nl", "hello, no zip", "doc.json bevat geen geldig rapport: geen geldige .cvn-bundel"},
        {"en", "hello, no zip", "doc.json holds no valid report: geen geldige .cvn-bundel"},
        {"nl", R"({"schemaVersion": 4, "meta": 1})", "Bestand voldoet niet aan het rapportformaat: doc.json voldoet"},
        {"en", R"({"schemaVersion": 4, "meta": 1})", "File does not match the report format: doc.json voldoet"},
        {"en", R"({"schemaVersion": )", "doc.json is not valid JSON"},
    };
    for (const Case& c : cases) {
        setEngineLanguage(*engine, c.language);
        std::string doc, err;
        EXPECT_FALSE(engineOpenReport(*engine, c.bytes, doc, err));
        EXPECT_NE(err.find(c.message), std::string::npos) << c.language << ": " << err;
    }
}

TEST_F(EngineTest, CsvReplacesRowsAndKeepsFieldIds) {
    std::string doc = invoice, err;
    const std::string csv = "Factuurnummer;Klant;Plaats\nF2025-0151;Café Zuid;Gent\n";
    ASSERT_TRUE(engineReplaceDataset(*engine, doc, "Facturen", "klanten.csv", csv, err)) << err;
    json dataset = json::parse(doc)["datasets"][0];
    EXPECT_EQ(dataset["id"], "invoices");
    EXPECT_EQ(dataset["rows"], json::parse(R"([{"invoiceNo": "F2025-0151", "customer": "Café Zuid", "city": "Gent"}])"));
    // The invoice lines drive the pages; their header looks the customer up in the replaced rows.
    std::string body;
    ASSERT_TRUE(callEngine(*engine, "render", {textArg(doc)}, body, err)) << err;
    EXPECT_NE(body.find("Café Zuid"), std::string::npos);
}

TEST_F(EngineTest, DataThatDoesNotImportIsNamed) {
    struct Case {
        const char* dataset;
        const char* file;
        const char* bytes;
        const char* message;
    };
    const Case cases[] = {
        {"Facturen", "rows.json", "[\n{\"a\": 1},\n{a: 2}\n]", "JSON is niet leesbaar"},
        {"Facturen", "rows.json", "[\n{\"a\": 1},\n{a: 2}\n]", "(regel 3, kolom 2)"},
        {"Klanten", "rows.csv", "a\n1\n", "Onbekende dataset: Klanten"},
    };
    for (const Case& c : cases) {
        std::string doc = invoice, err;
        EXPECT_FALSE(engineReplaceDataset(*engine, doc, c.dataset, c.file, c.bytes, err));
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(doc, invoice);
    }
}

TEST_F(EngineTest, ParametersConvertByTheirType) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> given;
        const char* want;  // the values, or a part of the message
    };
    const Case cases[] = {
        {{{"vatRate", "9"}, {"note", "Hallo"}}, R"({"vatRate":9,"paymentDays":30,"note":"Hallo"})"},
        {{}, R"({"vatRate":21,"paymentDays":30,"note":"Bedankt voor uw bestelling!"})"},
        {{{"vatRate", "negen"}}, "Ongeldige waarde: vatRate = 'negen'"},
        {{{"btw", "9"}}, "Onbekende parameter: btw"},
    };
    for (const Case& c : cases) {
        std::string values, err;
        bool converted = engineParams(*engine, invoice, c.given, values, err);
        if (c.want[0] == '{') EXPECT_EQ(json::parse(values), json::parse(c.want)) << err;
        else EXPECT_TRUE(!converted && err.find(c.want) != std::string::npos) << err;
    }
}

TEST_F(EngineTest, JobDataReplacesDatasetsById) {
    std::string doc = invoice, params, err;
    json datasets = json::parse(R"([{"id": "invoiceLines", "name": "Regels", "rowCount": 1,
        "fields": [{"id": "invoiceNo", "type": "string"}], "rows": [{"invoiceNo": "F2025-0152"}]}])");
    ASSERT_TRUE(engineApplyJobData(*engine, doc, datasets, json::parse(R"({"vatRate": 6})"), params, err)) << err;
    EXPECT_EQ(json::parse(doc)["datasets"][1]["kind"], "manual");
    EXPECT_EQ(json::parse(params)["vatRate"], 6);
    DrawInput input;
    ASSERT_TRUE(engineRender(*engine, doc, params, input, err)) << err;
    EXPECT_EQ(input.pages.size(), 1u);
}

TEST_F(EngineTest, BurstWorkbookAndPrintDocument) {
    std::vector<BurstPart> parts;
    std::string err;
    ASSERT_TRUE(engineBurst(*engine, invoice, "", parts, err)) << err;
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[2].firstRow["invoiceNo"], "F2025-0152");
    EXPECT_EQ(parts[2].firstRow["Factuurnummer"], "F2025-0152");
    DrawInput input;
    ASSERT_TRUE(engineRender(*engine, parts[2].docJson, "", input, err)) << err;
    EXPECT_EQ(input.pages.size(), 1u);

    std::string xlsx, html;
    ASSERT_TRUE(engineExportXlsx(*engine, invoice, "", xlsx, err)) << err;
    EXPECT_EQ(xlsx.substr(0, 2), "PK");
    ASSERT_TRUE(enginePrintHtml(*engine, invoice, "", html, err)) << err;
    EXPECT_EQ(html.substr(0, 16), "<!doctype html>\n");
}

TEST_F(EngineTest, TimeLimitStopsARunawayScriptAndTheEngineGoesOn) {
    setEngineTimeLimit(*engine, 0.3);
    std::string result, err;
    EXPECT_FALSE(evaluateInEngine(*engine, "for (;;) {}", result, err));
    EXPECT_NE(err.find("tijdslimiet"), std::string::npos) << err;
    // A call whose script catches everything is stopped all the same.
    ASSERT_TRUE(evaluateInEngine(*engine, "corvanaEngine.spin = () => { try { for (;;) {} } catch { return {ok: true} } }",
                                 result, err));
    err.clear();
    EXPECT_FALSE(callEngine(*engine, "spin", {}, result, err));
    EXPECT_NE(err.find("tijdslimiet"), std::string::npos) << err;
    setEngineTimeLimit(*engine, 0);
    std::string doc;
    EXPECT_TRUE(engineOpenReport(*engine, invoice, doc, err)) << err;
}

TEST(EngineText, TextsCrossIntactBothWays) {
    std::string err;
    Engine* engine = openEngine(err);
    ASSERT_NE(engine, nullptr) << err;
    // A NUL, a character outside the BMP, and a malformed byte that becomes U+FFFD on the way in.
    std::string text("a\0b 𝄞 \xff é", 12), result;
    std::string script = "JSON.stringify([...'" + std::string("a\\0b 𝄞 \xff é") + "'].map(c => c.codePointAt(0)))";
    ASSERT_TRUE(evaluateInEngine(*engine, script, result, err)) << err;
    EXPECT_EQ(result, "[97,0,98,32,119070,32,65533,32,233]");
    // The script's TextDecoder and TextEncoder, native in this host: a BOM dropped, a bad part and a cut
    // sequence each one U+FFFD, as a browser decodes them.
    ASSERT_TRUE(evaluateInEngine(*engine,
                                 "const text = new TextDecoder().decode(new Uint8Array([0xef, 0xbb, 0xbf, 0x61, 0xc3, "
                                 "0x28, 0xf0, 0x9d, 0x84, 0x9e, 0xe2, 0x82]));"
                                 "JSON.stringify([[...text].map(c => c.codePointAt(0)), [...new TextEncoder().encode('é𝄞')]])",
                                 result, err))
        << err;
    EXPECT_EQ(result, "[[97,65533,40,119070,65533],[195,169,240,157,132,158]]");
    // Bytes answered as a view into a larger buffer come back as the view's bytes only.
    ASSERT_TRUE(evaluateInEngine(
        *engine, "corvanaEngine.tail = (n) => ({ok: true, value: new Uint8Array([80, 75, 3, 4]).subarray(n)})", result, err));
    ASSERT_TRUE(callEngine(*engine, "tail", {numberArg(2)}, result, err)) << err;
    EXPECT_EQ(result, std::string("\x03\x04", 2));
    closeEngine(engine);
}

}  // namespace

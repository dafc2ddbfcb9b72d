// `corvana render`: the argument reader as a table, then the real executable on the invoice
// sample, every output checked by a real reader (pdfinfo, pdftotext, openpyxl, file).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "library/zip_fixtures.h"
#include "runner/runner.h"
#include "support/shell_process.h"

// Passed to posix_spawnp so that each child gets the test's own environment, including the PATH
// used to find pdftotext, pdfinfo and file.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Three parents up from this file is the repository root; the trailing slash lets sample names be
// appended directly.
const std::string kSamples = fs::path(__FILE__).parent_path().parent_path().parent_path().string() +
                             "/frontend/templates/samples/";
const std::string kInvoice = kSamples + "invoice.cvn";

// code stays -1 when the program could not be started; otherwise it holds the exit status, or 128
// plus the signal number.
struct Ran {
    int code = -1;
    std::string out, err;
};

// Runs `program args...` with standard output and error caught in files; standard input is empty.
Ran run(const std::string& program, const std::vector<std::string>& args, const std::string& cwd = "") {
    // A fresh folder per call keeps concurrent or nested runs apart; the names "out" and "err" are
    // joined to it by plain concatenation, as every folder from makeTempDir is in this file.
    std::string dir = makeTempDir();
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers point into `all`, which is not resized after this loop, so they stay valid
    // until the spawn has copied them.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With standard input at end of file, a child that reads input cannot hang the test. Files are
    // used rather than pipes, so the parent only waits and reads afterwards, however much the
    // child writes, such as a whole PDF.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (dir + "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (dir + "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The folder change applies to the child alone; the test process keeps its own working folder.
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid;
    Ran ran;
    // The p variant searches PATH for names without a slash, such as "pdftotext"; paths like
    // CORVANA_EXE are used as given.
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A crash is kept apart from a normal exit: SIGSEGV (11) gives 139, which can never match
        // the 0, 1 or 2 the tests expect.
        ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Both files are read only after waitpid returns, so they are complete; the folder is then
    // removed, and Ran keeps its own copies of the text.
    ran.out = readFile(dir + "out");
    ran.err = readFile(dir + "err");
    removeTree(dir);
    return ran;
}

// Tests that need the program to find a settings file beside itself pass a copied executable as
// exe.
Ran render(const std::vector<std::string>& args, const std::string& exe = CORVANA_EXE) {
    std::vector<std::string> all = {"render"};
    all.insert(all.end(), args.begin(), args.end());
    return run(exe, all);
}

// "-" sends the text to standard output, which run captures; -layout keeps each printed line
// together, so names on one line stay whole for find.
std::string pdfText(const std::string& pdf) { return run("pdftotext", {"-layout", pdf, "-"}).out; }

// Returns -1 when pdfinfo prints no page count, for a missing or unreadable file, so a check such
// as EXPECT_GE(pages, 4) fails instead of passing by accident.
int pdfPages(const std::string& pdf) {
    std::smatch m;
    std::string info = run("pdfinfo", {pdf}).out;
    return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

// Sorted because directory_iterator gives no fixed order, and the tests index names by position.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets its own empty folder, removed afterwards, so files left by one test cannot
// satisfy another test's checks.
struct RenderCli : ::testing::Test {
    std::string dir;
    void SetUp() override { dir = makeTempDir(); }
    void TearDown() override { removeTree(dir); }
};

// ---- the argument reader ----

TEST(RenderOptions, ReadsEveryOptionIntoTheRecord) {
    // One record is reused for three parses; the second expects dpi 96 and timeout 300, not the
    // 150 and 2.5 just read, so each parse must reset every field to its default.
    RenderOptions o;
    std::string err;
    // Both "--xlsx=b.xlsx" and separate values are accepted; "x=y=z.json" splits at the first '='
    // only, giving {"x", "y=z.json"}, and "n=" gives a parameter with an empty value.
    ASSERT_TRUE(parseRenderArguments({"r.cvn", "--pdf", "a.pdf", "--xlsx=b.xlsx", "--html", "c.html", "--png", "d",
                                      "--dpi", "150", "--data", "Sales=s.csv", "--data", "x=y=z.json", "--param",
                                      "n=", "--param", "vat=21", "--burst", "--quiet", "--lang", "fr", "--timeout",
                                      "2.5"},
                                     o, err))
        << err;
    EXPECT_EQ(o.report, "r.cvn");
    EXPECT_EQ(o.pdf + o.xlsx + o.html + o.png, "a.pdfb.xlsxc.htmld");
    EXPECT_EQ(o.dpi, 150);
    EXPECT_EQ(o.data, (std::vector<std::pair<std::string, std::string>>{{"Sales", "s.csv"}, {"x", "y=z.json"}}));
    EXPECT_EQ(o.params, (std::vector<std::pair<std::string, std::string>>{{"n", ""}, {"vat", "21"}}));
    EXPECT_TRUE(o.burst && o.quiet && !o.help);
    EXPECT_EQ(o.lang, "fr");
    EXPECT_EQ(o.timeout, 2.5);

    // "-" is taken as the value of --pdf, and "./render" becomes the report because it is not an
    // option.
    ASSERT_TRUE(parseRenderArguments({"--pdf", "-", "./render"}, o, err)) << err;
    EXPECT_EQ(o.report, "./render");
    EXPECT_EQ(o.pdf, "-");
    EXPECT_EQ(o.dpi, 96);
    EXPECT_EQ(o.timeout, 300);
    // --help wins even after an unknown option; the parse succeeds and only o.help is checked.
    EXPECT_TRUE(parseRenderArguments({"--bogus", "--help"}, o, err) && o.help);
}

TEST(RenderOptions, UsageErrorsNameTheProblem) {
    // The messages are compared whole, so a change of wording must be made in both places. "--pdf
    // --quiet" counts as a missing value rather than a file named "--quiet", and --dpi refuses 9,
    // 96.5 and 601 with the same message.
    const struct { std::vector<std::string> args; const char* problem; } rows[] = {
        {{"--pdf", "a.pdf"}, "no report file given"},
        {{"r.cvn"}, "no output: give at least one of --pdf, --xlsx, --html, --png"},
        {{"r.cvn", "--pdf", "a.pdf", "--frob"}, "unknown option '--frob'"},
        {{"r.cvn", "-x"}, "unknown option '-x'"},
        {{"r.cvn", "--pdf"}, "--pdf needs a value"},
        {{"r.cvn", "--pdf", "--quiet"}, "--pdf needs a value"},
        {{"r.cvn", "--pdf="}, "--pdf needs a file name"},
        {{"r.cvn", "--pdf", "a", "--pdf", "b"}, "--pdf is given twice"},
        {{"r.cvn", "s.cvn", "--pdf", "a"}, "one report at a time: 's.cvn' is a second one"},
        {{"r.cvn", "--pdf", "-", "--xlsx", "b.xlsx"}, "'-' (standard output) works only when it is the only output"},
        {{"r.cvn", "--png", "-"}, "--png writes one file per page into a folder; '-' cannot take them"},
        {{"r.cvn", "--pdf", "-", "--burst"}, "--burst writes several files; '-' (standard output) cannot take them"},
        {{"r.cvn", "--pdf", "a", "--dpi", "9"}, "--dpi takes a whole number from 10 to 600, not '9'"},
        {{"r.cvn", "--pdf", "a", "--dpi", "96.5"}, "--dpi takes a whole number from 10 to 600, not '96.5'"},
        {{"r.cvn", "--pdf", "a", "--dpi=601"}, "--dpi takes a whole number from 10 to 600, not '601'"},
        {{"r.cvn", "--pdf", "a", "--timeout", "0"}, "--timeout takes a number of seconds above 0, not '0'"},
        {{"r.cvn", "--pdf", "a", "--timeout", "1s"}, "--timeout takes a number of seconds above 0, not '1s'"},
        {{"r.cvn", "--pdf", "a", "--lang", "de"}, "--lang takes nl, en or fr, not 'de'"},
        {{"r.cvn", "--pdf", "a", "--data", "sales"}, "--data takes NAME=FILE, not 'sales'"},
        {{"r.cvn", "--pdf", "a", "--data", "sales="}, "--data sales= needs a file"},
        {{"r.cvn", "--pdf", "a", "--param", "=5"}, "--param takes NAME=VALUE, not '=5'"},
        {{"r.cvn", "--pdf", "a", "--quiet=yes"}, "--quiet takes no value"},
    };
    // A new record for each row, so no field carries over from the row before.
    for (const auto& row : rows) {
        RenderOptions o;
        std::string err;
        EXPECT_FALSE(parseRenderArguments(row.args, o, err)) << row.problem;
        EXPECT_EQ(err, row.problem);
    }
}

// Random argument soups never crash the reader, and every refusal says why.
TEST(RenderOptions, SurvivesRandomArguments) {
    // The pool mixes valid options, bad values, an empty string, "--" and both value forms, so
    // random draws reach most branches of the reader.
    const std::vector<std::string> words = {"r.cvn", "--pdf", "--png", "--xlsx", "--html", "-", "--dpi", "0", "96",
                                            "--data", "a=b", "=", "--param", "p=1", "--burst", "--quiet", "--lang",
                                            "en", "--timeout", "-1", "", "--pdf=", "{x}.pdf", "--", "--lang=nl"};
    // A fixed seed makes every run draw the same 3000 lists; each step is a linear congruential
    // update, and the bits above 16 are used because they vary more than the low ones.
    unsigned seed = 7;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> args;
        // round % 9 gives 0 to 8 arguments, so the empty list is tried too, in round 0, 9, 18 and
        // so on.
        for (int n = round % 9; n > 0; --n) {
            seed = seed * 1103515245 + 12345;
            args.push_back(words[(seed >> 16) % words.size()]);
        }
        RenderOptions o;
        std::string err;
        // The invariant checked: a refusal always carries a message, and an accepted parse that is
        // not a help request always has a report and at least one output.
        if (!parseRenderArguments(args, o, err)) {
            EXPECT_FALSE(err.empty());
        } else if (!o.help) {
            EXPECT_FALSE(o.report.empty());
            EXPECT_FALSE((o.pdf + o.xlsx + o.html + o.png).empty());
        }
    }
}

TEST(RenderOptions, LanguageComesFromTheOptionThenTheSettings) {
    RenderOptions o;
    // With no option and no settings the language is nl; the settings are read as INI with a BOM
    // and any case, and a locale outside nl, en and fr, such as "de", falls back to nl; --lang
    // beats the settings.
    EXPECT_EQ(renderLanguage(o, ""), "nl");
    EXPECT_EQ(renderLanguage(o, "\xEF\xBB\xBF\r\n[Shell]\r\nLOCALE = en\r\n"), "en");
    EXPECT_EQ(renderLanguage(o, "[shell]\r\nlocale = de\r\n"), "nl");
    o.lang = "fr";
    EXPECT_EQ(renderLanguage(o, "[shell]\r\nlocale = en\r\n"), "fr");
}

// ---- burst names ----

TEST(RenderNames, FieldsFillTheNameAndAreMadeSafe) {
    // Values that need care: a slash, a number and a fraction, blanks only, "..", a tab, null, and
    // 120 characters.
    auto row = nlohmann::json::parse(R"({"c-1": "Acme/B.V.", "customer": "Acme/B.V.", "no": 150, "x": 2.5,
        "blank": "  ", "up": "..", "ctl": "a\tb", "none": null, "long": ")" + std::string(120, 'w') + R"("})");
    // Traced from the rows: "/" and control characters become "_", ".." as a whole segment becomes
    // "_", an empty or missing value gives "untitled", the space before an empty field is dropped
    // ("150 " becomes "150"), an unclosed brace stays literal, and a long value is cut to 104
    // characters.
    const struct { const char* pattern; std::string want; } rows[] = {
        {"out/{customer}.pdf", "out/Acme_B.V..pdf"},
        {"out/{c-1}.pdf", "out/Acme_B.V..pdf"},
        {"{no}-{x}.xlsx", "150-2.5.xlsx"},
        {"out/{blank}.pdf", "out/untitled.pdf"},
        {"out/{no} {blank}.pdf", "out/150.pdf"},
        {"out/{missing}.pdf", "out/untitled.pdf"},
        {"out/{none}", "out/untitled"},
        {"{up}/x.pdf", "_/x.pdf"},
        {"{ctl}.pdf", "a_b.pdf"},
        {"plain.pdf", "plain.pdf"},
        {"{unclosed.pdf", "{unclosed.pdf"},
        {"{long}.pdf", std::string(104, 'w') + ".pdf"},
    };
    for (const auto& r : rows) EXPECT_EQ(fillOutputName(r.pattern, row), r.want) << r.pattern;
}

TEST(RenderNames, EqualNamesGetACounter) {
    // taken records every name handed out. The counter goes before the extension of a file ("a
    // (2).pdf"), but at the end for a folder (true), and for ".pdf", whose only dot leads the
    // name; dots in folder names never count.
    std::vector<std::string> taken;
    EXPECT_EQ(uniqueOutputName("out/a.pdf", false, taken), "out/a.pdf");
    EXPECT_EQ(uniqueOutputName("out/a.pdf", false, taken), "out/a (2).pdf");
    EXPECT_EQ(uniqueOutputName("out/a.pdf", false, taken), "out/a (3).pdf");
    EXPECT_EQ(uniqueOutputName("out/b.pdf", false, taken), "out/b.pdf");
    EXPECT_EQ(uniqueOutputName("out/a (2).pdf", false, taken), "out/a (2) (2).pdf");
    EXPECT_EQ(uniqueOutputName("v1.0/pages", true, taken), "v1.0/pages");
    EXPECT_EQ(uniqueOutputName("v1.0/pages", true, taken), "v1.0/pages (2)");
    EXPECT_EQ(uniqueOutputName("d.x/.pdf", false, taken), "d.x/.pdf");
    EXPECT_EQ(uniqueOutputName("d.x/.pdf", false, taken), "d.x/.pdf (2)");
}

// ---- the executable ----

TEST(RenderHelp, BothEntriesPrintTheUsage) {
    // The top-level help, the render help, and -h after a report all print the same usage text,
    // exit 0 and write nothing to standard error.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"render", "--help"}, {"render", "x.cvn", "-h"}}) {
        Ran ran = run(CORVANA_EXE, args);
        EXPECT_EQ(ran.code, 0);
        // rfind with position 0 is a starts-with test: it can only match at the start.
        EXPECT_EQ(ran.out.rfind("Usage: corvana render REPORT.cvn [options]", 0), 0u) << ran.out;
        EXPECT_EQ(ran.err, "");
    }
}

TEST_F(RenderCli, EveryOutputKindReadsBack) {
    // --png takes a folder, here the test folder itself, where one page-NNN.png is written per
    // page; 48 dpi keeps the PNGs small.
    Ran ran = render({kInvoice, "--pdf", dir + "r.pdf", "--xlsx", dir + "r.xlsx", "--html", dir + "r.html", "--png",
                      dir, "--dpi", "48", "--lang", "en"});
    ASSERT_EQ(ran.code, 0) << ran.err;
    int pages = pdfPages(dir + "r.pdf");
    EXPECT_GE(pages, 4);  // four invoices, each on a page of its own at least
    std::string text = pdfText(dir + "r.pdf");
    for (const char* shown : {"FACTUUR", "F2025-0150", "Architectenbureau Van der Meer", "Notariskantoor Brinkman"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    // pages + 3 counts the PNGs plus the PDF, workbook and HTML; the three times are printed with
    // two decimals.
    EXPECT_TRUE(std::regex_match(ran.err, std::regex("rendered " + std::to_string(pages) + " pages into " +
                                                     std::to_string(pages + 3) +
                                                     " files in \\d+\\.\\d\\d s \\(render \\d+\\.\\d\\d s, write \\d+\\.\\d\\d s\\)\n")))
        << ran.err;

    // The highest page number has a PNG and the next number has none, so the PNG count follows the
    // PDF's page count.
    char page[32];
    std::snprintf(page, sizeof page, "page-%03d.png", pages);
    EXPECT_NE(run("file", {dir + page}).out.find("PNG image data"), std::string::npos);
    std::snprintf(page, sizeof page, "page-%03d.png", pages + 1);
    EXPECT_FALSE(fs::exists(dir + page));
    // 48 dpi: an A4 page is half of its 794 x 1123 px.
    EXPECT_TRUE(std::regex_search(run("file", {dir + "page-001.png"}).out, std::regex("397 x 56[12],")));

    // openpyxl prints the row total and every cell value; the exit code is checked first, so a
    // workbook it cannot load fails here.
    Ran book = run("/usr/bin/python3", {"-c", "import openpyxl,sys; wb=openpyxl.load_workbook(sys.argv[1]); "
                                              "print(sum(ws.max_row for ws in wb.worksheets)); "
                                              "print([c for ws in wb.worksheets for r in ws.iter_rows(values_only=True) for c in r])",
                                        dir + "r.xlsx"});
    ASSERT_EQ(book.code, 0) << book.err;
    EXPECT_NE(book.out.find("F2025-0150"), std::string::npos) << book.out;
    std::string html = readFile(dir + "r.html");
    EXPECT_NE(html.find("<html"), std::string::npos);
    EXPECT_NE(html.find("Notariskantoor Brinkman"), std::string::npos);
    // Only the asked-for files: no temporary name is left behind.
    for (const std::string& name : namesIn(dir)) EXPECT_NE(name[0], '.') << name;
}

TEST_F(RenderCli, StandardOutputTakesTheOnlyOutput) {
    // --quiet drops the summary line, so standard error must be empty and standard output must
    // hold only the PDF bytes.
    Ran ran = render({kInvoice, "--pdf", "-", "--quiet"});
    ASSERT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.out.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(ran.err, "");
    writeFile(dir + "out.pdf", ran.out);
    EXPECT_EQ(pdfPages(dir + "out.pdf"), pdfPages(dir + "out.pdf"));
    EXPECT_GE(pdfPages(dir + "out.pdf"), 4);
}

TEST_F(RenderCli, BurstWritesOneSetPerInvoice) {
    // The PDF name is filled per invoice, but the workbook name is the same for all four, so the
    // counter gives "all (2)" to "all (4)". Sorted, ' ' comes before '.', which puts "all
    // (2).xlsx" at index 4 and "all.xlsx" last.
    Ran ran = render({kInvoice, "--burst", "--pdf", dir + "{invoiceNo} {Artikel}.pdf", "--xlsx", dir + "all.xlsx", "--quiet"});
    ASSERT_EQ(ran.code, 0) << ran.err;
    std::vector<std::string> names = namesIn(dir);
    ASSERT_EQ(names.size(), 8u) << ::testing::PrintToString(names);
    EXPECT_EQ(names[0], "F2025-0150 NK-STO-110.pdf");
    EXPECT_EQ(names[4], "all (2).xlsx");
    EXPECT_EQ(names[7], "all.xlsx");
    std::string first = pdfText(dir + names[0]);
    EXPECT_NE(first.find("F2025-0150"), std::string::npos);
    EXPECT_EQ(first.find("F2025-0151"), std::string::npos);  // the next invoice is in its own file

    // A report without a group is one set, and the command says so.
    fs::create_directory(dir + "labels");
    // Without a group there is one set of outputs, and the missing field {nothing} fills as
    // "untitled".
    ran = render({kSamples + "shipping-label.cvn", "--burst", "--pdf", dir + "labels/{nothing}.pdf", "--lang", "en"});
    ASSERT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.err.rfind("corvana render: the report has no group; writing one set of outputs\nrendered ", 0), 0u) << ran.err;
    EXPECT_EQ(namesIn(dir + "labels"), std::vector<std::string>{"untitled.pdf"});
}

TEST_F(RenderCli, DataAndParametersChangeTheOutput) {
    // The header uses the report's own column names; one row replaces the dataset with id
    // "invoices", and the first sample customer must be gone from the text.
    writeFile(dir + "invoices.csv",
              "Factuurnummer;Klant;T.a.v.;Straat;Postcode;Plaats;Factuurdatum;Vervaldatum;Uw referentie\n"
              "F2025-0150;Zeilmakerij De Wind;dhr. Wind;Kade 1;1234 AB;Harlingen;2025-05-01;2025-05-31;ZW-1\n");
    Ran ran = render({kInvoice, "--data", "invoices=" + dir + "invoices.csv", "--param", "note=Tot ziens in Harlingen",
                      "--pdf", dir + "r.pdf", "--quiet"});
    ASSERT_EQ(ran.code, 0) << ran.err;
    std::string text = pdfText(dir + "r.pdf");
    EXPECT_NE(text.find("Zeilmakerij De Wind"), std::string::npos) << text;
    EXPECT_NE(text.find("Tot ziens in Harlingen"), std::string::npos);
    EXPECT_NE(text.find("HARLINGEN"), std::string::npos);
    EXPECT_EQ(text.find("Architectenbureau Van der Meer"), std::string::npos);
}

// Exit code 2 covers problems found only after the report is open (an unknown dataset or
// parameter, a value of the wrong type). The dataset name is checked before bad.json is read, so
// its JSON error never shows.
TEST_F(RenderCli, UsageErrorsExitWithTwo) {
    writeFile(dir + "bad.json", "[{\"a\": 1},");
    const struct { std::vector<std::string> args; std::string message; } rows[] = {
        {{kInvoice}, "no output: give at least one of --pdf, --xlsx, --html, --png"},
        {{kInvoice, "--pdf", "a.pdf", "--frob"}, "unknown option '--frob'"},
        {{kInvoice, "--pdf", "-", "--html", "-"}, "'-' (standard output) works only when it is the only output"},
        {{kInvoice, "--pdf", dir + "a.pdf", "--data", "nope=" + dir + "bad.json"}, "--data: the report has no dataset 'nope'"},
        {{kInvoice, "--pdf", dir + "a.pdf", "--param", "nope=1", "--lang", "en"}, "--param: "},
        {{kInvoice, "--pdf", dir + "a.pdf", "--param", "vatRate=lots", "--lang", "en"}, "--param: "},
    };
    for (const auto& row : rows) {
        Ran ran = render(row.args);
        EXPECT_EQ(ran.code, 2) << row.message << "\n" << ran.err;
        EXPECT_EQ(ran.err.rfind("corvana render: " + row.message, 0), 0u) << ran.err;
        EXPECT_NE(ran.err.find("\nTry 'corvana render --help'.\n"), std::string::npos) << ran.err;
    }
    // Without --lang the message language comes from the settings, so only the named parameter is
    // looked for.
    EXPECT_NE(render({kInvoice, "--pdf", dir + "a.pdf", "--param", "nope=1"}).err.find("nope"), std::string::npos);
    EXPECT_NE(render({kInvoice, "--pdf", dir + "a.pdf", "--param", "vatRate=lots"}).err.find("vatRate"), std::string::npos);
    // No usage error leaves an output behind; only the data file written by the test remains.
    EXPECT_TRUE(namesIn(dir) == std::vector<std::string>{"bad.json"});
}

TEST_F(RenderCli, BadReportsAndDataExitWithOneInTheirLanguage) {
    writeFile(dir + "text.cvn", "just some text, no container");
    makeContainer(dir + "invalid.cvn", {{"doc.json", "{\"schemaVersion\": 4, \"bands\": 7}"}});
    writeFile(dir + "bad.json", "[{\"customer\": 1},\n {\"customer\": }]");
    // Exit code 1 for a report or data file that cannot be used; each message is checked in
    // English and in Dutch. The text after the colon stays Dutch in both, as the engine gives it.
    const struct { std::vector<std::string> args; std::string en, nl; } rows[] = {
        {{dir + "missing.cvn"}, "cannot read report: " + dir + "missing.cvn", "kan rapport niet lezen: " + dir + "missing.cvn"},
        {{dir + "text.cvn"}, "doc.json holds no valid report: geen geldige .cvn-bundel",
         "doc.json bevat geen geldig rapport: geen geldige .cvn-bundel"},
        {{dir + "invalid.cvn"}, "doc.json holds no valid report: doc.json voldoet niet aan het schema",
         "doc.json bevat geen geldig rapport: doc.json voldoet niet aan het schema"},
        {{kInvoice, "--data", "invoices=" + dir + "bad.json"}, "JSON is not readable", "JSON is niet leesbaar"},
        {{kInvoice, "--data", "invoices=" + dir + "none.csv"}, "cannot read data file: ", "kan gegevensbestand niet lezen: "},
    };
    for (const auto& row : rows) {
        for (const char* lang : {"en", "nl"}) {
            std::vector<std::string> args = row.args;
            args.insert(args.end(), {"--pdf", dir + "out.pdf", "--lang", lang});
            Ran ran = render(args);
            EXPECT_EQ(ran.code, 1) << ran.err;
            EXPECT_NE(ran.err.find(std::string(lang) == "en" ? row.en : row.nl), std::string::npos) << lang << ": " << ran.err;
            // Nothing is written when the input fails, so out.pdf must never appear.
            EXPECT_FALSE(fs::exists(dir + "out.pdf"));
        }
    }
}

TEST_F(RenderCli, TheLanguageDefaultsToTheSettingsBesideTheProgram) {
    // The copy runs from dir, so the settings.ini written beside it decides the language; removing
    // the file brings back the Dutch default.
    copyShellInto(dir);
    writeFile(dir + "settings.ini", "\xEF\xBB\xBF\r\n[shell]\r\nlocale = en\r\n");
    EXPECT_EQ(render({dir + "none.cvn", "--pdf", dir + "a.pdf"}, dir + "corvana").err,
              "corvana render: cannot read report: " + dir + "none.cvn\n");
    fs::remove(dir + "settings.ini");
    EXPECT_EQ(render({dir + "none.cvn", "--pdf", dir + "a.pdf"}, dir + "corvana").err,
              "corvana render: kan rapport niet lezen: " + dir + "none.cvn\n");
}

// Every output folder is checked before anything is written: for the burst pattern, the folder
// filled from the first invoice. keep.pdf must still hold "old" and stand alone.
TEST_F(RenderCli, OutputFoldersThatCannotTakeTheFileFailBeforeWriting) {
    writeFile(dir + "keep.pdf", "old");
    const struct { std::vector<std::string> args; std::string message; } rows[] = {
        {{"--pdf", dir + "no/such/r.pdf"}, "corvana render: output folder does not exist: " + dir + "no/such\n"},
        {{"--png", dir + "nope"}, "corvana render: output folder does not exist: " + dir + "nope\n"},
        {{"--burst", "--xlsx", dir + "{invoiceNo}/r.xlsx"}, "corvana render: output folder does not exist: " + dir + "F2025-0150\n"},
        // /proc takes no new files, not even from root.
        {{"--pdf", "/proc/r.pdf"}, "corvana render: cannot write: /proc/r.pdf\n"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args = {kInvoice, "--lang", "en"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        Ran ran = render(args);
        EXPECT_EQ(ran.code, 1);
        EXPECT_EQ(ran.err, row.message);
    }
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"keep.pdf"});
    EXPECT_EQ(readFile(dir + "keep.pdf"), "old");
}

}  // namespace

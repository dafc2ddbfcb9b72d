// Preferences and editor state over HTTP: settings.ini as written and rewritten,
// refusals that stop half-way, the window title and the Save item.
#include "library/library_shell.h"

namespace {

using PrefsHttp = LibraryShell;

// The UTF-8 byte order mark.
static const std::string kBom = "\xEF\xBB\xBF";

// Without a file, GET answers {} and an empty POST writes nothing. In the third request 250.9 is
// truncated to 250, 10000 is accepted as the upper bound, the unknown "other" member is dropped,
// and the answer follows theme, locale, railLeftWidth, railRightWidth, railLeftCollapsed whatever
// the body order.
TEST_F(PrefsHttp, WritesAndAnswersInTheFixedOrder) {
    EXPECT_ANSWER(get("/api/prefs"), 200, "{}");
    EXPECT_FALSE(exists(shell.dir + "settings.ini"));
    EXPECT_ANSWER(post("/api/prefs", "{}"), 200, "{}");
    EXPECT_FALSE(exists(shell.dir + "settings.ini"));
    EXPECT_ANSWER(post("/api/prefs", "{\"railLeftCollapsed\":false,\"railRightWidth\":10000,\"railLeftWidth\":250.9,"
                                     "\"locale\":\"en\",\"theme\":\"dark\",\"other\":[1]}"),
                  200, "{\"theme\":\"dark\",\"locale\":\"en\",\"railLeftWidth\":250,\"railRightWidth\":10000,"
                       "\"railLeftCollapsed\":false}");
    // A newly created file starts with the mark and uses CRLF, and false is stored as 0.
    EXPECT_EQ(readFile(shell.dir + "settings.ini"),
              kBom + "\r\n[shell]\r\ntheme = dark\r\nlocale = en\r\n[ui]\r\nrailLeftWidth = 250\r\n"
                     "railRightWidth = 10000\r\nrailLeftCollapsed = 0\r\n");
    EXPECT_EQ(waitForLine(shell, "menu: File "), "menu: File checks=9,12");  // the menus follow at once
}

// Each row must be refused with 400 and its message. The 100000-brace body is refused as no JSON
// rather than overflowing. Widths must be numbers from at least 1 up to 10000, so 0.5, 10001, -3
// and 1e300 fail, as does the string "250". Collapsed flags must be booleans.
TEST_F(PrefsHttp, ARefusedMemberStopsWithTheEarlierOnesWritten) {
    const struct { std::string body, message; } rows[] = {
        {"", "body is geen JSON"}, {"[]", "body is geen JSON"}, {"{", "body is geen JSON"},
        {std::string(100000, '{'), "body is geen JSON"},
        {"{\"theme\":\"Dark\"}", "ongeldige theme"}, {"{\"theme\":1}", "ongeldige theme"},
        {"{\"locale\":\"de\"}", "ongeldige locale"},
        {"{\"railLeftWidth\":0.5}", "ongeldige railLeftWidth"}, {"{\"railLeftWidth\":10001}", "ongeldige railLeftWidth"},
        {"{\"railLeftWidth\":\"250\"}", "ongeldige railLeftWidth"}, {"{\"railRightWidth\":-3}", "ongeldige railRightWidth"},
        {"{\"railRightWidth\":1e300}", "ongeldige railRightWidth"},
        {"{\"railLeftCollapsed\":1}", "ongeldige railLeftCollapsed"},
        {"{\"railRightCollapsed\":null}", "ongeldige railRightCollapsed"},
    };
    for (const auto& r : rows) EXPECT_ANSWER(post("/api/prefs", r.body), 400, "{\"error\":\"prefs: " + r.message + "\"}");
    EXPECT_FALSE(exists(shell.dir + "settings.ini"));
    // Consumes the start-up menu line so the short wait at the end sees only lines caused here.
    waitForLine(shell, "menu: ");  // drop the menu line of start-up
    // Theme is valid and locale is not: members are checked in order, the theme is already written
    // when the locale fails, and so the following GET shows it.
    EXPECT_ANSWER(post("/api/prefs", "{\"theme\":\"dark\",\"locale\":\"de\"}"), 400, "{\"error\":\"prefs: ongeldige locale\"}");
    EXPECT_ANSWER(get("/api/prefs"), 200, "{\"theme\":\"dark\"}");
    // An empty line means no matching line arrived within 300 ms.
    EXPECT_EQ(waitForLine(shell, "menu: ", 300), "");  // no refresh after a refusal
}

// Section names and keys are matched case-insensitively and values are trimmed. "300px" reads as
// 300 and "yes" as false.
TEST_F(PrefsHttp, HandEditedFilesAreReadAndKeptByteForByte) {
    std::string mine = "; my settings\n[Shell]\nTHEME = dark\n  locale=fr  \r\n\n[ui]\r\nrailLeftWidth = 300px\r\n"
                       "railLeftCollapsed = yes\r\nextra = kept";
    writeFile(shell.dir + "settings.ini", mine);
    EXPECT_ANSWER(get("/api/prefs"), 200,
                  "{\"theme\":\"dark\",\"locale\":\"fr\",\"railLeftWidth\":300,\"railLeftCollapsed\":false}");
    EXPECT_EQ(post("/api/prefs", "{\"theme\":\"light\",\"railRightCollapsed\":true}").status, 200);
    // An existing key keeps its own spelling and spacing and only its value changes. A new key
    // goes after the last line of its section, with a CRLF added to the unterminated "extra =
    // kept".
    EXPECT_EQ(readFile(shell.dir + "settings.ini"),
              "; my settings\n[Shell]\nTHEME = light\n  locale=fr  \r\n\n[ui]\r\nrailLeftWidth = 300px\r\n"
              "railLeftCollapsed = yes\r\nextra = kept\r\nrailRightCollapsed = 1\r\n");
    // The menus write the same file: the theme command changes one line.
    sendLine(shell, "menu 10");
    EXPECT_EQ(waitForLine(shell, "status: "), "status: Thème: system");
    // Only the first 41 bytes are compared; they cover the rewritten theme line and the start of
    // the next line.
    EXPECT_EQ(readFile(shell.dir + "settings.ini").substr(0, 41), "; my settings\n[Shell]\nTHEME = system\n  lo");
    // A file that starts with the mark keeps it.
    writeFile(shell.dir + "settings.ini", kBom + "[shell]\r\ntheme = dark\r\n");
    EXPECT_EQ(post("/api/prefs", "{\"locale\":\"nl\"}").status, 200);
    // The appended key follows the existing CRLF line ending.
    EXPECT_EQ(readFile(shell.dir + "settings.ini"), kBom + "[shell]\r\ntheme = dark\r\nlocale = nl\r\n");
}

// Only the first MiB is read; a larger file is answered from that part and never
// rewritten, as a rewrite would lose the rest.
TEST_F(PrefsHttp, AnOversizedSettingsFileIsReadInPartAndKept) {
    // Grows the file past 10 MiB so the [ui] section lies beyond the first MiB and is never seen.
    // The POST therefore answers without locale, and the file stays unchanged.
    std::string big = "[shell]\r\ntheme = dark\r\n";
    while (big.size() < 10 * 1024 * 1024) big += "; " + std::string(98, 'c') + "\r\n";
    big += "[ui]\r\nrailLeftWidth = 300\r\n";
    writeFile(shell.dir + "settings.ini", big);
    EXPECT_ANSWER(get("/api/prefs"), 200, "{\"theme\":\"dark\"}");
    EXPECT_ANSWER(post("/api/prefs", "{\"locale\":\"en\"}"), 200, "{\"theme\":\"dark\"}");
    EXPECT_EQ(readFile(shell.dir + "settings.ini"), big);
}

// A directory in place of the file cannot be read or written: the POST still answers 200 with {}
// and the directory is left as it was.
TEST_F(PrefsHttp, AnUnwritableSettingsFileChangesNothing) {
    std::filesystem::create_directory(shell.dir + "settings.ini");
    EXPECT_ANSWER(post("/api/prefs", "{\"theme\":\"dark\"}"), 200, "{}");
    EXPECT_TRUE(std::filesystem::is_directory(shell.dir + "settings.ini"));
}

using StateHttp = LibraryShell;

TEST_F(StateHttp, TitleAndSaveItemFollowTheState) {
    // A dirty report gets the bullet after its name in the title, and the Save item is enabled.
    // One post is expected to produce two save-item lines.
    EXPECT_ANSWER(post("/api/state", "{\"name\":\"Invoice\",\"dirty\":true}"), 200, "{\"name\":\"Invoice\",\"dirty\":true}");
    EXPECT_EQ(waitForLine(shell, "title: Corvana \xE2\x80\x94"), "title: Corvana \xE2\x80\x94 Invoice \xE2\x80\xA2");
    EXPECT_EQ(waitForLine(shell, "save-item: "), "save-item: enabled");
    EXPECT_EQ(waitForLine(shell, "save-item: "), "save-item: enabled");
    // The JSON escapes are decoded. The newline in the name then appears in the title line as a
    // backslash followed by n.
    EXPECT_ANSWER(post("/api/state", "{\"dirty\":false,\"name\":\"a\\\"b\\nc\"}"), 200,
                  "{\"name\":\"a\\\"b\\nc\",\"dirty\":false}");
    EXPECT_EQ(waitForLine(shell, "title: Corvana \xE2\x80\x94"), "title: Corvana \xE2\x80\x94 a\"b\\nc");
    EXPECT_EQ(waitForLine(shell, "save-item: "), "save-item: disabled");
    // The 100000-bracket body is refused as no JSON. Name must be a string and dirty a boolean;
    // the string "true" does not count.
    const struct { std::string body, message; } rows[] = {
        {"", "body is geen JSON"}, {"null", "body is geen JSON"}, {std::string(100000, '['), "body is geen JSON"},
        {"{\"name\":\"x\"}", "name (string) en dirty (boolean) vereist"},
        {"{\"name\":\"x\",\"dirty\":\"true\"}", "name (string) en dirty (boolean) vereist"},
        {"{\"name\":1,\"dirty\":true}", "name (string) en dirty (boolean) vereist"},
    };
    for (const auto& r : rows) EXPECT_ANSWER(post("/api/state", r.body), 400, "{\"error\":\"state: " + r.message + "\"}");
    // Refused bodies must leave the title alone, so no title line may arrive within 300 ms.
    EXPECT_EQ(waitForLine(shell, "title: Corvana \xE2\x80\x94", 300), "");
}

// A body of a million members (10 MiB) is read whole and answered; the shell goes on.
TEST_F(StateHttp, AMillionMemberBodyIsAnswered) {
    // Builds about 10 MiB of extra members ahead of name and dirty. The ping afterwards shows the
    // shell still serves after the large body.
    std::string body = "{";
    for (int i = 0; i < 1000000; ++i) body += "\"k" + std::to_string(i) + "\":" + std::to_string(i % 10) + ",";
    body += "\"name\":\"big\",\"dirty\":false}";
    EXPECT_ANSWER(post("/api/state", body), 200, "{\"name\":\"big\",\"dirty\":false}");
    EXPECT_EQ(get("/api/ping").status, 200);
}

TEST_F(StateHttp, ImportAsksFirstWhileChangesAreUnsaved) {
    makeContainer(shell.dir + "r.cvn", {{"doc.json", "{}"}});
    EXPECT_EQ(post("/api/state", "{\"name\":\"x\",\"dirty\":true}").status, 200);
    // Answers are queued before the menu command that raises the dialog; "no" turns the first
    // import away.
    sendLine(shell, "answer no");
    sendLine(shell, "choose " + shell.dir + "r.cvn");
    sendLine(shell, "menu 15");
    EXPECT_EQ(waitForLine(shell, "message: warning "), "message: warning Rapport is gewijzigd | Wijzigingen gaan verloren. Toch doorgaan?");
    // A declined import hands nothing out.
    EXPECT_ANSWER(get("/api/last-opened"), 200, "{\"name\":null,\"doc\":null}");
    sendLine(shell, "answer yes");
    sendLine(shell, "menu 15");  // the queued choice is still waiting
    EXPECT_EQ(waitForLine(shell, "status: Geopend"), "status: Geopend: " + shell.dir + "r.cvn");
}

}  // namespace

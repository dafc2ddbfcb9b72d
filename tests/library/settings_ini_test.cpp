// The INI reader and writer over plain text: hand-edited spacing and case, comments
// and other keys kept byte for byte, line ends as they were.
#include <gtest/gtest.h>

#include "library/library.h"

static const std::string kBom = "\xEF\xBB\xBF";

TEST(SettingsIni, Reading) {
    const struct { std::string text, group, key, value; } rows[] = {
        {"[shell]\r\ntheme = dark\r\n", "shell", "theme", "dark"},
        {"[Shell]\r\nTHEME = dark\r\n", "shell", "theme", "dark"},
        {"  [ shell ]  \n\t theme\t=\tdark  \n", "shell", "theme", "dark"},
        {"[shell]\rtheme=dark", "shell", "theme", "dark"},
        {kBom + "\r\n[shell]\r\nlocale = en\r\n", "shell", "locale", "en"},
        {"[ui]\r\ntheme = dark\r\n[shell]\r\n", "shell", "theme", ""},
        {"[shell]\r\n;theme = dark\r\n", "shell", "theme", ""},
        {"[shell]\r\ntheme\r\n", "shell", "theme", ""},
        {"theme = dark\r\n[shell]\r\n", "shell", "theme", ""},
        {"[shell]\r\ntheme = a = b\r\n", "shell", "theme", "a = b"},
        {"[shell]\r\ntheme = light\r\ntheme = dark\r\n", "shell", "theme", "light"},
        {"", "shell", "theme", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(iniValue(r.text, r.group, r.key), r.value) << r.text;
}

TEST(SettingsIni, Writing) {
    const struct { std::string before, group, key, value, after; } rows[] = {
        // a new file as writeSetting starts it
        {kBom + "\r\n", "shell", "theme", "dark", kBom + "\r\n[shell]\r\ntheme = dark\r\n"},
        // in place, keeping the key's spelling, comments, other groups and line ends
        {"; mine\n[Shell]\nTHEME=light\nother = 1\n[ui]\r\n", "shell", "theme", "dark",
         "; mine\n[Shell]\nTHEME = dark\nother = 1\n[ui]\r\n"},
        // a missing key goes after the last key of its group, before blank lines and comments
        {"[shell]\r\ntheme = dark\r\n\r\n; ui next\r\n[ui]\r\nx = 1\r\n", "shell", "locale", "en",
         "[shell]\r\ntheme = dark\r\nlocale = en\r\n\r\n; ui next\r\n[ui]\r\nx = 1\r\n"},
        {"[ui]\r\n", "ui", "railLeftWidth", "250", "[ui]\r\nrailLeftWidth = 250\r\n"},
        {"[ui]\r\nx = 1", "ui", "y", "2", "[ui]\r\nx = 1\r\ny = 2\r\n"},
        // a missing group goes at the end
        {"[shell]\r\ntheme = dark", "ui", "railLeftCollapsed", "1",
         "[shell]\r\ntheme = dark\r\n[ui]\r\nrailLeftCollapsed = 1\r\n"},
        {"", "shell", "locale", "fr", "[shell]\r\nlocale = fr\r\n"},
    };
    for (const auto& r : rows) EXPECT_EQ(iniWithValue(r.before, r.group, r.key, r.value), r.after) << r.before;
}

TEST(SettingsIni, WritingThenReadingAgrees) {
    std::string text = kBom + "\r\n";
    for (const char* key : {"theme", "locale", "theme"}) text = iniWithValue(text, "shell", key, key);
    EXPECT_EQ(iniValue(text, "SHELL", "Theme"), "theme");
    EXPECT_EQ(text, kBom + "\r\n[shell]\r\ntheme = theme\r\nlocale = locale\r\n");
}

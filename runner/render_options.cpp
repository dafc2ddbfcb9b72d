// The arguments of `corvana render`, read into a plain record by one pure function, so every
// usage error is decided before anything is opened, rendered or written.
#include "runner/runner.h"

#include <charconv>
#include <cstring>

// The help text printed for --help and usage errors. -h is accepted as well, though it is not
// listed.
static const char kUsage[] =
    "Usage: corvana render REPORT.cvn [options]\n"
    "       corvana [REPORT.cvn]          (opens the designer)\n"
    "\n"
    "Renders a report without a window: no port is bound and nothing goes to the network\n"
    "(a REST dataset renders with the rows stored in the report).\n"
    "\n"
    "Outputs (at least one; '-' writes the only output to standard output):\n"
    "  --pdf FILE          the report as PDF\n"
    "  --xlsx FILE         the report's data as an Excel workbook\n"
    "  --html FILE         the print document\n"
    "  --png DIR           one PNG per page: DIR/page-001.png, ... (DIR must exist)\n"
    "  --dpi N             PNG resolution, 10 to 600 (default 96)\n"
    "\n"
    "Data:\n"
    "  --data NAME=FILE    replace the rows of dataset NAME (name or id) with a CSV or JSON file\n"
    "  --param NAME=VALUE  set a parameter, converted by its declared type\n"
    "  --refresh           read database datasets again from their connections first\n"
    "\n"
    "  --burst             one output set per occurrence of the outermost group; {field} in an\n"
    "                      output name is filled from the group's first row, e.g.\n"
    "                      --pdf 'out/{customer}.pdf'; equal names get \" (2)\", \" (3)\" ...\n"
    "  --quiet             no progress and no summary line\n"
    "  --lang nl|en|fr     language of messages (default: the locale in settings.ini, else nl)\n"
    "  --timeout S         stop script work after S seconds (default 300)\n"
    "  --help              this text\n"
    "\n"
    "Exit codes: 0 done, 1 the report failed to open or render, 2 usage.\n";

const char* renderUsage() { return kUsage; }

// The four options whose value is an output name, each kept in its own string field of
// RenderOptions.
static bool isOutputOption(const std::string& name) {
    return name == "--pdf" || name == "--xlsx" || name == "--html" || name == "--png";
}

// Options that need a value, given either after '=' or as the next argument. Any other dashed
// name, apart from the three flags, is an unknown option.
static bool takesValue(const std::string& name) {
    return isOutputOption(name) || name == "--dpi" || name == "--data" || name == "--param" || name == "--lang" ||
           name == "--timeout";
}

// Only called for names that isOutputOption accepted, so every name other than --pdf, --xlsx or
// --html lands in the png folder field.
static std::string* outputSlot(RenderOptions& options, const std::string& name) {
    if (name == "--pdf") return &options.pdf;
    if (name == "--xlsx") return &options.xlsx;
    if (name == "--html") return &options.html;
    return &options.png;
}

// NAME=VALUE with a non-empty name; the value may be empty (an empty text parameter).
static bool splitAssignment(const std::string& text, std::pair<std::string, std::string>& out) {
    // Splits at the first '=', so "a=b=c" gives name "a" and value "b=c". A leading '=' is
    // rejected because the name would be empty.
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    out = {text.substr(0, eq), text.substr(eq + 1)};
    return true;
}

// Fails unless every character is consumed: "96" reads, "96dpi" and "96.5" stop early, and "" or "
// 96" are invalid to from_chars. A number too large for int is out of range.
static bool readWhole(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// from_chars for double also accepts "inf" and "nan". The checks on --timeout reject both.
static bool readWhole(const std::string& text, double& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// One option with its value; false with the problem in err.
static bool applyOption(RenderOptions& options, const std::string& name, const std::string& value, std::string& err) {
    if (isOutputOption(name)) {
        std::string* slot = outputSlot(options, name);
        // An empty field means "not asked", so a second --pdf is an error instead of replacing the
        // first.
        if (!slot->empty()) return err = name + " is given twice", false;
        // Catches "--pdf=". A value of "-" passes here; checkCombination decides whether standard
        // output is allowed.
        if (value.empty()) return err = name + " needs a file name", false;
        *slot = value;
        return true;
    }
    if (name == "--dpi") {
        // "--dpi 5" reads but fails the range, while "--dpi 96.5" fails the read.
        if (!readWhole(value, options.dpi) || options.dpi < 10 || options.dpi > 600)
            return err = "--dpi takes a whole number from 10 to 600, not '" + value + "'", false;
        return true;
    }
    if (name == "--timeout") {
        // Written as !(timeout > 0) so that NaN, which compares false with everything, is rejected
        // too. "inf" reads but is above 1e6.
        if (!readWhole(value, options.timeout) || !(options.timeout > 0) || options.timeout > 1e6)
            return err = "--timeout takes a number of seconds above 0, not '" + value + "'", false;
        return true;
    }
    if (name == "--lang") {
        // Only these three codes are stored. When --lang is absent the field stays empty and
        // renderLanguage chooses.
        if (value != "nl" && value != "en" && value != "fr") return err = "--lang takes nl, en or fr, not '" + value + "'", false;
        options.lang = value;
        return true;
    }
    // Only --data and --param get here, the two remaining names takesValue accepts.
    std::pair<std::string, std::string> assignment;
    if (!splitAssignment(value, assignment))
        return err = name + (name == "--data" ? " takes NAME=FILE" : " takes NAME=VALUE") + ", not '" + value + "'", false;
    // --param may have an empty value, but --data must name a file.
    if (name == "--data" && assignment.second.empty()) return err = "--data " + assignment.first + "= needs a file", false;
    (name == "--data" ? options.data : options.params).push_back(assignment);
    return true;
}

// Checks that need the whole command line.
static bool checkCombination(const RenderOptions& options, std::string& err) {
    // Runs after every argument is read, so these results do not depend on the order of options.
    if (options.report.empty()) return err = "no report file given", false;
    const std::string* outputs[] = {&options.pdf, &options.xlsx, &options.html, &options.png};
    int given = 0, toStdout = 0;
    // Counts the outputs given and those going to standard output. For "--pdf - --xlsx a.xlsx",
    // given is 2 and toStdout is 1.
    for (const std::string* o : outputs) given += !o->empty(), toStdout += *o == "-";
    if (given == 0) return err = "no output: give at least one of --pdf, --xlsx, --html, --png", false;
    // Checked before the general stdout rule so that --png gets its own message.
    if (options.png == "-") return err = "--png writes one file per page into a folder; '-' cannot take them", false;
    if (toStdout > 0 && given > 1) return err = "'-' (standard output) works only when it is the only output", false;
    if (toStdout > 0 && options.burst) return err = "--burst writes several files; '-' (standard output) cannot take them", false;
    return true;
}

// Starts from a fresh record, so nothing from an earlier call survives.
bool parseRenderArguments(const std::vector<std::string>& args, RenderOptions& options, std::string& err) {
    options = RenderOptions{};
    // Help is checked first, so "--bogus --help" still answers help instead of a usage error.
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") return options.help = true, true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is not an option, so as a positional argument it becomes the report name.
        if (arg.size() > 1 && arg[0] == '-') {
            // The name ends at the first '=': "--pdf=a=b.pdf" gives "--pdf" with value "a=b.pdf".
            size_t eq = arg.find('=');
            std::string name = arg.substr(0, eq);
            if (name == "--burst" || name == "--quiet" || name == "--refresh") {
                // Rejects forms such as "--quiet=1".
                if (eq != std::string::npos) return err = name + " takes no value", false;
                (name == "--burst" ? options.burst : name == "--quiet" ? options.quiet : options.refresh) = true;
                continue;
            }
            // This also rejects short forms such as "-q".
            if (!takesValue(name)) return err = "unknown option '" + name + "'", false;
            std::string value;
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
            } else {
                // "--pdf --quiet" is a forgotten value, not a file named --quiet.
                if (i + 1 == args.size() || (args[i + 1].size() > 1 && args[i + 1][0] == '-'))
                    return err = name + " needs a value", false;
                // "--pdf -" works because a lone "-" is not taken for a forgotten value. A file
                // name starting with '-' must be given as "--pdf=-x.pdf".
                value = args[++i];
            }
            // The first error stops parsing, and err holds only that one.
            if (!applyOption(options, name, value, err)) return false;
            continue;
        }
        // Only one positional argument is allowed.
        if (!options.report.empty()) return err = "one report at a time: '" + arg + "' is a second one", false;
        if (arg.empty()) return err = "the report file name is empty", false;
        options.report = arg;
    }
    // Runs only when all arguments were read without error.
    return checkCombination(options, err);
}

std::string renderLanguage(const RenderOptions& options, const std::string& settingsText) {
    // --lang wins. Otherwise only "en" or "fr" from the [shell] locale are used, and anything
    // else, including a missing setting, gives "nl".
    if (!options.lang.empty()) return options.lang;
    std::string locale = iniValue(settingsText, "shell", "locale");
    return locale == "en" || locale == "fr" ? locale : "nl";
}

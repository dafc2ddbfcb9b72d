// Headless rendering on top of the engine (engine.h): the `corvana render` command, which
// turns a report into PDF, PNG, XLSX or HTML files without a window or a port, and
// POST /api/render, which answers one report's bytes on the loopback server.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "drawing/drawing.h"
#include "library/library.h"
#include "shell/shell_state.h"

// What `corvana render` was asked to do. An empty output name means "not asked";
// "-" means standard output.
struct RenderOptions {
    std::string report;
    std::string pdf, xlsx, html, png;  // png: a folder
    int dpi = 96;
    std::vector<std::pair<std::string, std::string>> data;    // dataset name or id, file
    std::vector<std::pair<std::string, std::string>> params;  // parameter name, value as text
    bool burst = false;
    bool quiet = false;
    bool refresh = false;  // run database datasets' queries again before rendering
    bool help = false;
    std::string lang;  // "nl", "en", "fr"; empty: the locale in settings.ini, else nl
    double timeout = 300;
};

/* render_options.cpp */
// Reads the arguments after the word `render`. false with the problem in err (a usage error);
// --help anywhere sets options.help and answers true without further checks.
bool parseRenderArguments(const std::vector<std::string>& args, RenderOptions& options, std::string& err);
const char* renderUsage();
// The language the command speaks: --lang, else the locale in settings.ini beside the executable, else nl.
std::string renderLanguage(const RenderOptions& options, const std::string& settingsText);

/* render_names.cpp */
// The output name with each {field} filled from the group's first row (by field name or id),
// each filled value made safe for a file name; an empty stem becomes "untitled".
std::string fillOutputName(const std::string& pattern, const nlohmann::json& firstRow);
// `name` itself when it is not in `taken`, else "name (2)", "name (3)" ... before the extension
// (`isFolder`: no extension). The answer is added to `taken`.
std::string uniqueOutputName(const std::string& name, bool isFolder, std::vector<std::string>& taken);

/* render_outputs.cpp */
// The folder a file goes into must exist and take new files; false with a message in err otherwise.
bool checkOutputFolder(const std::string& file, const std::string& language, std::string& err);
// Writes through a temporary name in the target's folder, renamed into place at the end.
bool writeOutputFile(const std::string& path, const std::string& bytes, const std::string& language, std::string& err);
// The PDF's bytes, for standard output and the endpoint.
bool pdfBytes(const DrawInput& input, std::string& bytes, std::string& err);
bool writePdfOutput(const DrawInput& input, const std::string& path, const std::string& language, std::string& err);
// One file per page: folder/page-001.png, ...; `progress` is called after each page.
bool writePngOutput(const DrawInput& input, double dpi, const std::string& folder, const std::string& language,
                    const std::function<void(int written)>& progress, std::string& err);
// The command's own texts in nl, en or fr.
std::string renderText(const std::string& language, const char* dutch, const char* english, const char* french);

/* render_command.cpp */
// `corvana render ...`: 0 done, 1 the report did not open or render, 2 usage.
int runRenderCommand(const std::vector<std::string>& args);

/* render_endpoint.cpp */
CORVANA_ROUTE_HANDLER(handleRender);

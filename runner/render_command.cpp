// `corvana render`: one report to files, without a window and without a port. The report is
// opened, fed and rendered by the engine exactly as the designer does it; this file only
// reads the inputs, drives the engine part by part (one part, or one per group under
// --burst), and writes the outputs. Exit codes: 0 done, 1 the report failed, 2 usage.
#include "runner/runner.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/platform.h"
#include "runner/engine.h"
#include "runner/render_writer.h"
#include "shell/shell.h"
#include "sql/sql.h"

namespace {

constexpr int kDone = 0, kFailed = 1, kUsage = 2;

// Everything one run carries between its steps.
struct RenderRun {
    RenderOptions options;
    std::string language;
    Engine* engine = nullptr;
    std::string docJson, paramsJson;
    bool progress = false;  // standard error is a terminal and --quiet is off
    int pages = 0, files = 0;
    double renderSeconds = 0, writeSeconds = 0;  // the engine's layout and render; the writers (beside it)
    std::vector<std::string> taken[4];  // burst names per output kind: pdf, xlsx, html, png
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

int usageError(const std::string& problem) {
    std::fprintf(stderr, "corvana render: %s\nTry 'corvana render --help'.\n", problem.c_str());
    return kUsage;
}

int failure(const std::string& message) {
    std::fprintf(stderr, "corvana render: %s\n", message.c_str());
    return kFailed;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void showProgress(const RenderRun& run, const std::string& text) {
    if (run.progress) std::fprintf(stderr, "\r\033[K%s", text.c_str());
}

// --data names a dataset by name or id; an unknown one is a usage error, decided here
// rather than from the engine's message so the exit code cannot depend on its wording.
bool hasDataset(const std::string& docJson, const std::string& name) {
    auto doc = nlohmann::json::parse(docJson, nullptr, false);
    if (doc.is_discarded() || !doc.contains("datasets") || !doc["datasets"].is_array()) return false;
    for (const auto& d : doc["datasets"])
        if (d.is_object() && (d.value("name", "") == name || d.value("id", "") == name)) return true;
    return false;
}

// A report without a group bursts into one part, the whole report; the user is told so.
bool hasGroups(const std::string& docJson) {
    auto doc = nlohmann::json::parse(docJson, nullptr, false);
    if (doc.is_discarded() || !doc.contains("bands") || !doc["bands"].is_array()) return false;
    for (const auto& band : doc["bands"])
        if (band.is_object() && band.value("type", "") == "group-header") return true;
    return false;
}

// The folders named without {field} are checked before any work, so a typo costs nothing.
bool checkFoldersFirst(const RenderRun& run, std::string& err) {
    const RenderOptions& o = run.options;
    for (const std::string* file : {&o.pdf, &o.xlsx, &o.html}) {
        if (file->empty() || *file == "-" || file->find('{') != std::string::npos) continue;
        if (!checkOutputFolder(*file, run.language, err)) return false;
    }
    if (!o.png.empty() && o.png.find('{') == std::string::npos)
        return checkOutputFolder(o.burst ? o.png : o.png + "/page.png", run.language, err);
    return true;
}

// The name one output of one part is written to: the option's name, filled and counted under --burst.
std::string outputName(RenderRun& run, int kind, const std::string& pattern, const BurstPart& part) {
    if (!run.options.burst) return pattern;
    return uniqueOutputName(fillOutputName(pattern, part.firstRow), kind == 3, run.taken[kind]);
}

bool writeBurstFolder(const std::string& folder, const std::string& language, std::string& err) {
    if (!checkOutputFolder(folder, language, err)) return false;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec) || std::filesystem::create_directory(folder, ec)) return true;
    err = renderText(language, "kan map niet maken: ", "cannot create folder: ", "impossible de créer le dossier : ") + folder;
    return false;
}

// Lays out and renders one part (the whole report or one group) and hands its drawing to the
// writer; the workbook and the print document come from the engine and are written here.
bool renderPart(RenderRun& run, PartWriter& writer, const BurstPart& part, const std::string& label, std::string& err) {
    const RenderOptions& o = run.options;
    if (!o.pdf.empty() || !o.png.empty()) {
        DrawnPart drawn;
        showProgress(run, label + "laying out");
        auto rendering = std::chrono::steady_clock::now();
        if (!engineRenderText(*run.engine, part.docJson, run.paramsJson, drawn.answer, err)) return false;
        run.renderSeconds += secondsSince(rendering);
        if (!o.pdf.empty()) drawn.pdf = outputName(run, 0, o.pdf, part);
        if (!o.png.empty()) {
            drawn.png = outputName(run, 3, o.png, part);
            if (o.burst && !writeBurstFolder(drawn.png, run.language, err)) return false;
        }
        drawn.label = label;
        if (!writer.add(std::move(drawn))) return err = writer.error(), false;
    }
    if (!o.xlsx.empty()) {
        std::string xlsx;
        if (!engineExportXlsx(*run.engine, part.docJson, run.paramsJson, xlsx, err)) return false;
        if (!writeOutputFile(outputName(run, 1, o.xlsx, part), xlsx, run.language, err)) return false;
        ++run.files;
    }
    if (!o.html.empty()) {
        std::string html;
        if (!enginePrintHtml(*run.engine, part.docJson, run.paramsJson, html, err)) return false;
        if (!writeOutputFile(outputName(run, 2, o.html, part), html, run.language, err)) return false;
        ++run.files;
    }
    return true;
}

// --refresh: database datasets get their rows from their queries, with the parameters' values.
int refreshDatabases(RenderRun& run) {
    std::vector<std::string> warnings;
    std::string err;
    bool done = refreshDatabaseDatasets(dataDirFor(executableDir()), run.docJson, run.paramsJson, warnings, err);
    for (const std::string& warning : warnings) std::fprintf(stderr, "corvana render: %s\n", warning.c_str());
    return done ? kDone : failure(err);
}

// Opens the report, applies --data and --param; answers an exit code, kDone to go on.
int prepareDocument(RenderRun& run) {
    std::string bytes, err;
    if (!readWholeFile(run.options.report, bytes))
        return failure(renderText(run.language, "kan rapport niet lezen: ", "cannot read report: ",
                                  "impossible de lire le rapport : ") + run.options.report);
    std::vector<std::string> dataFiles;
    for (const auto& [name, file] : run.options.data) {
        dataFiles.emplace_back();
        if (!readWholeFile(file, dataFiles.back()))
            return failure(renderText(run.language, "kan gegevensbestand niet lezen: ", "cannot read data file: ",
                                      "impossible de lire le fichier de données : ") + file);
    }
    preferShortLivedEngine();
    run.engine = openEngine(err);
    if (!run.engine) return failure(err);
    setEngineLanguage(*run.engine, run.language);
    setEngineTimeLimit(*run.engine, run.options.timeout);
    if (!engineOpenReport(*run.engine, bytes, run.docJson, err)) return failure(run.options.report + ": " + err);
    for (size_t i = 0; i < run.options.data.size(); ++i) {
        const auto& [name, file] = run.options.data[i];
        if (!hasDataset(run.docJson, name)) return usageError("--data: the report has no dataset '" + name + "'");
        if (!engineReplaceDataset(*run.engine, run.docJson, name, file, dataFiles[i], err)) return failure(file + ": " + err);
    }
    if (!engineParams(*run.engine, run.docJson, run.options.params, run.paramsJson, err))
        return run.options.params.empty() ? failure(err) : usageError("--param: " + err);
    return run.options.refresh ? refreshDatabases(run) : kDone;
}

int renderAll(RenderRun& run) {
    std::string err;
    std::vector<BurstPart> parts;
    if (run.options.burst) {
        if (!engineBurst(*run.engine, run.docJson, run.paramsJson, parts, err)) return failure(err);
        if (!hasGroups(run.docJson) && !run.options.quiet)
            std::fprintf(stderr, "corvana render: %s\n",
                         renderText(run.language, "het rapport heeft geen groep; één set uitvoer",
                                    "the report has no group; writing one set of outputs",
                                    "le rapport n'a pas de groupe ; un seul jeu de sorties").c_str());
    }
    if (parts.empty()) parts.push_back({run.docJson, nlohmann::json::object()});
    PartWriter writer(run.language, run.options.dpi, [&run](const std::string& text) { showProgress(run, text); });
    bool done = true;
    for (size_t i = 0; i < parts.size() && done; ++i) {
        if (secondsSince(run.start) > run.options.timeout) {
            err = renderText(run.language, "tijdslimiet bereikt", "time limit reached", "délai dépassé");
            done = false;
            break;
        }
        std::string label = parts.size() > 1 ? std::to_string(i + 1) + "/" + std::to_string(parts.size()) + ": " : "";
        done = renderPart(run, writer, parts[i], label, err);
        std::string().swap(parts[i].docJson);  // each part's document is needed once
    }
    if (!writer.finish() && done) done = false, err = writer.error();
    run.files += writer.files();
    run.pages = writer.pages();
    run.writeSeconds = writer.seconds();
    if (run.progress) std::fputc('\n', stderr);
    return done ? kDone : failure(err);
}

// One line at the end; the times in brackets split the engine's layout and render from the writers.
void printSummary(const RenderRun& run) {
    char times[96];
    std::snprintf(times, sizeof times, "%.2f s (%s %.2f s, %s %.2f s)", secondsSince(run.start),
                  renderText(run.language, "renderen", "render", "rendu").c_str(), run.renderSeconds,
                  renderText(run.language, "schrijven", "write", "écriture").c_str(), run.writeSeconds);
    auto count = [](int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
    std::string line =
        run.language == "en"   ? "rendered " + count(run.pages, "page", "pages") + " into " + count(run.files, "file", "files") + " in " + times
        : run.language == "fr" ? "rendu " + count(run.pages, "page", "pages") + " dans " + count(run.files, "fichier", "fichiers") + " en " + times
                               : count(run.pages, "pagina", "pagina's") + " in " + count(run.files, "bestand", "bestanden") + " gerenderd in " + times;
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

int runRenderCommand(const std::vector<std::string>& args) {
    RenderRun run;
    std::string err;
    if (!parseRenderArguments(args, run.options, err)) return usageError(err);
    if (run.options.help) return std::fputs(renderUsage(), stdout), kDone;
    std::string settings;
    // The same settings.ini the shell reads: beside the executable, or in the user's data folder when installed.
    readWholeFile(dataDirFor(executableDir()) + "settings.ini", settings);
    run.language = renderLanguage(run.options, settings);
    run.progress = !run.options.quiet && isatty(STDERR_FILENO);
    if (!checkFoldersFirst(run, err)) return failure(err);
    int code = prepareDocument(run);
    if (code == kDone) code = renderAll(run);
    if (code == kDone && !run.options.quiet) printSummary(run);
    if (run.engine) closeEngine(run.engine);
    return code;
}

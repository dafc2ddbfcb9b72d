// The runner: the front end's own engine (one script built from frontend/, embedded in the
// executable) evaluated in a JavaScriptCore context, so reports are opened, fed with data,
// laid out, rendered and exported without a window and without a browser. One engine, two
// hosts: every rule lives in the script; these functions only carry plain data across.
// An Engine belongs to one thread at a time; each worker thread makes its own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "drawing/drawing.h"

struct Engine;

/* engine_host.cpp */
// For a process that renders once and ends: leaves out JavaScriptCore's top compiler tier, whose
// compiling costs more than its code saves in one render. Must come before the first openEngine.
void preferShortLivedEngine();
// Creates a context and evaluates the embedded engine script; nullptr with err set on failure.
Engine* openEngine(std::string& err);
void closeEngine(Engine* engine);
// Messages from now on in "nl", "en" or "fr" (others keep the current language).
void setEngineLanguage(Engine& engine, const std::string& language);
// Script work that runs longer than this is stopped and fails with a time-out message; 0 = none.
void setEngineTimeLimit(Engine& engine, double seconds);
// One argument of a script call: a text (UTF-8), bytes (a Uint8Array on the script's side) or a number.
struct EngineArg {
    enum class Kind { Text, Bytes, Number } kind = Kind::Text;
    const std::string* data = nullptr;  // Text and Bytes; not copied, must outlive the call
    double number = 0;
};
EngineArg textArg(const std::string& text);
EngineArg bytesArg(const std::string& bytes);
EngineArg numberArg(double number);
// Calls corvanaEngine.<function>(args...) and reads its result {ok, value | error}: `value` gets the
// value's UTF-8 text, or its bytes when it is a Uint8Array. false with the engine's message (or the
// exception's, or the time-out's) in err.
bool callEngine(Engine& engine, const char* function, const std::vector<EngineArg>& args,
                std::string& value, std::string& err);
// Evaluates a script in the engine's context (tests and probes); false with the exception's message.
bool evaluateInEngine(Engine& engine, const std::string& script, std::string& result, std::string& err);

/* engine_calls.cpp */
// Every call answers false with the engine's own message (in the engine's language) in err.
// Documents travel as doc.json text; parameter values as a JSON object text {name: value}.

// A report container (.cvn bytes) or a bare doc.json text, read, migrated and validated
// exactly as the designer opens it.
bool engineOpenReport(Engine& engine, const std::string& bytes, std::string& docJson, std::string& err);
// Replaces the rows of the dataset named (or with id) `dataset` with a CSV or JSON file's
// bytes, imported as the designer's import does; the dataset keeps its field ids where the
// names match. `fileName` tells CSV from JSON by its extension (else by its first character).
bool engineReplaceDataset(Engine& engine, std::string& docJson, const std::string& dataset,
                          const std::string& fileName, const std::string& bytes, std::string& err);
// Parameter values from `given` (name, text) converted by each parameter's declared type;
// parameters not given keep their defaults. An unknown name or a value that does not
// convert fails with a message that names it.
bool engineParams(Engine& engine, const std::string& docJson,
                  const std::vector<std::pair<std::string, std::string>>& given,
                  std::string& paramsJson, std::string& err);
// A job's data as /api/job carries it ({"datasets": [...], "params": {...}}): applied to the
// document the way the viewer applies a job; answers the document and the parameter values.
bool engineApplyJobData(Engine& engine, std::string& docJson, const nlohmann::json& datasets,
                        const nlohmann::json& params, std::string& paramsJson, std::string& err);
// Lays the report out and renders it; `out` gets the pages, the outline, the generated
// images and the document's images, ready for writePdfFile or writePngPages.
bool engineRender(Engine& engine, const std::string& docJson, const std::string& paramsJson,
                  DrawInput& out, std::string& err);
// The same render's answer as text, for readDrawInput to read elsewhere (a burst's writer thread).
bool engineRenderText(Engine& engine, const std::string& docJson, const std::string& paramsJson,
                      std::string& answer, std::string& err);
// One document per occurrence of the outermost group: the driving dataset cut to that
// group's rows; `firstRow` is the group's first row by field id and by field name.
struct BurstPart {
    std::string docJson;
    nlohmann::json firstRow;
};
bool engineBurst(Engine& engine, const std::string& docJson, const std::string& paramsJson,
                 std::vector<BurstPart>& parts, std::string& err);
// The Excel workbook of the designer's export, as bytes.
bool engineExportXlsx(Engine& engine, const std::string& docJson, const std::string& paramsJson,
                      std::string& xlsx, std::string& err);
// The print document (the HTML the browser route prints), as text.
bool enginePrintHtml(Engine& engine, const std::string& docJson, const std::string& paramsJson,
                     std::string& html, std::string& err);

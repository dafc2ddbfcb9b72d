// The runner's calls: each one hands plain data to the engine script's function of the same name and
// reads back its answer. No report rule lives here; the script decides, this file only carries data
// and, for the render, hands the answer to the PDF route's own reader.

#include "runner/engine.h"

using json = nlohmann::json;

namespace {

// Reads a JSON text the engine answered; a text that does not parse is the engine's fault.
bool parseAnswer(const std::string& text, json& out, std::string& err) {
    out = json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        err = "engine: answer is not JSON";
        return false;
    }
    return true;
}

const std::string& orEmptyObject(const std::string& paramsJson) {
    static const std::string empty = "{}";
    return paramsJson.empty() ? empty : paramsJson;
}

}  // namespace

bool engineOpenReport(Engine& engine, const std::string& bytes, std::string& docJson, std::string& err) {
    return callEngine(engine, "openReport", {bytesArg(bytes)}, docJson, err);
}

bool engineReplaceDataset(Engine& engine, std::string& docJson, const std::string& dataset,
                          const std::string& fileName, const std::string& bytes, std::string& err) {
    std::string replaced;
    if (!callEngine(engine, "replaceDataset", {textArg(docJson), textArg(dataset), textArg(fileName), bytesArg(bytes)},
                    replaced, err))
        return false;
    docJson = std::move(replaced);
    return true;
}

bool engineParams(Engine& engine, const std::string& docJson,
                  const std::vector<std::pair<std::string, std::string>>& given, std::string& paramsJson,
                  std::string& err) {
    json pairs = json::array();
    for (const auto& [name, value] : given) pairs.push_back({name, value});
    // Invalid UTF-8 in a name or value is replaced rather than refused: the engine names it either way.
    std::string givenJson = pairs.dump(-1, ' ', false, json::error_handler_t::replace);
    return callEngine(engine, "params", {textArg(docJson), textArg(givenJson)}, paramsJson, err);
}

bool engineApplyJobData(Engine& engine, std::string& docJson, const json& datasets, const json& params,
                        std::string& paramsJson, std::string& err) {
    std::string datasetsText = datasets.dump(-1, ' ', false, json::error_handler_t::replace);
    std::string paramsText = params.dump(-1, ' ', false, json::error_handler_t::replace);
    std::string answer;
    if (!callEngine(engine, "applyJobData", {textArg(docJson), textArg(datasetsText), textArg(paramsText)}, answer, err))
        return false;
    json applied;
    if (!parseAnswer(answer, applied, err)) return false;
    docJson = applied["doc"].dump();
    paramsJson = applied["params"].dump();
    return true;
}

bool engineRenderText(Engine& engine, const std::string& docJson, const std::string& paramsJson, std::string& answer,
                      std::string& err) {
    return callEngine(engine, "render", {textArg(docJson), textArg(orEmptyObject(paramsJson))}, answer, err);
}

bool engineRender(Engine& engine, const std::string& docJson, const std::string& paramsJson, DrawInput& out,
                  std::string& err) {
    std::string body;
    return engineRenderText(engine, docJson, paramsJson, body, err) && readDrawInput(body, out, err);
}

bool engineBurst(Engine& engine, const std::string& docJson, const std::string& paramsJson,
                 std::vector<BurstPart>& parts, std::string& err) {
    std::string answer;
    if (!callEngine(engine, "burst", {textArg(docJson), textArg(orEmptyObject(paramsJson))}, answer, err)) return false;
    json list;
    if (!parseAnswer(answer, list, err)) return false;
    parts.clear();
    for (json& part : list) parts.push_back({part["doc"].dump(), std::move(part["firstRow"])});
    return true;
}

bool engineExportXlsx(Engine& engine, const std::string& docJson, const std::string&, std::string& xlsx,
                      std::string& err) {
    // The workbook holds the data, not the printed pages, so parameter values do not change it.
    return callEngine(engine, "exportXlsx", {textArg(docJson)}, xlsx, err);
}

bool enginePrintHtml(Engine& engine, const std::string& docJson, const std::string& paramsJson, std::string& html,
                     std::string& err) {
    return callEngine(engine, "printHtml", {textArg(docJson), textArg(orEmptyObject(paramsJson))}, html, err);
}

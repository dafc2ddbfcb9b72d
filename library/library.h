// The report library and data API: names and folders, report containers, the
// reports, templates and datasets endpoints, save, download and last-opened,
// preferences and editor state, and opening report files from disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "shell/shell_state.h"

#define CORVANA_ROUTE_HANDLER(name)                                                                  \
    void name(ShellState& state, int connection, const std::string& method, const std::string& path, \
              const std::string& query, std::string& body)

constexpr size_t kMaxDocJsonBytes = 10485760;  // 10 MiB, for doc.json in and out of containers
constexpr const char* kJsonType = "application/json; charset=utf-8";

/* names.cpp */
bool isValidReportName(std::string_view name);
bool isValidStoredId(std::string_view id);
bool isValidDownloadName(std::string_view name);
std::string reportPath(const ShellState& state, const std::string& id);
std::string trashPath(const ShellState& state, const std::string& id);
void ensureTrashFolder(const ShellState& state);

/* query_param.cpp */
std::string queryParam(std::string_view query, std::string_view key);

/* utf8.cpp */
std::string validUtf8(std::string_view bytes);        // invalid sequences become U+FFFD
std::u16string utf16Units(std::string_view bytes);     // for lengths and the list order
bool lessByUtf16(const std::string& a, const std::string& b);

/* file_ops.cpp */
// Only regular files count as existing; a directory of that name is absent.
bool fileExists(const std::string& path);
std::string fileTimestamp(const std::string& path);  // last-write time, UTC, 2025-01-15T10:00:00Z
int64_t fileSize(const std::string& path);           // -1 when absent
std::vector<std::string> filesEndingIn(const std::string& folder, std::string_view extension);  // sorted
bool moveWithoutReplacing(const std::string& from, const std::string& to);
bool readWholeFile(const std::string& path, std::string& bytes);
// At most `limit` bytes from the start, and the file's size.
bool readFilePrefix(const std::string& path, size_t limit, std::string& bytes, int64_t& size);
// Writes through a temporary file in the same folder, renamed over the target only
// once every byte is on disk; a failure leaves the target as it was.
bool writeFileReplacing(const std::string& path, std::string_view bytes);
std::string makeTempBeside(const std::string& path, int& fd);  // "" on failure
bool renameOver(const std::string& temp, const std::string& path);

/* json_body.cpp */
constexpr int kMaxJsonDepth = 512;
bool nestingWithin(std::string_view text, int maxDepth);
std::optional<nlohmann::ordered_json> parseJsonLimited(std::string_view text);  // nullopt: not JSON or too deep
std::optional<nlohmann::ordered_json> parseBodyObject(const std::string& body);
std::string bodyName(const std::string& body);
std::string compactJson(const nlohmann::ordered_json& value);

/* container.cpp */
bool readDocJson(const std::string& containerPath, std::string& bytes);
bool writeDocJson(const std::string& containerPath, std::string_view bytes);
bool readStoredReport(const ShellState& state, const std::string& id, std::string& bytes);
bool copyReportWithName(const ShellState& state, const std::string& sourceId, const std::string& targetId,
                        const std::string& newName);

/* report_list.cpp */
std::string reportItem(const ShellState& state, const std::string& id);
std::string containerItem(const std::string& folder, const std::string& fileName);
void listContainerFolder(ShellState& state, int connection, const std::string& folder);
CORVANA_ROUTE_HANDLER(handleReportList);

/* report_endpoints.cpp */
CORVANA_ROUTE_HANDLER(handleReportGet);
CORVANA_ROUTE_HANDLER(handleReportDelete);
CORVANA_ROUTE_HANDLER(handleReportPost);

/* templates.cpp */
CORVANA_ROUTE_HANDLER(handleTemplateList);
CORVANA_ROUTE_HANDLER(handleTemplateGet);

/* csv.cpp */
constexpr size_t kMaxCsvHeaderBytes = 1024 * 1024;        // a longer first line makes a file unreadable
constexpr int64_t kMaxDatasetBytes = 64LL * 1024 * 1024;  // larger CSV files are refused, not answered
std::vector<std::string> splitCsvLine(std::string_view line);
bool nextCsvLine(std::string_view text, size_t& at, std::string_view& line);  // false at the end
std::vector<std::string_view> csvLines(std::string_view text);  // every line, empty ones included
bool readCsvHeader(const std::string& path, std::vector<std::string>& fields);
int64_t countCsvRows(const std::string& path);

/* datasets.cpp */
CORVANA_ROUTE_HANDLER(handleDatasetList);
CORVANA_ROUTE_HANDLER(handleDatasetGet);

/* save_download.cpp */
void pathAnswer(ShellState& state, int connection, const std::string& path);
CORVANA_ROUTE_HANDLER(handleSave);
CORVANA_ROUTE_HANDLER(handleDownload);

/* last_opened.cpp */
CORVANA_ROUTE_HANDLER(handleLastOpened);

/* settings_ini.cpp */
// The INI text as the shell reads and rewrites it: pure functions over the file's bytes.
std::string iniValue(std::string_view text, std::string_view group, std::string_view key);
std::string iniWithValue(std::string_view text, std::string_view group, std::string_view key,
                         std::string_view value);
constexpr size_t kMaxSettingsBytes = 1024 * 1024;  // read of settings.ini; a larger file is never rewritten
std::string readSettingsFile(const ShellState& state);  // its first kMaxSettingsBytes, whole lines only
// The value of `key` in `[group]` of settings.ini; empty when the file, group or key is missing.
std::string readSetting(const ShellState& state, const std::string& group, const std::string& key);
bool writeSetting(ShellState& state, const std::string& group, const std::string& key, const std::string& value);

/* prefs.cpp */
CORVANA_ROUTE_HANDLER(handlePrefs);

/* editor_state.cpp */
CORVANA_ROUTE_HANDLER(handleState);

/* leftover_files.cpp */
void removeLeftoverTempFiles(const ShellState& state);  // at start-up: our temporary files older than a day

/* open_file.cpp */
std::string reportNameOfFile(const std::string& path);
bool openReportFile(ShellState& state, const std::string& path);  // loads it as the last-opened report
void importReportFile(ShellState& state);                         // File > Import

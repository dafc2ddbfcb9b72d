// The report library and data API: names and folders, report containers, the
// reports, templates and datasets endpoints, save, download and last-opened,
// preferences and editor state, and opening report files from disk.
#pragma once

#include <string>

#include "shell/shell_state.h"

#define CORVANA_ROUTE_HANDLER(name)                                                                  \
    void name(ShellState& state, int connection, const std::string& method, const std::string& path, \
              const std::string& query, const std::string& body)

/* endpoints */
CORVANA_ROUTE_HANDLER(handleDatasetList);
CORVANA_ROUTE_HANDLER(handleDatasetGet);
CORVANA_ROUTE_HANDLER(handleReportList);
CORVANA_ROUTE_HANDLER(handleReportGet);
CORVANA_ROUTE_HANDLER(handleReportDelete);
CORVANA_ROUTE_HANDLER(handleReportPost);
CORVANA_ROUTE_HANDLER(handleTemplateList);
CORVANA_ROUTE_HANDLER(handleTemplateGet);
CORVANA_ROUTE_HANDLER(handleLastOpened);
CORVANA_ROUTE_HANDLER(handleSave);
CORVANA_ROUTE_HANDLER(handleDownload);
CORVANA_ROUTE_HANDLER(handleState);
CORVANA_ROUTE_HANDLER(handlePrefs);

/* settings */
// The value of `key` in `[group]` of settings.ini; empty when the file, group or key is missing.
std::string readSetting(const ShellState& state, const std::string& group, const std::string& key);
bool writeSetting(ShellState& state, const std::string& group, const std::string& key, const std::string& value);

/* opening files */
bool openReportFile(ShellState& state, const std::string& path);  // loads it as the last-opened report
void importReportFile(ShellState& state);                         // File > Import

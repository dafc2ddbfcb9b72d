// State owned by the report library: what was opened from disk and the editor state.
#pragma once

#include <string>

struct LibraryState {
    std::string lastOpenedName;   // last-opened slot: name of the report opened from disk, until fetched
    std::string lastOpenedDoc;    // last-opened slot: its doc.json text, until fetched
    std::string currentDocument;  // doc.json text of the report last opened from disk; never emptied
    bool dirty = false;           // the open report has unsaved changes (editor state)
};

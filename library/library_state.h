// State owned by the report library: what was opened from disk and the editor state.
#pragma once

#include <string>

struct LibraryState {
    bool dirty = false;  // the open report has unsaved changes (editor state)
};

// State of PDF printing: at most one print job runs at a time.
#pragma once

struct PrintState {
    bool running = false;
};

// State of the jobs that open a report in the viewer or the locked designer.
#pragma once

#include <cstdint>
#include <string>

struct JobState {
    std::string pending;  // compact JSON text of the pending job; empty when none
    int64_t counter = 0;  // numbers the jobs; shared by the endpoint and the Examples menu
};

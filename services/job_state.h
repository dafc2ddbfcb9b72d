// State of the jobs that open a report in the viewer or the locked designer.
#pragma once

struct JobState {
    int counter = 0;  // numbers the jobs
};

// State owned by the services: the running print job, the pending display job, and
// the road for long work.
#pragma once

#include "services/background_state.h"
#include "services/job_state.h"
#include "services/print_state.h"

struct ServicesState {
    PrintState print;  // print: the one print job that may run
    JobState jobs;     // jobs: the pending job and the job counter
    BackgroundState background;  // background work: queue, workers and their finished answers
};

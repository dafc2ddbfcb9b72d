// State owned by the services: the running print job and the pending display job.
#pragma once

#include "services/job_state.h"
#include "services/print_state.h"

struct ServicesState {
    PrintState print;  // print: the one print job that may run
    JobState jobs;     // jobs: the pending job and the job counter
};

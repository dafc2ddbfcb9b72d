// State owned by the services: the running print job and the pending display job.
#pragma once

struct ServicesState {
    int jobCounter = 0;  // numbers the jobs handed to the front end
};

// State of PDF printing: at most one print job runs at a time. The record is filled
// when the browser has started and cleared when the job ends in any way.
#pragma once

#include <string>

struct PrintState {
    bool busy = false;                      // a browser is running for a job
    int process = -1;                       // its process id
    int connection = -1;                    // the connection that waits for the answer
    unsigned long long connectionSerial = 0;  // tells that connection from a later one on the same descriptor
    long long deadline = 0;                 // monotonic ms after which the browser is ended
    std::string htmlPath;                   // temporary files, sharing one stem
    std::string profilePath;
    std::string pdfPath;
    std::string destinationPath;            // datasets folder + the requested name
};

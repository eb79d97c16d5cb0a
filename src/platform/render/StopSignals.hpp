// SPDX-License-Identifier: MIT
// StopSignals: while one lives, SIGINT (Ctrl+C in a terminal) and SIGTERM (a plain kill) are a
// request to stop rather than the process's end, so a window closes as its close button would
// close it (saving, ending children, removing scratch folders). The previous handlers come back
// when it goes.
#pragma once

#include <csignal>

namespace cl {

class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // How many of these signals came since the latest StopSignals was made.
    static int received();

  private:
    void (*previousInt_)(int);
    void (*previousTerm_)(int);
};

}  // namespace cl

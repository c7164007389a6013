// CPU time spent by a process (user and system, all threads), to show that the load client costs
// less than the server it measures.
#pragma once

#include <sys/types.h>

namespace bench {

class ProcessCpu {
  public:
    // Seconds of CPU the process has used so far (-1 when /proc cannot be read).
    static double Seconds(pid_t pid);
    // The same for this process.
    static double OwnSeconds();
};

}  // namespace bench

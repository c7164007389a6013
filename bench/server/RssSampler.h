// Samples a process's resident memory (VmRSS in /proc/PID/status) every 100 ms on a thread of
// its own, keeping the peak; kills the process when it passes a safety cap, so that a server that
// cannot bound its memory fails the benchmark instead of the machine.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <thread>

namespace bench {

class RssSampler {
  public:
    RssSampler(pid_t pid, long capMb);
    ~RssSampler();
    RssSampler(const RssSampler&) = delete;
    RssSampler& operator=(const RssSampler&) = delete;

    // The process's resident memory now, in MB (-1 when it cannot be read).
    static double ReadMb(pid_t pid);

    // The peak since the last ResetPeak, in MB.
    double PeakMb() const { return static_cast<double>(peakKb_.load()) / 1024.0; }
    double LastMb() const { return static_cast<double>(lastKb_.load()) / 1024.0; }
    void ResetPeak() { peakKb_ = lastKb_.load(); }
    bool KilledAtCap() const { return killed_.load(); }

  private:
    void Loop();

    pid_t pid_;
    long capKb_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> killed_{false};
    std::atomic<long> peakKb_{0};
    std::atomic<long> lastKb_{0};
    std::thread thread_;
};

}  // namespace bench

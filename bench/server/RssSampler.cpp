#include "RssSampler.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

namespace bench {

namespace {

long ReadKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

}  // namespace

RssSampler::RssSampler(pid_t pid, long capMb) : pid_(pid), capKb_(capMb * 1024) {
    lastKb_ = peakKb_ = std::max(0L, ReadKb(pid_));
    thread_ = std::thread([this] { Loop(); });
}

RssSampler::~RssSampler() {
    stop_ = true;
    thread_.join();
}

double RssSampler::ReadMb(pid_t pid) {
    long kb = ReadKb(pid);
    return kb < 0 ? -1 : static_cast<double>(kb) / 1024.0;
}

void RssSampler::Loop() {
    while (!stop_) {
        long kb = ReadKb(pid_);
        if (kb >= 0) {
            lastKb_ = kb;
            if (kb > peakKb_) {
                peakKb_ = kb;
            }
            if (kb > capKb_ && !killed_) {
                killed_ = true;
                kill(pid_, SIGKILL);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace bench

#pragma once
// How much a piece of code reads from files: the kernel's count of the bytes this thread has
// read so far (rchar of /proc/thread-self/io), for tests that a file is not read whole.

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace test {

inline uint64_t BytesReadByThisThread() {
    std::ifstream io("/proc/thread-self/io");
    for (std::string line; std::getline(io, line);)
        if (line.starts_with("rchar:")) return std::stoull(line.substr(6));
    throw std::runtime_error("/proc/thread-self/io has no rchar");
}

}  // namespace test

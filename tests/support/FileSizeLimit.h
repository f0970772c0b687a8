#pragma once

#include <csignal>
#include <functional>
#include <sys/resource.h>

// Makes every write past `bytes` into any file fail, as a full disk does (the system
// answers "File too large"), for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = m_old;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
};

// Runs `job` while no file may grow past `bytes`.
inline void withFileSizeLimit(rlim_t bytes, const std::function<void()>& job) {
    const FileSizeLimit limit(bytes);
    job();
}

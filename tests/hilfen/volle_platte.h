// Test helper: a full disk for the files this process writes. Files grow to at most `bytes`;
// a write beyond fails as on a full file system (EFBIG, the signal ignored). Restored at the end
// of the scope.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testhilfe {

class VollePlatte {
public:
    explicit VollePlatte(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &m_alt) != 0)
            return;
        rlimit neu = m_alt;
        neu.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &neu) == 0;
    }
    ~VollePlatte()
    {
        if (m_ok)
            setrlimit(RLIMIT_FSIZE, &m_alt);
        std::signal(SIGXFSZ, m_signal);
    }
    VollePlatte(const VollePlatte&) = delete;
    VollePlatte& operator=(const VollePlatte&) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_alt{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_ok = false;
};

}  // namespace testhilfe

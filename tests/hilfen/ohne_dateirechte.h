// Test helper: gives up the capabilities that let root ignore file permissions, so that a file
// of mode 000 or a read-only folder refuses root too. Restored at the end of the scope.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testhilfe {

class OhneDateirechte {
public:
    OhneDateirechte()
    {
        if (geteuid() != 0) {
            m_ok = true;
            return;
        }
        if (syscall(SYS_capget, &m_kopf, m_alt) != 0)
            return;
        __user_cap_data_struct neu[2] = {m_alt[0], m_alt[1]};
        neu[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_ok = syscall(SYS_capset, &m_kopf, neu) == 0;
        m_gesenkt = m_ok;
    }
    ~OhneDateirechte()
    {
        if (m_gesenkt)
            syscall(SYS_capset, &m_kopf, m_alt);
    }
    OhneDateirechte(const OhneDateirechte&) = delete;
    OhneDateirechte& operator=(const OhneDateirechte&) = delete;
    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_alt[2]{};
    bool m_ok = false;
    bool m_gesenkt = false;
};

}  // namespace testhilfe

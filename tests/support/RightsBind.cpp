/*
 * Takes root's override of file rights, and with FilesAndProcesses also CAP_SYS_PTRACE, out of the
 * calling thread's effective capability set for a RightsBind's lifetime, through the raw capget
 * and capset system calls. The destructor puts back only those bits that were on before, and only
 * if the drop succeeded. unavailable() tries a drop and restore once to tell whether this works
 * here.
 */
#include "RightsBind.h"

#include <cerrno>
#include <cstring>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// All three capabilities are numbered below 32, so they live in data[0] alone.
constexpr unsigned kOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
constexpr unsigned kProcesses = 1u << CAP_SYS_PTRACE;

struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

// The calling thread's sets; errno and false when the system refuses.
bool getCapabilities(Capabilities& caps) {
    return syscall(SYS_capget, &caps.header, caps.data) == 0;
}

bool setCapabilities(Capabilities& caps) {
    return syscall(SYS_capset, &caps.header, caps.data) == 0;
}

// Sets the `mask` bits of the effective set to `bits`; the old first word in `before`.
bool setRightsOverride(unsigned bits, unsigned* before, unsigned mask = kOverride) {
    Capabilities caps;
    if (!getCapabilities(caps)) return false;
    if (before) *before = caps.data[0].effective;
    // Only effective bits change; the permitted set keeps them, which is what lets the destructor
    // raise them again.
    caps.data[0].effective = (caps.data[0].effective & ~mask) | bits;
    return setCapabilities(caps);
}

} // namespace

RightsBind::RightsBind(Scope scope)
    : m_bits(scope == FilesAndProcesses ? kOverride | kProcesses : kOverride) {
    m_dropped = setRightsOverride(0, &m_effective, m_bits);
}

RightsBind::~RightsBind() {
    if (m_dropped) (void)setRightsOverride(m_effective & m_bits, nullptr, m_bits);
}

QString RightsBind::unavailable() {
    unsigned before = 0;
    // If the drop fails the restore is not tried, and errno comes from the step that failed.
    if (!setRightsOverride(0, &before) || !setRightsOverride(before & kOverride, nullptr))
        return QStringLiteral("root's override of file rights cannot be given up here: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return QString();
}

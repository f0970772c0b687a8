#include "CutOffSave.h"

#include "common/RecordFile.h"

#include <csignal>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool isRename(quint64 nr) {
    return nr == SYS_rename || nr == SYS_renameat || nr == SYS_renameat2;
}

constexpr int NoTracing = 99;

} // namespace

CutOff cutOffSave(const QString& path, const QByteArray& bytes) {
    const pid_t child = ::fork();
    if (child < 0) return CutOff::Unavailable;
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(NoTracing);
        ::raise(SIGSTOP); // the parent sets up the tracing
        (void)RecordFile::writeWhole(path, bytes);
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return CutOff::Unavailable;
    if (::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return CutOff::Unavailable;
    }
    int signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(qintptr(signal)));
        signal = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return CutOff::Missed; // it ended
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status); // the child's own signal goes on to it
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <= 0)
            continue;
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY && isRename(info.entry.nr)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return CutOff::Done;
        }
    }
}

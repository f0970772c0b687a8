#include "TracedCalls.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int NoTracing = 99;

// A call the child asked for: its number and arguments.
using Call = decltype(__ptrace_syscall_info::seccomp);

bool isRename(quint64 nr) {
    return nr == SYS_rename || nr == SYS_renameat || nr == SYS_renameat2;
}

bool isSync(quint64 nr) {
    return nr == SYS_fsync || nr == SYS_fdatasync;
}

// A call that changes what a later run finds on the disk (killAtChange counts these).
bool changesFiles(const Call& call) {
    const quint64 nr = call.nr;
    if (nr == SYS_open) return (call.args[1] & O_CREAT) != 0;
    if (nr == SYS_openat) return (call.args[2] & O_CREAT) != 0;
    return nr == SYS_creat || isRename(nr) || isSync(nr) || nr == SYS_syncfs || nr == SYS_link ||
           nr == SYS_linkat || nr == SYS_unlink || nr == SYS_unlinkat || nr == SYS_mkdir ||
           nr == SYS_mkdirat || nr == SYS_rmdir || nr == SYS_symlink || nr == SYS_symlinkat;
}

// A file name in the child's memory.
QString childText(pid_t child, quint64 address) {
    QFile mem(QStringLiteral("/proc/%1/mem").arg(child));
    if (!mem.open(QIODevice::ReadOnly) || !mem.seek(qint64(address))) return QString();
    const QByteArray bytes = mem.read(4096);
    return QFile::decodeName(bytes.left(bytes.indexOf('\0')));
}

// The call that changes the files, by its name, with the paths it names in the child's
// words: "link <from> > <to>"; empty for one that names a descriptor alone (a sync).
QString namingCall(pid_t child, const Call& call) {
    const quint64 nr = call.nr;
    const auto* a = call.args;
    struct Named {
        quint64 nr;
        const char* name;
        int first, second; // the arguments that are paths; -1: none
    };
    const Named calls[] = {
        {SYS_open, "open", 0, -1},       {SYS_openat, "open", 1, -1},    {SYS_creat, "open", 0, -1},
        {SYS_rename, "rename", 0, 1},    {SYS_renameat, "rename", 1, 3}, {SYS_renameat2, "rename", 1, 3},
        {SYS_link, "link", 0, 1},        {SYS_linkat, "link", 1, 3},     {SYS_unlink, "unlink", 0, -1},
        {SYS_unlinkat, "unlink", 1, -1}, {SYS_mkdir, "mkdir", 0, -1},    {SYS_mkdirat, "mkdir", 1, -1},
        {SYS_rmdir, "rmdir", 0, -1},     {SYS_symlink, "symlink", 0, 1}, {SYS_symlinkat, "symlink", 0, 2}};
    for (const Named& c : calls) {
        if (c.nr != nr) continue;
        QString text = QString::fromLatin1(c.name) + u' ' + childText(child, a[c.first]);
        if (c.second >= 0) text += QStringLiteral(" > ") + childText(child, a[c.second]);
        return text;
    }
    return QString();
}

QString renameOf(pid_t child, const Call& call) {
    const bool at = call.nr != SYS_rename; // renameat(olddirfd, old, newdirfd, new, ...)
    return QStringLiteral("rename %1 > %2")
        .arg(childText(child, call.args[at ? 1 : 0]), childText(child, call.args[at ? 3 : 1]));
}

// The descriptor's file in the child, and whether it is a folder.
QString descriptorPath(pid_t child, quint64 fd, bool* folder) {
    const QString link = QStringLiteral("/proc/%1/fd/%2").arg(child).arg(fd);
    struct stat st {};
    *folder = ::stat(QFile::encodeName(link).constData(), &st) == 0 && S_ISDIR(st.st_mode);
    return QFile::symLinkTarget(link);
}

// The call that is ending returns -error instead of what the system gave.
bool failCall(pid_t child, int error) {
#if defined(__x86_64__)
    user_regs_struct regs{};
    if (::ptrace(PTRACE_GETREGS, child, nullptr, &regs) != 0) return false;
    regs.rax = quint64(-qint64(error));
    return ::ptrace(PTRACE_SETREGS, child, nullptr, &regs) == 0;
#else
    Q_UNUSED(child);
    Q_UNUSED(error);
    return false;
#endif
}

// Has the system stop the child at the calls that changesFiles counts (the renames and
// syncs it notes among them) and at no other: a run then costs the tracer a few dozen
// stops instead of two at each of its thousands of calls (reads, status, memory), each
// stop waiting for both processes to be scheduled again, long on a loaded machine.
// Called in the child before its work; false where the system takes no such filter.
bool stopOnlyAtChanges() {
#if defined(__x86_64__)
    const quint32 always[] = {SYS_creat,   SYS_rename,    SYS_renameat, SYS_renameat2,
                              SYS_fsync,   SYS_fdatasync, SYS_syncfs,   SYS_link,
                              SYS_linkat,  SYS_unlink,    SYS_unlinkat, SYS_mkdir,
                              SYS_mkdirat, SYS_rmdir,     SYS_symlink,  SYS_symlinkat};
    constexpr quint32 count = sizeof always / sizeof always[0];
    // Instructions: 0 load the architecture, 1 another one is let through, 2 load the call,
    // 3 and 4 the opens, then one for each call always stopped at, a jump to let the rest
    // through, the opens' flags (open's second argument, openat's third), and the answers.
    constexpr quint32 open = 6 + count, openAt = open + 2, allow = openAt + 2, trace = allow + 1;
    const auto from = [](quint32 at, quint32 to) { return quint8(to - at - 1); };
    const auto lowWord = [](int argument) { return quint32(offsetof(seccomp_data, args) + 8 * argument); };
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, from(1, allow)),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_open, from(3, open), 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, from(4, openAt), 0),
    };
    for (quint32 i = 0; i < count; ++i)
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, always[i], from(5 + i, trace), 0));
    filter.push_back(BPF_STMT(BPF_JMP | BPF_JA, from(5 + count, allow)));
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, lowWord(1)));
    filter.push_back(
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_CREAT, from(open + 1, trace), from(open + 1, allow)));
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, lowWord(2)));
    filter.push_back(
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_CREAT, from(openAt + 1, trace), from(openAt + 1, allow)));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    const sock_fprog program{quint16(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
#else
    return false;
#endif
}

QByteArray readAll(int fd) {
    QByteArray out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return out;
        out.append(buffer, n);
    }
}

TracedRun unavailable(pid_t child, TracedRun run) {
    int status = 0;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    run.outcome = TracedRun::Outcome::Unavailable;
    return run;
}

} // namespace

TracedRun traceRun(const std::function<QByteArray()>& work, const TraceRules& rules) {
    TracedRun run;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return run;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return run;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(NoTracing);
        ::raise(SIGSTOP); // the parent sets up the tracing
        if (!stopOnlyAtChanges()) ::_exit(NoTracing);
        // Small enough for the pipe's buffer: the parent reads it once the child has ended.
        const QByteArray output = work();
        for (qsizetype done = 0; done < output.size();) {
            const ssize_t n = ::write(pipeFds[1], output.constData() + done, size_t(output.size() - done));
            if (n <= 0) break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{pipeFds[0]};

    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return run;
    if (::ptrace(PTRACE_SETOPTIONS, child, nullptr,
                 PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL) != 0)
        return unavailable(child, run);
    int signal = 0;
    bool failing = false; // the call now running is a folder's sync that is to fail
    for (;;) {
        // The child runs to its next watched call; a folder's sync that is to fail is
        // followed to its end as well.
        ::ptrace(failing ? PTRACE_SYSCALL : PTRACE_CONT, child, nullptr,
                 reinterpret_cast<void*>(qintptr(signal)));
        signal = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) break; // it ended
        __ptrace_syscall_info info{};
        if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_EXIT) {
                if (failing && !failCall(child, rules.failFolderSync)) return unavailable(child, run);
                failing = false;
            }
            continue;
        }
        if (WSTOPSIG(status) != SIGTRAP || status >> 16 != PTRACE_EVENT_SECCOMP) {
            signal = WSTOPSIG(status); // the child's own signal goes on to it
            continue;
        }
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <= 0 ||
            info.op != PTRACE_SYSCALL_INFO_SECCOMP)
            continue;
        const Call& call = info.seccomp;
        const auto killed = [&] {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            run.outcome = TracedRun::Outcome::Killed;
            return run;
        };
        if (changesFiles(call) && ++run.changes == rules.killAtChange) return killed();
        if (rules.killAtCall.isValid() && !rules.killAtCall.pattern().isEmpty() && changesFiles(call))
            if (const QString named = namingCall(child, call); rules.killAtCall.match(named).hasMatch()) {
                run.killedAt = named;
                return killed();
            }
        if (isRename(call.nr)) {
            run.calls.append(renameOf(child, call));
            if (rules.killAtRename) return killed();
        } else if (isSync(call.nr)) {
            bool folder = false;
            run.calls.append(QStringLiteral("fsync ") + descriptorPath(child, call.args[0], &folder));
            failing = folder && rules.failFolderSync != 0;
        }
    }
    // A child that could not set its filter ended without its work.
    if (WIFEXITED(status) && WEXITSTATUS(status) == NoTracing) {
        run.outcome = TracedRun::Outcome::Unavailable;
        return run;
    }
    run.outcome = TracedRun::Outcome::Ended;
    run.output = readAll(pipeFds[0]);
    return run;
}

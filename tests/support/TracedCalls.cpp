/*
 * Runs work in a forked child under ptrace. The child stops itself so that the parent can set
 * options first. The parent then steps the child from one system call stop to the next. At each
 * entry it counts the calls that change files, notes renames and syncs, and kills the child when a
 * rule says so. At the exit of a folder sync that is to fail, it overwrites the return value. The
 * work's output comes back through a pipe, which is read once the child has ended.
 */
#include "TracedCalls.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's exit code when it may not be traced; the parent then sees an exit instead of a stop.
constexpr int NoTracing = 99;

bool isRename(quint64 nr) {
    return nr == SYS_rename || nr == SYS_renameat || nr == SYS_renameat2;
}

bool isSync(quint64 nr) {
    return nr == SYS_fsync || nr == SYS_fdatasync;
}

// A call that changes what a later run finds on the disk (killAtChange counts these).
bool changesFiles(const __ptrace_syscall_info& info) {
    const quint64 nr = info.entry.nr;
    // open takes its flags as the second argument, openat as the third after the folder
    // descriptor. Only opens with O_CREAT count, even when the file already exists.
    if (nr == SYS_open) return (info.entry.args[1] & O_CREAT) != 0;
    if (nr == SYS_openat) return (info.entry.args[2] & O_CREAT) != 0;
    return nr == SYS_creat || isRename(nr) || isSync(nr) || nr == SYS_syncfs || nr == SYS_link ||
           nr == SYS_linkat || nr == SYS_unlink || nr == SYS_unlinkat || nr == SYS_mkdir ||
           nr == SYS_mkdirat || nr == SYS_rmdir || nr == SYS_symlink || nr == SYS_symlinkat;
}

// A file name in the child's memory.
QString childText(pid_t child, quint64 address) {
    // The tracer may read a stopped child's memory here. The read takes up to 4096 bytes and cuts
    // at the first NUL. With no NUL, indexOf gives -1 and left(-1) keeps all the bytes.
    QFile mem(QStringLiteral("/proc/%1/mem").arg(child));
    if (!mem.open(QIODevice::ReadOnly) || !mem.seek(qint64(address))) return QString();
    const QByteArray bytes = mem.read(4096);
    return QFile::decodeName(bytes.left(bytes.indexOf('\0')));
}

// The call that changes the files, by its name, with the paths it names in the child's
// words: "link <from> > <to>"; empty for one that names a descriptor alone (a sync).
QString namingCall(pid_t child, const __ptrace_syscall_info& info) {
    const quint64 nr = info.entry.nr;
    const auto* a = info.entry.args;
    struct Named {
        quint64 nr;
        const char* name;
        int first, second; // the arguments that are paths; -1: none
    };
    // Argument positions as the calls take them: renameat(olddirfd, old, newdirfd, new) gives 1
    // and 3, and symlinkat(target, newdirfd, linkpath) gives 0 and 2. Relative paths are kept as
    // given, not resolved.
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

QString renameOf(pid_t child, const __ptrace_syscall_info& info) {
    // renameat and renameat2 share the same argument layout.
    const bool at = info.entry.nr != SYS_rename; // renameat(olddirfd, old, newdirfd, new, ...)
    return QStringLiteral("rename %1 > %2")
        .arg(childText(child, info.entry.args[at ? 1 : 0]), childText(child, info.entry.args[at ? 3 : 1]));
}

// The descriptor's file in the child, and whether it is a folder.
QString descriptorPath(pid_t child, quint64 fd, bool* folder) {
    // The /proc fd entry links to the open file; stat follows the link, so it tells whether the
    // target is a folder.
    const QString link = QStringLiteral("/proc/%1/fd/%2").arg(child).arg(fd);
    struct stat st {};
    *folder = ::stat(QFile::encodeName(link).constData(), &st) == 0 && S_ISDIR(st.st_mode);
    return QFile::symLinkTarget(link);
}

// The call that is ending returns -error instead of what the system gave.
bool failCall(pid_t child, int error) {
#if defined(__x86_64__)
    // On x86_64 the return value is in rax. Elsewhere this returns false, and the caller reports
    // the run as Unavailable.
    user_regs_struct regs{};
    if (::ptrace(PTRACE_GETREGS, child, nullptr, &regs) != 0) return false;
    // An error of 5, for example, becomes -5, the kernel's way of reporting a failure.
    regs.rax = quint64(-qint64(error));
    return ::ptrace(PTRACE_SETREGS, child, nullptr, &regs) == 0;
#else
    Q_UNUSED(child);
    Q_UNUSED(error);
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
    // run starts as Unavailable, which is what a failed pipe or fork reports.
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
        // Small enough for the pipe's buffer: the parent reads it once the child has ended.
        const QByteArray output = work();
        // Loops until all the bytes are written, since a write may take only part of them.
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
    // Waits for the child's own SIGSTOP. An exit here (NoTracing) means tracing was refused.
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return run;
    // TRACESYSGOOD marks system call stops as SIGTRAP|0x80, so they can be told apart from real
    // signals. EXITKILL kills the child if the tracer goes away.
    if (::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0)
        return unavailable(child, run);
    int signal = 0;
    bool failing = false; // the call now running is a folder's sync that is to fail
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(qintptr(signal)));
        signal = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) break; // it ended
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status); // the child's own signal goes on to it
            continue;
        }
        __ptrace_syscall_info info{};
        // The call returns the size of the info it filled in; zero or an error gives nothing to
        // act on.
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <= 0)
            continue;
        if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
            if (failing && !failCall(child, rules.failFolderSync)) return unavailable(child, run);
            failing = false;
            continue;
        }
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
        const auto killed = [&] {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            run.outcome = TracedRun::Outcome::Killed;
            return run;
        };
        // Every file-changing call is counted, whether or not a kill follows. With killAtChange 0
        // the count, which starts at 1, never equals it.
        if (changesFiles(info) && ++run.changes == rules.killAtChange) return killed();
        // Only file-changing calls are matched. A sync's text is empty, because namingCall has no
        // entry for it.
        if (rules.killAtCall.isValid() && !rules.killAtCall.pattern().isEmpty() && changesFiles(info))
            if (const QString call = namingCall(child, info); rules.killAtCall.match(call).hasMatch()) {
                run.killedAt = call;
                return killed();
            }
        // The rename is noted before the kill, so a killed run's calls end with it.
        if (isRename(info.entry.nr)) {
            run.calls.append(renameOf(child, info));
            if (rules.killAtRename) return killed();
        } else if (isSync(info.entry.nr)) {
            bool folder = false;
            run.calls.append(QStringLiteral("fsync ") + descriptorPath(child, info.entry.args[0], &folder));
            // The failure is decided at entry and applied at the matching exit.
            failing = folder && rules.failFolderSync != 0;
        }
    }
    run.outcome = TracedRun::Outcome::Ended;
    // Both write ends are closed by now, so the read stops at the end of the pipe.
    run.output = readAll(pipeFds[0]);
    return run;
}

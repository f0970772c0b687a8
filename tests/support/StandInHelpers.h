#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Stand-ins for the desktop's helper programs (xdg-open, xdg-email): small shell scripts
// in a folder of their own that comes first in PATH while this lives. Each notes the
// arguments of its last run, one a line, and ends as it was told.
class StandInHelpers {
public:
    StandInHelpers();
    ~StandInHelpers(); // PATH as it was

    // A helper that waits `seconds`, writes `message` to its error output and exits with
    // `status`.
    void add(const QString& name, int status, const QString& message = QString(), double seconds = 0);
    // A helper that waits `seconds` and ends on a signal, as a crashing program does.
    void addCrashing(const QString& name, double seconds = 0);
    // Only the stand-ins are found: a helper not added is missing.
    void hideTheSystemsPrograms();

    bool ran(const QString& name) const;
    QStringList arguments(const QString& name) const;
    // A file a slow helper (seconds > 0) writes when it ends, to show it ran to its end.
    QString endMark(const QString& name) const;
    // Whether the last run of a slow helper is over and the program has collected its end
    // (its process is gone from the system's table).
    bool collected(const QString& name) const;

private:
    void write(const QString& name, const QString& body);
    // The lines that make a helper wait `seconds`, noting its process and its end.
    QString waiting(const QString& name, double seconds) const;
    QString argumentsFile(const QString& name) const;
    QString pidFile(const QString& name) const;
    QTemporaryDir m_dir;
    QByteArray m_path;
};

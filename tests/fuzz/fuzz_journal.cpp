// A journal of a change over several files, or a backup run's record, of any bytes, found
// where the program looks for it: what is read names only the files its kind of change
// names, inside the folders that change works in, and written back it reads as the same
// journal, byte for byte. The first byte picks the kind; the second whether the rest is
// taken as the file (its seal checked) or as the body the program would have sealed, so
// that the reader's checks behind the seal are reached too.
#include "FuzzCheck.h"
#include "common/FileJournal.h"
#include "common/JournalShape.h"
#include "common/SealedText.h"
#include "common/recovery/ChangeRecord.h"

#include <QDir>

namespace {

const QString Program = QStringLiteral("/home/coach/.local/share/Puckbook");

// True when `path` lies in `folder`, by its letters.
bool inside(const QString& path, const QString& folder) {
    return path.startsWith(folder + u'/') && QDir::cleanPath(path) == path;
}

void checkJournal(const QByteArray& bytes, FileJournal::Kind kind, const QString& path, const QString& base) {
    QString why;
    const std::optional<FileJournal> j = FileJournal::parse(bytes, path, kind, &why);
    if (!j) {
        FUZZ_CHECK(!why.isEmpty());
        return;
    }
    FUZZ_CHECK(JournalShape::problem(*j).isEmpty());
    for (const QString& t : j->temporaries)
        FUZZ_CHECK(inside(t, base) || t == base);
    for (const FileJournal::Step& s : j->steps) {
        FUZZ_CHECK(inside(s.to, base));
        FUZZ_CHECK(s.from.isEmpty() || inside(s.from, base));
    }
    // Written back, it reads as itself.
    const QByteArray again = j->bytes();
    const std::optional<FileJournal> back = FileJournal::parse(again, path, kind, &why);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(back->steps == j->steps && back->temporaries == j->temporaries && back->what() == j->what() &&
               back->committed() == j->committed() && back->team == j->team && back->token == j->token);
    FUZZ_CHECK(back->bytes() == again);
}

void checkRecord(const QByteArray& bytes) {
    QString why;
    const std::optional<ChangeRecord> r = ChangeRecord::parse(bytes, ChangeRecord::Kind::BackupRun, &why);
    if (!r) {
        FUZZ_CHECK(!why.isEmpty());
        return;
    }
    // A run's record names teams and the folders they went to, to be told; nothing else.
    FUZZ_CHECK(r->team.isEmpty() && r->files.isEmpty() && r->game == 0);
    for (const ChangeRecord::RunTeam& t : r->run)
        FUZZ_CHECK(t.folder.startsWith(u'/') && QDir::cleanPath(t.folder) == t.folder);
    const QByteArray again = r->bytes();
    const std::optional<ChangeRecord> back = ChangeRecord::parse(again, ChangeRecord::Kind::BackupRun, &why);
    FUZZ_CHECK(back.has_value() && *back == *r);
    FUZZ_CHECK(back->bytes() == again);
}

} // namespace

void fuzzOne(const QByteArray& input) {
    if (input.size() < 2) return;
    const QByteArray rest = input.mid(2);
    const QByteArray bytes = (input[1] & 1) ? SealedText::seal(rest) : rest;
    switch (quint8(input[0]) % 4) {
    case 0:
        checkJournal(bytes, FileJournal::Kind::Delete, Program + QStringLiteral("/Eagles/.delete.journal"),
                     Program + QStringLiteral("/Eagles"));
        break;
    case 1:
        checkJournal(bytes, FileJournal::Kind::Restore,
                     Program + QStringLiteral("/BACKUP/.restore-1-1.journal"), Program);
        break;
    case 2:
        checkJournal(bytes, FileJournal::Kind::Backup,
                     QStringLiteral("/media/coach/STICK/Eagles/.puckbook-backup.journal"),
                     QStringLiteral("/media/coach/STICK/Eagles"));
        break;
    default:
        checkRecord(bytes);
        break;
    }
}

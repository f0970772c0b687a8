// The record of a change over several files, of any bytes, read as each kind of record:
// what is read holds only names of one entry each, not hidden, a team that is a team
// folder's name, and written back it reads as the same record, byte for byte. The first
// byte picks the kind; the second whether the rest is taken as the file (its seal checked)
// or as the body the program would have sealed, so that the checks behind the seal are
// reached too.
#include "FuzzCheck.h"
#include "common/files/SealedText.h"
#include "common/recovery/ChangeRecord.h"

namespace {

bool isOneEntry(const QString& name) {
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(QChar(0));
}

} // namespace

void fuzzOne(const QByteArray& input) {
    if (input.size() < 2) return;
    constexpr ChangeRecord::Kind Kinds[] = {ChangeRecord::Kind::GameDelete, ChangeRecord::Kind::Restore,
                                            ChangeRecord::Kind::Backup, ChangeRecord::Kind::BackupRun,
                                            ChangeRecord::Kind::TeamDelete};
    const ChangeRecord::Kind kind = Kinds[quint8(input[0]) % std::size(Kinds)];
    const QByteArray rest = input.mid(2);
    const QByteArray bytes = (input[1] & 1) ? SealedText::seal(rest) : rest;
    ChangeRecord::Unusable why;
    const std::optional<ChangeRecord> r = ChangeRecord::parse(bytes, kind, &why);
    if (!r) {
        FUZZ_CHECK(!why.state().isEmpty());
        return;
    }
    FUZZ_CHECK(r->kind == kind);
    FUZZ_CHECK(kind == ChangeRecord::Kind::BackupRun ? r->team.isEmpty() : isOneEntry(r->team));
    for (const ChangeRecord::File& f : r->files)
        FUZZ_CHECK(isOneEntry(f.name));
    for (const ChangeRecord::RunTeam& t : r->run)
        FUZZ_CHECK(isOneEntry(t.team) && t.folder.startsWith(u'/'));
    // Written back, it reads as itself.
    const QByteArray again = r->bytes();
    const std::optional<ChangeRecord> back = ChangeRecord::parse(again, kind, &why);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(*back == *r);
    FUZZ_CHECK(back->bytes() == again);
}

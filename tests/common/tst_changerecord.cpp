// The record of a change over several files: data only, sealed, read strictly. What it
// holds comes back whole; anything it never holds, any damage, a record of another kind
// or of the earlier versions, is refused with the reason the coach reads.
#include "DamagedBytes.h"
#include "common/files/SealedText.h"
#include "common/recovery/ChangeRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

using Kind = ChangeRecord::Kind;

// A committed game delete whose three files show each shape an entry takes: a file changed, a file
// removed (after is Digest::none()), and a file whose before is the digest of no bytes, which is
// not none. The blank leading " 7.dah" and the quoted "Hawks" in the entry must survive writing.
// The refused rows edit its body.
ChangeRecord gameDelete() {
    ChangeRecord r;
    r.kind = Kind::GameDelete;
    r.team = QStringLiteral("Eagles");
    r.game = 7;
    r.entry = QStringLiteral("the game of Oct. 05, 2024 against \"Hawks\"");
    r.committed = true;
    r.files = {{QStringLiteral("stats.dah"), Digest::of("old stats"), Digest::of("new stats")},
               {QStringLiteral(" 7.dah"), Digest::of("lines"), Digest::none()},
               {QStringLiteral("schedule.dah"), Digest::of(""), Digest::of("new schedule")}};
    return r;
}

// A run record keeps no team, game or files, only its list of teams with their folders and states.
// Here there are two teams in two different states. The refused rows edit its empty team, a
// folder, a state and a name.
ChangeRecord backupRun() {
    ChangeRecord r;
    r.kind = Kind::BackupRun;
    r.run = {
        {QStringLiteral("Eagles"), QStringLiteral("/media/stick/Eagles"), ChangeRecord::RunTeam::State::Done},
        {QStringLiteral("Hawks"), QStringLiteral("/media/stick/Hawks"), ChangeRecord::RunTeam::State::Begun}};
    return r;
}

// The body of `record` with `from` replaced by `to`, sealed again: a record written by
// hand, whole, that holds what the program never writes.
QByteArray edited(const ChangeRecord& record, const QByteArray& from, const QByteArray& to) {
    // Opens the seal of the record's own bytes and replaces every match of `from`, then seals
    // again, so only the body's content can make the read refuse it. For example, replacing
    // "\"Hawks\"" touches the team name but not "/media/stick/Hawks", because the folder has no
    // quote after Hawks.
    QByteArray body = *SealedText::open(record.bytes());
    // Ends the run, naming the missing text, so that a row whose edit matches nothing cannot go on
    // to test an unedited record.
    if (!body.contains(from)) qFatal("the record holds no %s", from.constData());
    return SealedText::seal(body.replace(from, to));
}

} // namespace

class TestChangeRecord : public QObject {
    Q_OBJECT
private slots:
    // The text is what a record keeps on disk: the hash is XXH3-128 in its canonical
    // (big-endian) form, the published values for "" and "abc".
    void digestText_data() {
        QTest::addColumn<QByteArray>("bytes");
        // An empty text leaves only the self-checks below: pieces, the text read back, the file,
        // and isAt.
        QTest::addColumn<QString>("text"); // empty: not known by heart
        QTest::newRow("empty") << QByteArray() << QStringLiteral("0:99aa06d3014798d86001c324468d497f");
        QTest::newRow("abc") << QByteArrayLiteral("abc")
                             << QStringLiteral("3:06b05ab6733a618578af5f94892f3950");
        QTest::newRow("some") << QByteArrayLiteral("schedule") << QString();
        // 1 << 20 is 1048576 bytes. The loop below feeds it as 1048 pieces of 1000 and a last one
        // of 576.
        QTest::newRow("a megabyte") << QByteArray(1 << 20, 'x') << QString();
    }
    void digestText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const Digest d = Digest::of(bytes);
        // The digest keeps the byte count, and its text begins with it, as "3:" does for "abc".
        QCOMPARE(d.size, bytes.size());
        if (!text.isEmpty()) QCOMPARE(d.text(), text);
        // Given in pieces, as a copy gives it, the bytes have the same digest.
        DigestBuilder pieces;
        // Each piece is at most 1000 bytes, and the last is what remains. For the empty row the
        // loop adds nothing, so the builder's result with no input must equal Digest::of of no
        // bytes.
        for (qsizetype at = 0; at < bytes.size(); at += 1000)
            pieces.add(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(1000, bytes.size() - at)));
        QCOMPARE(pieces.result(), d);
        QCOMPARE(Digest::fromText(d.text()), d);
        // A file of those bytes holds the digest; one byte more does not.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.dah"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // ofFile must agree with the digest of the same bytes in memory. isAt must then tell this
        // file from one with an extra byte.
        QCOMPARE(Digest::ofFile(path), d);
        QVERIFY(d.isAt(path));
        QVERIFY(!Digest::of(bytes + 'x').isAt(path));
        // A missing name holds Digest::none(), and a real digest, even that of no bytes, is not at
        // a missing name.
        QVERIFY(Digest::none().isAt(dir.filePath(QStringLiteral("missing"))));
        QVERIFY(!d.isAt(dir.filePath(QStringLiteral("missing"))));
    }

    void digestTextRefused_data() {
        QTest::addColumn<QString>("text");
        // The rows all build on 32 lowercase hex digits. Together they allow only a decimal size
        // with no sign or leading zero, a colon, and exactly 32 lowercase hex digits.
        const QString hex(32, u'a');
        QTest::newRow("empty") << QString();
        QTest::newRow("no size") << u':' + hex;
        QTest::newRow("negative") << QStringLiteral("-1:") + hex;
        QTest::newRow("leading zero") << QStringLiteral("01:") + hex;
        QTest::newRow("short hash") << QStringLiteral("1:") + hex.left(31);
        QTest::newRow("long hash") << QStringLiteral("1:") + hex + u'a';
        // 64 digits is the length of the other hash an earlier record kept.
        QTest::newRow("a hash of the earlier length") << QStringLiteral("1:") + hex + hex;
        QTest::newRow("capitals") << QStringLiteral("1:") + QString(32, u'A');
        // Only the exact lowercase text is accepted for none, so "None" is refused.
        QTest::newRow("None") << QStringLiteral("None");
    }
    void digestTextRefused() {
        QFETCH(QString, text);
        QVERIFY(!Digest::fromText(text));
    }

    // What is not a plain file is no digest at all, and a pipe is never waited on.
    void digestOfWhatIsNoFile() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("folder")), dir.filePath(QStringLiteral("link"))));
        // A FIFO with no writer would block an ordinary open for reading, so if ofFile waited on
        // it this test would hang instead of failing.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600) == 0);
        for (const char* name : {"folder", "link", "pipe"}) {
            FileFault why;
            // Each of the three must give no digest and a stated reason, whether the name is a
            // folder, a link to one, or a pipe.
            QVERIFY2(!Digest::ofFile(dir.filePath(QString::fromLatin1(name)), &why), name);
            QVERIFY(!why.said().isEmpty());
        }
    }

    void roundTrip_data() {
        QTest::addColumn<ChangeRecord>("record");
        QTest::newRow("game delete") << gameDelete();
        ChangeRecord restore;
        restore.kind = Kind::Restore;
        restore.team = QStringLiteral("Eagles");
        // Not committed, with before none: a restore that had just begun adding admin.dah.
        restore.files = {{QStringLiteral("admin.dah"), Digest::none(), Digest::of("x")}};
        QTest::newRow("restore begun") << restore;
        QTest::newRow("backup run") << backupRun();
        ChangeRecord superseded = backupRun();
        superseded.run = {{QStringLiteral("Eagles"), QStringLiteral("/media/stick/Eagles"),
                           ChangeRecord::RunTeam::State::Superseded}};
        QTest::newRow("a backup run's folder superseded") << superseded;
        ChangeRecord team;
        team.kind = Kind::TeamDelete;
        team.team = QStringLiteral("Les Aigles d'été");
        team.committed = true;
        QTest::newRow("team delete") << team;
        // QTest copies the record into the row at <<, so the earlier "team delete" row keeps no
        // files.
        team.files = {{QStringLiteral(" 7.dah"), Digest::of("lineup"), Digest::none()},
                      {QStringLiteral("stats.dah"), Digest::of("stats"), Digest::none()}};
        QTest::newRow("team delete naming its files") << team;
        // A folder made outside the program may end in a blank, and the program opens it.
        ChangeRecord blanks = gameDelete();
        // Blanks at both ends must come back as written and not trimmed.
        blanks.team = QStringLiteral(" Eagles ");
        QTest::newRow("a team with blanks at its ends") << blanks;
    }
    void roundTrip() {
        QFETCH(ChangeRecord, record);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral(".change.journal"));
        QVERIFY(record.write(path));
        ChangeRecord::Unusable why;
        // read returns no record on failure, and why then says what the file was found to be.
        const std::optional<ChangeRecord> read = ChangeRecord::read(path, record.kind, &why);
        QVERIFY2(read, qPrintable(why.state()));
        QCOMPARE(*read, record);
        // Equal bytes after the round trip mean writing a read record reproduces the file exactly.
        QCOMPARE(read->bytes(), record.bytes());
        // Only what it is: no other kind reads it.
        const Kind other = record.kind == Kind::Backup ? Kind::Restore : Kind::Backup;
        QVERIFY(!ChangeRecord::read(path, other, &why));
        QCOMPARE(why.state(), QStringLiteral("is not a record Puckbook keeps there"));
    }

    // Whole and sealed, but holding what no record of its kind holds: refused as damaged.
    void refused_data() {
        QTest::addColumn<ChangeRecord>("record");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        const ChangeRecord del = gameDelete();
        // The rows from here on refuse a file name that is a path, hidden, or named twice, and a
        // team that is a path, hidden, or the program's "backup" name.
        QTest::newRow("a path as a name") << del << QByteArray("\" 7.dah\"") << QByteArray("\"../ 7.dah\"");
        QTest::newRow("a hidden name") << del << QByteArray("\" 7.dah\"") << QByteArray("\".Teams.ini\"");
        QTest::newRow("a name twice") << del << QByteArray("\" 7.dah\"") << QByteArray("\"stats.dah\"");
        QTest::newRow("a team that is a path")
            << del << QByteArray("\"Eagles\"") << QByteArray("\"../Eagles\"");
        QTest::newRow("BACKUP as the team") << del << QByteArray("\"Eagles\"") << QByteArray("\"backup\"");
        QTest::newRow("a hidden team") << del << QByteArray("\"Eagles\"") << QByteArray("\".Eagles\"");
        // A game delete must name a game: 0 is refused, and so is 32768, which is past the range
        // allowed.
        QTest::newRow("no game") << del << QByteArray("\"game\":7") << QByteArray("\"game\":0");
        QTest::newRow("a game past the range")
            << del << QByteArray("\"game\":7") << QByteArray("\"game\":32768");
        // Numbers no integer holds: refused, never converted.
        QTest::newRow("a game past every integer")
            << del << QByteArray("\"game\":7") << QByteArray("\"game\":7777777777770");
        QTest::newRow("a game far below zero")
            << del << QByteArray("\"game\":7") << QByteArray("\"game\":-1e300");
        ChangeRecord teamDelete;
        teamDelete.kind = Kind::TeamDelete;
        teamDelete.team = QStringLiteral("Eagles");
        teamDelete.committed = true;
        // A team delete writes "game":0, since the edit requires it. A game no integer holds is
        // refused there too, even though a team delete names no game.
        QTest::newRow("a team delete with a game past every integer")
            << teamDelete << QByteArray("\"game\":0") << QByteArray("\"game\":7777777777770");
        QTest::newRow("a game of a fraction")
            << del << QByteArray("\"game\":7") << QByteArray("\"game\":7.5");
        QTest::newRow("a game as text") << del << QByteArray("\"game\":7") << QByteArray("\"game\":\"7\"");
        // An unknown key such as "do" is refused, so a record cannot carry operations to run.
        QTest::newRow("an operation")
            << del << QByteArray("\"committed\"") << QByteArray("\"do\":\"remove\",\"committed\"");
        QTest::newRow("committed misspelt")
            << del << QByteArray("\"committed\"") << QByteArray("\"Committed\"");
        QTest::newRow("an inode as a digest")
            << del << QByteArray("\"none\"") << QByteArray("\"file:12:34:56\"");
        // "\\n" puts a JSON escape in the body, so the text stays valid JSON while the entry
        // decodes to two lines.
        QTest::newRow("an entry of two lines") << del << QByteArray("Oct. 05") << QByteArray("Oct.\\n05");
        // puckbook-change-2 is the current format. An unknown later number is damage, whereas
        // change-1 is read as an earlier version in earlierVersions.
        QTest::newRow("another format")
            << del << QByteArray("puckbook-change-2") << QByteArray("puckbook-change-9");
        const ChangeRecord run = backupRun();
        // A run record keeps "team" empty, and any team there is refused.
        QTest::newRow("a run with a team")
            << run << QByteArray("\"team\":\"\"") << QByteArray("\"team\":\"Eagles\"");
        QTest::newRow("a run's folder relative")
            << run << QByteArray("\"/media/stick/Hawks\"") << QByteArray("\"stick/Hawks\"");
        QTest::newRow("a run's folder unclean")
            << run << QByteArray("\"/media/stick/Hawks\"") << QByteArray("\"/media/../Hawks\"");
        QTest::newRow("a run's state unknown")
            << run << QByteArray("\"begun\"") << QByteArray("\"committed\"");
        // Hawks becomes Eagles only where the quotes enclose it, which makes Eagles the run's team
        // twice.
        QTest::newRow("a run's team twice") << run << QByteArray("\"Hawks\"") << QByteArray("\"Eagles\"");
        QTest::newRow("a run with a file")
            << run << QByteArray("\"files\":[]")
            << QByteArray("\"files\":[{\"name\":\"a.dah\",\"before\":\"none\",\"after\":\"none\"}]");
    }
    void refused() {
        QFETCH(ChangeRecord, record);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        ChangeRecord::Unusable why;
        // parse judges bytes in memory, so no file is written for these rows.
        QVERIFY(!ChangeRecord::parse(edited(record, from, to), record.kind, &why));
        QCOMPARE(why.state(), QStringLiteral("is damaged"));
    }

    // Every length cut and every byte changed: nothing that is not the record reads as one.
    void damaged() {
        // tryDamaged hands each cut and each one-byte change of the whole record to the check. The
        // check returns empty on a pass, or else the text of the failure.
        const QByteArray whole = gameDelete().bytes();
        const DamageRun run = tryDamaged(whole, [](const QByteArray& bytes) {
            ChangeRecord::Unusable why;
            if (ChangeRecord::parse(bytes, Kind::GameDelete, &why)) return QStringLiteral("read as a record");
            // A refusal must also say why, because an empty state would leave the coach no reason
            // to read.
            return why.state().isEmpty() ? QStringLiteral("no reason given") : QString();
        });
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        // One cut is tried for each shorter length, from 0 to size - 1, so the count equals the
        // record's size.
        QCOMPARE(run.cut, whole.size());
    }

    void earlierVersions_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Formats of earlier versions: an unsealed journal-1, a sealed journal-2, backup-run-1,
        // and change-1 with 64-digit digests. Each must give the earlier-version reason and not
        // "is damaged".
        QTest::newRow("unsealed") << QByteArray(R"({"format":"puckbook-journal-1","kind":"delete"})");
        QTest::newRow("sealed") << SealedText::seal(
            R"({"format":"puckbook-journal-2","kind":"delete","steps":[]})");
        QTest::newRow("backup run") << SealedText::seal(R"({"format":"puckbook-backup-run-1","teams":[]})");
        // Digests of another hash (64 hex digits), as the record of the version before kept them.
        QTest::newRow("digests of another hash") << SealedText::seal(
            R"({"format":"puckbook-change-1","kind":"game-delete","team":"Eagles","game":7,"entry":"x",)"
            R"("committed":true,"files":[{"name":"schedule.dah","before":"3:)" +
            QByteArray(64, 'a') + R"(","after":"none"}],"run":[]})");
    }
    void earlierVersions() {
        QFETCH(QByteArray, bytes);
        ChangeRecord::Unusable why;
        QVERIFY(!ChangeRecord::parse(bytes, Kind::GameDelete, &why));
        QCOMPARE(why.state(), QStringLiteral("was written by an earlier version of Puckbook"));
    }

    void setAsideTakesTheNextName() {
        QTemporaryDir dir;
        SystemFileOps ops;
        const QString path = dir.filePath(QStringLiteral(".delete.journal"));
        // The record is written again on each pass. The second set-aside finds .set-aside taken
        // and takes .set-aside-2, and each pass leaves nothing at the record's own name.
        for (const QString& expected :
             {path + QStringLiteral(".set-aside"), path + QStringLiteral(".set-aside-2")}) {
            QVERIFY(gameDelete().write(path));
            QCOMPARE(ChangeRecord::setAside(path, ops), expected);
            QVERIFY(!QFile::exists(path));
        }
    }
};

QTEST_GUILESS_MAIN(TestChangeRecord)
#include "tst_changerecord.moc"

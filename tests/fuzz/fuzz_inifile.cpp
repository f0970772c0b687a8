// A settings file (rinkcfg.ini, Teams.ini) of any bytes: what it holds survives a save,
// a saved file saves again unchanged, and a value set reads back while the others stay.
#include "FuzzCheck.h"
#include "common/files/IniFile.h"

#include <QMap>
#include <QPair>

namespace {

// Every section and key the file names, with the value a reader gets for it.
QMap<QPair<QString, QString>, std::optional<QString>> values(const IniFile& ini, const QByteArray& bytes) {
    QMap<QPair<QString, QString>, std::optional<QString>> out;
    QString section;
    for (const QString& raw : QString::fromUtf8(bytes).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.contains(u']')) {
            section = line.mid(1, line.indexOf(u']') - 1).trimmed();
        } else if (const qsizetype eq = line.indexOf(u'='); eq > 0 && !line.startsWith(u';')) {
            const QString key = line.left(eq).trimmed();
            out.insert({section.toLower(), key.toLower()}, ini.value(section, key));
        }
    }
    return out;
}

IniFile reread(const QByteArray& bytes) {
    IniFile ini(QString{});
    ini.read(bytes);
    return ini;
}

} // namespace

void fuzzOne(const QByteArray& input) {
    IniFile ini(QString{});
    ini.read(input);
    const QByteArray saved = ini.bytes();
    const auto before = values(ini, saved);

    const IniFile again = reread(saved);
    FUZZ_CHECK(again.bytes() == saved);
    FUZZ_CHECK(values(again, saved) == before);

    // One value written, as the program writes its own (a plain key and value).
    const QString section = QStringLiteral("dELTA"), key = QStringLiteral("ddir");
    const QString value = QStringLiteral("/home/coach/Reports/");
    IniFile changed = reread(saved);
    changed.setValue(section, key, value);
    FUZZ_CHECK(changed.value(section, key) == value);
    const QByteArray written = changed.bytes();
    const IniFile stored = reread(written);
    FUZZ_CHECK(stored.value(section, key) == value);
    auto expected = before;
    expected.insert({section.toLower(), key.toLower()}, value);
    auto after = values(stored, written);
    after.insert({section.toLower(), key.toLower()}, value);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        FUZZ_CHECK(after.value(it.key()) == it.value());
}

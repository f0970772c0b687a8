#include "common/files/IniFile.h"

#include "common/text/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Our settings files are UTF-8, so that any folder's path survives; those of the older
// program are Windows-1252, which is seldom valid UTF-8 once it holds a letter past ASCII.
QString decodeSettings(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? Win1252::decode(bytes) : text;
}

bool isSectionHeader(const QString& line, QString* name = nullptr) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[')) return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0) return false;
    if (name) *name = t.mid(1, close - 1).trimmed();
    return true;
}

// The key of an entry line, or an empty text for comments and lines without '='.
QString entryKey(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';')) return {};
    const qsizetype eq = t.indexOf(u'=');
    return eq <= 0 ? QString() : t.left(eq).trimmed();
}

QString entryValue(const QString& line) {
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    // The profile functions drop one pair of matching quotes around a value.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::load() {
    m_lines.clear();
    m_loadError.clear();
    QFile f(m_path);
    if (!f.exists()) return true;
    if (QFileInfo(m_path).isDir()) {
        m_loadError = kFolderHasItsName;
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        m_loadError = f.errorString();
        return false;
    }
    read(f.readAll());
    return true;
}

void IniFile::read(const QByteArray& bytes) {
    QString text = decodeSettings(bytes);
    // A byte-order mark is never content, however many an editor left.
    while (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    m_eol = text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // Every line feed ends a line, with or without carriage returns before it: a file that
    // mixes the two keeps its lines when it is written back with one kind.
    m_lines = text.split(u'\n');
    for (QString& line : m_lines)
        while (line.endsWith(u'\r'))
            line.chop(1);
    if (!m_lines.isEmpty() && m_lines.back().isEmpty()) m_lines.removeLast();
}

int IniFile::findSection(const QString& section) const {
    QString name;
    for (int i = 0; i < m_lines.size(); ++i)
        if (isSectionHeader(m_lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int IniFile::sectionEnd(int header) const {
    int end = header + 1;
    for (int i = header + 1; i < m_lines.size() && !isSectionHeader(m_lines[i]); ++i)
        if (!m_lines[i].trimmed().isEmpty()) end = i + 1;
    return end;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const int header = findSection(section);
    if (header < 0) return std::nullopt;
    for (int i = header + 1; i < m_lines.size() && !isSectionHeader(m_lines[i]); ++i)
        if (entryKey(m_lines[i]).compare(key, Qt::CaseInsensitive) == 0 && !entryKey(m_lines[i]).isEmpty())
            return entryValue(m_lines[i]);
    return std::nullopt;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString line = key + u'=' + value;
    int header = findSection(section);
    if (header < 0) {
        if (!m_lines.isEmpty() && !m_lines.back().trimmed().isEmpty()) m_lines.append(QString());
        m_lines.append(u'[' + section + u']');
        m_lines.append(line);
        return;
    }
    for (int i = header + 1; i < m_lines.size() && !isSectionHeader(m_lines[i]); ++i) {
        if (entryKey(m_lines[i]).compare(key, Qt::CaseInsensitive) == 0 && !entryKey(m_lines[i]).isEmpty()) {
            m_lines[i] = line;
            return;
        }
    }
    m_lines.insert(sectionEnd(header), line);
}

FileResult IniFile::save() const {
    return RecordFile::writeWhole(m_path, bytes());
}

QByteArray IniFile::bytes() const {
    return (m_lines.join(m_eol) + m_eol).toUtf8();
}

QString GetIniValue(const QString& file, const QString& section, const QString& key) {
    IniFile ini(file);
    ini.load();
    const auto v = ini.value(section, key);
    if (!v || v->isEmpty()) return kIniMissing;
    // A value is at most 127 characters and ends at its first zero character.
    QString s = v->left(127);
    const qsizetype nul = s.indexOf(QChar(0));
    if (nul == 0) return kIniMissing;
    return nul > 0 ? s.left(nul) : s;
}

FileResult PutIniValue(const QString& section, const QString& key, const QString& value,
                       const QString& file) {
    IniFile ini(file);
    // Writing over a file we could not read would drop every other setting in it.
    if (!ini.load())
        return FileResult::failure(file, QFileInfo(file).isDir()
                                             ? ini.loadError()
                                             : QStringLiteral("cannot be read (%1)").arg(ini.loadError()));
    ini.setValue(section, key, value);
    return ini.save();
}

#pragma once

#include "common/files/RecordFile.h"

#include <QString>
#include <QStringList>

#include <optional>

// A settings file read and written the way the Windows profile functions do it: section
// and key names compare without regard to case, values are raw text (backslashes stay),
// and a write changes one line while every other line, comment and section survives.
// A file is read as UTF-8 when it is valid UTF-8, else as Windows-1252 (files of the older
// program), and written as UTF-8.
class IniFile {
public:
    explicit IniFile(QString path);

    // A missing file reads as empty; false when the file is there but cannot be read
    // (loadError() then says why).
    bool load();
    QString loadError() const { return m_loadError; }
    std::optional<QString> value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    FileResult save() const;
    // The same without the file: its bytes in, and what save() writes out.
    void read(const QByteArray& bytes);
    QByteArray bytes() const;

private:
    int findSection(const QString& section) const; // line index of the header, or -1
    int sectionEnd(int header) const;              // first line after the section's last entry
    QString m_path;
    QStringList m_lines;
    QString m_eol = QStringLiteral("\n");
    QString m_loadError;
};

// The value of a key, cut to 127 characters, or "600" when the file, section or key is
// missing or the value is empty. Every caller takes "600" as missing.
QString GetIniValue(const QString& file, const QString& section, const QString& key);
// Writes one value; an empty value keeps the key with nothing after '='.
FileResult PutIniValue(const QString& section, const QString& key, const QString& value, const QString& file);

inline const QString kIniMissing = QStringLiteral("600");

#include "common/files/TeamFolder.h"

#include "common/records/RecordFields.h"
#include "common/text/Win1252.h"

#include <QDir>

bool TeamFolder::isValidName(const QString& name) {
    if (name.trimmed().isEmpty() || name == u"." || name == u"..") return false;
    // File names are limited to 255 bytes on the usual Linux file systems.
    if (name.toUtf8().size() > 255) return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) return false;
    // Teams.ini and the team files keep Windows-1252 text: a name that does not survive
    // it would be stored as another folder's name, or none.
    return Win1252::decode(Win1252::encode(name)) == name;
}

QString TeamFolder::invalidNameMessage(const QString& name) {
    Q_UNUSED(name);
    return QStringLiteral("A team name must be usable as a folder name: not blank, not \".\" or \"..\", "
                          "without / or \\ or control characters, only Western European characters, and not "
                          "too long.");
}

QString TeamFolder::nameFromStoredValue(const QString& stored) {
    QString v = RecordText::trimBlanks(stored);
    if (v.startsWith(u'\\')) v.remove(0, 1);
    if (v.endsWith(u'\\')) v.chop(1);
    return isValidName(v) ? v : QString();
}

QString TeamFolder::storedValue(const QString& folderName) {
    return u'\\' + folderName + u'\\';
}

QStringList TeamFolder::subfolders(const QString& programFolder) {
    return QDir(programFolder)
        .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QString TeamFolder::match(const QStringList& folders, const QString& name) {
    if (folders.contains(name)) return name;
    for (const QString& folder : folders)
        if (folder.compare(name, Qt::CaseInsensitive) == 0) return folder;
    return QString();
}

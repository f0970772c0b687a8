/*
 * Builds the Eagles team folder that backup tests copy from: each of the six team files holds
 * "Eagles ", its own name and 300 bytes of a character equal to the name's length, so every file's
 * content differs; beside them go the lineup, the note and the entries a backup skips.
 */
#include "BackupFixture.h"

#include "TeamFixture.h"

#include <QDir>
#include <QFile>

QString BackupFixture::writeEagles(const QString& folder) {
    const QString f = folder.endsWith(u'/') ? folder : folder + u'/';
    QDir().mkpath(f + "old");
    for (const QString& name : SixFiles)
        TeamFixture::writeFile(f + name, "Eagles " + name.toLatin1() + QByteArray(300, char(name.size())));
    TeamFixture::writeFile(f + " 2.dah", QByteArray(3447, 'L'));
    TeamFixture::writeFile(f + "notes.txt", "bring pucks");
    TeamFixture::writeFile(f + ".hidden", "secret");
    // What a Mac leaves beside each file on a stick, and a hidden data file.
    TeamFixture::writeFile(f + "._admin.dah", "Mac resource fork");
    TeamFixture::writeFile(f + ".x.dah", "hidden data");
    TeamFixture::writeFile(f + "tab\tin its name.dah", "a name no box shows");
    TeamFixture::writeFile(f + "old/x.dah", "old");
    QFile::link(f + "notes.txt", f + "link.dah");
    return f;
}

/*
 * Builds the starting folder tree a test case describes, taking the items in order, so a "copy"
 * item reads FROM as the earlier items left it.
 */
#include "HandMadeFiles.h"

#include "TeamFixture.h"
#include "common/files/SealedText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

bool makeHandMadeFiles(const QStringList& items, const std::function<QString(const QString&)>& resolve) {
    for (const QString& m : items) {
        // From "file x/y > a > b": what is "file", path is "x/y" and text is "a > b", since the
        // last section runs to the end.
        const QString what = m.section(u' ', 0, 0);
        const QString rest = m.section(u' ', 1);
        const QString path = resolve(rest.section(QStringLiteral(" > "), 0, 0));
        const QString text = rest.section(QStringLiteral(" > "), 1);
        QDir().mkpath(QFileInfo(path).path());
        if (what == u"link" && !QFile::link(resolve(text), path)) return false;
        if (what == u"folder" && !QDir().mkpath(path)) return false;
        // Plain text is written as given; only paths, targets and sealed bodies pass through
        // resolve.
        if (what == u"file") TeamFixture::writeFile(path, text.toUtf8());
        if (what == u"sealed") TeamFixture::writeFile(path, SealedText::seal(resolve(text).toUtf8()));
        if (what == u"copy") TeamFixture::writeFile(path, TeamFixture::readFile(resolve(text)));
        if (what == u"pipe" && ::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) return false;
    }
    return true;
}

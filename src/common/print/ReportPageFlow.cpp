/*
 * Carries out the HTML page save and the opening of a saved page through the prompter, desktop,
 * team state and paths bundled in Env. savePage asks for a name in the reports folder and adds
 * ".htm" where needed. It then writes the page bytes, sets htmlPagePath and offers the page for
 * viewing through openPage. openPage checks that the file still exists before handing it to the
 * desktop. A busy cursor covers the folder lookup and the write, never a dialog.
 */
#include "common/print/ReportPageFlow.h"
#include "common/files/FileFailure.h"

#include "common/files/RecordFile.h"
#include "common/settings/ReportPage.h"
#include "common/text/Sentence.h"
#include "common/widgets/BusyCursor.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

// True for an "htm" or "html" suffix in any case, so "PAGE.HTML" passes and "page.txt" does not.
bool isHtmlName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"htm" || suffix == u"html";
}

} // namespace

ReportPageFlow::Saved ReportPageFlow::savePage(Env env, const QString& title, const QString& proposedName,
                                               const QString& filter,
                                               const std::function<QByteArray()>& pageBytes,
                                               SaveOptions options) {
    // A page for e-mail is not offered for viewing. The mode is used up by this save, however
    // it ends: a cancelled one leaves the next Save/View asking again.
    const bool forMail = env.state.emailMode;
    // Lowered before any return, so a cancel or a failure also uses up the mode.
    env.state.emailMode = false;
    std::optional<BusyCursor> busy(std::in_place);
    const QString folder = ReportPage::dialogFolder(
        env.paths, options.storeDefaultFolder ? ReportPage::folderStoringDefault(env.paths)
                                              : ReportPage::folder(env.paths));

    busy.reset(); // the dialog gets the normal pointer
    const QString chosen =
        env.prompter.saveFileName(title, QDir(folder).filePath(proposedName), filter, QStringLiteral("htm"));
    if (chosen.isEmpty()) {
        env.state.htmlPagePath.clear();
        return {};
    }
    QString path = chosen;
    // Example: "report" becomes "report.htm"; with htmlNamesOnly "report.txt" becomes
    // "report.txt.htm", without it "report.txt" stays.
    if (QFileInfo(path).suffix().isEmpty() || (options.htmlNamesOnly && !isHtmlName(path)))
        path += QStringLiteral(".htm");
    // The dialog asked about the name chosen, not about this one.
    if (path != chosen && QFileInfo::exists(path) &&
        env.prompter.message(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                 .arg(QDir::toNativeSeparators(path)),
                             Prompter::YesNo | Prompter::Exclamation, title) != Prompter::Yes) {
        env.state.htmlPagePath.clear();
        return {};
    }

    busy.emplace();
    // pageBytes is called only here, after the name is settled, so a cancelled save never builds
    // the page.
    const FileResult written = RecordFile::writeWhole(path, pageBytes());
    busy.reset();
    if (!written) {
        env.state.htmlPagePath.clear();
        reportFileFailure(
            env.prompter,
            QStringLiteral("The page could not be saved as\n%1").arg(QDir::toNativeSeparators(path)), written,
            title);
        // A failure returns Failed with an empty path; a cancel returns the default Saved, which
        // is Cancelled with an empty path.
        return {SaveOutcome::Failed, QString()};
    }

    env.state.htmlPagePath = path;
    if (!forMail && env.prompter.message(QStringLiteral("Would you like to view ") + path + u'?',
                                         Prompter::YesNo | Prompter::Question, kViewTitle) == Prompter::Yes)
        openPage(env, path, kViewTitle);
    // Reached only after a successful write, and after the view question.
    ReportPage::storeFolderOf(env.paths, path);
    return {SaveOutcome::Saved, path};
}

bool ReportPageFlow::openPage(Env env, const QString& path, const QString& title) {
    if (!QFileInfo(path).isFile()) {
        env.prompter.message(
            QStringLiteral("The page\n%1\nis not there any more.").arg(QDir::toNativeSeparators(path)),
            Prompter::Exclamation, title);
        return false;
    }
    // Said at once, or when the browser fails after the desktop's wait.
    const auto tell = [&prompter = env.prompter, path, title](const QString& failure) {
        prompter.message(QStringLiteral("The page\n%1\ncould not be opened:\n%2")
                             .arg(QDir::toNativeSeparators(path), asSentence(failure)),
                         Prompter::Exclamation, title);
    };
    const Desktop::Result opened = env.desktop.openFile(path, tell);
    if (opened) return true;
    // An immediate failure is told through the same message as a late one.
    tell(opened.failure);
    return false;
}

/*
 * Builds the controls that the backup and restore dialogs share and runs their common behaviour; a
 * subclass adds its copy button and folder list, lays everything out in twips and supplies
 * FillTeamList and folderToStore. The subclass must call makeFolderList before load, because load,
 * setDrive, goHome and Drive1_Change all use m_folders. load reads the last folder from the teams
 * ini file, fills the drive combo, opens that folder or falls back to home, and lists the teams. A
 * copy calls startRun, then forEachChosenEntry, with showStatus for its text. Closing stores
 * folderToStore() back in the ini file.
 */
#include "backup/TeamsCopyDialog.h"

#include "backup/BackupMemory.h"
#include "backup/FolderList.h"
#include "common/files/IniFile.h"
#include "common/text/Sentence.h"
#include "common/widgets/CloseOnDeactivate.h"
#include "common/widgets/FormControls.h"
#include "shell/AppContext.h"
#include "shell/Help.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Design sizes are in twips, at 15 twips to a pixel: px(1200) gives 80, and px(100) rounds 6.67 up
// to 7.
constexpr int TwipsPerPixel = 15;
const QString LastFolderSection = QStringLiteral("LOCO");
const QString LastFolderKey = QStringLiteral("LASE");

int px(int twips) {
    return qRound(twips / double(TwipsPerPixel));
}

} // namespace

TeamsCopyDialog::TeamsCopyDialog(AppContext& ctx, WindowName name, const VolumeList& volumes, FileOps& ops,
                                 BackupMemory& memory, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_name(name), m_ops(ops), m_memory(memory), m_volumes(volumes) {
    setObjectName(name.text());
    // The title bar carries only the system menu and the close button, with no minimise or
    // maximise, which suits the fixed size that placeControls sets.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont small = font();
    small.setPointSize(8); // the design's layout is drawn for small type
    setFont(small);

    l13 = new QLineEdit(this);
    l13->setObjectName(QStringLiteral("l13"));
    l13->setReadOnly(true);
    l13->setFrame(false);
    l13->setFocusPolicy(Qt::NoFocus);
    // The status line is read-only and never takes focus; giving its base the button colour makes
    // it look like a caption rather than an edit box.
    QPalette face = l13->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    l13->setPalette(face);

    // l12 frames the progress bar and l11 is the bar itself, painted a fixed dark blue; both stay
    // hidden until startRun shows them.
    l12 = new QLabel(this);
    l12->setObjectName(QStringLiteral("l12"));
    l12->setFrameStyle(QFrame::Box | QFrame::Plain);
    l12->hide();
    l11 = new QLabel(this);
    l11->setObjectName(QStringLiteral("l11"));
    l11->setAutoFillBackground(true);
    QPalette bar = l11->palette();
    bar.setColor(QPalette::Window, QColor(0, 0, 192));
    l11->setPalette(bar);
    l11->hide();

    // Return in a list must never start a copy: no button becomes the default.
    const auto button = [this](const char* name, const QString& text) {
        return FormControls::button(QString::fromLatin1(name), text, this);
    };
    Command4 = button("Command4", QStringLiteral("Select All"));
    Command5 = button("Command5", QStringLiteral("Deselect All"));
    Command3 = button("Command3", QStringLiteral("E&xit"));

    const auto caption = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    Label1 = caption("Label1");
    Label2 = caption("Label2");

    filelist = new QListWidget(this);
    filelist->setObjectName(QStringLiteral("filelist"));
    filelist->setSelectionMode(QAbstractItemView::MultiSelection); // a click toggles
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    // F1 opens the backup-and-restore help wherever the focus is in the dialog.
    connect(help, &QShortcut::activated, this, [this] { m_ctx.showHelp(HelpContext::BackupRestore); });
    connect(Command4, &QPushButton::clicked, this, &TeamsCopyDialog::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &TeamsCopyDialog::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &TeamsCopyDialog::Command3_Click);
    // A drive the user picks runs Drive1_Change through this connection. Code that sets the index
    // blocks the signal, and setDrive then calls the slot itself, exactly once.
    connect(Drive1, &QComboBox::currentIndexChanged, this, &TeamsCopyDialog::Drive1_Change);
}

// Stores the list in m_folders, which load and the drive slots use. Each later path change is
// saved for its drive root through rememberFolder.
FolderList* TeamsCopyDialog::makeFolderList(const char* name) {
    m_folders = new FolderList(this);
    m_folders->setObjectName(QString::fromLatin1(name));
    connect(m_folders, &FolderList::pathChanged, this, &TeamsCopyDialog::rememberFolder);
    return m_folders;
}

// Fixes the client size, so the dialog cannot be resized, then places each control; for example, a
// width of 4800 twips becomes 320 pixels.
void TeamsCopyDialog::placeControls(int clientWidth, int clientHeight, std::initializer_list<Place> places) {
    setFixedSize(px(clientWidth), px(clientHeight));
    for (const Place& p : places)
        p.control->setGeometry(px(p.left), px(p.top), px(p.width), px(p.height));
    l11->raise(); // drawn inside its frame
}

void TeamsCopyDialog::setTabOrder(QPushButton* copyButton) {
    // Chaining each pair in turn gives the tab cycle list, Select All, Deselect All, drive combo,
    // folder list, copy button, Exit; m_folders must already exist.
    const QList<QWidget*> order = {filelist, Command4, Command5, Drive1, m_folders, copyButton, Command3};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QString TeamsCopyDialog::teamFolderOf(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toString() : QString();
}

bool TeamsCopyDialog::load() {
    m_ctx.state.helpContext = HelpContext::BackupRestore;
    QString last = GetIniValue(m_ctx.paths.teamsIni(), LastFolderSection, LastFolderKey);
    // kIniMissing marks an absent key. It is turned into an empty string, so a missing entry and a
    // blank one both mean there is no last folder.
    if (last == kIniMissing) last.clear();
    // Cleaning drops doubled and trailing slashes, so the path compares correctly against the
    // drive roots, which are cleaned as well.
    if (!last.isEmpty()) last = QDir::cleanPath(last);

    m_drives = Drives::entries(m_volumes);
    {
        // With the signal blocked, addItem cannot run Drive1_Change for each index the combo
        // passes through while it is filled.
        const QSignalBlocker quiet(Drive1);
        Drive1->clear();
        for (const Drives::Entry& e : m_drives) {
            Drive1->addItem(e.text);
            // The tooltip carries the full root, because the shown text may add a volume label.
            Drive1->setItemData(Drive1->count() - 1, e.root, Qt::ToolTipRole);
        }
    }
    // The entry holding the last folder, then the folder itself; anything that is not
    // there (an unplugged stick, a removed folder) opens the home folder, silently.
    const int entry = last.isEmpty() ? -1 : Drives::entryHolding(m_drives, last);
    // With no match (-1), entry 0, the home folder, is opened. With a match, setDrive first opens
    // that drive's remembered folder or its root; for example, the last folder /media/stick/teams
    // picks the entry /media/stick and is then opened itself.
    setDrive(qMax(entry, 0));
    if (entry >= 0 && !m_folders->setPath(m_drives[entry].root, last)) goHome();

    FillTeamList();
    CloseChildFormsExcept(m_ctx, m_name);
    CloseOnDeactivate::install(this);

    // The dialog is centred on the primary screen's available area; with no screen, its position
    // is left as it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    filelist->setFocus();
    return true;
}

// Selects the entry without emitting the combo's signal, then opens it once through Drive1_Change.
void TeamsCopyDialog::setDrive(int entry) {
    {
        const QSignalBlocker quiet(Drive1);
        Drive1->setCurrentIndex(entry);
    }
    Drive1_Change();
}

// Falls back to the first entry, the home folder, at its root, and does nothing when there are no
// entries. The signal is blocked so that Drive1_Change, which itself calls goHome, is not entered
// again.
void TeamsCopyDialog::goHome() {
    if (m_drives.isEmpty()) return;
    {
        const QSignalBlocker quiet(Drive1);
        Drive1->setCurrentIndex(0);
    }
    m_folders->setPath(m_drives[0].root, m_drives[0].root);
}

// Opens the chosen drive at the folder last seen on it (m_memory.driveFolders, keyed by root),
// then at its root, then home, stopping at the first setPath that succeeds. For example, a stick
// whose remembered folder was deleted opens at the stick's root.
void TeamsCopyDialog::Drive1_Change() {
    const int i = Drive1->currentIndex();
    // An index of -1 (an empty combo) or one past the drive list is ignored.
    if (i < 0 || i >= m_drives.size()) return;
    const Drives::Entry& e = m_drives[i];
    // The home entry holds the program: it opens at its root, as the program's drive did.
    const QString folder = e.home ? e.root : m_memory.driveFolders.value(e.root, e.root);
    if (m_folders->setPath(e.root, folder)) return;
    // Skipped when the folder already was the root, which has just failed.
    if (folder != e.root && m_folders->setPath(e.root, e.root)) return;
    goHome();
}

void TeamsCopyDialog::rememberFolder(const QString& path) {
    // Keyed by the folder list's current root, so each drive keeps its own last folder for
    // Drive1_Change.
    m_memory.driveFolders.insert(m_folders->root(), path);
}

void TeamsCopyDialog::showListing(const QString& folder, const TeamList::Listing& listing,
                                  const QString& title) {
    showTeams(listing.teams);
    tellLeftOut(folder, listing.leftOut, title);
}

void TeamsCopyDialog::tellLeftOut(const QString& folder, const QList<TeamList::LeftOut>& leftOut,
                                  const QString& title) {
    // One line per left-out folder, in the form name: reason. The folder and these lines are
    // compared with the last ones told. Filling the same folder again repeats no message, but a
    // changed folder is remembered even when it has nothing to tell, so a later return to the
    // earlier folder is told again.
    QStringList lines;
    for (const TeamList::LeftOut& l : leftOut)
        lines << l.folder + QStringLiteral(": ") + asSentence(l.reason);
    if (folder == m_listedFolder && lines == m_listedLeftOut) return; // the same list again
    m_listedFolder = folder;
    m_listedLeftOut = lines;
    if (lines.isEmpty()) return;
    // Told once the dialog is up (it fills its list while it loads), and hung on it, so
    // that it stays open under the message.
    const QString text = QStringLiteral("These teams are not listed:\n") + lines.join(u'\n');
    // Deferred to the event loop with this dialog as the context. It is therefore dropped if the
    // dialog is destroyed first, and skipped if the dialog is not visible by then.
    QTimer::singleShot(0, this, [this, text, title] {
        if (!isVisible()) return;
        const auto own = m_ctx.ownDialogs(this);
        m_ctx.prompter.message(text, Prompter::Exclamation, title);
    });
}

void TeamsCopyDialog::showTeams(const QList<TeamList::Entry>& teams) {
    // clear() deletes the old items and their selection. Each new item shows the trimmed name and
    // keeps the real folder name under UserRole for teamFolderOf.
    filelist->clear();
    for (const TeamList::Entry& t : teams) {
        auto* item = new QListWidgetItem(t.shown, filelist);
        item->setData(Qt::UserRole, t.folder);
    }
}

void TeamsCopyDialog::Command4_Click() {
    for (int i = 0; i < filelist->count(); ++i)
        filelist->item(i)->setSelected(true);
}

void TeamsCopyDialog::Command5_Click() {
    for (int i = 0; i < filelist->count(); ++i)
        filelist->item(i)->setSelected(false);
}

void TeamsCopyDialog::Command3_Click() {
    close();
}

// Escape arrives here. Sending it through close() makes closeEvent run and store the folder, just
// as Exit does.
void TeamsCopyDialog::reject() {
    close();
}

void TeamsCopyDialog::startRun() {
    l11->show();
    l12->show();
    // The bar's width as placed by placeControls is the total that forEachChosenEntry divides into
    // steps. If startRun is not called, it stays 0 and the bar never grows.
    m_barWidth = l11->width();
}

bool TeamsCopyDialog::forEachChosenEntry(const std::function<bool(QListWidgetItem*)>& work) {
    // Every row, selected or not, adds one step of m_barWidth / count; a 300-pixel bar over 4 rows
    // grows to 75, 150, 225 and 300. The minimum of 1 keeps the division defined when the list is
    // empty, and then the loop does not run.
    const int count = qMax(filelist->count(), 1);
    const double step = m_barWidth / count;
    double width = 0;
    l11->resize(0, l11->height());
    for (int i = 0; i < filelist->count(); ++i) {
        width += step;
        l11->resize(qRound(width), l11->height());
        l11->repaint(); // the run does not yield to the event loop
        QListWidgetItem* item = filelist->item(i);
        if (!item->isSelected()) continue;
        // Moves the current row to the entry being worked on without changing the selection, so
        // the user can see which team is being copied.
        filelist->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        // The safety-copy folder is never copied, even when selected; it is matched by the name
        // the list shows.
        if (item->text() == TeamList::BackupFolder) continue;
        // A false result from work ends the run at once: later entries are not worked on, and the
        // bar stays where it reached.
        if (!work(item)) return false;
    }
    return true;
}

void TeamsCopyDialog::showStatus(const QString& text) {
    // repaint rather than update, because the copy runs without returning to the event loop.
    l13->setText(text);
    l13->repaint();
}

void TeamsCopyDialog::closeEvent(QCloseEvent* event) {
    // The main window is enabled again first, so this happens even when storing the folder fails
    // and a message is shown.
    m_ctx.setMainWindowEnabled(true);
    const QString folder = folderToStore();
    // Only the folder the dialogs open at next time is lost; the user is told all the same.
    if (const FileResult stored =
            PutIniValue(LastFolderSection, LastFolderKey, folder, m_ctx.paths.teamsIni());
        !stored)
        m_ctx.prompter.message(QStringLiteral("The folder %1 could not be remembered for the next backup or "
                                              "restore:\n%2")
                                   .arg(folder, asSentence(stored.error)),
                               Prompter::Exclamation, windowTitle());
    // The close always goes ahead, even when the folder could not be stored.
    event->accept();
}

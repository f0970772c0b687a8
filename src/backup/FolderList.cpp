/*
 * Shows a folder path as an indented list: the root, then each folder down to the current path one
 * level deeper than the last, then the current folder's subfolders one level deeper still. setPath
 * accepts only a folder under the root that has no folderProblem. It rebuilds the list and emits
 * pathChanged only when the path moved. A click, or Return/Enter on the current entry, emits
 * entryChosen with that entry's folder and leaves it to the owner to call setPath.
 */
#include "backup/FolderList.h"

#include "backup/Volumes.h"
#include "common/files/FileOps.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Each item keeps its full folder path and its depth under these roles, which folderOf and the
// delegate read back.
enum Role { FolderRole = Qt::UserRole, LevelRole };
constexpr int IndentPixels = 10;

// Each entry is drawn indented by its depth.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        // An entry at level 3 is drawn 30 pixels in.
        o.rect.adjust(index.data(LevelRole).toInt() * IndentPixels, 0, 0, 0);
        QStyledItemDelegate::paint(painter, o, index);
    }
};

} // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this, &FolderList::enter);
}

QString FolderList::folderOf(const QListWidgetItem* item) {
    return item ? item->data(FolderRole).toString() : QString();
}

bool FolderList::setPath(const QString& root, const QString& folder) {
    if (root.isEmpty() || folder.isEmpty()) return false;
    const QString r = QDir::cleanPath(root), f = QDir::cleanPath(folder);
    // A refused folder leaves the root, path and entries as they were.
    if (!Drives::isUnder(f, r) || !folderProblem(f).isEmpty()) return false;
    const bool moved = f != m_path;
    m_root = r;
    m_path = f;
    rebuild();
    if (moved) emit pathChanged(m_path);
    return true;
}

void FolderList::rebuild() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto add = [this](const QString& text, const QString& folder, int level, const QIcon& icon) {
        auto* item = new QListWidgetItem(icon, text, this);
        item->setData(FolderRole, folder);
        item->setData(LevelRole, level);
        item->setToolTip(folder);
        return item;
    };
    add(m_root, m_root, 0, open);
    QString walked = m_root;
    int level = 1;
    // With root /media/stick and path /media/stick/a/b this gives /a/b, so a is added at level 1
    // and b at level 2.
    const QString below = m_path.mid(m_root.size());
    for (const QString& part : below.split(u'/', Qt::SkipEmptyParts)) {
        // A root that already ends in a slash, such as /, gives /a rather than //a.
        walked = walked.endsWith(u'/') ? walked + part : walked + u'/' + part;
        add(part, walked, level++, open);
    }
    // The deepest path entry, taken before the subfolders are added, becomes the current item.
    QListWidgetItem* current = item(count() - 1);
    const QDir dir(m_path);
    for (const QString& name :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(name, dir.filePath(name), level, closed);
    setCurrentItem(current);
}

void FolderList::enter(QListWidgetItem* item) {
    if (const QString folder = folderOf(item); !folder.isEmpty()) emit entryChosen(folder);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        enter(currentItem());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

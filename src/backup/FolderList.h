#pragma once

#include <QListWidget>

// A folder list: the folders from the drive entry's root down to the open folder, each a
// little further in, then the open folder's subfolders (not the hidden ones) by name. A
// click on an entry, or Return, chooses that folder; the dialog then opens it.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QString root() const { return m_root; }
    QString path() const { return m_path; }
    // Opens `folder` below `root`; false, and nothing changes, when it is not there, is
    // not below the root, or cannot be read.
    bool setPath(const QString& root, const QString& folder);
    bool setPath(const QString& folder) { return setPath(m_root, folder); }
    // The folder an entry stands for.
    static QString folderOf(const QListWidgetItem* item);

signals:
    // The open folder changed (by the user or by the code).
    void pathChanged(const QString& path);
    // The user clicked an entry or pressed Return on it.
    void entryChosen(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enter(QListWidgetItem* item);
    void rebuild();
    QString m_root;
    QString m_path;
};

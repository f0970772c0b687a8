#pragma once

#include <QString>

// Where the program keeps its files. The program folder holds Teams.ini and one folder
// per team; the settings file rinkcfg.ini lives in the user's configuration folder.
// Tests build their own with temporary folders.
struct AppPaths {
    QString programFolder; // no trailing slash
    QString configFolder;  // no trailing slash

    // ~/.local/share/Puckbook and ~/.config/Puckbook (created by ensureFolders).
    static AppPaths standard();
    // Both folders created when missing.
    bool ensureFolders() const;
    // The same, saying what failed: the folder and the system's reason; empty when both
    // exist.
    QString createFolders() const;
    // Creates one folder with its parents; the system's reason when that fails.
    static QString createFolder(const QString& path);

    QString teamsIni() const { return programFolder + QStringLiteral("/Teams.ini"); }
    QString settingsFile() const { return configFolder + QStringLiteral("/rinkcfg.ini"); }
    QString defaultReportsFolder() const { return programFolder + QStringLiteral("/Reports/"); }
    // The folder of a team, ending in a slash.
    QString teamFolder(const QString& folderName) const { return programFolder + u'/' + folderName + u'/'; }
};

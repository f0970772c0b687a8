/*
 * Takes the program's data and settings folders from Qt's per-application writable locations and
 * creates both; ensureFolders is true only when both exist.
 */
#include "common/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

AppPaths AppPaths::standard() {
    AppPaths p;
    p.programFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    p.configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    p.ensureFolders();
    return p;
}

bool AppPaths::ensureFolders() const {
    return QDir().mkpath(programFolder) && QDir().mkpath(configFolder);
}

/*
 * Takes the program and configuration folders from Qt's standard locations and creates them. It
 * tells the first folder that could not be made, with the system's reason.
 */
#include "common/files/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

AppPaths AppPaths::standard() {
    AppPaths p;
    p.programFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    p.configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return p;
}

bool AppPaths::ensureFolders() const {
    return createFolders().isEmpty();
}

QString AppPaths::createFolders() const {
    for (const QString& folder : {programFolder, configFolder})
        if (const QString why = createFolder(folder); !why.isEmpty())
            return QStringLiteral("Puckbook cannot create its folder %1: %2.")
                .arg(QDir::toNativeSeparators(folder), why);
    return QString();
}

QString AppPaths::createFolder(const QString& path) {
    // std::filesystem tells why (no permission, a file in the way, a full disk), which
    // QDir::mkpath does not.
    std::error_code error;
    const std::filesystem::path p(path.toStdString());
    std::filesystem::create_directories(p, error);
    // Even when create_directories reports no error, the path is checked to be a folder. If it is
    // not, the reason given is "not a directory".
    if (!error && !std::filesystem::is_directory(p, error))
        error = std::make_error_code(std::errc::not_a_directory);
    return error ? QString::fromStdString(error.message()) : QString();
}

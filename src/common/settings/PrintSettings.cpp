/*
 * Reads the printed pages' notice and support phone from the settings file, each falling back to
 * its default when unset.
 */
#include "common/settings/PrintSettings.h"

#include "common/files/IniFile.h"

namespace {

QString valueOr(const QString& file, const QString& key, const QString& fallback) {
    const QString value = GetIniValue(file, PrintSettings::Section, key);
    // A value of only blanks counts as missing, but a set value is returned untrimmed, so its own
    // leading spaces stay.
    return value == kIniMissing || value.trimmed().isEmpty() ? fallback : value;
}

} // namespace

PrintSettings PrintSettings::read(const QString& settingsFile) {
    return {valueOr(settingsFile, NoticeKey, DefaultNotice),
            valueOr(settingsFile, SupportPhoneKey, DefaultSupportPhone)};
}

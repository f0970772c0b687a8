#include "common/files/LineupFileName.h"

#include <charconv>

namespace LineupFileName {

QString fileName(qint16 gameId) {
    return (gameId >= 0 ? QStringLiteral(" ") : QString()) + QString::number(gameId) + QStringLiteral(".dah");
}

QString path(const QString& dataFolder, qint16 gameId) {
    return dataFolder + fileName(gameId);
}

std::optional<qint16> gameIdOf(std::string_view fileName) {
    constexpr std::string_view Extension = ".dah";
    if (fileName.size() < 2 + Extension.size() || !fileName.ends_with(Extension)) return std::nullopt;
    fileName.remove_suffix(Extension.size());
    // A blank before a number that is not negative, a minus before one that is.
    const bool negative = fileName.front() == '-';
    if (!negative && fileName.front() != ' ') return std::nullopt;
    const std::string_view digits = fileName.substr(1);
    // Written without leading zeros, and 0 with a blank.
    if (digits.front() < '1' || digits.front() > '9') {
        if (digits != "0" || negative) return std::nullopt;
    }
    int magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    const int id = negative ? -magnitude : magnitude;
    if (id < -32768 || id > 32767) return std::nullopt;
    return qint16(id);
}

} // namespace LineupFileName

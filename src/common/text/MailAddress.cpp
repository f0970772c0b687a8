/*
 * Checks each character of an address before the address is handed to the mail program.
 */
#include "common/text/MailAddress.h"

bool MailAddress::isUsable(const QString& address) {
    if (address.isEmpty() || address.startsWith(u'-')) return false;
    const qsizetype at = address.indexOf(u'@');
    // at <= 0 refuses a missing '@' (-1) or an empty local part. The last index refuses an empty
    // domain, and a second '@' is refused.
    if (at <= 0 || at == address.size() - 1 || address.indexOf(u'@', at + 1) >= 0) return false;
    static const QString forbidden = QStringLiteral(",;?&%<>\"()[]\\");
    for (QChar c : address)
        if (c.isSpace() || c.category() == QChar::Other_Control || c.unicode() == 0x7F ||
            forbidden.contains(c))
            return false;
    return true;
}

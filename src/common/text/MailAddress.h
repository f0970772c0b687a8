#pragma once

#include <QString>

// E-mail addresses as the team's records hold them, checked before they go to the mail
// program: an address reaches a command line (xdg-email) and a mailto: link, so only a
// plain local@domain is handed on.
namespace MailAddress {

// True for local@domain with both parts non-empty, one '@', no blank or control
// character, none of , ; ? & % < > " ( ) [ ] \ and not starting with '-'.
bool isUsable(const QString& address);

} // namespace MailAddress

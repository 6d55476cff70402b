#pragma once
// Syntax check of an e-mail address (RFC 5321 mailbox).
#include <QString>

// True when the whole text is one address; surrounding text is refused.
bool valida_email(const QString& testo);

#pragma once
// The credential of a sales list for exceeding its maximum discount, as it
// is stored in tlv.password_sconto_massimo: a salted SHA-256
// ("sha256$<salt>$<digest>", both in hex). A stored text without that form
// is an older list's clear password and is still accepted.
#include <QString>

// The stored form of `testo`, with a new random salt; empty for an empty text.
QString codifica_password_sconto_massimo(const QString& testo);
// Whether `digitata` is the password `memorizzata` holds. Compared in
// constant time; an empty stored text accepts nothing.
bool controlla_password_sconto_massimo(const QString& memorizzata, const QString& digitata);

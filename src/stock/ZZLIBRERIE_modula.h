#pragma once
// The hand-over of a document to the automatic warehouse's program
// VX_MODULA, beside this program: a tagged text naming the session's user,
// the document and its kind.
#include <QString>

// The hand-over text of `progressivo` of the kind, in its fixed order.
QString testo_documento_modula(const QString& utente, const QString& tipo_documento, int progressivo);

// When a row of the document (rows table by `tipo_documento`: "magazzino",
// "produzione", "acq_ddt", "ven_fattura immediata" ...) has an article kept
// in a Modula location, VX_MODULA starts with the hand-over text as its one
// argument, and the values left for the screens a program opens are
// cleared; else the warning "non ci sono articoli Modula nel documento".
// The text names the user and asks to skip the login, so the program gets
// the session's database credentials in its environment
// (VX_UTENTE_DATABASE, VX_PASSWORD_DATABASE), never among its arguments or
// in a file. True when it started. An unknown kind raises.
bool invia_documento_modula(const QString& tipo_documento, int progressivo);

// VX_MODULA started with `testo` as its one argument and the session's
// database credentials in its environment only; false (after the system's
// message with the file name) when it could not start.
bool avvia_modula(const QString& testo);

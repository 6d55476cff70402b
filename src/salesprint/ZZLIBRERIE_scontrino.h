#pragma once
// The procedure unit's fiscal receipt routines: one corrispettivo (or shop
// sale) handed to the cash-register driver through two files of a shared
// folder. The command file "SCONTR" + register + ".TXT" lists the receipt's
// lines; the driver takes it away, prints the receipt and writes the answer
// "LASTSCO" + register + ".TXT" with the receipt number and the register's
// serial number, which are stored on the document and the answer deleted.
#include <QDateTime>
#include <QString>

// The full name of the last command file and the register code of the last
// call.
extern QString file_comando_scontrino;
extern QString codice_registratore;
// The receipt a refund refers to (its characters 1-4 and 5-8) and its date;
// set by a caller before the call, a null date for none.
extern QString reso_numero_scontrino;
extern QDateTime reso_data_scontrino;

// `origine` "corrispettivi" reads cvt/cvr/cvi, any other value the shop sale
// ngt/ngv/ngr. A corrispettivo asks for the lottery code first and is marked
// "stampato" once its command file is written; one already marked writes
// nothing. File errors raise to the caller.
void emetti_scontrino(int progressivo, bool solo_totale, const QString& origine, double importo_da_incassare,
                      double importo_incassato, double importo_buoni_utilizzati, const QString& note,
                      bool raggruppa_iva, const QString& codice_lotteria);

// The first `posizione` characters of `testo`, then the rest trimmed,
// quoted, with every double quote doubled.
void raddoppia_virgolette(const QString& testo, quint16 posizione, QString& risultato);

// The lottery code as the driver may take it: letters and digits only, at
// most 8, upper-cased; false for anything else. Empty is no code.
bool codice_lotteria_valido(const QString& codice, QString& normalizzato);

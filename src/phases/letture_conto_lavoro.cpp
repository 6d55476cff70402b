/*
 * Fills the generator's row fields one by one before crea_riga, since values left there by an
 * earlier article row would otherwise still be set when the text row is created.
 */
#include "letture_conto_lavoro.h"

#include "ZZCREA_DOCUMENTI_VENDITA.h"

void scrivi_riga_testo(tdocven& docven, const QString& testo, const QString& riga_ddt)
{
    docven.f_art_codice.clear();
    docven.f_art_descrizione1.clear();
    docven.f_art_descrizione2.clear();
    docven.f_quantita = 0;
    docven.in.riga.f_documento_origine.clear();
    docven.f_doc_progressivo_origine = 0;
    docven.f_doc_riga_origine = 0;
    docven.in.riga.f_no_impegnato = QStringLiteral("no");
    docven.in.riga.f_note_righe = testo;
    docven.in.riga.f_riga_ddt = riga_ddt;
    docven.crea_riga(QString(), QString());
}

/*
 * Small helpers for writing documents: they derive a company code from a database name, sort row
 * and document kinds, and turn a document row into a stock movement row. They keep no state of
 * their own; queries and the movement object come from the caller.
 */
#include "generatori_documenti.h"

#include "DMARC.h"
#include "TField.h"
#include "ZZMOVMAG.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

QString codice_ditta_generatore(const TMyConnection& connessione, TMyQuery_vx& dit)
{
    const QString database = connessione.Database();
    if (database.compare(QLatin1String("arc"), Qt::CaseInsensitive) == 0)
        return {};
    // Skips the four characters of "arc_" and takes up to four more: "arc_AB12" gives "ab12".
    const QString codice = database.mid(4, 4).trimmed().toLower();
    if (codice == ARC->sessione.ditta_attiva.toLower())
        return {};
    // Returns the code as the company record spells it, not the lowercase form used for the
    // search.
    return dit.apri({{"codice", codice}}) ? dit.testo("codice") : QString();
}

bool movimento_riga_consentito(const QString& tipo)
{
    return tipo == QLatin1String("normale") || tipo == QLatin1String("sconto merce") ||
        tipo.startsWith(QLatin1String("omaggio"));
}

QString tipo_documento_magazzino(const QString& tipo_documento)
{
    return tipo_documento.startsWith(QLatin1String("fattura")) ? QStringLiteral("fattura") : tipo_documento;
}

void crea_riga_movimento_documento(TMOVMAG& m, const TDataSet& riga, int progressivo_mmt, int riga_mmr)
{
    m.movmag_progressivo = progressivo_mmt;
    m.movmag_riga = riga_mmr;
    m.movmag_art_codice = riga.testo("art_codice");
    m.movmag_tma_codice_mmr = riga.testo("tma_codice");
    m.movmag_quantita = riga.numero("quantita");
    m.movmag_prezzo = riga.numero("prezzo");
    m.movmag_tsm_codice = riga.testo("tsm_codice");
    m.movmag_tsm_codice_art = riga.testo("tsm_codice_art");
    m.movmag_importo_sconto = riga.numero("importo_sconto");
    m.movmag_importo = riga.numero("importo");
    m.movmag_importo_euro = riga.numero("importo_euro");
    m.movmag_tipo_movimento = QStringLiteral("normale");
    // The movement object may still hold values from an earlier row, so fields the document row
    // does not supply are reset before `crea_mmr` is called.
    m.movmag_importo_spese = m.movmag_importo_spese_euro = 0;
    m.movmag_descrizione_mmr.clear();
    m.movmag_opt_tipo_articolo.clear();
    m.movmag_olt_tipo_articolo.clear();
    m.movmag_cms_codice_righe.clear();
    m.movmag_tipologia_righe.clear();
    m.movmag_punto_vendita.clear();
    m.movmag_id_origine_riga = 0;
    // Keeps the number of the document row the movement comes from, which may differ from
    // `riga_mmr`.
    m.movmag_mmr_doc_riga_origine = riga.FieldByName(QStringLiteral("riga"))->AsInteger();
    m.crea_mmr(false, 0);
}

// The sales print's postings: the job, lot and location movements of a
// stock row the emission wrote, and the number given at first print carried
// into the job, lot and register movements the document wrote.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "ZZLIBRERIE_analitica.h"
#include "ZZLIBRERIE_lotti.h"
#include "ZZLIBRERIE_ubicazioni.h"
#include "ZZMOVMAG.h"
#include "campo_sessione.h"
#include "programma_origine.h"
#include "query_vx.h"

namespace {

// The register rows' origin kind of each document kind; the others have
// none there.
QString origine_registro(const QString& tipo)
{
    if (tipo == QLatin1String("ddt fornitori"))
        return QStringLiteral("ddt a fornitore");
    if (tipo == QLatin1String("ddt"))
        return QStringLiteral("ddt a cliente");
    // Seven letters are the length of "fattura": every kind that begins with it shares one origin,
    // while the other kinds must match whole.
    if (tipo.left(7) == QLatin1String("fattura"))
        return QStringLiteral("fattura a cliente");
    if (tipo == QLatin1String("nota credito"))
        return QStringLiteral("n.credito cliente");
    return {};
}

// The columns of one row of `tabella` by its code; a code not found reads
// as empty settings, so nothing is posted.
struct campi_codice_posting {
    // Values stand in the order of the select list, so an index is only right for the column list
    // its caller passed. value() gives an empty text past the end, which is how a missing code
    // reads as not set.
    QStringList valori;
    QString operator[](int i) const { return valori.value(i); }
};

// Table and column names become part of the statement, so they are literals at the calls below;
// only the code is a parameter. If several rows share the code, the first one read is used.
campi_codice_posting leggi_campi_posting(const char* tabella, const char* colonne, const QString& codice)
{
    auto q = db::query(ARC->arcdit,
                       QStringLiteral("select ") + QLatin1String(colonne) + QStringLiteral(" from ") +
                           QLatin1String(tabella) + QStringLiteral(" where codice = :codice"));
    q->ParamByName(QStringLiteral("codice"))->set_AsString(codice);
    q->Open();
    campi_codice_posting r;
    if (!q->IsEmpty())
        for (int i = 0; i < q->FieldCount(); ++i)
            r.valori << q->Fields(i)->AsString();
    return r;
}

} // namespace

// Works on the stock row held in the fields of `movmag`, which must still describe the row just
// written. The movement type decides whether a job movement is due at all.
void TSTAVEN::crea_movimenti_commesse_documento()
{
    const campi_codice_posting tmo = leggi_campi_posting(
        "tmo", "commesse, descrizione, esistenza, tipo_movimento_commesse", movmag->movmag_tmo_codice);
    if (tmo[0] != QLatin1String("si"))
        return;
    codice_passato = QVariantList{origine_movimenti_magazzino, movmag->movmag_progressivo, movmag->movmag_riga, 0};
    // The sales side: what leaves the stock is a revenue of the job.
    dati_movimento_commessa d;
    // Only "decrementa" makes a revenue; any other value, an empty one included, counts as a cost.
    d.costo_ricavo = tmo[2] == QLatin1String("decrementa") ? QStringLiteral("ricavo") : QStringLiteral("costo");
    // A job type set on the movement type wins over the derived one, and the sign turns to keep
    // the effect: "decrementa" derives "ricavo", but with "costo" set the amount is posted as a
    // cost with sign -1.
    if (!tmo[3].isEmpty() && tmo[3] != d.costo_ricavo) {
        d.costo_ricavo = tmo[3];
        d.segno = -1;
    }
    d.origine = codice_passato;
    d.cfg_tipo = movmag->movmag_cfg_tipo;
    d.cfg_codice = movmag->movmag_cfg_codice;
    d.art_codice = movmag->movmag_art_codice;
    d.serie_documento = movmag->movmag_serie_documento;
    d.descrizione = tmo[1];
    d.data_registrazione = movmag->movmag_data_registrazione;
    d.data_documento = movmag->movmag_data_documento;
    d.importo = movmag->movmag_importo;
    d.numero_documento = movmag->movmag_numero_documento;
    d.quantita = movmag->movmag_quantita;
    // No job given: the job window opens pre-filled for the user.
    crea_movimento_commessa(d);
}

// Two conditions lead to the lots: the article must be managed by lots and the movement type must
// exist. Both are looked up anew for each stock row.
void TSTAVEN::crea_movimenti_lotti_documento()
{
    if (leggi_campi_posting("art", "lotti", movmag->movmag_art_codice)[0] != QLatin1String("si"))
        return;
    // The columns are in another order than in the job posting: here 0 is esistenza and 1 is
    // descrizione.
    const campi_codice_posting tmo = leggi_campi_posting("tmo", "esistenza, descrizione", movmag->movmag_tmo_codice);
    // A movement type not found posts no lots (the lot windows stay shut).
    if (tmo.valori.isEmpty())
        return;
    codice_passato = QVariantList{origine_movimenti_magazzino, movmag->movmag_progressivo, movmag->movmag_riga, 0};
    dati_movimenti_lotti d;
    d.origine = codice_passato;
    d.cfg_tipo = movmag->movmag_cfg_tipo;
    d.cfg_codice = movmag->movmag_cfg_codice;
    d.numero_documento = movmag->movmag_numero_documento;
    d.art_codice = movmag->movmag_art_codice;
    d.tma_codice = movmag->movmag_tma_codice_mmr;
    d.tmo_codice = movmag->movmag_tmo_codice;
    d.esistenza = tmo[0];
    d.serie_documento = movmag->movmag_serie_documento;
    d.data_registrazione = movmag->movmag_data_registrazione;
    d.data_documento = movmag->movmag_data_documento;
    d.descrizione = tmo[1];
    d.quantita = movmag->movmag_quantita;
    crea_movimenti_lotti(d);
}

// Posts only for companies with multiple locations, and only for articles of type "fiscale" with a
// quantity other than zero.
void TSTAVEN::crea_movimenti_ubicazioni_documento()
{
    if (impostazione_ditta(QStringLiteral("ubicazione_multipla")) != QLatin1String("si"))
        return;
    const campi_codice_posting art = leggi_campi_posting("art", "tipo_articolo, tub_codice", movmag->movmag_art_codice);
    if (art[0] != QLatin1String("fiscale") || movmag->movmag_quantita == 0)
        return;
    const QString esistenza = leggi_campi_posting("tmo", "esistenza", movmag->movmag_tmo_codice)[0];
    dati_movimenti_ubicazioni d;
    // A movement type that neither raises nor lowers the stock, or is not found, leaves the type
    // empty; the movement is passed on all the same.
    d.tipo_movimento = esistenza == QLatin1String("incrementa") ? QStringLiteral("carico")
        : esistenza == QLatin1String("decrementa")              ? QStringLiteral("scarico")
                                                                : QString();
    // The origin has three parts here, against four for jobs and lots. The row number falls back
    // to riga_mmr when riga is 0: riga 0 with riga_mmr 4 gives 4.
    codice_passato = QVariantList{origine_movimenti_magazzino, movmag->movmag_progressivo,
                                  movmag->movmag_riga != 0 ? movmag->movmag_riga : movmag->movmag_riga_mmr};
    d.origine = codice_passato;
    d.art_codice = movmag->movmag_art_codice;
    d.tub_codice = art[1];
    d.tmo_codice = movmag->movmag_tmo_codice;
    d.tma_codice = movmag->movmag_tma_codice_mmr;
    d.data_registrazione = movmag->movmag_data_registrazione;
    d.quantita = movmag->movmag_quantita;
    crea_movimenti_ubicazioni(d);
}

// numera_documento() calls this inside the transaction that stores the number in the header, so
// header and movements take it together. `testata` must be open on that document, as its
// progressivo is read from there.
void TSTAVEN::aggiorna_numero_documento_movimenti(double numero_documento)
{
    // The values are listed in the order of the placeholders: number, origin, document. Rows are
    // found by origin alone, so a table without movements of this document is left unchanged.
    const auto aggiorna = [&](const char* tabella, const QString& origine, qint64 progressivo) {
        ARC->arcdit->ExecSQL(QStringLiteral("update ") + QLatin1String(tabella) +
                                 QStringLiteral(" set numero_documento = :numero_documento where documento_origine "
                                                "= :documento_origine and doc_progressivo_origine = "
                                                ":doc_progressivo_origine"),
                             {numero_documento, origine, progressivo});
    };
    const QString origine = tipo_documento + QStringLiteral(" ven");
    const qint64 documento = testata->FieldByName(QStringLiteral("progressivo"))->AsLargeInt();
    for (const char* t : {"cem", "cmm", "ltm", "lcr"})
        aggiorna(t, origine, documento);
    // A kind without register rows changes none.
    const QString registro = origine_registro(tipo_documento);
    // The register rows go by their own origin wording, not by "<kind> ven", which is why they are
    // updated apart from the four tables above.
    if (!registro.isEmpty())
        aggiorna("rmr", registro, query->FieldByName(QStringLiteral("progressivo"))->AsLargeInt());
}

// The sales print run's CONAI rows: printed in place with their note and
// price, or merged per article into summary records at the end of the
// document under one title record.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "FormatFloat.h"
#include "TField.h"
#include "TMyQuery.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// Handles one CONAI row of the print at a time, working on the record being built in
// parametro_sor. conai_riga either completes that record with note and price, or folds it into a
// summary per article and then makes sure the title record exists. Summaries live in the staven
// work table, found by the document's keys plus the fixed sequenza and riga values below, so no
// totals are held in memory. crea_query_conai has to run before the rest, since it makes the
// queries they bind and open.
constexpr int chiave_riepilogo = 999999999;
// Lower than the summary key, so in ascending sequenza the title comes before the summaries
// although it is written after the first of them.
constexpr int chiave_titolo = 999999990;

// The user's work-table records of one document and sort key.
constexpr const char* record_documento = "utn_codice = :utn_codice and ordinamento = :ordinamento and "
                                         "data_documento = :data_documento and serie_documento = :serie_documento "
                                         "and numero_documento = :numero_documento and codice = :codice";

} // namespace

// Each staven query starts from record_documento, whose six parameters lega_documento_conai binds,
// and adds its own conditions. The 999999999 written in the SQL must stay equal to
// chiave_riepilogo, or summaries would be inserted but not found again.
void TSTAVEN::crea_query_conai()
{
    // When several price rows qualify, the latest start wins and then the lowest id: with starts
    // on 1 January and 1 March, both still open, a document of 10 March takes the March price.
    lsv_tr0 = vcl::query(this, QStringLiteral("lsv_tr0"), ARC->arcdit,
                         QStringLiteral("select lsv.prezzo from lsv inner join tr0 on tr0.tlv_codice = lsv.tlv_codice "
                                        "where lsv.art_codice = :art_codice and tr0.codice = :dit_codice and "
                                        "lsv.data_inizio <= :data_documento and lsv.data_fine >= :data_riferimento "
                                        "order by lsv.data_inizio desc, lsv.id limit 1"));
    const QString documento = QLatin1String(record_documento);
    leggo_sor = vcl::query(this, QStringLiteral("leggo_sor"), ARC->arcsor,
                           QStringLiteral("select id from staven where ") + documento +
                               QStringLiteral(" and sequenza = :sequenza and riga = :riga limit 1"));
    leggo_sor_art = vcl::query(this, QStringLiteral("leggo_sor_art"), ARC->arcsor,
                               QStringLiteral("select quantita_conai, note from staven where ") + documento +
                                   QStringLiteral(" and art_codice = :art_codice and sequenza = 999999999 and riga = "
                                                  "'999999999' limit 1"));
    // The amounts are added by the database while the note is replaced whole. The price is not
    // touched, so a summary keeps the one set when it was created.
    query_sor_update = vcl::query(this, QStringLiteral("query_sor_update"), ARC->arcsor,
                                  QStringLiteral("update staven set quantita = quantita + :quantita, quantita_conai = "
                                                 "quantita_conai + :quantita_conai, importo = importo + :importo, "
                                                 "note = :note where ") +
                                      documento +
                                      QStringLiteral(" and art_codice = :art_codice and sequenza = 999999999 and "
                                                     "riga = '999999999'"));
}

double TSTAVEN::prezzo_conai(const QString& art_codice)
{
    // A CONAI row before any goods row of its document has no reference
    // date, and so no price.
    if (!data_riferimento_conai.isValid())
        return 0;
    // Two different dates are used: the price must have started by the document's date and must
    // not have ended before the reference date.
    lsv_tr0->apri({{"art_codice", art_codice},
                   {"dit_codice", ARC->sessione.ditta_attiva},
                   {"data_documento", query->FieldByName(QStringLiteral("data_documento"))->AsDate()},
                   {"data_riferimento", data_riferimento_conai}});
    return numero_ricerca(lsv_tr0, QStringLiteral("prezzo"));
}

bool TSTAVEN::conai_riga()
{
    // Zero marks a row that is not a CONAI row, which is left untouched.
    if (query->FieldByName(QStringLiteral("riga_origine_conai"))->AsInteger() == 0)
        return false;
    const double unitaria = query->FieldByName(QStringLiteral("quantita_unitaria_conai"))->AsFloat();
    const double esenzione = query->FieldByName(QStringLiteral("percentuale_esenzione_conai"))->AsFloat();
    // Credit notes keep their CONAI rows in place even when the document asks for the summary.
    const bool riepilogo = testo_documento("riepilogo_conai") == QLatin1String("si") &&
        !tipo_documento::e(tipo_documento, tipo_documento::nota_credito);
    if (!riepilogo) {
        nota_conai_in_riga(unitaria, esenzione);
        return false;
    }
    const QString chiave = chiave_ordinamento();
    const QString art_codice = parametro_sor("art_codice")->AsString();
    // Just the value "no" puts unit quantity and total into the summary's note; with other values
    // the note already in the record is carried along.
    const bool quantita_nel_testo = testo_ricerca(tr0, QStringLiteral("quantita_variabile")) == QLatin1String("no");
    riepilogo_conai_articolo(chiave, art_codice, unitaria, esenzione, quantita_nel_testo);
    // The title comes second because it overwrites the same parametro_sor fields the summary is
    // built from.
    titolo_riepilogo_conai(chiave);
    // True tells the caller that the row has gone into its summary; false means the record in
    // parametro_sor is still to be printed as a row.
    return true;
}

// A row printed in place: its quantities in the note, its price.
void TSTAVEN::nota_conai_in_riga(double unitaria, double esenzione)
{
    // Without a unit quantity neither the note nor the price is changed.
    if (unitaria == 0)
        return;
    QString nota = parametro_sor("note")->AsString();
    if (!nota.trimmed().isEmpty())
        nota += u'\r';
    nota += QStringLiteral("conai - quantità unitaria: ") + testo_documento("tum_codice_base") +
        vcl::FormatFloat(QStringLiteral(" ,0.000000"), unitaria);
    if (esenzione != 0)
        nota += QStringLiteral("\rtotale: ") + testo_documento("tum_codice_base") +
            vcl::FormatFloat(QStringLiteral(" ,0.000"),
                             query->FieldByName(QStringLiteral("quantita_conai"))->AsFloat()) +
            vcl::FormatFloat(QStringLiteral(" esenzione: ,0.00%"), esenzione);
    parametro_sor("note")->set_AsString(nota);
    parametro_sor("prezzo")->set_AsFloat(prezzo_conai(testo_documento("art_codice")));
}

// The keys of the document's work-table records into `q`.
void TSTAVEN::lega_documento_conai(TMyQuery* q, const QString& chiave)
{
    // The keys come from parametro_sor, the record being written, so the search uses the same
    // values as the stored records. Note that codice is bound from progressivo. Parameters beyond
    // these six are left to the caller.
    q->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    q->ParamByName(QStringLiteral("ordinamento"))->set_AsString(chiave);
    q->ParamByName(QStringLiteral("data_documento"))->set_AsDate(parametro_sor("data_documento")->AsDate());
    q->ParamByName(QStringLiteral("serie_documento"))->set_AsString(parametro_sor("serie_documento")->AsString());
    q->ParamByName(QStringLiteral("numero_documento"))->set_AsFloat(parametro_sor("numero_documento")->AsFloat());
    q->ParamByName(QStringLiteral("codice"))->set_AsInteger(int(parametro_sor("progressivo")->AsFloat()));
}

QString TSTAVEN::nota_riepilogo_conai(double unitaria, double totale) const
{
    return QStringLiteral("quantità unitaria: ") + testo_documento("tum_codice") +
        vcl::FormatFloat(QStringLiteral(" ,0.000000"), unitaria) + QStringLiteral("   totale: ") +
        testo_documento("tum_codice") + vcl::FormatFloat(QStringLiteral(" ,0.0000"), totale);
}

// The summary is read back from the table, with every record before it
// written: an article's summary grows, else it is written new.
void TSTAVEN::riepilogo_conai_articolo(const QString& chiave, const QString& art_codice, double unitaria,
                                       double esenzione, bool quantita_nel_testo)
{
    const QString linea_esenzione = vcl::FormatFloat(QStringLiteral("esenzione: ,0.00%"), esenzione);
    // Without this, a summary still waiting to be written would not be found, and the article's
    // next row would start a second one.
    scrivi_record_in_attesa();
    leggo_sor_art->Close();
    lega_documento_conai(leggo_sor_art, chiave);
    leggo_sor_art->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    leggo_sor_art->Open();
    if (!leggo_sor_art->IsEmpty()) {
        // The summary's own note is kept when the quantities are not
        // written into it, never the note of another execution.
        const double totale = leggo_sor_art->FieldByName(QStringLiteral("quantita_conai"))->AsFloat() +
            parametro_sor("quantita_conai")->AsFloat();
        // The total shown already includes this row: a stored 12.5 and a row of 7.5 give 20 in the
        // text, and the update then adds the same 7.5 to the column.
        QString nota = quantita_nel_testo ? nota_riepilogo_conai(unitaria, totale)
                                          : leggo_sor_art->FieldText(QStringLiteral("note"));
        // A kept note may already end with this line from the row before, so equal percentages in
        // a row do not stack it.
        if (esenzione != 0 && !nota.endsWith(linea_esenzione))
            nota += u'\r' + linea_esenzione;
        aggiorna_riepilogo_conai(chiave, art_codice, nota);
    } else {
        // The current row's record itself becomes the summary: moved to the fixed key, its own
        // quantities and amount are the starting totals that later rows add to.
        parametro_sor("sequenza")->set_AsInteger(chiave_riepilogo);
        parametro_sor("riga")->set_AsString(QString::number(chiave_riepilogo));
        // riga now holds the fixed key, so the number of the first merged row is kept here.
        parametro_sor("riga_dettaglio")->set_AsInteger(query->FieldByName(QStringLiteral("riga"))->AsInteger());
        QString nota = quantita_nel_testo ? nota_riepilogo_conai(unitaria, parametro_sor("quantita_conai")->AsFloat())
                                          : parametro_sor("note")->AsString();
        if (esenzione != 0)
            nota += u'\r' + linea_esenzione;
        parametro_sor("note")->set_AsString(nota);
        parametro_sor("prezzo")->set_AsFloat(prezzo_conai(art_codice));
        scrivi_record();
    }
    leggo_sor_art->Close();
}

void TSTAVEN::aggiorna_riepilogo_conai(const QString& chiave, const QString& art_codice, const QString& nota)
{
    lega_documento_conai(query_sor_update, chiave);
    const auto q = [this](const char* nome) { return query_sor_update->ParamByName(QLatin1String(nome)); };
    q("art_codice")->set_AsString(art_codice);
    // These are the row's own amounts, not new totals, because the SQL does the adding.
    for (const char* c : {"quantita", "quantita_conai", "importo"})
        q(c)->set_AsFloat(parametro_sor(c)->AsFloat());
    q("note")->set_AsString(nota);
    query_sor_update->ExecSQL();
}

// The summary's title record, once a document.
void TSTAVEN::titolo_riepilogo_conai(const QString& chiave)
{
    // This search relies on the summary step having run scrivi_record_in_attesa first, so that a
    // title from an earlier row is already in the table.
    leggo_sor->Close();
    lega_documento_conai(leggo_sor, chiave);
    leggo_sor->ParamByName(QStringLiteral("sequenza"))->set_AsInteger(chiave_titolo);
    leggo_sor->ParamByName(QStringLiteral("riga"))->set_AsString(QString::number(chiave_titolo));
    leggo_sor->Open();
    const bool titolo = !leggo_sor->IsEmpty();
    leggo_sor->Close();
    if (titolo)
        return;
    // The parameters still hold the merged row's values, so they are reset before the title's own
    // fields are set; the other order would lose the title's text and key.
    azzera_campi_riga();
    parametro_sor("art_descrizione1")->set_AsString(QStringLiteral("----------RIEPILOGO CONAI----------"));
    parametro_sor("sequenza")->set_AsInteger(chiave_titolo);
    parametro_sor("riga")->set_AsString(QString::number(chiave_titolo));
    // The title stands for no source row, hence zero.
    parametro_sor("riga_dettaglio")->set_AsInteger(0);
    scrivi_record();
}

/*
 * Treats the CONAI rows of a sales document while its work table staven is being filled. Such a
 * row is either annotated and left in place or merged into one summary record per article, under a
 * title written once per document. The methods work on the current row of the screen's query and
 * on the output record it is preparing, reached through parametro_sor. dopo_riga must see a goods
 * row before the CONAI rows that follow it, because it stores the reference date that prezzo
 * needs.
 */
#include "conai_documento.h"

#include "DMARC.h"
#include "FormatFloat.h"
#include "QVSTAVEN.h"
#include "TField.h"
#include "TMyQuery.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// Used both as sequenza and as riga of the summaries. The constructor's SQL repeats the number as
// a literal, so the two must change together.
constexpr int chiave_riepilogo = 999999999;
// Lower than the summary key, so that an ascending order of sequenza puts the title ahead of the
// summaries.
constexpr int chiave_titolo = 999999990;

// The user's work-table records of one document and sort key.
constexpr const char* record_documento = "utn_codice = :utn_codice and ordinamento = :ordinamento and "
                                         "data_documento = :data_documento and serie_documento = :serie_documento "
                                         "and numero_documento = :numero_documento and codice = :codice";

} // namespace

tconai_documento::tconai_documento(TSTAVEN& schermata) : s_(schermata)
{
    // Finds the list price valid for the active company: it must have started by the document date
    // and end no earlier than the reference date. When several qualify, the latest start wins and
    // the lowest id breaks a tie.
    lsv_tr0_ = vcl::query(&s_, QStringLiteral("lsv_tr0"), ARC->arcdit,
                          QStringLiteral("select lsv.prezzo from lsv inner join tr0 on tr0.tlv_codice = lsv.tlv_codice "
                                         "where lsv.art_codice = :art_codice and tr0.codice = :dit_codice and "
                                         "lsv.data_inizio <= :data_documento and lsv.data_fine >= :data_riferimento "
                                         "order by lsv.data_inizio desc, lsv.id limit 1"));
    const QString documento = QLatin1String(record_documento);
    leggo_sor_ = vcl::query(&s_, QStringLiteral("leggo_sor"), ARC->arcsor,
                            QStringLiteral("select id from staven where ") + documento +
                                QStringLiteral(" and sequenza = :sequenza and riga = :riga limit 1"));
    leggo_sor_art_ = vcl::query(&s_, QStringLiteral("leggo_sor_art"), ARC->arcsor,
                                QStringLiteral("select quantita_conai, note from staven where ") + documento +
                                    QStringLiteral(" and art_codice = :art_codice and sequenza = 999999999 and riga = "
                                                   "'999999999' limit 1"));
    // The sums are made by the database on the stored values, so the parameters carry one row's
    // increments; the note is replaced as a whole.
    query_sor_update_ = vcl::query(&s_, QStringLiteral("query_sor_update"), ARC->arcsor,
                                   QStringLiteral("update staven set quantita = quantita + :quantita, quantita_conai = "
                                                  "quantita_conai + :quantita_conai, importo = importo + :importo, "
                                                  "note = :note where ") +
                                       documento +
                                       QStringLiteral(" and art_codice = :art_codice and sequenza = 999999999 and "
                                                      "riga = '999999999'"));
}

QString tconai_documento::testo(const char* nome) const { return s_.query->FieldText(QLatin1String(nome)); }

void tconai_documento::dopo_riga()
{
    // The CONAI rows take the date of the last goods row before them.
    if (s_.query->FieldByName(QStringLiteral("riga_origine_conai"))->AsInteger() != 0)
        return;
    // A goods row without a reference date of its own leaves the document date in its place.
    const QDate riferimento = s_.query->FieldByName(QStringLiteral("data_riferimento_conai"))->AsDate();
    data_riferimento_ = riferimento.isValid() ? riferimento
                                              : s_.query->FieldByName(QStringLiteral("data_documento"))->AsDate();
}

double tconai_documento::prezzo(const QString& art_codice)
{
    // A CONAI row before any goods row of its document has no reference
    // date, and so no price.
    if (!data_riferimento_.isValid())
        return 0;
    const bool trovato = lsv_tr0_->apri(
        {{"art_codice", art_codice},
         {"dit_codice", ARC->sessione.ditta_attiva},
         {"data_documento", s_.query->FieldByName(QStringLiteral("data_documento"))->AsDate()},
         {"data_riferimento", data_riferimento_}});
    // An article with no valid list price counts as zero, like one without a reference date.
    return trovato ? lsv_tr0_->FieldByName(QStringLiteral("prezzo"))->AsFloat() : 0;
}

// Returns true when the row has been merged into the summary, and false when it is not a CONAI row
// or stays in place with its note. Credit notes keep their rows in place even if the summary is
// requested.
bool tconai_documento::riga()
{
    if (s_.query->FieldByName(QStringLiteral("riga_origine_conai"))->AsInteger() == 0)
        return false;
    const double unitaria = s_.query->FieldByName(QStringLiteral("quantita_unitaria_conai"))->AsFloat();
    const double esenzione = s_.query->FieldByName(QStringLiteral("percentuale_esenzione_conai"))->AsFloat();
    const bool riepilogo = testo("riepilogo_conai") == QLatin1String("si") &&
        !tipo_documento::e(s_.tipo_documento, tipo_documento::nota_credito);
    if (!riepilogo) {
        nota_in_riga(unitaria, esenzione);
        return false;
    }
    const QString chiave = s_.chiave_ordinamento();
    const QString art_codice = s_.parametro_sor("art_codice")->AsString();
    const bool quantita_nel_testo = TSTAVEN::testo_ricerca(s_.tr0, QStringLiteral("quantita_variabile")) ==
        QLatin1String("no");
    // The order matters. The title reuses the same output record and overwrites its key and
    // description, so the summary must have taken the row's values first. The summary step also
    // writes out the waiting records, among which may be the title of an earlier row, and
    // titolo_riepilogo looks for it in the table.
    riepilogo_articolo(chiave, art_codice, unitaria, esenzione, quantita_nel_testo);
    titolo_riepilogo(chiave);
    return true;
}

// A row printed in place: its quantities in the note, its price.
void tconai_documento::nota_in_riga(double unitaria, double esenzione)
{
    // Without a unit quantity both note and price stay as they were prepared.
    if (unitaria == 0)
        return;
    QString nota = s_.parametro_sor("note")->AsString();
    if (!nota.trimmed().isEmpty())
        nota += u'\r';
    nota += QStringLiteral("conai - quantità unitaria: ") + testo("tum_codice_base") +
        vcl::FormatFloat(QStringLiteral(" ,0.000000"), unitaria);
    // The total quantity is added to the note just for a row with an exemption, together with its
    // percentage.
    if (esenzione != 0)
        nota += QStringLiteral("\rtotale: ") + testo("tum_codice_base") +
            vcl::FormatFloat(QStringLiteral(" ,0.000"),
                             s_.query->FieldByName(QStringLiteral("quantita_conai"))->AsFloat()) +
            vcl::FormatFloat(QStringLiteral(" esenzione: ,0.00%"), esenzione);
    s_.parametro_sor("note")->set_AsString(nota);
    s_.parametro_sor("prezzo")->set_AsFloat(prezzo(testo("art_codice")));
}

// The keys of the document's work-table records into `q`.
void tconai_documento::lega_documento(TMyQuery* q, const QString& chiave)
{
    // Binds the six names of record_documento, so a key added there needs a line here. Article,
    // sequenza and riga are left to the callers. The values come from the output record, so what
    // is searched matches what is written.
    q->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    q->ParamByName(QStringLiteral("ordinamento"))->set_AsString(chiave);
    q->ParamByName(QStringLiteral("data_documento"))->set_AsDate(s_.parametro_sor("data_documento")->AsDate());
    q->ParamByName(QStringLiteral("serie_documento"))->set_AsString(s_.parametro_sor("serie_documento")->AsString());
    q->ParamByName(QStringLiteral("numero_documento"))->set_AsFloat(s_.parametro_sor("numero_documento")->AsFloat());
    q->ParamByName(QStringLiteral("codice"))->set_AsInteger(int(s_.parametro_sor("progressivo")->AsFloat()));
}

QString tconai_documento::nota_riepilogo(double unitaria, double totale) const
{
    // Builds the text from scratch with the total it is given, so a growing summary shows one
    // current total and not a list of partial ones.
    return QStringLiteral("quantità unitaria: ") + testo("tum_codice") +
        vcl::FormatFloat(QStringLiteral(" ,0.000000"), unitaria) + QStringLiteral("   totale: ") + testo("tum_codice") +
        vcl::FormatFloat(QStringLiteral(" ,0.0000"), totale);
}

// The summary is read back from the table, with every record before it
// written: an article's summary grows, else it is written new.
void tconai_documento::riepilogo_articolo(const QString& chiave, const QString& art_codice, double unitaria,
                                          double esenzione, bool quantita_nel_testo)
{
    const QString linea_esenzione = vcl::FormatFloat(QStringLiteral("esenzione: ,0.00%"), esenzione);
    // The same article's summary may still be among the records not yet written. Without this call
    // the search would miss it and a second summary would be created.
    s_.scrivi_record_in_attesa();
    // Closed before the new keys are bound, because opening a dataset that is already open would
    // not run the query again.
    leggo_sor_art_->Close();
    lega_documento(leggo_sor_art_, chiave);
    leggo_sor_art_->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    leggo_sor_art_->Open();
    if (!leggo_sor_art_->IsEmpty()) {
        // The summary's own note is kept when the quantities are not
        // written into it, never the note of another execution.
        const double totale = leggo_sor_art_->FieldByName(QStringLiteral("quantita_conai"))->AsFloat() +
            s_.parametro_sor("quantita_conai")->AsFloat();
        QString nota = quantita_nel_testo ? nota_riepilogo(unitaria, totale)
                                          : leggo_sor_art_->FieldText(QStringLiteral("note"));
        // A kept note may already end with this line from an earlier row, and the test stops it
        // from being repeated. A rebuilt note does not contain it yet and receives it.
        if (esenzione != 0 && !nota.endsWith(linea_esenzione))
            nota += u'\r' + linea_esenzione;
        aggiorna_riepilogo(chiave, art_codice, nota);
    } else {
        // The first row of an article becomes its summary: it moves to the reserved key, by which
        // leggo_sor_art finds it for later rows, while riga_dettaglio keeps the number of the row
        // it came from.
        s_.parametro_sor("sequenza")->set_AsInteger(chiave_riepilogo);
        s_.parametro_sor("riga")->set_AsString(QString::number(chiave_riepilogo));
        s_.parametro_sor("riga_dettaglio")->set_AsInteger(s_.query->FieldByName(QStringLiteral("riga"))->AsInteger());
        QString nota = quantita_nel_testo ? nota_riepilogo(unitaria, s_.parametro_sor("quantita_conai")->AsFloat())
                                          : s_.parametro_sor("note")->AsString();
        if (esenzione != 0)
            nota += u'\r' + linea_esenzione;
        s_.parametro_sor("note")->set_AsString(nota);
        s_.parametro_sor("prezzo")->set_AsFloat(prezzo(art_codice));
        s_.scrivi_record();
    }
    leggo_sor_art_->Close();
}

void tconai_documento::aggiorna_riepilogo(const QString& chiave, const QString& art_codice, const QString& nota)
{
    // Quantities and amount are passed as this row's own values and not as new totals, since the
    // statement adds them to the stored ones.
    lega_documento(query_sor_update_, chiave);
    const auto q = [this](const char* nome) { return query_sor_update_->ParamByName(QLatin1String(nome)); };
    q("art_codice")->set_AsString(art_codice);
    for (const char* c : {"quantita", "quantita_conai", "importo"})
        q(c)->set_AsFloat(s_.parametro_sor(c)->AsFloat());
    q("note")->set_AsString(nota);
    query_sor_update_->ExecSQL();
}

// The summary's title record, once a document.
void tconai_documento::titolo_riepilogo(const QString& chiave)
{
    // The table itself tells whether the title exists, with no flag to reset between documents.
    // This relies on riepilogo_articolo having written out the waiting records just before.
    leggo_sor_->Close();
    lega_documento(leggo_sor_, chiave);
    leggo_sor_->ParamByName(QStringLiteral("sequenza"))->set_AsInteger(chiave_titolo);
    leggo_sor_->ParamByName(QStringLiteral("riga"))->set_AsString(QString::number(chiave_titolo));
    leggo_sor_->Open();
    const bool titolo = !leggo_sor_->IsEmpty();
    leggo_sor_->Close();
    if (titolo)
        return;
    // The output record still holds the article row, so its fields are reset before the title's
    // few values are set.
    s_.azzera_campi_riga();
    s_.parametro_sor("art_descrizione1")->set_AsString(QStringLiteral("----------RIEPILOGO CONAI----------"));
    s_.parametro_sor("sequenza")->set_AsInteger(chiave_titolo);
    s_.parametro_sor("riga")->set_AsString(QString::number(chiave_titolo));
    s_.parametro_sor("riga_dettaglio")->set_AsInteger(0);
    s_.scrivi_record();
}

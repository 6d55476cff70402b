// The sales print's emission pass, which makes each document printed for
// the first time "evaso" with its stock movements and a contact entry, one
// transaction per document, and copies a single document into its linked
// company once its emission is committed.
#include "emissione_documenti.h"

#include <QScopeGuard>
#include <QTime>

#include "DMARC.h"
#include "QVSTAVEN.h"
#include "Exception.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TMyTable.h"
#include "TRzCheckBox.h"
#include "ZZMOVMAG.h"
#include "campo_sessione.h"
#include "cursore_schermo.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"
#include "transazione.h"

namespace {

// The state that lets a document be posted. It is compared with the work table's copy in
// emetti_documento and again with the locked header in controllo_emissione, since the two can
// differ by then.
const QString stato_inserito = QStringLiteral("inserito");

// Numbers travel as doubles. The cast keeps them whole in the text: 1234567 prints as "1234567",
// where QString::number on the double itself would give "1.23457e+06".
QString numero_testo(double numero) { return QString::number(qint64(numero)); }

// The closing lines of both warnings of a document left unposted.
const QString verifica_stampa = QStringLiteral("\r\n\r\nVERIFICARE CHE LA STAMPA PRODOTTA CORRISPONDA "
                                               "ALL'EFFETTIVO CONTENUTO DEL DOCUMENTO");

// Ends with a line break, so each caller's reason starts on a line of its own. The values are
// parameters because one warning describes the locked header and the other the printed record.
QString intestazione_avviso(const QString& tipo, double numero, const QString& serie, const QDate& data,
                            const QString& cli_codice)
{
    return QStringLiteral("il documento ") + tipo + u' ' + numero_testo(numero) + u' ' + serie +
        QStringLiteral(" del ") + TSTAVEN::data_stampa(data) + QStringLiteral("\r\nintestatario ") + cli_codice +
        QStringLiteral("\r\n");
}

// The work-table columns of a document's first record that the copy into
// the linked company needs, in this order.
constexpr const char* colonne_collegato[] = {"situazione_testata", "tdo_dit_codice_collegato",
                                             "tdo_cli_codice_collegato", "cli_codice", "tdo_codice"};

} // namespace

temissione_documenti::temissione_documenti(TSTAVEN& schermata) : s_(schermata)
{
    // @utn_codice is a session variable of the arcdit connection that esegui sets before the first
    // document. Left unset it is null, the comparison matches no row and nobody is ever found
    // editing.
    query_dcm_ = vcl::query(&s_, QStringLiteral("query_dcm"), ARC->arcdit,
                            QStringLiteral("select utente_modifica from dcm where tabella = :tabella and progressivo "
                                           "= :progressivo and utente_creazione <> @utn_codice limit 1"));
    // The document's rows with location movements, read once a document
    // rather than once a row.
    ubm_ = vcl::query(&s_, QStringLiteral("ubm"), ARC->arcdit,
                      QStringLiteral("select distinct doc_riga_origine from ubm where documento_origine = "
                                     ":documento_origine and doc_progressivo_origine = :doc_progressivo_origine"));
    ltm_collegato_ = vcl::query(&s_, QStringLiteral("ltm_collegato"), ARC->arcdit,
                                QStringLiteral("select * from ltm where documento_origine = :documento_origine and "
                                               "doc_progressivo_origine = :doc_progressivo_origine and "
                                               "doc_riga_origine = :doc_riga_origine order by id"));
    // An empty end date leaves a component valid from its start on.
    dsb_ = vcl::query(&s_, QStringLiteral("dsb"), ARC->arcdit,
                      QStringLiteral("select dsb.art_codice_figlio, dsb.quantita, tum.decimali from dsb left join art "
                                     "on art.codice = dsb.art_codice_figlio left join tum on tum.codice = "
                                     "art.tum_codice where dsb.art_codice_padre = :art_codice and (dsb.data_inizio "
                                     "is null or dsb.data_inizio <= :data_inizio) and (dsb.data_fine is null or "
                                     "dsb.data_fine >= :data_fine) order by dsb.sequenza"));
}

void temissione_documenti::esegui()
{
    // With no selection text there is nothing printed to walk, and opening the query would fail.
    if (s_.query_stampa->SQL().Text().trimmed().isEmpty())
        return;
    if (!s_.query_stampa->Active())
        s_.query_stampa->Open();
    // A stop in the middle would leave printed documents unposted.
    s_.interruzione_elaborazione = false;
    // The lookups are remembered for one pass only, so a later pass on the same object reads the
    // kinds, types and currencies again.
    ricerche_emissione_.clear();
    decimali_valuta_emissione_.clear();
    ARC->arcdit->ExecSQL(QStringLiteral("set @utn_codice = :utn_codice"),
                         {{"utn_codice", ARC->sessione.utente_attivo}});
    QList<int> documenti;
    s_.test_codice = 0;
    // The loop has no step of its own: emetti_documento must leave the cursor past the document it
    // was given, on every path that returns true, or the same document would come round again.
    for (s_.query_stampa->First(); !s_.query_stampa->Eof();) {
        // Added before the emission, so the list also holds reprints, documents left out with a
        // warning and the one that stops the pass.
        documenti << s_.query_stampa->FieldByName(QStringLiteral("progressivo"))->AsInteger();
        if (!emetti_documento())
            break;
    }
    if (s_.v_scheda_trasporto->Text() == QLatin1String("al termine del documento"))
        s_.apri_stampa_scheda_trasporto(documenti);
}

void temissione_documenti::prossimo_record_emissione()
{
    // Taken before Next, because afterwards the field already belongs to the following record,
    // perhaps of another document.
    s_.test_codice = s_.query_stampa->numero("progressivo");
    s_.query_stampa->Next();
    s_.controllo_interrompi();
}

void temissione_documenti::salta_documento(double progressivo)
{
    // Relies on a document's records being next to each other. From the first of 10, 10, 11 it
    // stops on 11; when the cursor is already past the document it does nothing.
    while (!s_.query_stampa->Eof() && s_.query_stampa->numero("progressivo") == progressivo)
        prossimo_record_emissione();
}

bool temissione_documenti::emetti_documento()
{
    // Kept as a value because the cursor moves on during the emission, and this number is what
    // tells where the document ends.
    const double progressivo = s_.query_stampa->numero("progressivo");
    const bool solo_stampato = s_.tipo()->preventivo_o_ordine();
    // Documents without a number and reprints are not posted.
    if (!solo_stampato &&
        (s_.query_stampa->numero("numero_documento") == 0 ||
         s_.query_stampa->testo("situazione_testata") != stato_inserito)) {
        salta_documento(progressivo);
        return true;
    }
    // Read now because the transaction leaves the cursor on the next document. The state kept here
    // is the printed one, so it still reads "inserito" after the header has become "evaso".
    QStringList collegato;
    for (const char* c : colonne_collegato)
        collegato << s_.query_stampa->testo(c);
    QString avviso;
    // Set up before controllo_emissione changes the header's lock mode, so the restore runs on
    // every way out, the failed one included.
    const auto ripristina = qScopeGuard(s_.ripristino_testata());
    const bool eseguito = s_.in_transazione_documento(
        [&] {
            if (solo_stampato) {
                segna_stampato();
            } else {
                // The order matters: the check opens and locks the header, which all the later
                // steps read. An empty text means the document may be posted.
                avviso = controllo_emissione(progressivo);
                if (avviso.isEmpty()) {
                    // Must come before the first movimenti_record, which consults the set and then
                    // moves those location rows to another origin.
                    leggi_ubicazioni_documento(progressivo);
                    movimenti_record();
                    // Called while the cursor is still on the first record, from which it takes
                    // the transport start, the document type and the customer. The remaining
                    // records then only add movement rows.
                    evadi_documento();
                    prossimo_record_emissione();
                    while (!s_.query_stampa->Eof() && s_.query_stampa->numero("progressivo") == progressivo) {
                        movimenti_record();
                        prossimo_record_emissione();
                    }
                    if (s_.v_cancella_mmt_vuoti->Checked())
                        s_.cancella_movimenti_vuoti();
                } else {
                    // Drops the edit opened by controllo_emissione. Nothing has been written for
                    // this document, so the transaction ends with no change.
                    s_.testata->Cancel();
                }
            }
            // Moves past a quote, an order or a document kept out by a warning. After a posted
            // document the cursor is already beyond it and this has no effect.
            salta_documento(progressivo);
        },
        QStringLiteral("aggiornamento del documento non completato"));
    if (!eseguito)
        return false;
    // Shown once the header's lock is gone.
    if (!avviso.isEmpty())
        mostra_messaggio(200, avviso);
    else
        copia_ditta_collegata(collegato);
    // A warning also ends here: it excludes one document, while only a failed transaction stops
    // the pass.
    return true;
}

QString temissione_documenti::controllo_emissione(double progressivo)
{
    // Locked until the document's transaction ends: a second user emitting
    // the same document waits here, then finds it no longer "inserito".
    s_.testata->set_LockMode(lmPessimistic);
    if (!s_.testata->apri({{"progressivo", progressivo}}))
        throw vcl::Exception(QStringLiteral("documento non trovato: ") + numero_testo(progressivo));
    // The edit stays open through the first record's movements and is closed by the Post in
    // evadi_documento or by the Cancel in emetti_documento.
    s_.testata->Edit();
    // Zero means "header not written yet": movimenti_record writes a movement's header at the
    // first row that finds its number at zero. Left over from the previous document, the numbers
    // would attach these rows to its movements.
    s_.progressivo_mmt = s_.progressivo_mmt_collegato = s_.progressivo_mmt_dsb = 0;
    riga_mmt_ = riga_mmt_collegato_ = riga_mmt_dsb_ = 0;
    // A kind without a bill-of-materials kind, or an empty kind code, leaves both texts empty,
    // which turns the third movement off for the document.
    const QStringList dsb_tmo = ricerca_emissione(
        QStringLiteral("tmo"), QStringLiteral("tmo_codice_dsb, tma_codice_dsb"), s_.testata->testo("tmo_codice"));
    tmo_codice_dsb_ = dsb_tmo.value(0);
    tma_codice_dsb_ = dsb_tmo.value(1);
    // Read from the locked header and not from the work table, which was filled before the lock
    // and may still say "inserito".
    const QString situazione = s_.testata->testo("situazione");
    if (situazione != stato_inserito)
        return intestazione_avviso(s_.tipo_documento, s_.testata->numero("numero_documento"),
                                   s_.testata->testo("serie_documento"),
                                   s_.testata->FieldByName(QStringLiteral("data_documento"))->AsDate(),
                                   s_.testata->testo("cli_codice")) +
            QStringLiteral("è in situazione [") + situazione +
            QStringLiteral("]\r\ndiversa da quella di [inserito] presente al momento della conferma della "
                           "stampa\r\nperché è stato stampato da un altro utente") +
            verifica_stampa;
    if (impostazione_ditta(QStringLiteral("avviso_documento_in_modifica")) != s_.si)
        return {};
    const QString utente = utente_in_modifica(progressivo);
    if (utente.isEmpty())
        return {};
    // The cursor has not moved yet, so the printed record still describes this document.
    return intestazione_avviso(s_.tipo_documento, s_.query_stampa->numero("numero_documento"),
                               s_.query_stampa->testo("serie_documento"),
                               s_.query_stampa->FieldByName(QStringLiteral("data_documento"))->AsDate(),
                               s_.query_stampa->testo("cli_codice")) +
        QStringLiteral("è in gestione dall'utente ") + utente +
        QStringLiteral("\r\ne verrà escluso dall'aggiornamento degli archivi") + verifica_stampa;
}

QString temissione_documenti::utente_in_modifica(double progressivo)
{
    // Quotes and orders never get here: the other kinds' header tables.
    if (!query_dcm_->apri({{"tabella", s_.tipo()->testata()}, {"progressivo", qint64(progressivo)}}))
        return {};
    return query_dcm_->FieldText(QStringLiteral("utente_modifica"));
}

void temissione_documenti::segna_stampato()
{
    const double progressivo = s_.query_stampa->numero("progressivo");
    // A missing header is passed over here and the pass goes on, unlike in controllo_emissione,
    // where it raises an exception.
    if (!s_.testata->apri({{"progressivo", progressivo}}))
        return;
    // The printed number is stored only when the header has none. This is posted separately
    // because it applies even when the document is not marked printed below.
    if (s_.testata->numero("numero_documento") == 0) {
        s_.testata->Edit();
        s_.testata->FieldByName(QStringLiteral("numero_documento"))
            ->set_AsFloat(s_.query_stampa->numero("numero_documento"));
        s_.testata->Post();
    }
    // A document already marked gets neither a new confirmation date nor a second contact entry;
    // without the customer's copy it is not marked at all.
    if (s_.testata->testo("stampato") == QLatin1String("stampato") || !s_.v_stampa_cliente->Checked())
        return;
    s_.testata->Edit();
    s_.testata->FieldByName(QStringLiteral("stampato"))->set_AsString(QStringLiteral("stampato"));
    s_.testata->FieldByName(QStringLiteral("data_conferma"))->set_AsDateTime(QDateTime::currentDateTime());
    s_.testata->Post();
    contatto_documento(tipo_documento::per_nominativo(s_.tipo_documento) ? QStringLiteral("potenziale")
                                                                         : QStringLiteral("cliente"));
}

void temissione_documenti::evadi_documento()
{
    // The header table of some kinds may lack this column. FindField then gives null and the
    // document counts as an ordinary one.
    const TField* pro_forma = s_.testata->FindField(QStringLiteral("fattura_pro_forma"));
    // A pro forma keeps its state and its rows' state, yet its transport data and contact entry
    // are still written.
    const bool evadi = !pro_forma || pro_forma->AsString() != s_.si;
    if (evadi)
        s_.testata->FieldByName(QStringLiteral("situazione"))->set_AsString(QStringLiteral("evaso"));
    if (tipo_documento::e(s_.tipo_documento, tipo_documento::ddt) || tipo_documento::per_fornitore(s_.tipo_documento) ||
        tipo_documento::e(s_.tipo_documento, tipo_documento::bolla) ||
        tipo_documento::e(s_.tipo_documento, tipo_documento::fattura_accompagnatoria)) {
        // The carrier's start date decides for all three values: when it is filled, date, hour and
        // minute come from the "_vettore" columns, so the two starts are never mixed.
        const bool vettore = !s_.query_stampa->testo("data_inizio_trasporto_vettore").isEmpty();
        const QString suffisso = vettore ? QStringLiteral("_vettore") : QString();
        const QDate data = QDate::fromString(
            s_.query_stampa->FieldText(QStringLiteral("data_inizio_trasporto") + suffisso),
            QStringLiteral("dd/MM/yyyy"));
        // An empty or unreadable date is stored as null.
        s_.testata->FieldByName(QStringLiteral("data_inizio_trasporto"))
            ->set_Value(data.isValid() ? QVariant(data) : QVariant());
        for (const char* c : {"ora_inizio_trasporto", "minuto_inizio_trasporto"})
            s_.testata->FieldByName(QLatin1String(c))
                ->set_AsInteger(s_.query_stampa->FieldByName(QLatin1String(c) + suffisso)->AsInteger());
    }
    // Closes the edit opened in controllo_emissione, so it is needed even when the state did not
    // change.
    s_.testata->Post();
    contatto_documento(tipo_documento::per_fornitore(s_.tipo_documento) ? QStringLiteral("fornitore")
                                                                        : QStringLiteral("cliente"));
    if (evadi) {
        s_.righe_situazione->ParamByName(QStringLiteral("progressivo"))
            ->set_AsLargeInt(s_.testata->FieldByName(QStringLiteral("progressivo"))->AsLargeInt());
        s_.righe_situazione->ExecSQL();
    }
}

void temissione_documenti::contatto_documento(const QString& oggetto)
{
    // The type is read from the current work-table record, so callers must still be on the
    // document. A type without a contact kind writes no entry.
    const QString ttc = ricerca_emissione(QStringLiteral("tdo"), QStringLiteral("ttc_codice"),
                                          s_.query_stampa->testo("tdo_codice"))
                            .value(0);
    if (ttc.isEmpty())
        return;
    const QDate data = s_.testata->FieldByName(QStringLiteral("data_documento"))->AsDate();
    QString note = QStringLiteral("Emesso documento ") + s_.tipo_documento + QStringLiteral("  n. ") +
        numero_testo(s_.testata->numero("numero_documento")) + QStringLiteral("  del ") + TSTAVEN::data_stampa(data);
    if (!s_.oggetto_mail.isEmpty())
        note += QStringLiteral("\r\r") + s_.oggetto_mail;
    // Runs on the same connection inside the document's transaction, so a failed emission leaves
    // no contact behind.
    ARC->arcdit->ExecSQL(
        QStringLiteral("insert into ccf (progressivo, cfg_codice, utn_codice, data, ora, ttc_codice, "
                       "oggetto_contatto, note, documento_collegato, doc_progressivo_collegato) values (:progressivo, "
                       ":cfg_codice, :utn_codice, :data, :ora, :ttc_codice, :oggetto_contatto, :note, "
                       ":documento_collegato, :doc_progressivo_collegato)"),
        {{"progressivo", ARC->prossimo_progressivo(ARC->arcdit, QStringLiteral("ccf_progressivo"))},
         {"cfg_codice", s_.query_stampa->testo("cli_codice")},
         {"utn_codice", ARC->sessione.utente_attivo},
         {"data", data},
         {"ora", QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))},
         {"ttc_codice", ttc},
         {"oggetto_contatto", oggetto},
         {"note", note},
         {"documento_collegato", s_.tipo_documento},
         {"doc_progressivo_collegato", s_.query_stampa->FieldByName(QStringLiteral("progressivo"))->AsLargeInt()}});
}

void temissione_documenti::copia_ditta_collegata(const QStringList& documento)
{
    // documento: the columns of colonne_collegato.
    if (s_.progressivo_passato == 0 || documento.value(0) != stato_inserito || documento.value(1).isEmpty() ||
        documento.value(2) != documento.value(3))
        return;
    // The type's own link when it names one, else the customer's.
    auto tdo = db::query(ARC->arcdit,
                         QStringLiteral("select dit_codice_collegato, fornitore_collegato, "
                                        "documento_acquisto_collegato from tdo where codice = :codice and "
                                        "dit_codice_collegato <> '' and cli_codice_collegato <> '' union all "
                                        "select dit_codice, codice_fornitore, codice_documento from tdocoll "
                                        "where tdo_codice = :tdo_codice and cli_codice = :cli_codice limit 1"));
    // The type code is bound twice, once for each half of the union.
    tdo->ParamByName(QStringLiteral("codice"))->set_AsString(documento.value(4));
    tdo->ParamByName(QStringLiteral("tdo_codice"))->set_AsString(documento.value(4));
    tdo->ParamByName(QStringLiteral("cli_codice"))->set_AsString(documento.value(3));
    tdo->Open();
    if (tdo->IsEmpty())
        return;
    // A union takes its column names from the first select, so a link found in tdocoll is also
    // read under the names of tdo.
    s_.dit_codice_collegato = tdo->FieldText(QStringLiteral("dit_codice_collegato"));
    s_.fornitore_collegato = tdo->FieldText(QStringLiteral("fornitore_collegato"));
    s_.documento_acquisto_collegato = tdo->FieldText(QStringLiteral("documento_acquisto_collegato"));
    // The first half of the union checks only the company and the customer, so the supplier or the
    // purchase document can still be empty here; without both nothing is copied.
    if (!s_.fornitore_collegato.isEmpty() && !s_.documento_acquisto_collegato.isEmpty())
        s_.importa_documento_ditta_collegata();
}

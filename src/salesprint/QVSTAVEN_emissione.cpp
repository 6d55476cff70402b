// The sales print after its rows: the print of the work table and the
// emission pass, which makes each document printed for the first time
// "evaso" with its stock movements and a contact entry, one transaction per
// document, and copies a single document into its linked company once its
// emission is committed.
#include "QVSTAVEN.h"

#include <QScopeGuard>
#include <QTime>

#include "DMARC.h"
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

const QString stato_inserito = QStringLiteral("inserito");

QString numero_testo(double numero) { return QString::number(qint64(numero)); }

// The closing lines of both warnings of a document left unposted.
const QString verifica_stampa = QStringLiteral("\r\n\r\nVERIFICARE CHE LA STAMPA PRODOTTA CORRISPONDA "
                                               "ALL'EFFETTIVO CONTENUTO DEL DOCUMENTO");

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

void TSTAVEN::crea_query_emissione()
{
    query_dcm = vcl::query(this, QStringLiteral("query_dcm"), ARC->arcdit,
                           QStringLiteral("select utente_modifica from dcm where tabella = :tabella and progressivo "
                                          "= :progressivo and utente_creazione <> @utn_codice limit 1"));
    // The document's rows with location movements, read once a document
    // rather than once a row.
    ubm = vcl::query(this, QStringLiteral("ubm"), ARC->arcdit,
                     QStringLiteral("select distinct doc_riga_origine from ubm where documento_origine = "
                                    ":documento_origine and doc_progressivo_origine = :doc_progressivo_origine"));
    ltm_collegato = vcl::query(this, QStringLiteral("ltm_collegato"), ARC->arcdit,
                               QStringLiteral("select * from ltm where documento_origine = :documento_origine and "
                                              "doc_progressivo_origine = :doc_progressivo_origine and "
                                              "doc_riga_origine = :doc_riga_origine order by id"));
    // An empty end date leaves a component valid from its start on.
    dsb = vcl::query(this, QStringLiteral("dsb"), ARC->arcdit,
                     QStringLiteral("select dsb.art_codice_figlio, dsb.quantita, tum.decimali from dsb left join art "
                                    "on art.codice = dsb.art_codice_figlio left join tum on tum.codice = "
                                    "art.tum_codice where dsb.art_codice_padre = :art_codice and (dsb.data_inizio "
                                    "is null or dsb.data_inizio <= :data_inizio) and (dsb.data_fine is null or "
                                    "dsb.data_fine >= :data_fine) order by dsb.sequenza"));
}

void TSTAVEN::fine_stampa()
{
    raccogli_allegati();
    stampa_documenti();
    emissione_documenti();
}

void TSTAVEN::stampa_documenti()
{
    sor->Close();
    query_sor->Close();
    costruisci_query_stampa();
    // A program without its stored print query has no work table to print
    // or to walk.
    if (query_stampa->SQL().Text().trimmed().isEmpty())
        return;
    if (!query_stampa->SQL().Text().contains(QLatin1String("/*ORDER BY*/"))) {
        ordinamento_query_stampa = QStringLiteral("order by t.ordinamento, t.data_documento, t.serie_documento, "
                                                  "t.numero_documento, t.progressivo, t.sequenza, t.riga, t.id");
        query_stampa->SQL().Add(ordinamento_query_stampa);
    }
    stampa_report();
    query_stampa->Close();
    query_stampa->Open();
    test_codice = 0;
}

void TSTAVEN::stampa_report()
{
    // The number format is the whole program's: a print that fails half-way
    // must not leave it with a document's separators.
    try {
        TSTAMPA::stampa();
    } catch (...) {
        formato_stampa.reset();
        throw;
    }
    formato_stampa.reset();
}

void TSTAVEN::emissione_documenti()
{
    if (query_stampa->SQL().Text().trimmed().isEmpty())
        return;
    if (!query_stampa->Active())
        query_stampa->Open();
    // A stop in the middle would leave printed documents unposted.
    interruzione_elaborazione = false;
    ricerche_emissione.clear();
    decimali_valuta_emissione.clear();
    ARC->arcdit->ExecSQL(QStringLiteral("set @utn_codice = :utn_codice"),
                         {{"utn_codice", ARC->sessione.utente_attivo}});
    QList<int> documenti;
    test_codice = 0;
    for (query_stampa->First(); !query_stampa->Eof();) {
        documenti << query_stampa->FieldByName(QStringLiteral("progressivo"))->AsInteger();
        if (!emetti_documento())
            break;
    }
    if (v_scheda_trasporto->Text() == QLatin1String("al termine del documento"))
        apri_stampa_scheda_trasporto(documenti);
}

void TSTAVEN::prossimo_record_emissione()
{
    test_codice = query_stampa->numero("progressivo");
    query_stampa->Next();
    controllo_interrompi();
}

void TSTAVEN::salta_documento(double progressivo)
{
    while (!query_stampa->Eof() && query_stampa->numero("progressivo") == progressivo)
        prossimo_record_emissione();
}

bool TSTAVEN::emetti_documento()
{
    const double progressivo = query_stampa->numero("progressivo");
    const bool solo_stampato = tipo_->preventivo_o_ordine();
    // Documents without a number and reprints are not posted.
    if (!solo_stampato &&
        (query_stampa->numero("numero_documento") == 0 ||
         query_stampa->testo("situazione_testata") != stato_inserito)) {
        salta_documento(progressivo);
        return true;
    }
    QStringList collegato;
    for (const char* c : colonne_collegato)
        collegato << query_stampa->testo(c);
    QString avviso;
    const auto ripristina = qScopeGuard(ripristino_testata());
    const bool eseguito = in_transazione_documento(
        [&] {
            if (solo_stampato) {
                segna_stampato();
            } else {
                avviso = controllo_emissione(progressivo);
                if (avviso.isEmpty()) {
                    leggi_ubicazioni_documento(progressivo);
                    movimenti_record();
                    evadi_documento();
                    prossimo_record_emissione();
                    while (!query_stampa->Eof() && query_stampa->numero("progressivo") == progressivo) {
                        movimenti_record();
                        prossimo_record_emissione();
                    }
                    if (v_cancella_mmt_vuoti->Checked())
                        cancella_movimenti_vuoti();
                } else {
                    testata->Cancel();
                }
            }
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
    return true;
}

QString TSTAVEN::controllo_emissione(double progressivo)
{
    // Locked until the document's transaction ends: a second user emitting
    // the same document waits here, then finds it no longer "inserito".
    testata->set_LockMode(lmPessimistic);
    if (!testata->apri({{"progressivo", progressivo}}))
        throw vcl::Exception(QStringLiteral("documento non trovato: ") + numero_testo(progressivo));
    testata->Edit();
    progressivo_mmt = progressivo_mmt_collegato = progressivo_mmt_dsb = 0;
    riga_mmt = riga_mmt_collegato = riga_mmt_dsb = 0;
    const QStringList dsb_tmo = ricerca_emissione(
        QStringLiteral("tmo"), QStringLiteral("tmo_codice_dsb, tma_codice_dsb"), testata->testo("tmo_codice"));
    tmo_codice_dsb = dsb_tmo.value(0);
    tma_codice_dsb = dsb_tmo.value(1);
    const QString situazione = testata->testo("situazione");
    if (situazione != stato_inserito)
        return intestazione_avviso(
                   tipo_documento, testata->numero("numero_documento"), testata->testo("serie_documento"),
                   testata->FieldByName(QStringLiteral("data_documento"))->AsDate(), testata->testo("cli_codice")) +
            QStringLiteral("è in situazione [") + situazione +
            QStringLiteral("]\r\ndiversa da quella di [inserito] presente al momento della conferma della "
                           "stampa\r\nperché è stato stampato da un altro utente") +
            verifica_stampa;
    if (impostazione_ditta(QStringLiteral("avviso_documento_in_modifica")) != si)
        return {};
    const QString utente = utente_in_modifica(progressivo);
    if (utente.isEmpty())
        return {};
    return intestazione_avviso(tipo_documento, query_stampa->numero("numero_documento"),
                               query_stampa->testo("serie_documento"),
                               query_stampa->FieldByName(QStringLiteral("data_documento"))->AsDate(),
                               query_stampa->testo("cli_codice")) +
        QStringLiteral("è in gestione dall'utente ") + utente +
        QStringLiteral("\r\ne verrà escluso dall'aggiornamento degli archivi") + verifica_stampa;
}

QString TSTAVEN::utente_in_modifica(double progressivo)
{
    // Quotes and orders never get here: the other kinds' header tables.
    if (!query_dcm->apri({{"tabella", tipo_->testata()}, {"progressivo", qint64(progressivo)}}))
        return {};
    return query_dcm->FieldText(QStringLiteral("utente_modifica"));
}

void TSTAVEN::segna_stampato()
{
    const double progressivo = query_stampa->numero("progressivo");
    if (!testata->apri({{"progressivo", progressivo}}))
        return;
    if (testata->numero("numero_documento") == 0) {
        testata->Edit();
        testata->FieldByName(QStringLiteral("numero_documento"))->set_AsFloat(query_stampa->numero("numero_documento"));
        testata->Post();
    }
    if (testata->testo("stampato") == QLatin1String("stampato") || !v_stampa_cliente->Checked())
        return;
    testata->Edit();
    testata->FieldByName(QStringLiteral("stampato"))->set_AsString(QStringLiteral("stampato"));
    testata->FieldByName(QStringLiteral("data_conferma"))->set_AsDateTime(QDateTime::currentDateTime());
    testata->Post();
    contatto_documento(tipo_documento::per_nominativo(tipo_documento) ? QStringLiteral("potenziale")
                                                                      : QStringLiteral("cliente"));
}

void TSTAVEN::evadi_documento()
{
    const TField* pro_forma = testata->FindField(QStringLiteral("fattura_pro_forma"));
    const bool evadi = !pro_forma || pro_forma->AsString() != si;
    if (evadi)
        testata->FieldByName(QStringLiteral("situazione"))->set_AsString(QStringLiteral("evaso"));
    if (tipo_documento::e(tipo_documento, tipo_documento::ddt) || tipo_documento::per_fornitore(tipo_documento) ||
        tipo_documento::e(tipo_documento, tipo_documento::bolla) ||
        tipo_documento::e(tipo_documento, tipo_documento::fattura_accompagnatoria)) {
        const bool vettore = !query_stampa->testo("data_inizio_trasporto_vettore").isEmpty();
        const QString suffisso = vettore ? QStringLiteral("_vettore") : QString();
        const QDate data = QDate::fromString(
            query_stampa->FieldText(QStringLiteral("data_inizio_trasporto") + suffisso), QStringLiteral("dd/MM/yyyy"));
        testata->FieldByName(QStringLiteral("data_inizio_trasporto"))
            ->set_Value(data.isValid() ? QVariant(data) : QVariant());
        for (const char* c : {"ora_inizio_trasporto", "minuto_inizio_trasporto"})
            testata->FieldByName(QLatin1String(c))
                ->set_AsInteger(query_stampa->FieldByName(QLatin1String(c) + suffisso)->AsInteger());
    }
    testata->Post();
    contatto_documento(tipo_documento::per_fornitore(tipo_documento) ? QStringLiteral("fornitore")
                                                                     : QStringLiteral("cliente"));
    if (evadi) {
        righe_situazione->ParamByName(QStringLiteral("progressivo"))
            ->set_AsLargeInt(testata->FieldByName(QStringLiteral("progressivo"))->AsLargeInt());
        righe_situazione->ExecSQL();
    }
}

void TSTAVEN::contatto_documento(const QString& oggetto)
{
    const QString ttc = ricerca_emissione(QStringLiteral("tdo"), QStringLiteral("ttc_codice"),
                                          query_stampa->testo("tdo_codice"))
                            .value(0);
    if (ttc.isEmpty())
        return;
    const QDate data = testata->FieldByName(QStringLiteral("data_documento"))->AsDate();
    QString note = QStringLiteral("Emesso documento ") + tipo_documento + QStringLiteral("  n. ") +
        numero_testo(testata->numero("numero_documento")) + QStringLiteral("  del ") + data_stampa(data);
    if (!oggetto_mail.isEmpty())
        note += QStringLiteral("\r\r") + oggetto_mail;
    ARC->arcdit->ExecSQL(
        QStringLiteral("insert into ccf (progressivo, cfg_codice, utn_codice, data, ora, ttc_codice, "
                       "oggetto_contatto, note, documento_collegato, doc_progressivo_collegato) values (:progressivo, "
                       ":cfg_codice, :utn_codice, :data, :ora, :ttc_codice, :oggetto_contatto, :note, "
                       ":documento_collegato, :doc_progressivo_collegato)"),
        {{"progressivo", ARC->prossimo_progressivo(ARC->arcdit, QStringLiteral("ccf_progressivo"))},
         {"cfg_codice", query_stampa->testo("cli_codice")},
         {"utn_codice", ARC->sessione.utente_attivo},
         {"data", data},
         {"ora", QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))},
         {"ttc_codice", ttc},
         {"oggetto_contatto", oggetto},
         {"note", note},
         {"documento_collegato", tipo_documento},
         {"doc_progressivo_collegato", query_stampa->FieldByName(QStringLiteral("progressivo"))->AsLargeInt()}});
}

void TSTAVEN::copia_ditta_collegata(const QStringList& documento)
{
    // documento: the columns of colonne_collegato.
    if (progressivo_passato == 0 || documento.value(0) != stato_inserito || documento.value(1).isEmpty() ||
        documento.value(2) != documento.value(3))
        return;
    // The type's own link when it names one, else the customer's.
    auto tdo = db::query(ARC->arcdit,
                         QStringLiteral("select dit_codice_collegato, fornitore_collegato, "
                                        "documento_acquisto_collegato from tdo where codice = :codice and "
                                        "dit_codice_collegato <> '' and cli_codice_collegato <> '' union all "
                                        "select dit_codice, codice_fornitore, codice_documento from tdocoll "
                                        "where tdo_codice = :tdo_codice and cli_codice = :cli_codice limit 1"));
    tdo->ParamByName(QStringLiteral("codice"))->set_AsString(documento.value(4));
    tdo->ParamByName(QStringLiteral("tdo_codice"))->set_AsString(documento.value(4));
    tdo->ParamByName(QStringLiteral("cli_codice"))->set_AsString(documento.value(3));
    tdo->Open();
    if (tdo->IsEmpty())
        return;
    dit_codice_collegato = tdo->FieldText(QStringLiteral("dit_codice_collegato"));
    fornitore_collegato = tdo->FieldText(QStringLiteral("fornitore_collegato"));
    documento_acquisto_collegato = tdo->FieldText(QStringLiteral("documento_acquisto_collegato"));
    if (!fornitore_collegato.isEmpty() && !documento_acquisto_collegato.isEmpty())
        importa_documento_ditta_collegata();
}

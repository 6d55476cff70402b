/*
 * Creates the transport note that sends a production order's components to the subcontractor.
 * crea_ddt checks that a note can be issued, crea_documento settles causals and deposits and shows
 * the quantity dialog, and scrivi_documento writes everything in one transaction. The queries and
 * the docven generator belong to the object and are shared by the steps, so a step relies on the
 * rows opened by earlier ones: esiste_oat, opt and tdo must stay on their records until the note
 * is finished. At the end of the code the builder is hooked in as the handler for subcontracting
 * notes.
 */
#include "ZZCREA_DDT_CL.h"

#include <QVariantList>

#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVDDTCLAV.h"
#include "TField.h"
#include "ZZCREA_DOCUMENTI_VENDITA.h"
#include "ZZLIBRERIE_ubicazioni.h"
#include "letture_conto_lavoro.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "tddt_conto_lavoro.h"
#include "transazione.h"

namespace {

// Written as the origin of the note's rows. It must stay equal to the literal in the esiste_dvt
// query, or notes already issued for an order would no longer be found.
const QString ddtcl_produzione = QStringLiteral("produzione");

// Just the exact text "si" switches a setting on; an empty or different value counts as off.
bool ddtcl_si(const QString& valore) { return valore == QLatin1String("si"); }

// "7/A": the number, and the series after a slash when there is one.
QString ddtcl_numero(const TDataSet& d)
{
    const QString serie = d.testo("serie_documento");
    return vcl::FloatToStr(d.numero("numero_documento")) + (serie.isEmpty() ? QString() : u'/' + serie);
}

// The separator is added only with a second description, so a single one leaves no blank line
// behind it.
QString ddtcl_descrizioni(const QString& descrizione1, const QString& descrizione2)
{
    return descrizione1 + (descrizione2.isEmpty() ? QString() : QStringLiteral("\r") + descrizione2);
}

} // namespace

// Keeps a reference to the module, which must outlive this object. The queries get their text here
// and their parameters at each apri.
TCREA_DDT_CL::TCREA_DDT_CL(TARC& modulo) : modulo_(modulo)
{
    TMyConnection_vx* dit = modulo.arcdit;
    docven = std::make_unique<tdocven>(modulo.arcsor, dit, QString(), false);
    const auto q = [&](const char* testo) { return db::query(dit, QString::fromUtf8(testo)); };
    opt = q("select * from opt where progressivo = :progressivo");
    opr = q("select opr.*, art.descrizione1 art_descrizione1, art.descrizione2 art_descrizione2 from opr\n"
            "left join art on art.codice = opr.art_codice\n"
            "where opr.progressivo = :progressivo order by opr.riga");
    // The purchase causal and its supplier may be missing: the causal's
    // empty kind is then what the user is told about.
    esiste_oat = q("select oat.frn_codice, oar.progressivo, oat.numero_documento, oat.serie_documento,\n"
                   "oat.data_documento, oar.doc_riga_origine, coalesce(tda.tdo_codice_presso_terzi, '')\n"
                   "tdo_codice_presso_terzi, coalesce(frn.tma_codice_conto_terzi, '') tma_codice_conto_terzi,\n"
                   "oat.tsp_codice, oat.tpo_codice, coalesce(frn.inf_codice, '') inf_codice, oat.descrizione1,\n"
                   "oat.descrizione2, oat.via, oat.cap, oat.citta, oat.provincia, oat.tna_codice,\n"
                   "coalesce(apertura.note, '') note_apertura, coalesce(chiusura.note, '') note_chiusura,\n"
                   "oar.art_codice, oar.descrizione1 art_descrizione1, oar.descrizione2 art_descrizione2\n"
                   "from oar inner join oat on oat.progressivo = oar.progressivo\n"
                   "left join frn on frn.codice = oat.frn_codice\n"
                   "left join tda on tda.codice = oat.tda_codice\n"
                   "left join tcd apertura on apertura.codice = tda.tcd_codice_apertura_presso_ter\n"
                   "left join tcd chiusura on chiusura.codice = tda.tcd_codice_chiusura_presso_ter\n"
                   "where oar.documento_origine = 'produzione' and oar.doc_progressivo_origine = :progressivo\n"
                   "order by oar.progressivo, oar.riga");
    esiste_dvt = q("select progressivo from dvr where documento_origine = 'produzione'\n"
                   "and doc_progressivo_origine = :progressivo order by progressivo limit 1");
    // Finds a note that can take more rows: same supplier, document type, date, causals and
    // deposits, still "inserito". If several match, the one with the highest progressivo is taken.
    dvt_esistente = q("select progressivo, tdo_codice from dvt where cli_codice = :cli_codice\n"
                      "and tdo_codice = :tdo_codice and data_documento = :data_documento\n"
                      "and tmo_codice = :tmo_codice and tma_codice = :tma_codice\n"
                      "and tmo_codice_collegato = :tmo_codice_collegato\n"
                      "and tma_codice_collegato = :tma_codice_collegato and situazione = 'inserito'\n"
                      "order by progressivo desc limit 1");
    // When an article stands on several rows of the note, the lowest row number is the one that
    // gets the quantity.
    dvr_esistente = q("select riga from dvr where progressivo = :progressivo and art_codice = :art_codice\n"
                      "order by riga limit 1");
    tdo = q("select * from tdo where codice = :codice");
    inf = q("select indirizzo from inf where frn_codice = :frn_codice and indirizzo = :indirizzo");
    art = q("select codice, descrizione1, descrizione2, tipo_articolo, kit, tub_codice from art where codice = "
            ":codice");
}

TCREA_DDT_CL::~TCREA_DDT_CL() = default;

// Runs the checks in order, and each failure tells the user and stops before anything is written.
// emissione_evafas skips the question about an earlier note and, further on, changes the main
// deposit.
void TCREA_DDT_CL::crea_ddt(int progressivo, bool emissione_evafas)
{
    const QDate oggi = modulo_.data_ora_corrente().date();
    // Both limits belong to the year: a note on its first or last day is accepted.
    if (oggi < modulo_.esercizio.data_inizio_esercizio || oggi > modulo_.esercizio.data_fine_esercizio) {
        mostra_messaggio(0,
                         QStringLiteral("la data odierna non fa parte dell'esercizio attivo\ril ddt non può "
                                        "essere generato"));
        return;
    }
    // Several purchase rows may come from the same production order; the first by progressivo and
    // riga is the one used, and it supplies supplier, addresses and texts to all later steps.
    if (!esiste_oat->apri({{"progressivo", progressivo}})) {
        mostra_messaggio(0, QStringLiteral("non è stato ancora emesso nessun ordine di lavorazione"));
        return;
    }
    if (esiste_oat->testo("tdo_codice_presso_terzi").isEmpty()) {
        mostra_messaggio(0,
                         QStringLiteral("nel codice documento ordine a fornitore o in anagrafica ditta non è "
                                        "stato indicato il codice del ddt di conto/lavoro"));
        return;
    }
    // The search for an earlier note runs only without emissione_evafas. Answer 1 goes on and
    // creates the note; with another answer nothing is done.
    if (!emissione_evafas && esiste_dvt->apri({{"progressivo", progressivo}}) &&
        mostra_messaggio(304,
                         QStringLiteral("è già stato emesso un ddt di conto lavorazione\rprogressivo: ") +
                             esiste_dvt->testo("progressivo") + QStringLiteral("\r") +
                             QStringLiteral("confermi la creazione del nuovo ddt?")) != 1)
        return;
    crea_documento(progressivo, emissione_evafas);
}

// Fixes the causals and deposits that both the dialog and the document need, then lets the user
// confirm the quantities. The members set here are read by scrivi_documento, crea_testata and
// riga_componente, so they must be complete before the transaction starts.
void TCREA_DDT_CL::crea_documento(int progressivo, bool emissione_evafas)
{
    opt->apri({{"progressivo", progressivo}});
    const QString tdo_codice = esiste_oat->testo("tdo_codice_presso_terzi");
    tdo->apri({{"codice", tdo_codice}});
    tmo_codice = tdo->testo("tmo_codice");
    const QString conto_terzi = esiste_oat->testo("tma_codice_conto_terzi");
    const QString finiti = opt->testo("tma_codice_finiti");
    // With emissione_evafas the main deposit is the raw materials one of the order. Otherwise the
    // supplier's own third-party deposit wins, and the finished goods deposit of the order stands
    // in when the supplier has none.
    if (emissione_evafas)
        tma_codice = opt->testo("tma_codice_materie_prime");
    else
        tma_codice = conto_terzi.isEmpty() ? finiti : conto_terzi;

    QString esistenza;
    // Emptied first because they are members: if the causal isn't found, values from an earlier
    // note would otherwise remain.
    tmo_codice_collegato.clear();
    tma_codice_collegato.clear();
    if (modulo_.cerca_record(modulo_.arcdit, QStringLiteral("tmo"), QStringLiteral("codice"),
                             QStringLiteral("tmo_codice_collegato, tma_codice_collegato, esistenza"), tmo_codice)) {
        tmo_codice_collegato = modulo_.dataset_ricerca->testo("tmo_codice_collegato");
        tma_codice_collegato = modulo_.dataset_ricerca->testo("tma_codice_collegato");
        esistenza = modulo_.dataset_ricerca->testo("esistenza");
    }
    // A causal that is missing or names no linked deposit falls back to the finished goods
    // deposit, so the linked deposit stays empty only when the order lacks that one too.
    if (tma_codice_collegato.isEmpty())
        tma_codice_collegato = finiti;
    // A causal that decreases stock is checked against the deposit of the document type, any other
    // against the linked one. If the causal wasn't found, esistenza is empty and the linked
    // deposit is used.
    tma_codice_controllo = esistenza == QLatin1String("decrementa") ? tdo->testo("tma_codice") : tma_codice_collegato;

    {
        // The inner block destroys the dialog before the transaction begins. The dialog borrows
        // tdo as a plain pointer, which this object keeps alive longer.
        const auto dialogo = vcl::create_scoped_form<TDDTCLAV>(vcl::modal_owner());
        dialogo->progressivo = progressivo;
        dialogo->tdo = tdo.get();
        dialogo->tma_codice_controllo = tma_codice_controllo;
        dialogo->codice = QVariantList{0, 0};
        dialogo->ShowModal();
        // Choosing "nessuna" gives up the note before the transaction, so no document is written.
        if (dialogo->evasione == QLatin1String("nessuna"))
            return;
    }

    // The header, the rows, the component rows' quantities, the locations
    // and the footer stand or fall together: a failure leaves no half note
    // with components already counted as shipped.
    int ddt = 0;
    // When the transaction fails, ddt doesn't name a stored note, so the document program must not
    // be opened.
    if (!esegui_in_transazione([&] { ddt = scrivi_documento(progressivo); }))
        return;
    modulo_.esegui_programma(QStringLiteral("GESDDTF"), ddt, true);
}

// Writes the note in the order it is read: header, opening text, order reference, components,
// closing text, footer. Returns the note's progressivo, whether it was just created or found open.
int TCREA_DDT_CL::scrivi_documento(int progressivo)
{
    tdocven& d = *docven;
    // The generator outlives a single note, so its position is put back to zero; otherwise the new
    // note could start from the last one's number and row.
    d.f_progressivo = 0;
    d.f_riga = 0;
    d.in.testata.f_tmo_codice = tmo_codice;
    d.in.testata.f_tma_codice = tma_codice;
    d.in.testata.f_tmo_codice_collegato = tmo_codice_collegato;
    d.in.testata.f_tma_codice_collegato = tma_codice_collegato;
    // The generator leaves a document's state to its caller: the note and
    // its rows are "inserito", so the day's open note is found again.
    d.in.testata.f_situazione = QStringLiteral("inserito");
    const QString frn_codice = esiste_oat->testo("frn_codice");
    const QDate oggi = modulo_.data_ora_corrente().date();
    // accorpa decides whether equal articles share a row and whether the header gets a note. It
    // doesn't decide whether an open note is reused: the search below runs either way.
    const bool accorpa = ddtcl_si(impostazione_ditta(QStringLiteral("accorpa_ddt_conto_lavoro")));
    const bool ubicazioni = ddtcl_si(impostazione_ditta(QStringLiteral("ubicazione_multipla")));

    const bool nuovo = !dvt_esistente->apri({{"cli_codice", frn_codice},
                                             {"tdo_codice", tdo->testo("codice")},
                                             {"data_documento", oggi},
                                             {"tmo_codice", tmo_codice},
                                             {"tma_codice", tma_codice},
                                             {"tmo_codice_collegato", tmo_codice_collegato},
                                             {"tma_codice_collegato", tma_codice_collegato}});
    if (nuovo) {
        crea_testata();
    } else {
        // An existing note skips crea_testata, so the key, document type and configuration that
        // the row and footer steps work with are set here instead.
        d.f_progressivo = int(dvt_esistente->numero("progressivo"));
        d.f_tdo_codice = dvt_esistente->testo("tdo_codice");
        d.f_cfg_tipo = QStringLiteral("F");
    }

    // The opening text belongs to the note and not to the order, so it isn't repeated when an
    // order is added to an existing note.
    const QString apertura = esiste_oat->testo("note_apertura");
    if (nuovo && !apertura.isEmpty())
        scrivi_riga_testo(d, apertura, QStringLiteral("no"));
    // Written for each order, even on an existing note, so that the components following it can be
    // traced to their order. Number 7 with series A reads "ordine n. 7/A".
    scrivi_riga_testo(
        d,
        QStringLiteral("ordine n. ") + ddtcl_numero(*esiste_oat) + QStringLiteral("  del ") +
            esiste_oat->data("data_documento").toString(QStringLiteral("dd/MM/yyyy")) +
            QStringLiteral("\rcodice articolo: ") + esiste_oat->testo("art_codice") + QStringLiteral("\r") +
            ddtcl_descrizioni(esiste_oat->testo("art_descrizione1"), esiste_oat->testo("art_descrizione2")),
        QStringLiteral("si"));

    // opr is opened here, after the dialog has closed, so the loop sees the quantities as they
    // stand then. Rows with a zero ddtclav_quantita are not part of this shipment.
    opr->apri({{"progressivo", progressivo}});
    for (opr->First(); !opr->Eof(); opr->Next())
        if (opr->numero("ddtclav_quantita") != 0)
            riga_componente(accorpa, ubicazioni);

    const QString chiusura = esiste_oat->testo("note_chiusura");
    if (nuovo && !chiusura.isEmpty())
        scrivi_riga_testo(d, chiusura, QStringLiteral("no"));
    // Comes after the last row, so that the footer is made on the complete note.
    d.crea_piede();
    return d.f_progressivo;
}

// Fills the header from the purchase order, the production order and the chosen causals, which
// scrivi_documento has already placed in the generator. Called only when no open note was found.
void TCREA_DDT_CL::crea_testata()
{
    tdocven& d = *docven;
    const TMyQuery_vx& o = *esiste_oat;
    d.f_tdo_codice = tdo->testo("codice");
    d.in.testata.f_data_documento = modulo_.data_ora_corrente().date();
    d.f_cfg_tipo = QStringLiteral("F");
    // The goods leave with a sales document, so the supplier takes the customer's place.
    // dvt_esistente searches cli_codice for this same supplier code to find the note again.
    d.in.testata.f_cli_codice = o.testo("frn_codice");
    d.in.testata.f_indirizzo = destinazione();
    d.in.testata.f_descrizione1 = o.testo("descrizione1");
    d.in.testata.f_descrizione2 = o.testo("descrizione2");
    d.in.testata.f_via = o.testo("via");
    d.in.testata.f_cap = o.testo("cap");
    d.in.testata.f_citta = o.testo("citta");
    d.in.testata.f_provincia = o.testo("provincia");
    d.in.testata.f_tna_codice = o.testo("tna_codice");
    d.in.testata.f_tsp_codice = o.testo("tsp_codice");
    d.in.testata.f_tpo_codice = o.testo("tpo_codice");
    d.in.testata.f_riferimento = QStringLiteral("Nostro ordine: ") + ddtcl_numero(o);
    d.in.testata.f_data_riferimento = o.data("data_documento").toString(QStringLiteral("dd/MM/yyyy"));
    d.in.testata.f_cms_codice = opt->testo("cms_codice");
    d.in.testata.f_tipologia = opt->testo("tipologia");
    if (ddtcl_si(impostazione_ditta(QStringLiteral("accorpa_ddt_conto_lavoro"))))
        d.in.testata.f_note = note_testata();
    const QString &tmo = tmo_codice, &tma = tma_codice, &tmo_c = tmo_codice_collegato, &tma_c = tma_codice_collegato;
    d.crea_testata(QString(), QString());
    // This only warns: the header has already been created and the note goes on. The values appear
    // in brackets so that an empty one is visible, as in "codice movimento collegato: []".
    if (tmo.isEmpty() || tma.isEmpty() || tmo_c.isEmpty() || tma_c.isEmpty())
        mostra_messaggio(100,
                         QStringLiteral("verificare le causali di magazzino ed i codici deposito\rprima di "
                                        "stampare il documento di trasporto\r\rvalori assegnati\rcodice "
                                        "movimento principale: [") +
                             tmo + QStringLiteral("]  codice deposito principale: [") + tma + QStringLiteral("]") +
                             QStringLiteral("\r") + QStringLiteral("codice movimento collegato: [") + tmo_c +
                             QStringLiteral("]  codice deposito collegato: [") + tma_c + QStringLiteral("]"));
}

// Names both orders, purchase and production, and describes the article of the production order,
// while the text row in scrivi_documento describes the article of the purchase row. If the article
// isn't in art, its code is shown without descriptions.
QString TCREA_DDT_CL::note_testata() const
{
    const TMyQuery_vx& o = *esiste_oat;
    QString descrizione1, descrizione2;
    const QString articolo = opt->testo("art_codice");
    if (art->apri({{"codice", articolo}})) {
        descrizione1 = art->testo("descrizione1");
        descrizione2 = art->testo("descrizione2");
    }
    return QStringLiteral("ordine fornitore n. ") + ddtcl_numero(o) + QStringLiteral("  del ") +
        o.data("data_documento").toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\rordine produzione n. ") +
        vcl::FloatToStr(opt->numero("numero_documento")) + QStringLiteral("  del ") +
        opt->data("data_documento").toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\rcodice articolo: ") +
        articolo + QStringLiteral("\r") + ddtcl_descrizioni(descrizione1, descrizione2);
}

// The supplier's own destination, else the one named after the supplier.
QString TCREA_DDT_CL::destinazione() const
{
    const QString frn_codice = esiste_oat->testo("frn_codice");
    const QString inf_codice = esiste_oat->testo("inf_codice");
    // Each candidate code is looked up among this supplier's destinations before use, so the
    // header never gets one without a record; with no match the destination stays empty.
    if (inf->apri({{"frn_codice", frn_codice}, {"indirizzo", inf_codice}}))
        return inf_codice;
    if (inf->apri({{"frn_codice", frn_codice}, {"indirizzo", frn_codice}}))
        return frn_codice;
    return QString();
}

// Ships one component: writes or extends its row on the note, moves the quantity from pending to
// shipped on the production order and, where needed, records the location movement. It works on
// the current row of opr and expects the note's header to exist.
void TCREA_DDT_CL::riga_componente(bool accorpa, bool ubicazioni)
{
    tdocven& d = *docven;
    const TMyQuery_vx& r = *opr;
    const QString articolo = r.testo("art_codice");
    const double quantita = r.numero("ddtclav_quantita");
    const int riga_opr = int(r.numero("riga"));
    // Reset for each component, since the generator keeps its input between rows: a leftover
    // number would add this article to the previous one's row.
    d.in.riga.f_riga_esistente = 0;
    // Rows just written are searched too, so two components with the same article end up on one
    // row even within a single order.
    if (accorpa && dvr_esistente->apri({{"progressivo", d.f_progressivo}, {"art_codice", articolo}}))
        d.in.riga.f_riga_esistente = int(dvr_esistente->numero("riga"));
    const int esistente = d.in.riga.f_riga_esistente;
    d.f_art_codice = articolo;
    d.f_art_descrizione1 = r.testo("art_descrizione1");
    d.f_art_descrizione2 = r.testo("art_descrizione2");
    d.f_quantita = quantita;
    // These three fields tie the note's row to the component row it came from; esiste_dvt uses the
    // first two to discover that the order already has a note.
    d.in.riga.f_documento_origine = ddtcl_produzione;
    d.f_doc_progressivo_origine = int(r.numero("progressivo"));
    d.f_doc_riga_origine = riga_opr;
    d.in.riga.f_no_impegnato = QStringLiteral("si");
    d.in.riga.f_note_righe.clear();
    d.in.riga.f_riga_ddt = QStringLiteral("no");
    d.in.riga.f_cms_codice_righe = opt->testo("cms_codice");
    d.in.riga.f_tipologia_righe = opt->testo("tipologia");
    d.crea_riga(QString(), QString());
    // An extended row keeps its own number, a new one has the number left by the generator. If the
    // article was found on row 3, the location movement refers to row 3.
    const int riga_ddt = esistente != 0 ? esistente : d.f_riga;

    // Adds to what earlier notes shipped and clears the pending quantity, so the next run won't
    // ship it again. With 4 already shipped and 6 pending, the row becomes 10 shipped and 0
    // pending.
    modulo_.arcdit->ExecSQL(QStringLiteral("update opr set quantita_spedita = quantita_spedita + :quantita, "
                                           "ddtclav_quantita = 0 where progressivo = :progressivo and riga = :riga"),
                            {{"quantita", quantita}, {"progressivo", r.numero("progressivo")}, {"riga", riga_opr}});

    // Location movements need the company setting, a causal and an article of type "fiscale". The
    // order of the tests matters: art must be opened on this article before its type is read, and
    // its tub_codice is used below.
    if (!ubicazioni || tmo_codice.isEmpty() || !art->apri({{"codice", articolo}}) ||
        art->testo("tipo_articolo") != QLatin1String("fiscale"))
        return;
    dati_movimenti_ubicazioni u;
    // The movement points back to the note's row by type, progressivo and row number; " ven" marks
    // the document as a sales one.
    u.origine = QVariantList{tdo->testo("tipo_documento") + QStringLiteral(" ven"), d.f_progressivo, riga_ddt};
    u.art_codice = articolo;
    u.tub_codice = art->testo("tub_codice");
    u.tipo_movimento = QStringLiteral("impegnato");
    u.tmo_codice = tmo_codice;
    u.tma_codice = tma_codice;
    u.data_registrazione = modulo_.data_ora_corrente().date();
    // The quantity of this shipment, not the row's total, which may be larger when an existing row
    // was extended.
    u.quantita = quantita;
    crea_movimenti_ubicazioni(u);
}

void inizializza_ZZCREA_DDT_CL()
{
    // A new builder is made for each call, so no causals or open queries pass from one note to the
    // next. ARC is read when the handler runs, so it must exist by then, not at registration.
    imposta_crea_ddt_conto_lavoro([](int progressivo, bool emissione_evafas) {
        TCREA_DDT_CL builder(*ARC);
        builder.crea_ddt(progressivo, emissione_evafas);
    });
}

// Replaces the handler with an empty one, so the hook no longer leads to this builder.
void finalizza_ZZCREA_DDT_CL() { imposta_crea_ddt_conto_lavoro({}); }

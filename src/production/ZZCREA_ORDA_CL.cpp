/*
 * Creates the purchase order that sends a production order's work to a supplier. The short
 * crea_ordine works out what is left to order, asks for the causal and the quantity, and calls the
 * long one, which writes header, row and totals in one transaction and may then open the result in
 * GESORDA. The queries are members that the steps share: scrivi_ordine opens the supplier, phase
 * and discount data first, and crea_testata and crea_riga then read them from the current records.
 * That makes the order of the calls part of the contract.
 */
#include "ZZCREA_ORDA_CL.h"

#include <QVariantList>

#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVIMPALF.h"
#include "TField.h"
#include "TParams.h"
#include "ZZCERCA_PREZZO.h"
#include "ZZDICINT.h"
#include "ZZFLSFAS.h"
#include "ZZTOTACQ.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "transazione.h"

namespace {

// The same word filters the causals, is stored as the header's document type and is passed to the
// totals, so these uses have to stay equal.
const QString orda_cl_ordine = QStringLiteral("ordine");

QString orda_cl_righe(std::initializer_list<const char*> righe)
{
    // The pieces carry no spaces at their ends; the newline put between them is what keeps the
    // last word of one apart from the first of the next.
    QStringList testo;
    for (const char* r : righe)
        testo << QString::fromUtf8(r);
    return testo.join(u'\n');
}

} // namespace

TCREA_ORDA_CL::TCREA_ORDA_CL(TARC& modulo) : modulo_(modulo)
{
    // Every query below runs on the company connection, so the writes to `oat` and `oar` share it;
    // a table of the other database is named with its `arc.` prefix.
    TMyConnection_vx* dit = modulo.arcdit;
    dicint = std::make_unique<TDICINT>(QStringLiteral("F"));
    flsfas = std::make_unique<TFLSFAS>(modulo);
    totacq = std::make_unique<TTOTACQ>();
    cerca_prezzi = std::make_unique<TCERCA_PREZZO>(modulo.arc, dit);
    const auto q = [&](const QString& testo) { return db::query(dit, testo); };
    opt = q(QStringLiteral("select * from opt where progressivo = :progressivo"));
    // A sum over no rows still returns one row, holding Null, so finding a record here does not
    // mean that something was ordered.
    oar_esistente = q(orda_cl_righe({"select sum(quantita) quantita_ordinata from oar",
                                     "where documento_origine = 'produzione' and doc_progressivo_origine = "
                                     ":progressivo"}));
    frn = q(QStringLiteral("select nom.tva_codice, nom.lingua, frn.* from frn inner join nom on nom.codice = "
                           "frn.codice where frn.codice = :codice"));
    // The newest open, unprinted order comes first and the limit keeps that one, so a new row
    // joins at most one existing header.
    oat_esistente = q(orda_cl_righe({"select progressivo from oat where frn_codice = :frn_codice",
                                     "and tda_codice = :tda_codice and tla_codice = :tla_codice",
                                     "and situazione = 'inserito' and stampato = '' order by progressivo desc "
                                     "limit 1"}));
    // `ultima_riga` is 0 for a header without rows; crea_riga adds 10 to it to number the next
    // row.
    oat = q(orda_cl_righe({"select oat.*, coalesce((select max(riga) from oar where oar.progressivo = "
                           "oat.progressivo), 0) ultima_riga",
                           "from oat where progressivo = :progressivo"}));
    oar = q(QStringLiteral("select * from oar where progressivo = :progressivo and riga = :riga"));
    tda = q(QStringLiteral("select * from tda where codice = :codice"));
    cpa = q(QStringLiteral("select * from cpa where tcf_codice = :tcf_codice and taq_codice = :taq_codice"));
    tpa = q(QStringLiteral("select tsm_codice from tpa where codice = :codice"));
    tla = q(QStringLiteral("select iva_inclusa from tla where codice = :codice"));
    // The company code is bound like every value.
    art_acq = q(
        orda_cl_righe({"select art_sc.taq_codice taq_codice_sc, art_sf.taq_codice taq_codice_sf", "from arc.dit04",
                       "inner join art art_sc on art_sc.codice = arc.dit04.art_codice_sconto_cassa_acq",
                       "inner join art art_sf on art_sf.codice = arc.dit04.art_codice_sconti_fattura_acq",
                       "where arc.dit04.codice = :dit_codice"}));
    art = q(QStringLiteral("select * from art where codice = :codice"));
    inf = q(QStringLiteral("select * from inf where frn_codice = :frn_codice and indirizzo = :indirizzo"));
    // The left joins return a row even for an order without phases, so the result is empty only
    // when the order itself is not found. Two columns are called data_consegna: the phase's own,
    // and last the one chosen by `:id`, which is the order's date for 0 and that phase's date
    // otherwise. The last one is the same on each row.
    opc_gesorda = q(
        orda_cl_righe({"select fas.descrizione, opc.note, opt.avanzamento_fasi, opc.data_consegna,", "case",
                       "when :id = 0 then opt.data_consegna", "else (select data_consegna from opc where opc.id = :id)",
                       "end data_consegna", "from opt", "left join opc on opc.progressivo = opt.progressivo",
                       "left join fas on fas.codice = opc.fas_codice", "where opt.progressivo = :progressivo",
                       "order by opc.sequenza"}));
    lavorazioni = q(
        orda_cl_righe({"select dsb.art_codice_figlio, dsb.quantita, art.descrizione1, art.descrizione2", "from dsb",
                       "inner join art on art.codice = dsb.art_codice_figlio",
                       "where art_codice_padre = :art_codice_padre and art.tipo_articolo = 'non fiscale'"}));
    arf = q(orda_cl_righe({"select arf.art_codice_conto_lavoro, art.tiv_codice_acquisti,", "case",
                           "when art.tum_codice_acquisti = '' then art.tum_codice", "else art.tum_codice_acquisti",
                           "end tum_codice", "from arf", "inner join art on art.codice = arf.art_codice_conto_lavoro",
                           "where arf.frn_codice = :frn_codice and arf.art_codice = :art_codice"}));
    // The user code is bound like every value.
    utntda = q(orda_cl_righe({"select tda_codice from utntda", "left join tda on utntda.tda_codice= tda.codice",
                              "where utn_codice = :utn_codice", "and tda.tipo_documento = :tipo_documento"}));
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
TCREA_ORDA_CL::~TCREA_ORDA_CL() = default;

// ---------------------------------------------------------------------------
// The short form

void TCREA_ORDA_CL::crea_ordine(int progressivo, double quantita)
{
    // Takes off what earlier purchase orders already cover. For 100 pieces with 40 ordered, the
    // message tells 40 and the prompt proposes 60; with 100 or more ordered it stops here.
    opt->apri({{"progressivo", progressivo}});
    oar_esistente->apri({{"progressivo", progressivo}});
    const double ordinata = oar_esistente->numero("quantita_ordinata");
    if (quantita <= ordinata) {
        mostra_messaggio(0,
                         QStringLiteral("sono già stati emessi ordini al fornitore per tutta la quantità "
                                        "dell'ordine di produzione"));
        return;
    }
    if (ordinata != 0)
        mostra_messaggio(0,
                         QStringLiteral("sono già stati emessi ordini al fornitore\rper la quantità di ") +
                             vcl::FloatToStr(ordinata));

    const QString causale = scegli_causale();
    // Besides testing that the causal exists, this leaves `tda` open on it. Nothing has been
    // written yet, so giving up here or at the quantity needs no undoing.
    if (causale.isEmpty() || !tda->apri({{"codice", causale}}))
        return;
    const double da_ordinare = chiedi_quantita(opt->testo("art_codice"), quantita - ordinata);
    if (da_ordinare == 0)
        return;
    // A Null date becomes an invalid QVariant, which crea_riga takes as "keep the header's
    // delivery date". The price and the phase id go as 0: the price is then looked up, and the row
    // stands for the whole order.
    const TField* consegna = opt->FieldByName(QStringLiteral("data_consegna"));
    crea_ordine(opt->testo("frn_codice"), causale, opt->testo("art_codice"), opt->testo("art_codice_finito"), QString(),
                QString(), QString(), opt->testo("descrizione"), opt->testo("cms_codice"), opt->testo("tipologia"),
                opt->numero("numero_documento"), opt->FieldByName(QStringLiteral("data_documento"))->AsDate(),
                da_ordinare, 0, progressivo, 0, consegna->IsNull() ? QVariant() : QVariant(consegna->AsDate()), true);
}

QString TCREA_ORDA_CL::scegli_causale()
{
    // The company's setting is the starting proposal. A user with causals of his own in `utntda`
    // gets one of those instead, and a lookup that is also given his code.
    QVariant causale = impostazione_ditta(QStringLiteral("tda_codice_produzione_presso_te"));
    const QString gestione = QStringLiteral("gestda");
    if (utntda->apri({{"utn_codice", modulo_.sessione.utente_attivo}, {"tipo_documento", orda_cl_ordine}})) {
        causale = utntda->testo("tda_codice");
        modulo_.apri_lookup(modulo_.arcdit, QStringLiteral("TDA"), QStringLiteral("TDAUTN"), causale, orda_cl_ordine,
                            modulo_.sessione.utente_attivo, QVariant(), QStringLiteral("no"), QString(), gestione);
    } else {
        modulo_.apri_lookup(modulo_.arcdit, QStringLiteral("TDA"), QStringLiteral("TDZ"), causale, orda_cl_ordine,
                            QVariant(), QVariant(), QStringLiteral("no"), QString(), gestione);
    }
    // The lookup returns its choice in the variable that held the proposal, sometimes as a list;
    // the first value counts. An empty list gives an invalid variant, hence an empty string, and
    // the caller stops.
    if (causale.typeId() == QMetaType::QVariantList)
        causale = causale.toList().value(0);
    return causale.toString();
}

double TCREA_ORDA_CL::chiedi_quantita(const QString& art_codice, double proposta)
{
    const auto dialogo = vcl::create_scoped_form<TIMPALF>(vcl::modal_owner());
    dialogo->v_form_caption = QStringLiteral("Quantità da ordinare");
    dialogo->v_descrizione_caption = QStringLiteral("quantità");
    dialogo->v_width_campo = 16;
    dialogo->tipo_campo = QStringLiteral("numero");
    dialogo->formattare = true;
    // The decimals come from the article's unit of measure, so the field matches how the article
    // is counted.
    dialogo->decimali = modulo_.decimali_unita_misura(art_codice, QString());
    dialogo->campo_password = false;
    dialogo->valore_passato = proposta;
    dialogo->ShowModal();
    if (dialogo->premuto_escape)
        return 0;
    // Capped at the proposal: with 60 proposed, typing 80 gives 60 and typing 25 gives 25. Text
    // that is not a number converts to 0, which the caller treats like Esc.
    return std::min(dialogo->valore_passato.toDouble(), proposta);
}

// ---------------------------------------------------------------------------
// The long form

bool TCREA_ORDA_CL::crea_ordine(const QString& frn_codice, const QString& tda_codice, const QString& art_codice,
                                const QString& art_codice_finito, const QString&, const QString& fas_codice,
                                const QString& fas_descrizione, const QString& note, const QString& cms_codice,
                                const QString& tipologia, double numero_documento, const QDate& data_documento,
                                double quantita_finito, double prezzo, int progressivo, int id,
                                const QVariant& data_consegna, bool esegui_gestione)
{
    // Filled by position, so this list must follow the member order of dati_ordine. Most members
    // are strings, and swapping two of them would still compile.
    const dati_ordine d{frn_codice, tda_codice,  art_codice, art_codice_finito, fas_codice,     fas_descrizione,
                        note,       cms_codice,  tipologia,  numero_documento,  data_documento, quantita_finito,
                        prezzo,     progressivo, id,         data_consegna};
    int riga = 0;
    // Header, row and totals stand or fall together.
    if (!esegui_in_transazione([&] { riga = scrivi_ordine(d); }))
        return false;
    // Reached only after the transaction step has succeeded. The row number goes into the shared
    // parameters before the program starts, and the order's key comes from `progressivo_passato`,
    // set by scrivi_ordine. The result stays true whatever happens in the program.
    if (esegui_gestione) {
        modulo_.passaggio.parametri_tra_programmi[29] = riga;
        modulo_.esegui_programma(QStringLiteral("GESORDA"), progressivo_passato, true);
    }
    return true;
}

int TCREA_ORDA_CL::scrivi_ordine(const dati_ordine& d)
{
    // These four are opened before any write: crea_testata reads the discount articles, the
    // supplier and the phases, and crea_riga the supplier, the phases and `arf`.
    art_acq->apri({{"dit_codice", modulo_.sessione.ditta_attiva}});
    frn->apri({{"codice", d.frn_codice}});
    arf->apri({{"frn_codice", d.frn_codice}, {"art_codice", d.art_codice}});
    opc_gesorda->apri({{"progressivo", d.progressivo}, {"id", d.id}});

    int ultima_riga = 0;
    // No open order for this supplier, causal and price list means a new header. The price list is
    // the supplier's, so `frn` has to be open by now.
    if (!oat_esistente->apri(
            {{"frn_codice", d.frn_codice}, {"tda_codice", d.tda_codice}, {"tla_codice", frn->testo("tla_codice")}})) {
        crea_testata(d);
    } else {
        // An order being extended skips crea_testata, so what crea_riga needs from it is loaded
        // here: the header record, its causal and the supplier's discount. With a last row of 30
        // the new row becomes 40.
        oat->apri({{"progressivo", oat_esistente->numero("progressivo")}});
        tda->apri({{"codice", oat->testo("tda_codice")}});
        sconto_imponibile_lordo = frn->testo("sconto_imponibile_lordo");
        ultima_riga = int(oat->numero("ultima_riga"));
    }
    // Both branches leave `oat` on the header, so the key is read the same way for a new and an
    // extended order.
    const int progressivo = oat->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    const int riga = crea_riga(d, ultima_riga);
    // The totals come after the row is posted, so that they can take it in, and still inside the
    // transaction.
    totacq->movacq_testata(modulo_.arcdit, orda_cl_ordine, progressivo, true);
    progressivo_passato = progressivo;
    return riga;
}

void TCREA_ORDA_CL::crea_testata(const dati_ordine& d)
{
    tda->apri({{"codice", d.tda_codice}});
    const int progressivo = modulo_.prossimo_progressivo(modulo_.arcdit, QStringLiteral("oat_progressivo"));
    const QDate oggi = modulo_.data_ora_corrente().date();
    // Opened on the number just drawn, to give Append a dataset with the columns of `oat`.
    oat->apri({{"progressivo", progressivo}});
    oat->Append();
    const auto scrivi = [this](const char* campo, const QVariant& valore) { scrivi_campo(*oat, campo, valore); };
    scrivi("progressivo", progressivo);
    scrivi("ese_codice", modulo_.esercizio.esercizio_attivo);
    scrivi("tipo_documento", orda_cl_ordine);
    scrivi("situazione", QStringLiteral("inserito"));
    scrivi("tda_codice", d.tda_codice);
    scrivi("data_registrazione", oggi);
    scrivi("data_documento", oggi);

    scrivi("cen_codice", tda->testo("cen_codice"));
    scrivi("tvc_codice", tda->testo("tvc_codice"));
    const QString serie = tda->testo("numerazione");
    scrivi("serie_documento", serie);
    scrivi("tcd_codice_apertura", tda->testo("tcd_codice_inizio"));
    scrivi("tcd_codice_chiusura", tda->testo("tcd_codice_fine"));

    // A number another purchase order of the series and year holds is
    // passed over; the check tells the user each time.
    double numero = 0;
    do {
        // Reset on each pass, so a refused number is not handed back as the starting value.
        numero = 0;
        modulo_.verifica_progressivo(modulo_.arcdit, QStringLiteral("ORDINI FORNITORI"), serie, oggi, numero, true,
                                     true);
    } while (modulo_.controlla_numerazione(QStringLiteral("oat"), serie, d.frn_codice, oggi, numero, progressivo, 0));
    scrivi("numero_documento", numero);

    scrivi("tma_codice", QString());
    scrivi("frn_codice", d.frn_codice);
    scrivi("tla_codice", frn->testo("tla_codice"));
    scrivi("tpa_codice", frn->testo("tpa_codice"));
    // Kept in a member because importi_riga needs it after this method has returned.
    sconto_imponibile_lordo = frn->testo("sconto_imponibile_lordo");

    const QString categoria = frn->testo("tcf_codice");
    // Finds the account for the supplier's category paired with a discount article's `taq_codice`;
    // without a match the header gets an empty account. `cpa` is reopened by each call, so the
    // value is read at once.
    const auto conto = [&](const char* taq) {
        return cpa->apri({{"tcf_codice", categoria}, {"taq_codice", art_acq->testo(taq)}}) ? cpa->testo("gen_codice")
                                                                                           : QString();
    };
    scrivi("gen_codice_sconti_fattura", conto("taq_codice_sf"));
    scrivi("gen_codice_sconto_cassa", conto("taq_codice_sc"));

    // Works on the header record while it is still being inserted. None of the writes here sets
    // `tiv_codice`, which crea_riga later prefers to the article's own.
    dicint->assegna_tiv_codice(0, *oat);

    // These two are defaults from the supplier. They must come before the address below, which
    // overwrites both when one is found.
    scrivi("tsp_codice", frn->testo("tsp_codice"));
    scrivi("tpo_codice", frn->testo("tpo_codice"));
    // The address named on the supplier is tried first, then the one whose code equals the
    // supplier's code. With neither, the address fields are left unwritten and the two defaults
    // above stay.
    if (inf->apri({{"frn_codice", d.frn_codice}, {"indirizzo", frn->testo("inf_codice")}}) ||
        inf->apri({{"frn_codice", d.frn_codice}, {"indirizzo", d.frn_codice}}))
        for (const char* campo : {"indirizzo", "descrizione1", "descrizione2", "via", "cap", "citta", "provincia",
                                  "tna_codice", "tsp_codice", "tpo_codice"})
            scrivi(campo, inf->testo(campo));

    const QString valuta = frn->testo("tva_codice");
    scrivi("tva_codice", valuta);
    // The rate is today's, rounded to 6 decimals; price search and row amounts both read it back
    // from the header.
    scrivi("cambio", arrotonda(6, modulo_.cambio_valuta(valuta, oggi)));
    tpa->apri({{"codice", frn->testo("tpa_codice")}});
    scrivi("tsm_codice", tpa->testo("tsm_codice"));
    tla->apri({{"codice", frn->testo("tla_codice")}});
    // importi_riga passes this flag on when it works out the row's amounts and tax.
    scrivi("listino_con_iva", tla->testo("iva_inclusa"));

    scrivi("riferimento", QStringLiteral("Ordine produzione: ") + vcl::FloatToStr(d.numero_documento));
    scrivi("data_riferimento", d.data_documento);
    // With no row of the phase query there is no order to date the
    // delivery from: the header gets none.
    if (!opc_gesorda->IsEmpty()) {
        // Taken by position because two columns of the query are called data_consegna; the last is
        // the one chosen by the phase id. A column added to that query must go before it.
        const TField* consegna = opc_gesorda->Fields(opc_gesorda->FieldCount() - 1);
        scrivi("data_consegna", consegna->IsNull() ? QVariant() : QVariant(consegna->AsDate()));
    }
    scrivi("cms_codice", d.cms_codice);
    scrivi("tipologia", d.tipologia);
    scrivi("tiv_codice_omaggi", impostazione_ditta(QStringLiteral("tiv_codice_omaggi_acquisto")));
    // After the post `oat` stays on the new record, from which scrivi_ordine and crea_riga read
    // the key and the defaults.
    oat->Post();
}

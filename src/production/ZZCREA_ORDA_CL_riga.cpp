// The row of a subcontract purchase order: the article, its price and
// discount codes, its notes, its counter-account and its amounts.
#include "ZZCREA_ORDA_CL.h"

#include "DMARC.h"
#include "TField.h"
#include "ZZCERCA_PREZZO.h"
#include "ZZFLSFAS.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

// The settings and flags tested here are text, and anything other than this exact word counts as
// off.
const QString orda_cl_si = QStringLiteral("si");

} // namespace

// Builds the row in steps that read back what earlier ones wrote to `oar`: quantity and unit
// before the price search, price and tax code before the amounts. It expects `oat` and `tda` on
// the purchase order and `frn`, `arf` and `opc_gesorda` already open. Returns the new row's
// number.
int TCREA_ORDA_CL::crea_riga(const dati_ordine& d, int ultima_riga)
{
    const int progressivo = oat->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    // Rows go in steps of 10: the first row of a new header is 10, and after a last row of 30
    // comes 40.
    const int riga = ultima_riga + 10;
    art->apri({{"codice", d.art_codice}});
    oar->apri({{"progressivo", progressivo}, {"riga", riga}});
    oar->Append();
    const auto scrivi = [this](const char* campo, const QVariant& valore) { scrivi_campo(*oar, campo, valore); };
    scrivi("progressivo", progressivo);
    scrivi("riga", riga);
    scrivi("situazione", QStringLiteral("inserito"));
    scrivi("art_codice", d.art_codice);
    scrivi("quantita", d.quantita_finito);
    scrivi("tipo_movimento", QStringLiteral("normale"));
    scrivi("tma_codice", QString());
    scrivi("descrizione1", art->testo("descrizione1"));
    scrivi("descrizione2", art->testo("descrizione2"));
    if (tda->testo("note_art") == orda_cl_si)
        scrivi("note", note_articolo(art->testo("note")));

    scrivi("tum_codice", art->testo("tum_codice"));
    // With a coefficient of 1 the base quantity equals the ordered one.
    scrivi("tum_coefficiente", 1);
    scrivi("tum_quantita_base", d.quantita_finito);
    // A tax code on the header wins for the whole order; the article's purchase code serves only
    // when the header has none.
    const QString tiv_testata = oat->testo("tiv_codice");
    scrivi("tiv_codice", tiv_testata.isEmpty() ? art->testo("tiv_codice_acquisti") : tiv_testata);

    double prezzo = 0;
    QString tsm_codice, tsm_codice_art;
    // Must follow the writes above, since the list search takes quantity, unit, coefficient and
    // `tma_codice` from the row being inserted.
    prezzo_riga(d, prezzo, tsm_codice, tsm_codice_art);
    scrivi("prezzo", prezzo);
    scrivi("tsm_codice", tsm_codice);
    scrivi("tsm_codice_art", tsm_codice_art);

    if (tda->testo("proporre_contropartita") == orda_cl_si)
        contropartita();

    // Read before the note is rewritten below; it holds the article's note when the causal asks
    // for it.
    const QString nota = oar->testo("note");
    // With phase progress on, the note opens with the phase and the caller's text, and the
    // article's note goes last. Otherwise the article's note comes first, and the components and
    // the phases of the order may be added after it.
    if (opc_gesorda->testo("avanzamento_fasi") == orda_cl_si) {
        scrivi("note",
               QStringLiteral("tipo lavorazione: ") + d.fas_codice + u' ' + d.fas_descrizione + QStringLiteral("\r\n") +
                   d.note + QStringLiteral("\r\n") + nota);
    } else {
        scrivi("note", nota.isEmpty() ? d.note : nota + u'\r' + d.note);
        if (prezzo == 0)
            note_lavorazioni(d, prezzo);
        if (impostazione_ditta(QStringLiteral("genera_descrizione_cicli")) == orda_cl_si && !opc_gesorda->IsEmpty())
            note_cicli();
    }

    // Comes after note_lavorazioni, which may have replaced the price in the record; the local
    // `prezzo` does not see that change.
    importi_riga();
    scrivi("documento_origine", QStringLiteral("produzione"));
    scrivi("doc_progressivo_origine", d.progressivo);
    // The origin row is the phase id, or 0 when the purchase covers the whole production order.
    scrivi("doc_riga_origine", d.id);
    scrivi("cms_codice", d.cms_codice);
    scrivi("tipologia", d.tipologia);
    scrivi("cen_codice", oat->testo("cen_codice"));
    scrivi("tvc_codice", oat->testo("tvc_codice"));
    // The header's date is the default, and the caller's replaces it when it is given.
    scrivi("data_consegna", oat->FieldByName(QStringLiteral("data_consegna"))->Value());
    if (d.data_consegna.isValid() && !d.data_consegna.isNull())
        scrivi("data_consegna", d.data_consegna);
    oar->Post();
    return riga;
}

// The phase price of the supplier wins; then the caller's price; then,
// for an article the supplier does not process on an article of its own,
// the purchase list.
void TCREA_ORDA_CL::prezzo_riga(const dati_ordine& d, double& prezzo, QString& tsm_codice, QString& tsm_codice_art)
{
    // Only the purchase list fills the discount codes, so a price from the phase or from the
    // caller leaves both empty.
    tsm_codice.clear();
    tsm_codice_art.clear();
    prezzo = flsfas->assegna_prezzo(d.frn_codice, d.art_codice, d.art_codice_finito, d.fas_codice,
                                    modulo_.data_ora_corrente().date(), d.quantita_finito);
    if (prezzo != 0)
        return;
    if (d.prezzo != 0) {
        prezzo = d.prezzo;
        return;
    }
    // When `arf` has a row for this supplier and article the price stays 0, and crea_riga may then
    // add up the processing components.
    if (arf->IsEmpty())
        cerca_prezzo_lavorazione(QStringLiteral("ordine"), d.art_codice, d.art_codice_finito, prezzo, tsm_codice,
                                 tsm_codice_art);
}

// The article's note, in the supplier's language when it is one of the five.
QString TCREA_ORDA_CL::note_articolo(const QString& nota) const
{
    // This query belongs to the data module; it is opened on first use and left open for later
    // calls.
    TMyQuery_vx* lin = modulo_.lin;
    if (!lin->Active())
        lin->Open();
    const QString lingua = frn->testo("lingua");
    if (lingua.isEmpty() || lin->IsEmpty())
        return nota;
    for (int i = 1; i <= 5; ++i) {
        // The number is padded to two digits, so 1 gives `lingua_01` and its partner
        // `note_lingua_01`. The position of the language in `lin` decides which note of the
        // article is taken.
        const QString n = QStringLiteral("_%1").arg(i, 2, 10, QChar(u'0'));
        if (lin->FieldByName(QStringLiteral("lingua") + n)->AsString() == lingua)
            return art->FieldByName(QStringLiteral("note_lingua") + n)->AsString();
    }
    return nota;
}

// Without a price the row costs what its processing components cost, each
// named in the note.
void TCREA_ORDA_CL::note_lavorazioni(const dati_ordine& d, double prezzo)
{
    QString nota = oar->testo("note");
    lavorazioni->apri({{"art_codice_padre", d.art_codice}});
    if (!lavorazioni->IsEmpty())
        nota += nota.isEmpty() ? QStringLiteral("LAVORAZIONI:") : QStringLiteral("\r\rLAVORAZIONI");
    // The caller comes here only with a price of 0, so the sum is that of the components.
    double somma = prezzo;
    for (lavorazioni->First(); !lavorazioni->Eof(); lavorazioni->Next()) {
        // Fresh for each component, so one without a price adds 0 but is still named in the note.
        double x = 0;
        QString codice, codice_art;
        cerca_prezzo_lavorazione(QStringLiteral("ordine lavorazione"), d.art_codice, d.art_codice_finito, x, codice,
                                 codice_art);
        // Rounded after each addition to the decimals used for price search. Components of 2 at
        // 1.50 and 1 at 0.80 give 3.00 and then 3.80.
        somma = arrotonda(quint16(modulo_.formati.decimali_ricerca_prezzo),
                          lavorazioni->numero("quantita") * x + somma);
        nota += u'\r' + lavorazioni->testo("descrizione1").trimmed() + u' ' +
            lavorazioni->testo("descrizione2").trimmed();
    }
    scrivi_campo(*oar, "note", nota);
    scrivi_campo(*oar, "prezzo", somma);
    // The codes found for single components are dropped, as the price is now a sum over several;
    // importi_riga then reads both as empty.
    scrivi_campo(*oar, "tsm_codice", QString());
    scrivi_campo(*oar, "tsm_codice_art", QString());
}

// A line for each phase of the order, with its note.
void TCREA_ORDA_CL::note_cicli()
{
    // Starts from the note in the record, which by now holds the caller's text and perhaps the
    // components, and adds to it.
    QString nota = oar->testo("note");
    if (!nota.isEmpty())
        nota += u'\r';
    // Leaves the phase query at its end, so whatever needs its first record has to be read before,
    // as crea_riga does with `avanzamento_fasi`.
    for (opc_gesorda->First(); !opc_gesorda->Eof(); opc_gesorda->Next()) {
        nota += QStringLiteral("\rtipo lavorazione: ") + opc_gesorda->testo("descrizione") + u'\r';
        const QString nota_fase = opc_gesorda->testo("note");
        if (!nota_fase.isEmpty())
            nota += QStringLiteral("note\r") + nota_fase + u'\r';
    }
    scrivi_campo(*oar, "note", nota);
}

void TCREA_ORDA_CL::contropartita()
{
    // The account depends on the supplier's category together with the article's `taq_codice`.
    // Without a match the user is told and the row is still created, with no account written.
    if (!cpa->apri({{"tcf_codice", frn->testo("tcf_codice")}, {"taq_codice", art->testo("taq_codice")}})) {
        mostra_messaggio(200, QStringLiteral("non è stata assegnata la contropartita contabile"));
        return;
    }
    scrivi_campo(*oar, "gen_codice", cpa->testo("gen_codice"));
}

void TCREA_ORDA_CL::importi_riga()
{
    double importo = 0, importo_euro = 0, iva = 0, iva_euro = 0, netto = 0;
    // Takes its inputs from the records and not from arguments, so price, quantity, unit, tax and
    // discount codes must already be in `oar`. The net value comes back too but is not stored.
    modulo_.calcola_importi_riga(sconto_imponibile_lordo, oat->testo("listino_con_iva"), oar->testo("tum_codice"),
                                 oar->numero("quantita"), oar->numero("prezzo"), cambio_valido(oat->numero("cambio")),
                                 oar->numero("importo_sconto"), oar->testo("tiv_codice"), oar->testo("tsm_codice"),
                                 oar->testo("tsm_codice_art"), importo, importo_euro, iva, iva_euro, netto, false);
    scrivi_campo(*oar, "importo", importo);
    scrivi_campo(*oar, "importo_euro", importo_euro);
    scrivi_campo(*oar, "importo_iva", iva);
    scrivi_campo(*oar, "importo_iva_euro", iva_euro);
}

void TCREA_ORDA_CL::cerca_prezzo_lavorazione(const QString& tipo, const QString& art_codice,
                                             const QString& art_codice_finito, double& prezzo, QString& tsm_codice,
                                             QString& tsm_codice_art)
{
    QString articolo;
    // For "ordine" a company setting decides between the finished article and the ordered one. For
    // any other kind the article is the current record of `lavorazioni`, so the caller must be
    // standing on a component and the two article arguments are ignored.
    if (tipo == QLatin1String("ordine"))
        articolo = impostazione_ditta(QStringLiteral("utilizza_listino_finito")) == orda_cl_si ? art_codice_finito
                                                                                               : art_codice;
    else
        articolo = lavorazioni->testo("art_codice_figlio");
    // Cleared before the search, so nothing is carried over from an earlier one.
    prezzo = 0;
    tsm_codice.clear();
    tsm_codice_art.clear();
    cerca_prezzi->cerca_prezzo(QStringLiteral("F"), oat->testo("frn_codice"), QString(),
                               QStringLiteral("listino acquisto"), articolo, oar->testo("tma_codice"),
                               oar->numero("quantita"), prezzo, tsm_codice, tsm_codice_art,
                               modulo_.data_ora_corrente().date(), oat->testo("tva_codice"), oat->numero("cambio"),
                               quint16(modulo_.formati.decimali_ricerca_prezzo), oat->testo("tla_codice"),
                               oar->numero("tum_coefficiente"), oar->testo("tum_codice"), QString(), 0, 0, true);
}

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

const QString orda_cl_si = QStringLiteral("si");

} // namespace

int TCREA_ORDA_CL::crea_riga(const dati_ordine& d, int ultima_riga)
{
    const int progressivo = oat->FieldByName(QStringLiteral("progressivo"))->AsInteger();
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
    scrivi("descrizione1", testo_riga(*art, "descrizione1"));
    scrivi("descrizione2", testo_riga(*art, "descrizione2"));
    if (testo_riga(*tda, "note_art") == orda_cl_si)
        scrivi("note", note_articolo(testo_riga(*art, "note")));

    scrivi("tum_codice", testo_riga(*art, "tum_codice"));
    scrivi("tum_coefficiente", 1);
    scrivi("tum_quantita_base", d.quantita_finito);
    const QString tiv_testata = campo_testo(*oat, "tiv_codice");
    scrivi("tiv_codice", tiv_testata.isEmpty() ? testo_riga(*art, "tiv_codice_acquisti") : tiv_testata);

    double prezzo = 0;
    QString tsm_codice, tsm_codice_art;
    prezzo_riga(d, prezzo, tsm_codice, tsm_codice_art);
    scrivi("prezzo", prezzo);
    scrivi("tsm_codice", tsm_codice);
    scrivi("tsm_codice_art", tsm_codice_art);

    if (testo_riga(*tda, "proporre_contropartita") == orda_cl_si)
        contropartita();

    const QString nota = oar->testo("note");
    if (testo_riga(*opc_gesorda, "avanzamento_fasi") == orda_cl_si) {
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

    importi_riga();
    scrivi("documento_origine", QStringLiteral("produzione"));
    scrivi("doc_progressivo_origine", d.progressivo);
    scrivi("doc_riga_origine", d.id);
    scrivi("cms_codice", d.cms_codice);
    scrivi("tipologia", d.tipologia);
    scrivi("cen_codice", campo_testo(*oat, "cen_codice"));
    scrivi("tvc_codice", campo_testo(*oat, "tvc_codice"));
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
    if (arf->IsEmpty())
        cerca_prezzo_lavorazione(QStringLiteral("ordine"), d.art_codice, d.art_codice_finito, prezzo, tsm_codice,
                                 tsm_codice_art);
}

// The article's note, in the supplier's language when it is one of the five.
QString TCREA_ORDA_CL::note_articolo(const QString& nota) const
{
    TMyQuery_vx* lin = modulo_.lin;
    if (!lin->Active())
        lin->Open();
    const QString lingua = testo_riga(*frn, "lingua");
    if (lingua.isEmpty() || lin->IsEmpty())
        return nota;
    for (int i = 1; i <= 5; ++i) {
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
    double somma = prezzo;
    for (lavorazioni->First(); !lavorazioni->Eof(); lavorazioni->Next()) {
        double x = 0;
        QString codice, codice_art;
        cerca_prezzo_lavorazione(QStringLiteral("ordine lavorazione"), d.art_codice, d.art_codice_finito, x, codice,
                                 codice_art);
        somma = arrotonda(quint16(modulo_.decimali_ricerca_prezzo), campo_numero(*lavorazioni, "quantita") * x + somma);
        nota += u'\r' + campo_testo(*lavorazioni, "descrizione1").trimmed() + u' ' +
            campo_testo(*lavorazioni, "descrizione2").trimmed();
    }
    scrivi_campo(*oar, "note", nota);
    scrivi_campo(*oar, "prezzo", somma);
    scrivi_campo(*oar, "tsm_codice", QString());
    scrivi_campo(*oar, "tsm_codice_art", QString());
}

// A line for each phase of the order, with its note.
void TCREA_ORDA_CL::note_cicli()
{
    QString nota = oar->testo("note");
    if (!nota.isEmpty())
        nota += u'\r';
    for (opc_gesorda->First(); !opc_gesorda->Eof(); opc_gesorda->Next()) {
        nota += QStringLiteral("\rtipo lavorazione: ") + campo_testo(*opc_gesorda, "descrizione") + u'\r';
        const QString nota_fase = campo_testo(*opc_gesorda, "note");
        if (!nota_fase.isEmpty())
            nota += QStringLiteral("note\r") + nota_fase + u'\r';
    }
    scrivi_campo(*oar, "note", nota);
}

void TCREA_ORDA_CL::contropartita()
{
    if (!cpa->apri({{"tcf_codice", testo_riga(*frn, "tcf_codice")}, {"taq_codice", testo_riga(*art, "taq_codice")}})) {
        mostra_messaggio(200, QStringLiteral("non è stata assegnata la contropartita contabile"));
        return;
    }
    scrivi_campo(*oar, "gen_codice", campo_testo(*cpa, "gen_codice"));
}

void TCREA_ORDA_CL::importi_riga()
{
    double importo = 0, importo_euro = 0, iva = 0, iva_euro = 0, netto = 0;
    modulo_.calcola_importi_riga(
        sconto_imponibile_lordo, campo_testo(*oat, "listino_con_iva"), campo_testo(*oar, "tum_codice"),
        campo_numero(*oar, "quantita"), campo_numero(*oar, "prezzo"), cambio_valido(campo_numero(*oat, "cambio")),
        campo_numero(*oar, "importo_sconto"), campo_testo(*oar, "tiv_codice"), campo_testo(*oar, "tsm_codice"),
        campo_testo(*oar, "tsm_codice_art"), importo, importo_euro, iva, iva_euro, netto, false);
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
    if (tipo == QLatin1String("ordine"))
        articolo = impostazione_ditta(QStringLiteral("utilizza_listino_finito")) == orda_cl_si ? art_codice_finito
                                                                                               : art_codice;
    else
        articolo = campo_testo(*lavorazioni, "art_codice_figlio");
    prezzo = 0;
    tsm_codice.clear();
    tsm_codice_art.clear();
    cerca_prezzi->cerca_prezzo(
        QStringLiteral("F"), campo_testo(*oat, "frn_codice"), QString(), QStringLiteral("listino acquisto"), articolo,
        campo_testo(*oar, "tma_codice"), campo_numero(*oar, "quantita"), prezzo, tsm_codice, tsm_codice_art,
        modulo_.data_ora_corrente().date(), campo_testo(*oat, "tva_codice"), campo_numero(*oat, "cambio"),
        quint16(modulo_.decimali_ricerca_prezzo), campo_testo(*oat, "tla_codice"),
        campo_numero(*oar, "tum_coefficiente"), campo_testo(*oar, "tum_codice"), QString(), 0, 0, true);
}

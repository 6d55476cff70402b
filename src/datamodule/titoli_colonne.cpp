/*
 * Builds readable Italian column titles from database field names. titoli_colonne_vista walks the
 * fields of a dataset and hands each name to titolo_colonna, which looks for the first known piece
 * of text inside it, puts the label in its place and turns the remaining underscores into spaces.
 * A name without a known piece only loses its underscores. The order of the table decides the
 * result, since the search stops at the first piece found.
 */
#include "titoli_colonne.h"

#include <iterator>

#include "TDataSet.h"
#include "TField.h"

namespace {

// One replacement rule. Where one token contains another, the longer must stand first: were
// "cli_des" tried before "cli_descrizione", the field "cli_descrizione" would be titled "cliente
// destinazionecrizione" instead of "cliente".
struct coppia_titolo {
    // Must be written in lower case, because it is searched case-sensitively in a name already
    // lowered; a token with a capital letter would never match.
    QString token;
    // Takes the place of the token only, and the rest of the name stays around it:
    // "cli_codice_fat" becomes "codice cliente fat". An underscore in a label would be turned into
    // a space with the others.
    QString etichetta;
};

// Tried in this order, the first match wins: a piece that holds another
// comes before it ("tsm_codice_art" before "tsm_codice", "art_descrizione1"
// before "art_descrizione"). The second "tsm_codice" never applies; it is
// kept so the list stays the one the users know.
const coppia_titolo kCoppieTitoli[] = {
    {QStringLiteral("oar"), QStringLiteral("ordine d'acquisto")},
    {QStringLiteral("tum_codice"), QStringLiteral("unità di misura")},
    {QStringLiteral("tva_codice"), QStringLiteral("valuta")},
    {QStringLiteral("tma_codice"), QStringLiteral("codice deposito")},
    {QStringLiteral("tma_descrizione"), QStringLiteral("deposito")},
    {QStringLiteral("tmo_codice"), QStringLiteral("causale movimento magazzino")},
    {QStringLiteral("tmo_descrizione"), QStringLiteral("movimento magazzino")},
    {QStringLiteral("cfg_tipo"), QStringLiteral("tipo progressivo contabile")},
    {QStringLiteral("cfg_codice"), QStringLiteral("codice progressivo contabile")},
    {QStringLiteral("cfg_descrizione"), QStringLiteral("progressivo contabile")},
    {QStringLiteral("ese_codice"), QStringLiteral("esercizio")},
    {QStringLiteral("tsm_codice_art"), QStringLiteral("codice sconto articolo")},
    {QStringLiteral("tsm_codice"), QStringLiteral("codice sconto")},
    {QStringLiteral("art_codice"), QStringLiteral("codice articolo")},
    {QStringLiteral("art_descrizione1"), QStringLiteral("descrizione articolo (1a parte)")},
    {QStringLiteral("art_descrizione2"), QStringLiteral("descrizione articolo (2a parte)")},
    {QStringLiteral("art_descrizione"), QStringLiteral("articolo")},
    {QStringLiteral("progressivo_reggen"), QStringLiteral("progressivo registrazione piano dei conti")},
    {QStringLiteral("tco_codice"), QStringLiteral("codice causale contabile")},
    {QStringLiteral("tpe_codice"), QStringLiteral("ritenuta d'acconto")},
    {QStringLiteral("tco_descrizione"), QStringLiteral("causale contabile")},
    {QStringLiteral("gen_codice"), QStringLiteral("codice piano dei conti")},
    {QStringLiteral("gen_descrizione"), QStringLiteral("voce piano dei conti")},
    {QStringLiteral("importo_saldo_tva"), QStringLiteral("importo saldo in valuta")},
    {QStringLiteral("tub_codice"), QStringLiteral("codice ubicazione")},
    {QStringLiteral("cen_codice"), QStringLiteral("codice centro di costo/ricavo")},
    {QStringLiteral("cen_descrizione"), QStringLiteral("centro di costo/ricavo")},
    {QStringLiteral("doc_progressivo_origine"), QStringLiteral("progressivo documento d'origine")},
    {QStringLiteral("tvc_codice"), QStringLiteral("codice voce analitica")},
    {QStringLiteral("tvc_descrizione"), QStringLiteral("voce contabilità analitica")},
    {QStringLiteral("cms_codice"), QStringLiteral("codice commessa")},
    {QStringLiteral("cms_descrizione"), QStringLiteral("commessa")},
    {QStringLiteral("tpo_descrizione"), QStringLiteral("porto")},
    {QStringLiteral("cli_vet"), QStringLiteral("cliente vettore")},
    {QStringLiteral("cli_codice"), QStringLiteral("codice cliente")},
    {QStringLiteral("cli_descrizione"), QStringLiteral("cliente")},
    {QStringLiteral("cli_des"), QStringLiteral("cliente destinazione")},
    {QStringLiteral("cli_citta"), QStringLiteral("città cliente")},
    {QStringLiteral("frn_codice"), QStringLiteral("codice fornitore")},
    {QStringLiteral("frn_descrizione"), QStringLiteral("fornitore")},
    {QStringLiteral("frn_citta"), QStringLiteral("città fornitore")},
    {QStringLiteral("cmd_descrizione"), QStringLiteral("descrizione intervento commessa")},
    {QStringLiteral("tba_codice"), QStringLiteral("codice banca")},
    {QStringLiteral("tba_descrizione"), QStringLiteral("banca")},
    {QStringLiteral("ind_codice"), QStringLiteral("codice indirizzo spedizione")},
    {QStringLiteral("ind_descrizione"), QStringLiteral("indirizzo spedizione")},
    {QStringLiteral("ind_via"), QStringLiteral("indirizzo spedizione")},
    {QStringLiteral("ind_citta"), QStringLiteral("città spedizione")},
    {QStringLiteral("csl_codice"), QStringLiteral("codice causale chiusura sollecito")},
    {QStringLiteral("csl_descrizione"), QStringLiteral("causale chiusura sollecito")},
    {QStringLiteral("tpa_codice"), QStringLiteral("codice pagamento")},
    {QStringLiteral("tpa_descrizione"), QStringLiteral("pagamento")},
    {QStringLiteral("tda_codice"), QStringLiteral("codice causale documento")},
    {QStringLiteral("tda_descrizione"), QStringLiteral("causale documento d'acquisto")},
    {QStringLiteral("tdo_codice"), QStringLiteral("codice causale documento")},
    {QStringLiteral("tdo_descrizione"), QStringLiteral("causale documento di vendita")},
    {QStringLiteral("tln_codice"), QStringLiteral("codice linea di produzione")},
    {QStringLiteral("tln_descrizione"), QStringLiteral("linea di produzione")},
    {QStringLiteral("tnc_codice"), QStringLiteral("codice non conformità")},
    {QStringLiteral("tnc_descrizione"), QStringLiteral("non conformità")},
    {QStringLiteral("tac_codice"), QStringLiteral("codice correzione non conformità")},
    {QStringLiteral("tac_descrizione"), QStringLiteral("correzione non conformità")},
    {QStringLiteral("tsm_codice"), QStringLiteral("codice sconto")},
    {QStringLiteral("tsm_descrizione"), QStringLiteral("sconto")},
    {QStringLiteral("tgm_codice"), QStringLiteral("codice gruppo merceologico")},
    {QStringLiteral("tgm_descrizione"), QStringLiteral("gruppo merceologico")},
    {QStringLiteral("tag_codice"), QStringLiteral("codice agente")},
    {QStringLiteral("tag_descrizione"), QStringLiteral("agente")},
    {QStringLiteral("lot_codice"), QStringLiteral("lotto")},
    {QStringLiteral("utn_codice"), QStringLiteral("codice utente")},
    {QStringLiteral("utn_descrizione"), QStringLiteral("utente")},
    {QStringLiteral("cmt_descrizione"), QStringLiteral("commessa")},
    {QStringLiteral("mtr_codice"), QStringLiteral("codice matr. assistenza tecnica")},
    {QStringLiteral("mtr_descrizione"), QStringLiteral("matricola assistenza tecnica")},
    {QStringLiteral("tns_codice"), QStringLiteral("codice tipo installazione")},
    {QStringLiteral("tns_descrizione"), QStringLiteral("tipo installazione")},
    {QStringLiteral("tcn_codice"), QStringLiteral("codice contratto assistenza tecnica")},
    {QStringLiteral("tcn_descrizione"), QStringLiteral("contratto assistenza tecnica")},
    {QStringLiteral("tlv_codice"), QStringLiteral("codice listino di vendita")},
    {QStringLiteral("tlv_descrizione"), QStringLiteral("listino di vendita")},
    {QStringLiteral("aut_codice"), QStringLiteral("codice automezzo")},
    {QStringLiteral("aut_descrizione"), QStringLiteral("automezzo")},
    {QStringLiteral("tec_codice"), QStringLiteral("codice tecnico assitenza")},
    {QStringLiteral("tec_descrizione"), QStringLiteral("tecnico assistenza")},
    {QStringLiteral("tua_codice"), QStringLiteral("codice stato apparecchiatura")},
    {QStringLiteral("tua_descrizione"), QStringLiteral("stato apparecchiatura")},
    {QStringLiteral("ttc_codice"), QStringLiteral("codice tipo contatto")},
    {QStringLiteral("ttc_descrizione"), QStringLiteral("tipologia contatto cli/for")},
    {QStringLiteral("dit_codice"), QStringLiteral("codice ditta")},
    {QStringLiteral("dit_descrizione"), QStringLiteral("ditta")},
    {QStringLiteral("prg_codice"), QStringLiteral("codice programma")},
    {QStringLiteral("prg_descrizione"), QStringLiteral("programma")},
    {QStringLiteral("csp_codice"), QStringLiteral("codice cespite")},
    {QStringLiteral("csp_descrizione1"), QStringLiteral("descrizione cespite (1a parte)")},
    {QStringLiteral("csp_descrizione2"), QStringLiteral("descrizione cespite (2a parte)")},
    {QStringLiteral("tmc_codice"), QStringLiteral("codice movimento cespite")},
    {QStringLiteral("tmc_descrizione"), QStringLiteral("movimento cespite")},
    {QStringLiteral("nom_codice"), QStringLiteral("codice nominativo")},
    {QStringLiteral("nom_descrizione"), QStringLiteral("nominativo")},
};
// Stops the build when a pair is added or removed without changing this number, so a lost or
// doubled row is noticed. It checks the count only; a wrong order still compiles.
static_assert(std::size(kCoppieTitoli) == 99);

} // namespace

// The `minuscolo` switch matters only when no token matches. A matched name always comes out in
// lower case, since both the lowered name and the labels are: "ART_CODICE" gives "codice articolo"
// whatever the switch says.
QString titolo_colonna(const QString& campo, const QString& minuscolo)
{
    // The lowered copy serves the search and the matched result; `campo` keeps its own case for
    // the fallback below.
    const QString nome = campo.toLower();
    // A token may stand anywhere in the name, and only the first one in table order is translated,
    // though at every place it occurs. In "cli_codice_art_codice" the pair for "art_codice" comes
    // first, so the title is "cli codice codice articolo" and the customer piece keeps its raw
    // text.
    for (const coppia_titolo& coppia : kCoppieTitoli)
        if (nome.contains(coppia.token))
            return QString(nome).replace(coppia.token, coppia.etichetta, Qt::CaseInsensitive).replace(u'_', u' ');
    // No token matched, so the name itself is the title and keeps its capitals for now:
    // "Data_Consegna" becomes "Data Consegna".
    QString titolo = QString(campo).replace(u'_', u' ');
    // Only the exact text "si" lowers the title, giving "data consegna"; any other value, "SI" and
    // the empty string included, leaves the case as it is.
    return minuscolo == QStringLiteral("si") ? titolo.toLower() : titolo;
}

// Overwrites the display label of each field, including one set earlier, so special titles have to
// be assigned after this call. The title is worked out from the field name and not from the
// current label, so a repeated call with the same switch gives the same titles.
void titoli_colonne_vista(TDataSet& dati, const QString& minuscolo)
{
    // The fields must already exist when this runs: with a count of zero the loop does nothing,
    // and fields created later keep their own labels. Titles are not unique, since "tda_codice"
    // and "tdo_codice" both become "codice causale documento", so a column has to be identified by
    // its field name and not by its label.
    for (int i = 0; i < dati.FieldCount(); ++i)
        dati.Fields(i)->set_DisplayLabel(titolo_colonna(dati.Fields(i)->FieldName(), minuscolo));
}

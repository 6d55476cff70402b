/*
 * Lists the purchase prices of one article valid at one date and lets the user take one. FormShow
 * settles the usual supplier, clears the results, adapts the columns and has carica_listini run
 * one of two queries, the list one or the phase one. Both queries return the same columns, so a
 * single grid serves them. The supplier cell is coloured from `frn_codice` and `tla_codice`, which
 * must be known before the rows are drawn. Enter and the double click meet in scegli_prezzo, which
 * fills the results and closes the window.
 */
#include "QVVISLSA.h"

#include "DMARC.h"
#include "FormKit.h"
#include "TColumn.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "finestre_prezzi.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// A list's net price: its discount chain applied, a missing code as none.
QString netto_listino_acquisti(const QString& tabella)
{
    // percentuale_totale is the part of the price that remains, not the part taken off: 12.50 with
    // 80 gives 12.50 * 80 / 100 = 10. A code without a row in tsm comes out of the left join as
    // null and counts as 100, so the price stays whole.
    return QStringLiteral("case when %1.tsm_codice = '' then %1.prezzo "
                          "else round(%1.prezzo * coalesce(tsm.percentuale_totale, 100) / 100, 6) end prezzo_netto")
        .arg(tabella);
}

// Both ends are included. carica_listini gives the two parameters the same date, so a row passes
// when that date lies within its period.
const QString validita_fls = QStringLiteral(
    "where fls.art_codice = :art_codice and fls.data_inizio <= :data_inizio and fls.data_fine >= :data_fine");

QString testo_listini_acquisti()
{
    // Both halves of the union must keep the same columns in the same order. The suppliers' own
    // rows carry an empty `codice`, by which colori_fornitore tells them from the rows of a list.
    // The sort goes by position: 3 is frn_codice. The two zero columns only keep the shape of the
    // phase query.
    return QStringList{
        QStringLiteral("select tla.codice, tla.descrizione descrizione, tla.frn_codice, lsa.prezzo, lsa.tsm_codice, "
                       "tsm.descrizione tsm_descrizione,"),
        netto_listino_acquisti(QStringLiteral("lsa")) + u',',
        QStringLiteral("lsa.data_inizio, lsa.data_fine, 0 quantita_scaglione, 0 prezzo_scaglione"),
        QStringLiteral("from lsa inner join tla on tla.codice = lsa.tla_codice"),
        QStringLiteral("left join tsm on tsm.codice = lsa.tsm_codice"),
        QStringLiteral("where lsa.art_codice = :art_codice and lsa.data_inizio <= :data_inizio and "
                       "lsa.data_fine >= :data_fine"),
        QStringLiteral("union all"),
        QStringLiteral("select '' codice, frn.descrizione1 descrizione, fls.frn_codice, fls.prezzo, fls.tsm_codice, "
                       "tsm.descrizione tsm_descrizione,"),
        netto_listino_acquisti(QStringLiteral("fls")) + u',',
        QStringLiteral("fls.data_inizio, fls.data_fine, 0 quantita_scaglione, 0 prezzo_scaglione"),
        QStringLiteral("from fls inner join frn on frn.codice = fls.frn_codice"),
        QStringLiteral("left join tsm on tsm.codice = fls.tsm_codice"),
        validita_fls,
        QStringLiteral("order by 3"),
    }
        .join(u'\n');
}

QString testo_prezzi_fase()
{
    // The first half gives the phase's base price with quantity 0, the second one row for each
    // break. Positions 3 and 10 are the supplier and the break quantity, so a supplier with breaks
    // at 100 and 500 shows 0, 100, 500. A column added before the tenth would shift the sort.
    const QString colonne = QStringLiteral(
        "select '' codice, frn.descrizione1 descrizione, fls.frn_codice, 0 prezzo, '' tsm_codice, '' tsm_descrizione, "
        "0 prezzo_netto, fls.data_inizio, fls.data_fine, ");
    const QString da_fls = QStringLiteral("from fls inner join frn on frn.codice = fls.frn_codice\n"
                                          "inner join flsfas on flsfas.id_fls = fls.id");
    return QStringList{
        colonne + QStringLiteral("0 quantita_scaglione, flsfas.prezzo prezzo_scaglione"),
        da_fls,
        validita_fls + QStringLiteral(" and flsfas.fas_codice = :fas_codice"),
        QStringLiteral("union all"),
        colonne + QStringLiteral("flsfassc.quantita quantita_scaglione, flsfassc.prezzo prezzo_scaglione"),
        da_fls,
        QStringLiteral("inner join flsfassc on flsfassc.id_flsfas = flsfas.id"),
        validita_fls + QStringLiteral(" and flsfas.fas_codice = :fas_codice"),
        QStringLiteral("order by 3, 10"),
    }
        .join(u'\n');
}

// Field, title and width of each column. The field names must match the aliases in both queries.
constexpr colonna_finestra_prezzi colonne_listini_acquisti[] = {
    {"codice", "listino", 50},
    {"frn_codice", "fornitore", 80},
    {"descrizione", "descrizione", 200},
    {"prezzo", "prezzo", 80},
    {"tsm_codice", "s/m", 40},
    {"tsm_descrizione", "descrizione", 140},
    {"prezzo_netto", "prezzo netto", 80},
    {"data_inizio", "data inizio", 75},
    {"data_fine", "data fine", 75},
    {"quantita_scaglione", "qtà scaglione", 80},
    {"prezzo_scaglione", "prezzo scaglione", 90},
};

} // namespace

TVISLSA::TVISLSA(QWidget* owner) : TFORMBASE(owner) {}

void TVISLSA::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("listini acquisto"));
    resize(900, 420);
    crea_griglia();
}

void TVISLSA::crea_griglia()
{
    v_griglia = griglia_prezzi(this, query_ds,
                               QStringLiteral("[Invio o doppio click = assegna prezzo su documenti di acquisto]"),
                               colonne_listini_acquisti);
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
    v_griglia->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        v_grigliaKeyDown(s, key, shift);
    };
    // The colours are worked out for each cell from its row, so they need no column in the query.
    v_griglia->OnCellColors = [this](QObject*, int row, int, vcl::TColumn* c, vcl::TGridDrawState,
                                     vcl::TCellColors& colori) { colori_fornitore(row, c, colori); };
}

void TVISLSA::FormShow()
{
    TFORMBASE::FormShow();
    analizza_tutti = false;
    // The supplier given by the caller wins; without one, the supplier on the article's own record
    // is used. Nothing is marked by supplier if that is empty too.
    frn_codice = frn_codice_passato;
    if (frn_codice.isEmpty() &&
        ARC->cerca_record(ARC->arcdit, QStringLiteral("art"), QStringLiteral("codice"), QStringLiteral("frn_codice"),
                          art_codice))
        frn_codice = ARC->dataset_ricerca->FieldByName(QStringLiteral("frn_codice"))->AsString();
    // Leaves before carica_listini, so no purchase price is read for this user.
    if (importi_nascosti(QStringLiteral("acquisti")))
        return rifiuta_utente_prezzi(this);
    // Cleared at each showing, so that closing without a choice hands back no price from an
    // earlier one.
    prezzo = 0;
    tsm_codice_art.clear();
    modificato = false;
    nascondi_colonne();
    maschera_colonne_prezzi(v_griglia, {"prezzo", "prezzo_netto", "prezzo_scaglione"},
                            ARC->formati.maschera_prezzo_acq);
    maschera_colonne_prezzi(v_griglia, {"quantita_scaglione"}, ARC->formati.maschera_quantita);
    carica_listini();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TVISLSA::nascondi_colonne()
{
    const QStringList di_listino{QStringLiteral("descrizione"), QStringLiteral("prezzo"), QStringLiteral("tsm_codice"),
                                 QStringLiteral("tsm_descrizione")};
    const QStringList di_scaglione{QStringLiteral("quantita_scaglione"), QStringLiteral("prezzo_scaglione")};
    // In the list mode the two break columns go, as that query fills them with 0.
    for (const QString& campo : solo_fls ? di_listino : di_scaglione)
        colonna_prezzi(v_griglia, campo)->set_Visible(false);
}

void TVISLSA::carica_listini()
{
    // Emptied first, so that a supplier that is missing or not found does not keep the list of the
    // previous load.
    tla_codice.clear();
    if (!frn_codice.isEmpty() &&
        ARC->cerca_record(ARC->arcdit, QStringLiteral("frn"), QStringLiteral("codice"), QStringLiteral("tla_codice"),
                          frn_codice))
        tla_codice = ARC->dataset_ricerca->FieldByName(QStringLiteral("tla_codice"))->AsString();
    query->Close();
    query->SQL().set_Text(solo_fls ? testo_prezzi_fase() : testo_listini_acquisti());
    query->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    query->ParamByName(QStringLiteral("data_inizio"))->set_AsDate(data_validita);
    query->ParamByName(QStringLiteral("data_fine"))->set_AsDate(data_validita);
    // Only the phase query has this parameter.
    if (solo_fls)
        query->ParamByName(QStringLiteral("fas_codice"))->set_AsString(fas_codice);
    query->Open();
}

// The usual supplier's rows: its purchase list (an empty one matches the
// suppliers' own lists when there is none) or its own supplier list.
void TVISLSA::colori_fornitore(int row, vcl::TColumn* c, vcl::TCellColors& colori)
{
    // The test on the column keeps the colour to the supplier cell, and the null test guards the
    // access to its field name.
    if (!c || c->FieldName() != QLatin1String("frn_codice"))
        return;
    const QString listino = v_griglia->CellValue(row, colonna_prezzi(v_griglia, QStringLiteral("codice"))).toString();
    const QString fornitore = v_griglia->CellValue(row, c).toString();
    // For a usual supplier F with list L1, the rows of L1 match by list and F's own row, whose
    // list is empty, matches by supplier. The test for an empty `frn_codice` keeps rows without a
    // supplier from matching when no usual one is known.
    if (listino == tla_codice || (!frn_codice.isEmpty() && fornitore == frn_codice)) {
        colori.background = QColor(0, 255, 0);
        colori.foreground = Qt::black;
    }
}

void TVISLSA::scegli_prezzo()
{
    // Without `modificabile`, or with an empty grid, the window just closes and `modificato` stays
    // false. What goes back is the gross price with its discount code, not the net price: the
    // discount is still to be applied.
    if (modificabile && query->Active() && !query->IsEmpty()) {
        modificato = true;
        prezzo = query->FieldByName(QStringLiteral("prezzo"))->AsFloat();
        tsm_codice_art = query->FieldByName(QStringLiteral("tsm_codice"))->AsString();
    }
    Close();
}

void TVISLSA::v_grigliaKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    if (!invio_senza_modificatori(key, shift))
        return;
    // Marks Enter as used before the window closes.
    key = 0;
    scegli_prezzo();
}

void TVISLSA::v_grigliaDblClick(QObject*) { scegli_prezzo(); }

void inizializza_QVVISLSA() { vcl::register_form<TVISLSA>(QStringLiteral("TVISLSA")); }

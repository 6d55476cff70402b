/*
 * Lists the articles linked to a given one by the equivalence table and lets the user pick one.
 * Two queries with the same result columns read the table in opposite directions; their rows are
 * merged into an in-memory table, which drops duplicates and feeds the grid. The caller's codes
 * must be set before FormShow, because it fills the header and loads the rows from them. Enter or
 * a double click stores the chosen code and closes the window, while F5 opens the article without
 * closing.
 */
#include "QVANAEQU.h"

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TVirtualTable.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// One side of the equivalences: the article shown as a row (`mostrato`)
// and the one the condition names (`cercato`), with its stock over the own
// deposits or in the given one, and over every deposit.
QString testo_equivalenti(const QString& mostrato, const QString& cercato)
{
    // Only column names are spliced into the text; the article and the deposit stay parameters.
    // `mostrato` and `cercato` are the two code columns of equ, and swapping them gives the
    // opposite direction.
    const QString articolo = QStringLiteral("equ.") + mostrato;
    // Both directions return the same column names, so aggiungi_riga can read either query. An
    // empty :tma_codice sums the stock of the deposits with proprieta 'si', any other value sums
    // that deposit alone, and coalesce turns "no stock rows" into 0. The inner joins drop a row
    // whose article or tub record does not exist.
    return QStringList{
        QStringLiteral("select ") + articolo + QStringLiteral(" codice_equivalente, equ.art_codice_finito,"),
        QStringLiteral("art.descrizione1 art_descrizione1, art.descrizione2 art_descrizione2, art.tum_codice,"),
        QStringLiteral("case when :tma_codice = '' then"),
        QStringLiteral("(select coalesce(sum(mag.esistenza), 0) from mag inner join tma on tma.codice = "
                       "mag.tma_codice where mag.art_codice = ") +
            articolo + QStringLiteral(" and tma.proprieta = 'si')"),
        QStringLiteral("else"),
        QStringLiteral("(select coalesce(sum(mag.esistenza), 0) from mag where mag.art_codice = ") + articolo +
            QStringLiteral(" and mag.tma_codice = :tma_codice)"),
        QStringLiteral("end  esistenza_deposito,"),
        QStringLiteral("(select coalesce(sum(mag.esistenza), 0) from mag where mag.art_codice = ") + articolo +
            QStringLiteral(") esistenza,"),
        QStringLiteral("tub.descrizione tub_descrizione"),
        QStringLiteral("from equ"),
        QStringLiteral("inner join art on art.codice = ") + articolo,
        QStringLiteral("inner join tub on tub.codice = art.tub_codice"),
        QStringLiteral("where equ.") + cercato + QStringLiteral(" = :art_codice"),
    }
        .join(u'\n');
}

// The columns the window's table holds, as the queries name them.
struct colonna_equivalente {
    const char* campo;
    TFieldType tipo;
    int dimensione;
};

// Drives both the table's definition and the copy in aggiungi_riga, so a name added here must also
// be a result column of testo_equivalenti. art_codice_finito is left out because it is read from
// the query for the filter and not stored.
constexpr colonna_equivalente colonne_tabella[] = {
    {"codice_equivalente", ftString, 50}, {"esistenza_deposito", ftFloat, 0}, {"esistenza", ftFloat, 0},
    {"art_descrizione1", ftString, 80},   {"art_descrizione2", ftString, 80}, {"tum_codice", ftString, 10},
    {"tub_descrizione", ftString, 80},
};

trzedit_vx* campo_testata(QWidget* pannello, const char* nome, const QString& etichetta, int y, int larghezza)
{
    // The label takes the field's name with its two-character prefix replaced: "v_art_codice"
    // gives "l_art_codice". A name without such a prefix would lose its first two letters.
    vcl::componente<vcl::TRzLabel>(pannello, QStringLiteral("l_") + QLatin1String(nome).mid(2), {10, y + 3, 140, 16},
                                   etichetta);
    auto* campo = vcl::componente<trzedit_vx>(pannello, QLatin1String(nome), {150, y, larghezza, 21});
    campo->set_ReadOnly(true);
    campo->set_TabStop(false);
    return campo;
}

trzdbeditdescrizione_vx* descrizione_testata(QWidget* pannello, const char* nome, TDataSource* fonte, const char* campo,
                                             int y)
{
    auto* d = vcl::componente<trzdbeditdescrizione_vx>(pannello, QLatin1String(nome), {300, y, 360, 21});
    d->set_DataSource(fonte);
    d->set_DataField(QLatin1String(campo));
    d->set_TabStop(false);
    return d;
}

} // namespace

TANAEQU::TANAEQU(QWidget* owner) : TFORMBASE(owner) {}

void TANAEQU::CreateComponents()
{
    // The order below matters: the header's descriptions need the check queries, and the grid
    // needs the data source that crea_tabella_virtuale makes.
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("ANAEQU"));
    resize(900, 480);

    equivalente = vcl::query(this, QStringLiteral("equivalente"), ARC->arcdit,
                             testo_equivalenti(QStringLiteral("art_codice_equivalente"), QStringLiteral("art_codice")));
    equivalente_01 = vcl::query(
        this, QStringLiteral("equivalente_01"), ARC->arcdit,
        testo_equivalenti(QStringLiteral("art_codice"), QStringLiteral("art_codice_equivalente")));
    tabella_controllo_art = vcl::query(
        this, QStringLiteral("tabella_controllo_art"), ARC->arcdit,
        QStringLiteral(
            "select codice, descrizione1, descrizione2, obsoleto, tum_codice from art where codice = :codice"));
    tabella_controllo_tma = vcl::query(this, QStringLiteral("tabella_controllo_tma"), ARC->arcdit,
                                       QStringLiteral("select codice, descrizione from tma where codice = :codice"));

    pannello_testata = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_testata"), {0, 0, 900, 92});
    vcl::set_align(pannello_testata, vcl::alTop);
    v_art_codice = campo_testata(pannello_testata, "v_art_codice", QStringLiteral("codice articolo"), 6, 140);
    v_art_descrizione = descrizione_testata(pannello_testata, "v_art_descrizione", create_ds(tabella_controllo_art),
                                            "descrizione1", 6);
    v_tma_codice = campo_testata(pannello_testata, "v_tma_codice", QStringLiteral("codice deposito"), 34, 60);
    v_tma_descrizione = descrizione_testata(pannello_testata, "v_tma_descrizione", create_ds(tabella_controllo_tma),
                                            "descrizione", 34);
    v_art_codice_filtro = campo_testata(pannello_testata, "v_art_codice_filtro",
                                        QStringLiteral("codice articolo filtro"), 62, 140);

    crea_tabella_virtuale();
    crea_griglia();
}

void TANAEQU::crea_tabella_virtuale()
{
    tabella_virtuale = vcl::componente<TVirtualTable>(this, QStringLiteral("tabella_virtuale"));
    // The fields are defined before Open, which builds the table from them. The index keeps the
    // rows sorted by code whatever order the queries deliver them in.
    for (const colonna_equivalente& c : colonne_tabella)
        tabella_virtuale->FieldDefs().Add(QLatin1String(c.campo), c.tipo, c.dimensione);
    tabella_virtuale->set_IndexFieldNames(QStringLiteral("codice_equivalente"));
    tabella_virtuale->Open();
    tabella_virtuale_ds = vcl::componente<TDataSource>(this, QStringLiteral("tabella_virtuale_ds"));
    tabella_virtuale_ds->set_DataSet(tabella_virtuale);
}

void TANAEQU::crea_griglia()
{
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"));
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_ReadOnly(true);
    v_griglia->setToolTip(QStringLiteral("[F5 = gestione archivio articolo equivalente]"));
    v_griglia->set_DataSource(tabella_virtuale_ds);
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
    v_griglia->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        v_grigliaKeyDown(s, key, shift);
    };
    const QString& maschera = ARC->formati.maschera_quantita;
    // The total's title is its field's name.
    const vcl::definizione_colonna colonne[] = {
        {"codice_equivalente", "equivalente", 140},
        {"art_descrizione1", "descrizione", 220},
        {"art_descrizione2", "-", 160},
        {"tum_codice", "u.m.", 40},
        {"tub_descrizione", "ubicazione", 140},
        {"esistenza_deposito", "esist.deposito", 90, maschera},
        {"esistenza", nullptr, 90, maschera},
    };
    v_griglia->Columns()->Add(colonne);
}

void TANAEQU::FormShow()
{
    TFORMBASE::FormShow();
    // The fields only display the codes; the queries below take them from the members, not from
    // the edits.
    v_art_codice->set_Text(art_codice);
    v_tma_codice->set_Text(tma_codice);
    v_art_codice_filtro->set_Text(art_codice_filtro);
    tabella_controllo(true, tabella_controllo_art, v_art_codice, false, nullptr, nullptr, nullptr);
    tabella_controllo(false, tabella_controllo_tma, v_tma_codice, false, nullptr, nullptr, nullptr);
    carica_equivalenti();
    // The grid gets the focus at once, because F5 in FormKeyDown acts only while the grid has it.
    v_griglia->setFocus(Qt::OtherFocusReason);
}

// Both ways, each one step further: the article's equivalents and their
// other referrers, then the article's referrers and their other equivalents.
void TANAEQU::carica_equivalenti()
{
    // Written as article and equivalent, take the records A-B, C-B, D-A and D-E, with A as the
    // given article. The first call adds B, then follows B back to A, which is skipped, and to C.
    // The second adds D, then follows D to A, skipped again, and to E. The table ends up with B,
    // C, D and E. It is emptied first so that a reload does not keep old rows.
    tabella_virtuale->Empty();
    aggiungi_righe(equivalente, art_codice, equivalente_01);
    aggiungi_righe(equivalente_01, art_codice, equivalente);
    tabella_virtuale->First();
}

void TANAEQU::aggiungi_righe(TMyQuery_vx* q, const QString& codice, TMyQuery_vx* seguito)
{
    // `q` and `seguito` must be different queries: the inner call closes and reopens `seguito`
    // while `q` is still being read.
    q->Close();
    q->ParamByName(QStringLiteral("art_codice"))->set_AsString(codice);
    q->ParamByName(QStringLiteral("tma_codice"))->set_AsString(tma_codice);
    q->Open();
    // All the direct rows go in before any second step is taken, so a code reachable both ways
    // keeps its direct row.
    for (q->First(); !q->Eof(); q->Next())
        aggiungi_riga(q);
    if (!seguito)
        return;
    // The inner call passes no `seguito`, which stops the search after one further step; circular
    // equivalences therefore cannot loop.
    for (q->First(); !q->Eof(); q->Next())
        aggiungi_righe(seguito, q->FieldByName(QStringLiteral("codice_equivalente"))->AsString());
}

// The first row of a code stays; the article itself never shows.
void TANAEQU::aggiungi_riga(TMyQuery_vx* q)
{
    const QString codice = q->FieldByName(QStringLiteral("codice_equivalente"))->AsString();
    // Locate checks the rows added so far, from both directions and both steps, so each code
    // appears once.
    if (codice == art_codice || tabella_virtuale->Locate(QStringLiteral("codice_equivalente"), codice))
        return;
    // A row refused here leaves no trace in the table. With filter P1, a code recorded first for
    // P2 and then for P1 is skipped the first time and added the second.
    if (!art_codice_filtro.isEmpty() &&
        q->FieldByName(QStringLiteral("art_codice_finito"))->AsString() != art_codice_filtro)
        return;
    tabella_virtuale->Append();
    for (const colonna_equivalente& c : colonne_tabella) {
        const QString campo = QLatin1String(c.campo);
        tabella_virtuale->FieldByName(campo)->set_Value(q->FieldByName(campo)->Value());
    }
    tabella_virtuale->Post();
}

QString TANAEQU::codice_corrente() const
{
    // An empty table gives an empty code: scegli_equivalente then does nothing, while F5 still
    // opens GESART, with no code to start from.
    return tabella_virtuale->IsEmpty()
        ? QString()
        : tabella_virtuale->FieldByName(QStringLiteral("codice_equivalente"))->AsString();
}

void TANAEQU::scegli_equivalente()
{
    const QString codice = codice_corrente();
    if (codice.isEmpty())
        return;
    // Set before Close, since the caller reads it once the window has closed.
    art_codice_assegnato = codice;
    Close();
}

void TANAEQU::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Only Shift, Ctrl and Alt count, so a keypad flag does not spoil the match. F5 with one of
    // them goes on to the base form.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F5 && m == Qt::NoModifier && v_griglia->hasFocus()) {
        // A zeroed key counts as used up, and the early return keeps it from the base form's own
        // handling.
        key = 0;
        ARC->esegui_programma(QStringLiteral("GESART"), codice_corrente(), true);
        return;
    }
    TFORMBASE::FormKeyDown(key, shift);
}

void TANAEQU::v_grigliaDblClick(QObject*) { scegli_equivalente(); }

void TANAEQU::v_grigliaKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    // The keypad's Enter arrives with KeypadModifier set, so that flag is ignored; with Shift,
    // Ctrl or Alt the key is left alone.
    if (!vcl::tasto_invio(key) || (shift & ~Qt::KeypadModifier) != Qt::NoModifier)
        return;
    key = 0;
    scegli_equivalente();
}

void inizializza_QVANAEQU() { vcl::register_form<TANAEQU>(QStringLiteral("TANAEQU")); }

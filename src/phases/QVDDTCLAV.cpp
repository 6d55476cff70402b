/*
 * Lets the user choose which component rows of an order to ship and in what quantity, stored in
 * ddtclav_quantita of the opr rows. The grid lists the rows through query_griglia, while tabella
 * holds the single row under the cursor and is the one edited; leggi_riga_corrente keeps the two
 * together, and a reload follows each post. The bulk actions update the rows directly in the
 * database and then close. evasione carries the outcome: "includi", "escludi", "totale", or
 * "nessuna" when no row is chosen.
 */
#include "QVDDTCLAV.h"

#include <QScopedValueRollback>
#include <cmath>

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "ausili_prezzi.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The order's component rows. The stock record and the deposit are left
// joins: a component without a stock record in its deposit is listed with
// stock 0, so it can still be chosen and shipped.
const char* const ddtclav_griglia =
    "select opr.*, art.quantita_collo, art.pezzi_confezione, art.kit, art.tum_codice, art.tipo_articolo,\n"
    "concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione,\n"
    "coalesce(mag.esistenza, 0) esistenza, coalesce(tma.ignora_articoli_produzione, 'no') "
    "ignora_articoli_produzione,\n"
    "coalesce(mag.esistenza, 0) - coalesce(mag.impegnato, 0) + coalesce(mag.ordinato, 0) disponibilita\n"
    "from opr\n"
    "inner join opt on opt.progressivo = opr.progressivo\n"
    "inner join art on art.codice = opr.art_codice\n"
    "left join tma on tma.codice = opr.tma_codice\n"
    "left join mag on mag.art_codice = opr.art_codice and mag.tma_codice = opr.tma_codice\n"
    "where opr.progressivo = :progressivo order by opr.riga";

// In the grid green marks a quantity chosen for shipping, red a stock below the row's quantity or
// a deposit flagged to be ignored, and grey the current row while the grid lacks the focus.
const QColor ddtclav_verde{0, 128, 0};
const QColor ddtclav_rosso{255, 0, 0};
const QColor ddtclav_grigio{192, 192, 192};

// Only the exact text "si" counts as yes; an empty or missing answer is a no.
bool ddtclav_si(const QString& valore) { return valore == QLatin1String("si"); }

// Not a whole number of `unita`, allowing for the binary error of the
// division.
bool ddtclav_non_intero(double quantita, double unita)
{
    // 0.3 / 0.1 gives slightly less than 3 in binary and still counts as whole, while 7 / 6 does
    // not. The unit must not be 0, which the callers test first.
    const double n = quantita / unita;
    return std::fabs(n - std::round(n)) > 1e-9;
}

} // namespace

TDDTCLAV::TDDTCLAV(QWidget* owner) : TGESARC(owner) {}

TDDTCLAV::~TDDTCLAV() = default;

void TDDTCLAV::CreateComponents()
{
    TGESARC::CreateComponents();
    set_Caption(QStringLiteral("DDTCLAV Materiali da spedire al terzista"));
    resize(960, 560);
    // ARC may be null while the components are built, and the queries then get a null connection.
    // FormShow and the row handling use ARC without a test, so it must be set before the form is
    // shown.
    query_griglia = vcl::query(this, QStringLiteral("query_griglia"), ARC ? ARC->arcdit : nullptr,
                               QString::fromUtf8(ddtclav_griglia));
    query_griglia_ds = vcl::componente<TDataSource>(this, QStringLiteral("query_griglia_ds"));
    query_griglia_ds->set_DataSet(query_griglia);
    // Stock of one article in one deposit, run by before_post.
    query_mag = vcl::query(this, QStringLiteral("query_mag"), ARC ? ARC->arcdit : nullptr,
                           QStringLiteral("select esistenza from mag where art_codice = :art_codice and tma_codice = "
                                          ":tma_codice"));
    crea_griglia();
    vcl::componente<vcl::TRzLabel>(tab_pagina1, QStringLiteral("lbl_ddtclav_quantita"), {8, 8, 140, 21},
                                   QStringLiteral("quantità in spedizione"));
    // Bound to the record in tabella, not to the grid's query, so a typed quantity reaches the
    // grid only with the next reload.
    v_ddtclav_quantita = vcl::componente_dati<trzdbnumericedit_vx>(tab_pagina1, QStringLiteral("v_ddtclav_quantita"),
                                                                   tabella_ds, QStringLiteral("ddtclav_quantita"),
                                                                   {156, 8, 120, 21});
    v_ddtclav_quantita->OnExit = [this](QObject* s) { v_ddtclav_quantitaExit(s); };
    btn_includi = vcl::componente<vcl::TRzBitBtn>(tab_pagina1, QStringLiteral("btn_includi"), {8, 40, 150, 28},
                                                  QStringLiteral("includi righe [F2]"));
    btn_escludi = vcl::componente<vcl::TRzBitBtn>(tab_pagina1, QStringLiteral("btn_escludi"), {166, 40, 150, 28},
                                                  QStringLiteral("escludi righe [F3]"));
    btn_spedisci_tutto = vcl::componente<vcl::TRzBitBtn>(tab_pagina1, QStringLiteral("btn_spedisci_tutto"),
                                                         {324, 40, 150, 28}, QStringLiteral("spedisci tutto [F4]"));
    btn_includi->OnClick = [this](QObject*) { includi(); };
    btn_escludi->OnClick = [this](QObject*) { escludi(); };
    btn_spedisci_tutto->OnClick = [this](QObject*) { spedisci_tutto(); };
}

void TDDTCLAV::crea_griglia()
{
    v_griglia = vcl::componente<trzdbgrid_vx>(pannello_codice, QStringLiteral("v_griglia"), {4, 4, 940, 300});
    // The grid itself is not typed into: quantities change through the keys, the buttons or the
    // quantity field.
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(query_griglia_ds);
    const QString maschera = ARC ? ARC->formati.maschera_quantita_griglia : QString();
    const vcl::definizione_colonna colonne[] = {
        {"riga", "riga", 40},
        {"art_codice", "articolo", 110},
        {"art_descrizione", "descrizione", 240},
        {"quantita", "quantità", 80, maschera},
        {"quantita_spedita", "qtà spedita", 80, maschera},
        {"ddtclav_quantita", "qtà spedizione", 80, maschera},
        {"esistenza", "giacenza", 80, maschera},
        {"tma_codice", "dep.", 40},
        {"disponibilita", "disponibilità", 80},
    };
    v_griglia->Columns()->Add(colonne);
    // Later assignments win: the grey of the current row is set first, and a green or red cell
    // then replaces its background.
    v_griglia->OnCellColors = [this](QObject*, int riga, int, vcl::TColumn* colonna, vcl::TGridDrawState stato,
                                     vcl::TCellColors& colori) {
        if (!colonna)
            return;
        // Reads the painted row by its index. Moving the query's cursor instead would fire
        // AfterScroll and load another record while painting.
        const auto valore = [&](const char* campo) {
            const TField* f = query_griglia->FindField(QLatin1String(campo));
            return f ? query_griglia->value_at(riga, f->Index()) : QVariant();
        };
        // RecNo counts from 1 and riga from 0, so record 3 is painted as row 2.
        if (riga == query_griglia->RecNo() - 1 && !v_griglia->hasFocus()) {
            colori.background = ddtclav_grigio;
            colori.foreground = Qt::black;
        }
        const QString campo = colonna->FieldName();
        if (campo == QLatin1String("ddtclav_quantita") && valore("ddtclav_quantita").toDouble() != 0)
            colori.background = ddtclav_verde;
        else if (campo == QLatin1String("tma_codice") && ddtclav_si(valore("ignora_articoli_produzione").toString()))
            colori.background = ddtclav_rosso;
        else if (campo == QLatin1String("esistenza") && valore("esistenza").toDouble() < valore("quantita").toDouble())
            colori.background = ddtclav_rosso;
        Q_UNUSED(stato);
    };
    // Reopening the query moves its cursor too; the flag keeps those moves from reloading tabella
    // in the middle of a reload.
    query_griglia->AfterScroll = [this](TDataSet*) {
        if (!ricarica_in_corso_)
            leggi_riga_corrente();
    };
}

void TDDTCLAV::imposta_archivio()
{
    TGESARC::imposta_archivio();
    // Loads one row by its full key, the pair that assegna_codice takes from the grid.
    tabella->SQL().set_Text(QStringLiteral("select * from opr where progressivo = :progressivo and riga = :riga"));
    no_inserimento_record = true;
    disabilita_navigazione = true;
}

void TDDTCLAV::FormShow()
{
    TGESARC::FormShow();
    v_ddtclav_quantita->set_decimalplaces(ARC->formati.decimali_quantita);
    v_ddtclav_quantita->set_DisplayFormat(ARC->formati.maschera_quantita);
    // The reload ignores scroll events, so the first row's record is read explicitly afterwards.
    // The focus goes to the grid because the shortcuts in FormKeyDown work only there.
    ricarica_griglia();
    query_griglia->First();
    leggi_riga_corrente();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

// The key is the list of progressivo and riga, in that order; leggi_riga_corrente takes it apart
// by position. An empty or closed grid gives 0 and 0.
void TDDTCLAV::assegna_codice()
{
    if (query_griglia->Active() && !query_griglia->IsEmpty())
        codice = QVariantList{query_griglia->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                              query_griglia->FieldByName(QStringLiteral("riga"))->AsInteger()};
    else
        codice = QVariantList{0, 0};
}

// Nothing to check: codice comes from the grid's current row in assegna_codice.
void TDDTCLAV::controllo_codice() {}

void TDDTCLAV::controllo_campi() {}

void TDDTCLAV::visualizza_descrizioni() {}

// The record follows the grid; the quantity may be typed only on a row
// already chosen.
void TDDTCLAV::leggi_riga_corrente()
{
    if (!query_griglia->Active() || query_griglia->IsEmpty())
        return;
    assegna_codice();
    // Drops an unposted change to the previous row before the next one is loaded.
    tabella->Cancel();
    esiste = apri_query_valori(tabella, {QStringLiteral("progressivo"), QStringLiteral("riga")}, codice);
    // Kept so that ricarica_griglia can find the same row again after reopening the query.
    salva_codice_01 = codice.toList().value(0);
    salva_codice_02 = codice.toList().value(1);
    if (esiste && tabella->numero("ddtclav_quantita") != 0)
        ARC->abilita_campo(v_ddtclav_quantita, false);
    else
        ARC->disabilita_campo(v_ddtclav_quantita);
}

void TDDTCLAV::ricarica_griglia()
{
    {
        // Set back at the end of this block even when reopening raises, so scrolling does not stay
        // cut off from the record.
        const QScopedValueRollback in_corso(ricarica_in_corso_, true);
        query_griglia->Close();
        query_griglia->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
        query_griglia->Open();
        // Before the first row has been read there is no saved row number and nothing to look for.
        if (salva_codice_02.isValid())
            query_griglia->Locate(QStringLiteral("riga"), salva_codice_02);
    }
    // Judges by the record already in tabella, which is not read again here. The field is enabled
    // only for an existing record that is not being edited and has a quantity other than 0.
    if (esiste && tabella->Active() && !tabella->editing() && tabella->numero("ddtclav_quantita") != 0)
        ARC->abilita_campo(v_ddtclav_quantita, false);
    else
        ARC->disabilita_campo(v_ddtclav_quantita);
}

// What is left to ship on the current row: 10 ordered and 4 shipped give 6. More shipped than
// ordered gives a negative number.
double TDDTCLAV::residuo() const
{
    return arrotonda(quint16(ARC->formati.decimali_quantita),
                     query_griglia->numero("quantita") - query_griglia->numero("quantita_spedita"));
}

// The same remainder for a row given by its index from 0, so the bulk actions can go through the
// rows without moving the cursor.
double TDDTCLAV::residuo_griglia(int riga) const
{
    const auto valore = [&](const char* campo) {
        return query_griglia->value_at(riga, query_griglia->FieldByName(QLatin1String(campo))->Index()).toDouble();
    };
    return arrotonda(quint16(ARC->formati.decimali_quantita), valore("quantita") - valore("quantita_spedita"));
}

// Offers to raise the quantity to whole cartons, then to whole packs; the second question works on
// the result of the first. With 25 pieces and 12 per carton, trunc(2.08) + 1 gives 3 cartons, so
// 36; packs of 6 then fit and ask nothing. A size of 0 skips its question, and an answer other
// than 1 keeps the quantity.
double TDDTCLAV::controllo_confezioni(double quantita, double quantita_collo, double pezzi_confezione)
{
    if (quantita_collo != 0 && ddtclav_non_intero(quantita, quantita_collo) &&
        mostra_messaggio(300,
                         QStringLiteral("la quantità non corrisponde ad un numero di colli intero\rconferma "
                                        "per allineare la quantità ad un multiplo della quantità per collo")) == 1)
        quantita = quantita_collo * (std::trunc(quantita / quantita_collo) + 1);
    if (pezzi_confezione != 0 && ddtclav_non_intero(quantita, pezzi_confezione) &&
        mostra_messaggio(300,
                         QStringLiteral("la quantità non corrisponde ad un numero di confezioni intere\rconferma "
                                        "per allineare la quantità ad un multiplo della quantità per "
                                        "confezione")) == 1)
        quantita = pezzi_confezione * (std::trunc(quantita / pezzi_confezione) + 1);
    return quantita;
}

void TDDTCLAV::v_ddtclav_quantitaExit(QObject*)
{
    // Leaving the field asks nothing unless the record is being edited, so merely passing through
    // it raises no question.
    if (!controllo || !tabella->editing())
        return;
    const double q = tabella->numero("ddtclav_quantita");
    const double allineata = controllo_confezioni(q, query_griglia->numero("quantita_collo"),
                                                  query_griglia->numero("pezzi_confezione"));
    // Changes only the record being edited; posting it is a separate step.
    if (allineata != q)
        scrivi_campo(*tabella, "ddtclav_quantita", allineata);
}

// Switches the current row: a chosen one goes back to 0, an unchosen one gets its whole remainder.
// A row with 10 ordered and 4 shipped goes from 0 to 6, and from 6 to 0 the next time.
void TDDTCLAV::inverti_riga()
{
    if (!query_griglia->Active() || query_griglia->IsEmpty())
        return;
    // Reads the record afresh, so the switch depends on the stored quantity and not on the grid's
    // copy.
    leggi_riga_corrente();
    if (!esiste)
        return;
    double q = tabella->numero("ddtclav_quantita") != 0 ? 0 : residuo();
    // Taking a row out needs no question about packaging.
    if (q != 0 && controllo)
        q = controllo_confezioni(q, query_griglia->numero("quantita_collo"), query_griglia->numero("pezzi_confezione"));
    tabella->Edit();
    scrivi_campo(*tabella, "ddtclav_quantita", q);
    tabella->Post();
}

// Compares the quantity with the stock and, where tdo asks for it, lowers it in the record before
// it is stored. Without an open tdo record none of this applies.
void TDDTCLAV::before_post()
{
    TGESARC::before_post();
    if (!tdo || !tdo->Active() || tdo->IsEmpty())
        return;
    const bool esistenza = ddtclav_si(tdo->testo("controllo_esistenza"));
    const bool blocco = ddtclav_si(tdo->testo("blocco_mancanza_esistenza"));
    const bool sottoscorta = ddtclav_si(tdo->testo("controllo_sottoscorta"));
    if (!esistenza && !blocco && !sottoscorta)
        return;
    const QString articolo = tabella->testo("art_codice");
    // Stock is checked only for articles of type "fiscale" that are not a kit. The search leaves
    // its result in ARC's shared dataset_ricerca, so both fields are read straight after it.
    if (!ARC->cerca_record(ARC->arcdit, QStringLiteral("art"), QStringLiteral("codice"),
                           QStringLiteral("tipo_articolo, kit"), articolo) ||
        ARC->dataset_ricerca->testo("tipo_articolo") != QLatin1String("fiscale") ||
        ARC->dataset_ricerca->testo("kit") != QLatin1String("no"))
        return;
    // An article without a stock record in the deposit counts as 0. The deposit is
    // tma_codice_controllo, not the one named on the row.
    const double giacenza = query_mag->apri({{"art_codice", articolo}, {"tma_codice", tma_codice_controllo}})
        ? query_mag->numero("esistenza")
        : 0;
    const double q = tabella->numero("ddtclav_quantita");
    // With 10 wanted and 4 in stock a message follows. If blocco_mancanza_esistenza is "si" the
    // quantity also becomes 4; with controllo_esistenza alone it stays 10.
    if (q <= giacenza || (!esistenza && !blocco))
        return;
    mostra_messaggio(0,
                     QStringLiteral("l'esistenza dell'articolo [") +
                         vcl::FormatFloat(ARC->formati.maschera_quantita, giacenza) +
                         QStringLiteral("] nel deposito [") + tma_codice_controllo +
                         QStringLiteral("] è inferiore alla quantità dell'articolo nel documento [") +
                         vcl::FormatFloat(ARC->formati.maschera_quantita, q) + QStringLiteral("]"));
    // A negative stock ships nothing rather than a negative quantity.
    if (blocco)
        scrivi_campo(*tabella, "ddtclav_quantita", std::max(giacenza, 0.0));
}

void TDDTCLAV::after_post()
{
    TGESARC::after_post();
    // The grid has its own copy of the rows, so it must be reopened to show the stored quantity
    // and its colour.
    ricarica_griglia();
}

void TDDTCLAV::after_delete()
{
    TGESARC::after_delete();
    ricarica_griglia();
}

void TDDTCLAV::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Keeps only Shift, Ctrl and Alt. The Enter key of the numeric pad carries a keypad flag,
    // which would otherwise make the test for no modifier fail.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (v_griglia->hasFocus() && m == Qt::NoModifier) {
        switch (key) {
        // The key is set to 0 before the action, marking it as used; the other keys go on to the
        // base class.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key = 0;
            inverti_riga();
            return;
        case Qt::Key_F2:
            key = 0;
            includi();
            return;
        case Qt::Key_F3:
            key = 0;
            escludi();
            return;
        case Qt::Key_F4:
            key = 0;
            spedisci_tutto();
            return;
        default: break;
        }
    }
    TGESARC::FormKeyDown(key, shift);
}

// Writes a quantity to each row of the grid with a direct update. The callback gets the row's
// index and the quantity the grid shows for it. The rows do not pass through tabella's Edit and
// Post, and the grid is not reloaded, so its values are out of date afterwards; the callers close
// the form next.
void TDDTCLAV::scrivi_quantita(const std::function<double(int riga, double scelta)>& quantita)
{
    // An edit still open on the current row is dropped, not saved.
    tabella->Cancel();
    const int scelta = query_griglia->FieldByName(QStringLiteral("ddtclav_quantita"))->Index();
    const int riga = query_griglia->FieldByName(QStringLiteral("riga"))->Index();
    for (int i = 0; i < query_griglia->RecordCount(); ++i)
        ARC->arcdit->ExecSQL(QStringLiteral("update opr set ddtclav_quantita = :ddtclav_quantita where progressivo = "
                                            ":progressivo and riga = :riga"),
                             {{"ddtclav_quantita", quantita(i, query_griglia->value_at(i, scelta).toDouble())},
                              {"progressivo", progressivo},
                              {"riga", query_griglia->value_at(i, riga).toInt()}});
}

// Writes nothing: the quantities already stored on the rows are the choice.
void TDDTCLAV::includi()
{
    evasione = QStringLiteral("includi");
    chiudi();
}

void TDDTCLAV::escludi()
{
    // Inverts the choice: of two rows with 5 and 3 left, the first one chosen, the first becomes 0
    // and the second 3. A partly chosen row also goes to 0.
    scrivi_quantita([this](int riga, double scelta) { return scelta != 0 ? 0 : residuo_griglia(riga); });
    evasione = QStringLiteral("escludi");
    chiudi();
}

void TDDTCLAV::spedisci_tutto()
{
    // Each row gets its whole remainder, replacing a quantity chosen before, with no question
    // about cartons or packs.
    scrivi_quantita([this](int riga, double) { return residuo_griglia(riga); });
    evasione = QStringLiteral("totale");
    chiudi();
}

int TDDTCLAV::righe_scelte() const
{
    // Counts in the database, not in the grid, because scrivi_quantita leaves the grid's copy
    // behind.
    auto conta = db::query(ARC->arcdit,
                           QStringLiteral("select count(*) righe from opr where progressivo = "
                                          ":progressivo and ddtclav_quantita <> 0"));
    conta->apri({{"progressivo", progressivo}});
    return int(conta->numero("righe"));
}

void TDDTCLAV::chiudi()
{
    // Runs after the action has set evasione and written its quantities. When spedisci_tutto finds
    // nothing left on the rows, "totale" is replaced by "nessuna".
    if (righe_scelte() == 0)
        evasione = QStringLiteral("nessuna");
    Close();
}

void TDDTCLAV::esci()
{
    // While the user is in the fields, leaving is handled by the base class and does not end the
    // choice.
    if (parte_attiva == parte::campi || parte_attiva == parte::campi_extra) {
        TGESARC::esci();
        return;
    }
    // Rows are chosen but none of the closing actions has been taken, so leaving would lose the
    // choice; the user has to confirm it.
    if (evasione == QLatin1String("nessuna") && righe_scelte() > 0) {
        if (mostra_messaggio(304,
                             QStringLiteral("sono presenti righe selezionate\rconfermi la fine "
                                            "dell'operazione")) != 1) {
            // Without confirmation the form stays open and the quantities are kept.
            tasto_esc = false;
            return;
        }
        // The open edit goes first, then the quantities of the whole order return to 0, so no
        // choice is left behind on its rows.
        tabella->Cancel();
        ARC->arcdit->ExecSQL(QStringLiteral("update opr set ddtclav_quantita = 0 where progressivo = :progressivo"),
                             {{"progressivo", progressivo}});
    }
    Close();
}

// Registers the form class under the name "TDDTCLAV".
void inizializza_QVDDTCLAV() { vcl::register_form<TDDTCLAV>(QStringLiteral("TDDTCLAV")); }

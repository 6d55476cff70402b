/*
 * Edits the accrual periods (rtr) of one journal-entry row, each with a start date, an end date
 * and a cost or revenue amount, on top of the same row-detail base form. apri_carrtr copies the
 * caller's data into the form, and a new movement is then proposed with whatever part of the row
 * the stored ones have not used. The checks on dates and codes run when a field is left, if
 * controllo is set, and run again before storing. Closing goes through the record base, then the
 * dates of the current movement, then the totals against the row.
 */
#include "QVCARRTR.h"

#include "ClassRegistry.h"
#include "DMARC.h"
#include "DataBoundComponent.h"
#include "DateEpoch.h"
#include "Exception.h"
#include "FormKit.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzPageControl.h"
#include "TRzToolButton.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

TCARRTR::TCARRTR(QWidget* owner) : tdettaglio_riga(owner) {}

void TCARRTR::CreateComponents()
{
    // The base comes first: the grid, the page, the data sources and the balance button used below
    // are not created in this class.
    tdettaglio_riga::CreateComponents();
    set_Caption(QStringLiteral("competenze della riga di primanota"));
    tabella_dettaglio_riga = QStringLiteral("rtr");
    campi_origine = campi();
    // The aliases dare and avere are read by the total fields, by pannello_campienter and by
    // importi_confermati, so renaming one means changing all of them.
    somme_totali = QStringLiteral("sum(importo_dare_euro) dare, sum(importo_avere_euro) avere");
    colonne_importi = {QStringLiteral("importo_dare_euro"), QStringLiteral("importo_avere_euro")};
    // No balance button is needed for the remainder, as pannello_campienter proposes it when a new
    // movement is opened.
    v_tool_saldo->setVisible(false);
    crea_colonne_griglia();
    crea_campi_riga();
    // This has to follow crea_campi_riga, as it attaches handlers to those fields. It may come
    // before the queries exist, because the handlers read the query pointers when they run.
    collega_campi_riga();
    crea_query_descrizioni();
    crea_campi_sola_lettura();
}

void TCARRTR::crea_colonne_griglia()
{
    // The first item of an entry must match a column of the select in imposta_archivio. Debit
    // amounts are headed as costs and credit amounts as revenues.
    const vcl::definizione_colonna colonne[] = {
        {"gen_codice", "sottoconto", 90},     {"gen_descrizione", "descrizione sottoconto", 200},
        {"data_registrazione", "data", 80},   {"importo_dare_euro", "costi", 90},
        {"importo_avere_euro", "ricavi", 90}, {"data_inizio", "data inizio", 80},
        {"data_fine", "data fine", 80},       {"cen_codice", "codice centro", 80},
        {"tvc_codice", "codice voce", 80},
    };
    v_griglia->Columns()->Add(colonne);
    v_griglia->setToolTip(QStringLiteral("Ins - Invio - bottone barra strumenti per inserire competenza"));
}

void TCARRTR::crea_campi_riga()
{
    using vcl::componente_dati;
    const auto edit = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbedit_vx>(tab_pagina1, QLatin1String(nome), tabella_ds, QLatin1String(campo), r);
    };
    // Within this method data means this maker of date fields and hides the member function data,
    // which reads a date from the record.
    const auto data = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbdatetimeedit_vx>(tab_pagina1, QLatin1String(nome), tabella_ds, QLatin1String(campo),
                                                     r);
    };
    const auto importo = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbnumericedit_vx>(tab_pagina1, QLatin1String(nome), tabella_ds, QLatin1String(campo),
                                                    r);
    };
    v_descrizione = edit("v_descrizione", "descrizione", {120, 36, 300, 21});
    v_data_inizio = data("v_data_inizio", "data_inizio", {120, 64, 90, 21});
    v_data_fine = data("v_data_fine", "data_fine", {360, 64, 90, 21});
    v_importo_dare = importo("v_importo_dare", "importo_dare_euro", {120, 92, 110, 21});
    v_importo_avere = importo("v_importo_avere", "importo_avere_euro", {360, 92, 110, 21});
    v_cen_codice = edit("v_cen_codice", "cen_codice", {120, 120, 90, 21});
    v_tvc_codice = edit("v_tvc_codice", "tvc_codice", {120, 148, 90, 21});
    v_tvc_codice->set_Hint(QStringLiteral("voce di assegnazione (opzionale)"));
}

// The handlers do nothing while controllo is off. That loses no check on stored data, since
// controllo_campi calls the same functions without looking at the flag.
void TCARRTR::collega_campi_riga()
{
    v_data_inizio->OnExit = [this](QObject*) {
        if (controllo)
            controlla_data_inizio();
    };
    v_data_fine->OnExit = [this](QObject*) {
        if (controllo)
            controlla_data_fine();
    };
    v_cen_codice->OnExit = [this](QObject*) {
        if (controllo)
            controlla_codice(query_cen, v_cen_codice);
    };
    v_tvc_codice->OnExit = [this](QObject*) {
        if (controllo)
            controlla_codice(query_tvc, v_tvc_codice);
    };
    imposta_lookup(
        v_cen_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("cen"), QStringLiteral("CEN"), QStringLiteral("GESCEN")});
    imposta_lookup(
        v_tvc_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("tvc"), QStringLiteral("TVC"), QStringLiteral("GESTVC")});
}

void TCARRTR::crea_query_descrizioni()
{
    using vcl::componente_dati;
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    tabella_controllo_gen = vcl::query(
        this, QStringLiteral("tabella_controllo_gen"), ditta,
        QStringLiteral("select codice, concat(descrizione1, ' ', descrizione2) descrizione, obsoleto "
                       "from gen where codice = :codice"));
    query_cen = vcl::query(this, QStringLiteral("query_cen"), ditta,
                           QStringLiteral("select concat(descrizione1, ' ', descrizione2) descrizione, obsoleto from "
                                          "cen where codice = :codice"));
    // This table has a single description column, so nothing is joined together here, unlike in
    // the two queries above.
    query_tvc = vcl::query(this, QStringLiteral("query_tvc"), ditta,
                           QStringLiteral("select descrizione, obsoleto from tvc where codice = :codice"));
    // The two descriptions are bound to their lookup queries, so they change when
    // tabella_controllo reads a code and not when the movement is edited.
    v_cen_descrizione = componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_cen_descrizione"),
                                                      create_ds(query_cen), QStringLiteral("descrizione"),
                                                      {220, 120, 300, 21});
    v_tvc_descrizione = componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_tvc_descrizione"),
                                                      create_ds(query_tvc), QStringLiteral("descrizione"),
                                                      {220, 148, 300, 21});
}

void TCARRTR::crea_campi_sola_lettura()
{
    v_gen_codice = vcl::componente<trzedit_vx>(tab_pagina1, QStringLiteral("v_gen_codice"), {120, 8, 90, 21});
    v_gen_descrizione = vcl::componente<trzedit_vx>(tab_pagina1, QStringLiteral("v_gen_descrizione"),
                                                    {220, 8, 300, 21});
    v_riga_dare = vcl::componente<trznumericedit_vx>(tab_pagina1, QStringLiteral("v_riga_dare"), {120, 180, 110, 21});
    v_riga_avere = vcl::componente<trznumericedit_vx>(tab_pagina1, QStringLiteral("v_riga_avere"), {360, 180, 110, 21});
    // The row's own amounts above are set once in FormShow, while these two follow the totals
    // query, so the user can compare them as movements are added.
    v_totale_dare = vcl::componente_dati<trzdbnumericedit_vx>(tab_pagina1, QStringLiteral("v_totale_dare"), query_ds,
                                                              QStringLiteral("dare"), {120, 208, 110, 21});
    v_totale_avere = vcl::componente_dati<trzdbnumericedit_vx>(tab_pagina1, QStringLiteral("v_totale_avere"), query_ds,
                                                               QStringLiteral("avere"), {360, 208, 110, 21});
}

void TCARRTR::imposta_archivio()
{
    tdettaglio_riga::imposta_archivio();
    // The inner join hides a movement whose account is not in gen. pannello_campienter writes the
    // row's account into each new movement, which keeps it in the list.
    testo_query_codice = QStringLiteral(
        "select rtr.progressivo, rtr.gen_codice, gen.descrizione1 gen_descrizione, rtr.data_registrazione, "
        "rtr.importo_dare_euro, rtr.importo_avere_euro, rtr.data_inizio, rtr.data_fine, rtr.cen_codice, "
        "rtr.tvc_codice from rtr inner join gen on gen.codice = rtr.gen_codice where rtr.pnr_progressivo = "
        ":pnr_progressivo and rtr.pnr_riga = :pnr_riga");
    ordinamento = QStringLiteral("gen_codice");
}

void TCARRTR::origine_assegnata() { assegna_origine(valori_origine); }

void TCARRTR::FormShow()
{
    v_gen_codice->set_Text(gen_codice);
    tabella_controllo_gen->apri({{"codice", gen_codice}});
    // An account that is not found leaves the description empty and does not stop the form from
    // opening.
    v_gen_descrizione->set_Text(tabella_controllo_gen->IsEmpty()
                                    ? QString()
                                    : tabella_controllo_gen->FieldByName(QStringLiteral("descrizione"))->AsString());
    v_riga_dare->set_Value(importo_dare);
    v_riga_avere->set_Value(importo_avere);
    for (QWidget* c : std::initializer_list<QWidget*>{v_gen_codice, v_gen_descrizione, v_riga_dare, v_riga_avere,
                                                      v_totale_dare, v_totale_avere})
        ARC->disabilita_campo(c);
    tdettaglio_riga::FormShow();
}

// Proposes the remainder on both sides, taken from the totals held at that moment. For a debit of
// 1200 with 500 already stored, the new movement starts at 700; once the row is fully used it
// starts at 0.
void TCARRTR::pannello_campienter(QObject* sender)
{
    tdettaglio_riga::pannello_campienter(sender);
    // A stored movement must keep its own amounts, and fields can be set just while the table is
    // being edited. The description is cut to 40 characters below.
    if (esiste || !ARC->dataset_in_modifica(tabella))
        return;
    // What is left of the row, as typed: the periods are never rounded.
    for (const auto& [campo, valore] : {std::pair<const char*, QVariant>{"gen_codice", gen_codice},
                                        {"data_registrazione", data_registrazione},
                                        {"descrizione", descrizione.left(40)},
                                        {"importo_dare_euro", importo_dare - query->numero("dare")},
                                        {"importo_avere_euro", importo_avere - query->numero("avere")}})
        tabella->FieldByName(QLatin1String(campo))->set_Value(valore);
    // This runs after the loop, so its values win over any the loop wrote to the same field.
    copia_in(tabella);
}

// ---------------------------------------------------------------------------
// Field checks

QDate TCARRTR::data(const char* campo) const
{
    const TField* f = tabella->FieldByName(QLatin1String(campo));
    if (f->IsNull())
        return {};
    const QDate d = f->AsDate();
    return vcl::is_zero_date(d) ? QDate() : d;
}

void TCARRTR::controlla_data_inizio()
{
    if (data("data_inizio").isValid())
        return;
    mostra_messaggio(2, QStringLiteral("inizio competenza"));
    // The focus is moved before Abort, which does not return to this function.
    v_data_inizio->setFocus(Qt::OtherFocusReason);
    vcl::Abort();
}

// Checks that the end date is there and then that it follows the start. Abort leaves the function,
// so the comparison further down works on a valid end date.
void TCARRTR::controlla_data_fine()
{
    const QDate fine = data("data_fine");
    if (!fine.isValid()) {
        mostra_messaggio(2, QStringLiteral("fine competenza"));
        v_data_fine->setFocus(Qt::OtherFocusReason);
        vcl::Abort();
    }
    const QDate inizio = data("data_inizio");
    // The end must be strictly later: 31 March to 31 March is refused, 31 March to 1 April passes.
    // Without a start date there is nothing to compare, and controlla_data_inizio deals with that
    // case.
    if (inizio.isValid() && fine <= inizio) {
        mostra_messaggio(0, QStringLiteral("la data di fine competenza deve essere superiore alla data di inizio"));
        v_data_fine->setFocus(Qt::OtherFocusReason);
        vcl::Abort();
    }
}

// Both codes are optional, so an empty or blank one passes. A code that has been typed must be
// found by its query, otherwise the running action is aborted.
void TCARRTR::controlla_codice(TMyQuery_vx* q, trzdbedit_vx* campo)
{
    tabella_controllo(true, q, campo, true, tab_control, tab_pagina1, tabella);
    // The framework has put the focus back and offered the lookup; the
    // action that was running stops too.
    if (!campo->Text().trimmed().isEmpty() && q->IsEmpty())
        vcl::Abort();
}

// Left empty so that the base's version does not run; the checks of this screen are in
// controllo_campi.
void TCARRTR::controllo_codice() {}

void TCARRTR::controllo_campi()
{
    tdettaglio_riga::controllo_campi();
    // The start is checked before the end, so the end is compared with a valid start. The first
    // check that fails aborts, so the user sees one problem at a time.
    controlla_data_inizio();
    controlla_data_fine();
    controlla_codice(query_cen, v_cen_codice);
    controlla_codice(query_tvc, v_tvc_codice);
}

void TCARRTR::visualizza_descrizioni()
{
    tdettaglio_riga::visualizza_descrizioni();
    // One test stands for both fields, as crea_campi_riga makes them together. It covers a call
    // that comes before they exist.
    if (!v_cen_codice)
        return;
    // These lookups refresh the descriptions and are not followed by an abort, so moving to a
    // record with an unknown code does not stop the user.
    tabella_controllo(true, query_cen, v_cen_codice, false, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, query_tvc, v_tvc_codice, false, tab_control, tab_pagina1, tabella);
}

// ---------------------------------------------------------------------------
// Closing

bool TCARRTR::date_compilate() const
{
    // With no record there are no dates to require, so a row without movements gets past this
    // step.
    if (!tabella->Active() || tabella->IsEmpty())
        return true;
    // Looks at the current record of tabella, not at the whole list, and does not compare the two
    // dates with each other.
    return data("data_inizio").isValid() && data("data_fine").isValid();
}

bool TCARRTR::importi_confermati()
{
    // The totals are read again first, so the comparison sees what is stored now.
    aggiorna_totali();
    // With pareggiato_rateo set, the form closes without comparing the amounts or asking.
    if (pareggiato_rateo)
        return true;
    // Exact: the totals and the row's amounts both come from decimal
    // columns, so equal amounts read as equal doubles.
    if (query->numero("dare") == importo_dare && query->numero("avere") == importo_avere)
        return true;
    // Debit and credit must both match. For a debit of 1200 with periods of 700 and 400 the sum is
    // 1100, so the question appears; answer 1 accepts the difference, and any other keeps the form
    // open on the debit amount.
    if (mostra_messaggio(304, QStringLiteral("l'importo del movimento è diverso da quello di primanota")) == 1)
        return true;
    v_importo_dare->setFocus(Qt::OtherFocusReason);
    return false;
}

// The call names TGESGRD, so any version of this method in tdettaglio_riga is passed over. The
// failures here return false instead of aborting, which is how the caller learns that the form
// must stay open.
bool TCARRTR::formclosequery()
{
    // The record base's refusal comes first here, before any of the
    // screen's own checks.
    if (!TGESGRD::formclosequery())
        return false;
    if (!date_compilate()) {
        mostra_messaggio(0, QStringLiteral("date competenza non compilate correttamente"));
        v_griglia->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The amounts come last because this step may ask a question, which would be pointless if the
    // dates already kept the form open.
    return importi_confermati();
}

void inizializza_QVCARRTR() { vcl::register_form<TCARRTR>(QStringLiteral("TCARRTR")); }

void apri_carrtr(const ingresso_carrtr& ingresso)
{
    // The cast assigns just the input part of the form. The lambda holds a reference, so ingresso
    // must stay alive until it has run.
    apri_dettaglio_riga<TCARRTR>(QVariant(ingresso.chiave()),
                                 [&ingresso](TCARRTR& f) { static_cast<ingresso_carrtr&>(f) = ingresso; });
}

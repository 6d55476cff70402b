/*
 * Divides the debit and credit of one document row among cost centres, kept as rows of table cem.
 * CreateComponents() builds the fields and queries, FormShow() displays the document row's amounts
 * and, when no division exists yet, has one written from percentage rules, and
 * controllo_chiusura() compares the sums with the document row before the form may close. Names
 * cross between members and columns: member importo_dare belongs to column importo_dare_euro, and
 * member importo_dare_valuta to column importo_dare; the credit side follows the same pattern.
 */
#include "QVCARCEM.h"

#include "ClassRegistry.h"
#include "DMARC.h"
#include "DateEpoch.h"
#include "FormKit.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzPageControl.h"
#include "TRzToolButton.h"
#include "DataBoundComponent.h"
#include "campo_sessione.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

const QString testo_differenza = QStringLiteral(
    "l'importo totale inserito per i centri \rè diverso da quello sulla riga documento");

// The origin document's program by its kind; "ore dipendenti" has none.
QString programma_documento(const QString& documento_origine)
{
    static const QList<std::pair<QString, QString>> programmi{
        {QStringLiteral("primanota contabilita"), QStringLiteral("GESPRI")},
        {QStringLiteral("ddt ven"), QStringLiteral("GESDDTV")},
        {QStringLiteral("bolla ven"), QStringLiteral("GESBOLV")},
        {QStringLiteral("fattura immediata ven"), QStringLiteral("GESFAIV")},
        {QStringLiteral("fattura accompagnatoria ven"), QStringLiteral("GESFAAV")},
        {QStringLiteral("fattura differita ven"), QStringLiteral("GESFADV")},
        {QStringLiteral("nota credito ven"), QStringLiteral("GESNOCV")},
        {QStringLiteral("corrispettivo ven"), QStringLiteral("GESCORV")},
        {QStringLiteral("ddt acq"), QStringLiteral("GESDDTA")},
        {QStringLiteral("fattura acq"), QStringLiteral("GESFATA")},
        {QStringLiteral("fattura differita acq"), QStringLiteral("GESFADA")},
        {QStringLiteral("ore dipendenti"), QString()},
    };
    for (const auto& [documento, programma] : programmi)
        if (documento == documento_origine)
            return programma;
    // A kind that is not in the list gets this program, whereas "ore dipendenti" is found and
    // gives an empty text.
    return QStringLiteral("GESCMD");
}

// Both sides are rounded before the exact comparison, because sums of doubles carry small
// residues: 0.1 + 0.2 is not equal to 0.3 until both are rounded.
bool uguali(double a, double b) { return arrotonda_importo(a) == arrotonda_importo(b); }

} // namespace

TCARCEM::TCARCEM(QWidget* owner) : tdettaglio_riga(owner) {}

void TCARCEM::CreateComponents()
{
    // The base goes first because the steps below use v_gestione_collegato, v_griglia, tab_pagina1
    // and tabella_ds without creating them. Among those steps, crea_campi_riga() must precede
    // collega_campi_riga() and crea_query_descrizioni(), which work on or beside its fields.
    tdettaglio_riga::CreateComponents();
    set_Caption(QStringLiteral("centri di costo della riga documento"));
    tabella_dettaglio_riga = QStringLiteral("cem");
    // The aliases dare, avere, dare_euro and avere_euro are read by name in crea_importi_riga(),
    // saldo_riga() and controllo_chiusura(), so a renamed one must change there too.
    somme_totali = QStringLiteral("sum(importo_dare) dare, sum(importo_avere) avere, sum(importo_dare_euro) "
                                  "dare_euro, sum(importo_avere_euro) avere_euro");
    programma_archivio = QStringLiteral("GESCEM");
    colonne_importi = {QStringLiteral("importo_dare_euro"), QStringLiteral("importo_avere_euro"),
                       QStringLiteral("importo_dare"), QStringLiteral("importo_avere")};
    v_gestione_collegato->setVisible(true);
    crea_colonne_griglia();
    crea_campi_riga();
    collega_campi_riga();
    crea_importi_riga();
    crea_query_descrizioni();
}

void TCARCEM::crea_colonne_griglia()
{
    // These field names must all be among the columns selected by testo_query_codice in
    // imposta_archivio().
    const vcl::definizione_colonna colonne[] = {
        {"cen_codice", "centro", 80},
        {"cen_descrizione", "descrizione centro", 220},
        {"numero_documento", "numero", 70},
        {"serie_documento", "serie", 50},
        {"data_documento", "data", 80},
        {"importo_dare_euro", "importo dare", 90},
        {"importo_avere_euro", "importo avere", 90},
        {"tvc_codice", "voce", 60},
        {"tvc_descrizione", "-", 150},
        {"importo_dare", "importo dare valuta", 90},
        {"importo_avere", "importo avere valuta", 90},
    };
    v_griglia->Columns()->Add(colonne);
}

void TCARCEM::crea_campi_riga()
{
    using vcl::componente_dati;
    const auto codice = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbedit_vx>(tab_pagina1, QLatin1String(nome), tabella_ds, QLatin1String(campo), r);
    };
    const auto importo = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbnumericedit_vx>(tab_pagina1, QLatin1String(nome), tabella_ds, QLatin1String(campo),
                                                    r);
    };
    v_cen_codice = codice("v_cen_codice", "cen_codice", {120, 8, 90, 21});
    v_tvc_codice = codice("v_tvc_codice", "tvc_codice", {120, 36, 90, 21});
    v_descrizione = codice("v_descrizione", "descrizione", {120, 64, 300, 21});
    v_importo_dare = importo("v_importo_dare", "importo_dare_euro", {120, 92, 110, 21});
    v_importo_avere = importo("v_importo_avere", "importo_avere_euro", {360, 92, 110, 21});
    v_importo_dare_valuta = importo("v_importo_dare_valuta", "importo_dare", {120, 120, 110, 21});
    v_importo_avere_valuta = importo("v_importo_avere_valuta", "importo_avere", {360, 120, 110, 21});
    // The rate is passed by address, so a value assigned to cambio after the fields are built can
    // still be read.
    coppia_valuta(v_importo_dare_valuta, v_importo_dare, &cambio);
    coppia_valuta(v_importo_avere_valuta, v_importo_avere, &cambio);
    // These four fields show the columns that saldo_riga() fills.
    for (vcl::TWinControl* c : std::initializer_list<vcl::TWinControl*>{v_importo_dare, v_importo_avere,
                                                                        v_importo_dare_valuta, v_importo_avere_valuta})
        campo_saldabile(c);
    v_data_competenza = componente_dati<trzdbdatetimeedit_vx>(tab_pagina1, QStringLiteral("v_data_competenza"),
                                                              tabella_ds, QStringLiteral("data_competenza"),
                                                              {120, 148, 90, 21});
}

void TCARCEM::collega_campi_riga()
{
    v_cen_codice->OnExit = [this](QObject* s) { v_cen_codiceExit(s); };
    v_tvc_codice->OnExit = [this](QObject* s) { v_tvc_codiceExit(s); };
    campo_codice(v_cen_codice);
    campo_codice(v_tvc_codice);
    imposta_lookup(
        v_cen_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("cen"), QStringLiteral("CEN"), QStringLiteral("GESCEN")});
    imposta_lookup(
        v_tvc_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("tvc"), QStringLiteral("TVC"), QStringLiteral("GESTVC")});
}

void TCARCEM::crea_query_descrizioni()
{
    using vcl::componente_dati;
    // Without ARC the queries are still created, only with no connection, so the form can be
    // built. Showing it does need ARC, which FormShow() uses without this test.
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    query_cen = vcl::query(this, QStringLiteral("query_cen"), ditta,
                           QStringLiteral("select concat(descrizione1, ' ', descrizione2) descrizione, obsoleto from "
                                          "cen where codice = :codice"));
    query_tvc = vcl::query(this, QStringLiteral("query_tvc"), ditta,
                           QStringLiteral("select descrizione, obsoleto from tvc where codice = :codice"));
    v_cen_descrizione = componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_cen_descrizione"),
                                                      create_ds(query_cen), QStringLiteral("descrizione"),
                                                      {220, 8, 300, 21});
    v_tvc_descrizione = componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_tvc_descrizione"),
                                                      create_ds(query_tvc), QStringLiteral("descrizione"),
                                                      {220, 36, 300, 21});
    // The voice comes from the article here, while query_cgc reads it from the rule itself. Both
    // queries return cen_codice, tvc_codice and percentuale under the same names, because
    // ripartizione_iniziale() reads either one through a single pointer. The left join keeps a
    // rule even when its article is not in art.
    query_cac = vcl::query(this, QStringLiteral("query_cac"), ditta,
                           QStringLiteral("select cac.cen_codice, cac.percentuale, art.tvc_codice from cac left join "
                                          "art on art.codice = cac.art_codice where cac.art_codice = :art_codice "
                                          "order by cac.cen_codice"));
    query_cgc = vcl::query(this, QStringLiteral("query_cgc"), ditta,
                           QStringLiteral("select cen_codice, tvc_codice, percentuale from cgc where gen_codice = "
                                          ":gen_codice order by cen_codice"));
    // All four amounts must be zero for a row to go: one with only a euro amount stays, and so
    // does one with a null amount, since null = 0 is not true in SQL.
    cem_delete = vcl::query(this, QStringLiteral("cem_delete"), ditta,
                            QStringLiteral("delete from cem where documento_origine = :documento_origine and "
                                           "doc_progressivo_origine = :doc_progressivo_origine and doc_riga_origine "
                                           "= :doc_riga_origine and importo_dare = 0 and importo_avere = 0 and "
                                           "importo_dare_euro = 0 and importo_avere_euro = 0"));
}

void TCARCEM::crea_importi_riga()
{
    // The first two members are references to the form's pointers, so the loop below assigns the
    // fields themselves. The crossed names show here: "dare" takes the sum dare_euro, and
    // "dare_valuta" takes the sum dare.
    const struct {
        trznumericedit_vx*& riga;
        trzdbnumericedit_vx*& totale;
        const char* nome;
        const char* somma;
        int y;
    } importi[] = {{v_riga_dare, v_totale_dare, "dare", "dare_euro", 180},
                   {v_riga_avere, v_totale_avere, "avere", "avere_euro", 208},
                   {v_riga_dare_valuta, v_totale_dare_valuta, "dare_valuta", "dare", 236},
                   {v_riga_avere_valuta, v_totale_avere_valuta, "avere_valuta", "avere", 264}};
    for (const auto& i : importi) {
        i.riga = vcl::componente<trznumericedit_vx>(tab_pagina1, QStringLiteral("v_riga_") + QLatin1String(i.nome),
                                                    {120, i.y, 110, 21});
        i.totale = vcl::componente_dati<trzdbnumericedit_vx>(tab_pagina1,
                                                             QStringLiteral("v_totale_") + QLatin1String(i.nome),
                                                             query_ds, QLatin1String(i.somma), {360, i.y, 110, 21});
    }
}

void TCARCEM::imposta_archivio()
{
    tdettaglio_riga::imposta_archivio();
    // The voice is optional, hence its left join; the centre is joined strictly, so a row is
    // listed only if its centre exists in cen. The three parameters limit the list to the rows of
    // one document row.
    testo_query_codice = QStringLiteral(
        "select cem.progressivo, cem.cen_codice, concat(cen.descrizione1, ' ', cen.descrizione2) cen_descrizione, "
        "cem.numero_documento, cem.serie_documento, cem.data_documento, cem.importo_dare_euro, "
        "cem.importo_avere_euro, cem.tvc_codice, tvc.descrizione tvc_descrizione, cem.importo_dare, "
        "cem.importo_avere from cem inner join cen on cen.codice = cem.cen_codice left join tvc on tvc.codice = "
        "cem.tvc_codice where cem.documento_origine = :documento_origine and cem.doc_progressivo_origine = "
        ":doc_progressivo_origine and cem.doc_riga_origine = :doc_riga_origine");
    ordinamento = QStringLiteral("cen_codice");
}

void TCARCEM::origine_assegnata() { assegna_origine(valori_origine); }

void TCARCEM::FormShow()
{
    // Shows the document row's own amounts beside the totals. They are the reference for the
    // division, so both groups are disabled.
    for (const auto& [campo, valore] :
         {std::pair{v_riga_dare, importo_dare}, std::pair{v_riga_avere, importo_avere},
          std::pair{v_riga_dare_valuta, importo_dare_valuta}, std::pair{v_riga_avere_valuta, importo_avere_valuta}}) {
        campo->set_Value(valore);
        ARC->disabilita_campo(campo);
    }
    for (QWidget* totale : {v_totale_dare, v_totale_avere, v_totale_dare_valuta, v_totale_avere_valuta})
        ARC->disabilita_campo(totale);
    tdettaglio_riga::FormShow();
    // At a rate of 1 the currency amount equals the euro one, so only the euro fields are left
    // open.
    if (cambio == 1) {
        ARC->disabilita_campo(v_importo_dare_valuta);
        ARC->disabilita_campo(v_importo_avere_valuta);
    }
    // The rules are applied only when the list is empty, so a division already made is never
    // overwritten on opening. If its rows have all been deleted, the next opening applies the
    // rules again.
    if (query_codice->IsEmpty())
        ripartizione_iniziale();
}

// Fills what the user does not choose: the link to the document row, the account, the date, the
// description and the financial year. It serves both the automatic rows and those typed by hand,
// and tabella must already be in insert or edit state.
void TCARCEM::campi_fissi()
{
    copia_in(tabella);
    const auto imposta = [this](const char* campo, const QVariant& valore) {
        tabella->FieldByName(QLatin1String(campo))->set_Value(valore);
    };
    imposta("gen_codice", gen_codice);
    // A zero date means that none was given, so the field keeps the value it has.
    if (!vcl::is_zero_date(data_competenza))
        imposta("data_competenza", data_competenza);
    // A longer text is cut to its first 40 characters.
    imposta("descrizione", descrizione.left(40));
    // The document's year wins when there is one. esercizio_modificabile() accepts this same pair
    // of years, so a row written here passes its first test.
    imposta("ese_codice", ese_codice.isEmpty() ? ARC->esercizio.esercizio_attivo : ese_codice);
}

// Writes one cem row per percentage rule, taking the article's rules or, if it has none, the
// account's. With no rules at all the list stays empty for the user to fill.
void TCARCEM::ripartizione_iniziale()
{
    // The article's rules hide the account's entirely.
    TMyQuery_vx* regole = query_cac;
    query_cac->apri({{"art_codice", art_codice}});
    if (query_cac->IsEmpty()) {
        regole = query_cgc;
        query_cgc->apri({{"gen_codice", gen_codice}});
    }
    if (regole->IsEmpty())
        return;
    for (regole->First(); !regole->Eof(); regole->Next()) {
        const double p = regole->FieldByName(QStringLiteral("percentuale"))->AsFloat();
        // Drops any edit still open on tabella, so that each rule starts from a new record.
        tabella->Cancel();
        tabella->Append();
        tabella->FieldByName(QStringLiteral("progressivo"))
            ->set_AsInteger(ARC->prossimo_progressivo(ARC->arcdit, QStringLiteral("CEM_PROGRESSIVO")));
        campi_fissi();
        tabella->FieldByName(QStringLiteral("cen_codice"))
            ->set_AsString(regole->FieldByName(QStringLiteral("cen_codice"))->AsString());
        tabella->FieldByName(QStringLiteral("tvc_codice"))
            ->set_AsString(regole->FieldByName(QStringLiteral("tvc_codice"))->AsString());
        // A rule of 30 percent on 250.00 gives 30 * 250 / 100 = 75.00. Each share is rounded by
        // itself, and the percentages are not added up here; controllo_chiusura() compares the
        // resulting total with the document row.
        tabella->FieldByName(QStringLiteral("importo_dare"))
            ->set_AsFloat(arrotonda_importo(p * importo_dare_valuta / 100));
        tabella->FieldByName(QStringLiteral("importo_avere"))
            ->set_AsFloat(arrotonda_importo(p * importo_avere_valuta / 100));
        tabella->FieldByName(QStringLiteral("importo_dare_euro"))
            ->set_AsFloat(arrotonda_importo(p * importo_dare / 100));
        tabella->FieldByName(QStringLiteral("importo_avere_euro"))
            ->set_AsFloat(arrotonda_importo(p * importo_avere / 100));
        no_eventi_post = true;
        scrivi_record();
    }
    // The list and the totals are read again once, after the last rule, so that they include the
    // new rows.
    esegui_query_codice();
    aggiorna_totali();
}

void TCARCEM::pannello_codiceexit(QObject* sender)
{
    tdettaglio_riga::pannello_codiceexit(sender);
    // Only a new record gets the fixed values. An existing one keeps those it was saved with, its
    // financial year included, which esercizio_modificabile() then tests.
    if (!esiste && ARC->dataset_in_modifica(tabella))
        campi_fissi();
}

// Nothing is tested on a single row: the comparison with the document row needs all the rows
// together and is made in controllo_chiusura().
void TCARCEM::controllo_campi() {}

// Shows its own message when it refuses, so callers only have to clear their flag. With 2024
// active and a document of 2023, a record of either year passes the first test and one of 2022 is
// refused. The closed flag in ARC->esercizio is tested after that.
bool TCARCEM::esercizio_modificabile()
{
    const QString esercizio = tabella->FieldByName(QStringLiteral("ese_codice"))->AsString();
    if (esercizio != ARC->esercizio.esercizio_attivo && esercizio != ese_codice) {
        mostra_messaggio(0,
                         QStringLiteral("documento non modificabile perché\rl'esercizio è diverso da quello attivo"));
        return false;
    }
    if (ARC->esercizio.esercizio_chiuso == QLatin1String("si")) {
        mostra_messaggio(0, QStringLiteral("documento non modificabile perché\rl'esercizio è stato dichiarato chiuso"));
        return false;
    }
    return true;
}

void TCARCEM::controllo_edit()
{
    tdettaglio_riga::controllo_edit();
    // The base's answer can only be turned from yes to no. When the base has already refused, the
    // year is not tested and no second message appears.
    if (controllo_cancella_edit && !esercizio_modificabile())
        controllo_cancella_edit = false;
}

void TCARCEM::controllo_cancella()
{
    tdettaglio_riga::controllo_cancella();
    // Deleting follows the same rule on the year as editing.
    if (controllo_cancella_edit && !esercizio_modificabile())
        controllo_cancella_edit = false;
}

void TCARCEM::visualizza_descrizioni()
{
    tdettaglio_riga::visualizza_descrizioni();
    // Covers a call that arrives before crea_campi_riga() has made the code fields.
    if (!v_cen_codice)
        return;
    tabella_controllo(true, query_cen, v_cen_codice, false, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, query_tvc, v_tvc_codice, false, tab_control, tab_pagina1, tabella);
}

// The two exit handlers look up their code only while controllo is set, whereas
// visualizza_descrizioni() does so in any case.
void TCARCEM::v_cen_codiceExit(QObject*)
{
    if (controllo)
        tabella_controllo(false, query_cen, v_cen_codice, true, tab_control, tab_pagina1, tabella);
}

void TCARCEM::v_tvc_codiceExit(QObject*)
{
    if (controllo)
        tabella_controllo(true, query_tvc, v_tvc_codice, true, tab_control, tab_pagina1, tabella);
}

// ---------------------------------------------------------------------------
// Amounts

void TCARCEM::saldo_riga()
{
    // Sets the four amounts together, so the currency and euro sides are balanced in the same
    // step. saldo() receives the document row's amount, the sum from the totals query and the
    // amount now in the field. The sums are not refreshed here, so they must already be current.
    for (const auto& [campo, riga, somma] : {std::tuple{"importo_dare", importo_dare_valuta, "dare"},
                                             std::tuple{"importo_avere", importo_avere_valuta, "avere"},
                                             std::tuple{"importo_dare_euro", importo_dare, "dare_euro"},
                                             std::tuple{"importo_avere_euro", importo_avere, "avere_euro"}}) {
        TField* f = tabella->FieldByName(QLatin1String(campo));
        f->set_AsFloat(saldo(riga, query->numero(somma), f->AsFloat()));
    }
}

// ---------------------------------------------------------------------------
// Closing and links

bool TCARCEM::controllo_chiusura()
{
    // The sums are read again first, since the comparison below must see the rows as they are
    // stored now.
    aggiorna_totali();
    // All four pairs must agree. A document row of 100.00 divided into 60.00 and 40.00 passes;
    // 60.00 and 30.00 leaves quadra false.
    const bool quadra = uguali(query->numero("dare"), importo_dare_valuta) &&
        uguali(query->numero("avere"), importo_avere_valuta) && uguali(query->numero("dare_euro"), importo_dare) &&
        uguali(query->numero("avere_euro"), importo_avere);
    if (!quadra) {
        // When the company setting makes the division mandatory, a difference always keeps the
        // form open. Otherwise the user is asked, and only answer 1 goes on.
        if (impostazione_ditta(QStringLiteral("analitica_obbligatoria")) == QLatin1String("si")) {
            mostra_messaggio(0, testo_differenza);
            return false;
        }
        if (mostra_messaggio(304, testo_differenza + QStringLiteral("\rconferma per proseguire")) != 1)
            return false;
    }
    // Reached only once the closing is accepted, so a refusal leaves the rows untouched. Removing
    // rows whose amounts are all zero cannot change the sums just compared. The origin parameters
    // must be bound before ExecSQL(), as they confine the deletion to this document row.
    collega_origine(cem_delete);
    cem_delete->ExecSQL();
    return true;
}

QString TCARCEM::programma_origine() const { return programma_documento(documento_origine); }

void inizializza_QVCARCEM() { vcl::register_form<TCARCEM>(QStringLiteral("TCARCEM")); }

/*
 * Splits one document row over jobs and sub-jobs, each movement carrying a quantity and an amount.
 * The opener's input fields give the row's figures and the values proposed for a new movement; the
 * base class runs the panels, the table and the recorded totals. Leaving the job field proposes a
 * sub-job, and leaving the quantity works out the amount in proportion to the row. The customer
 * tick and the field being entered decide the filters for the code lookups, so those are set again
 * on each entry. On closing, the recorded totals are compared with the row and the user may accept
 * a difference.
 */
#include "QVCARCMM.h"

#include <cmath>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzCheckBox.h"
#include "TRzPageControl.h"
#include "ZZLIBRERIE_analitica.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

TCARCMM::TCARCMM(QWidget* owner) : tdettaglio_riga(owner) {}

void TCARCMM::CreateComponents()
{
    // The base goes first because the grid, the tab page and the data source used below are not
    // made here.
    tdettaglio_riga::CreateComponents();
    set_Caption(QStringLiteral("commesse della riga documento"));
    tabella_dettaglio_riga = QStringLiteral("cmm");
    // These two aliases are read by name in saldo_riga and confronta_totali, so renaming one means
    // changing it there too.
    somme_totali = QStringLiteral("sum(importo) importo_totale, sum(quantita) quantita_totale");
    programma_archivio = QStringLiteral("GESCMM");
    colonne_importi = {QStringLiteral("importo")};
    colonne_quantita = {QStringLiteral("quantita")};
    totali_dopo_scrittura = false;

    const vcl::definizione_colonna colonne[] = {
        {"cms_codice", "commessa", 90},     {"cms_descrizione", "descrizione lotto", 220},
        {"tipologia", "sottocommessa", 90}, {"cmt_descrizione", "descrizione", 200},
        {"quantita", "quantità", 80},       {"importo", "importo", 90},
    };
    v_griglia->Columns()->Add(colonne);

    using vcl::componente_dati;
    const auto edit = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbedit_vx>(tab_pagina1, QLatin1String(nome), tabella_ds, QLatin1String(campo), r);
    };
    const auto numero = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbnumericedit_vx>(tab_pagina1, QLatin1String(nome), tabella_ds, QLatin1String(campo),
                                                    r);
    };
    v_cms_codice = edit("v_cms_codice", "cms_codice", {120, 8, 90, 21});
    v_tipologia = edit("v_tipologia", "tipologia", {120, 36, 90, 21});
    v_costo_ricavo = componente_dati<trzdbcombobox_vx>(tab_pagina1, QStringLiteral("v_costo_ricavo"), tabella_ds,
                                                       QStringLiteral("costo_ricavo"), {120, 64, 90, 21});
    v_costo_ricavo->set_Items({QStringLiteral("costo"), QStringLiteral("ricavo")});
    v_quantita = numero("v_quantita", "quantita", {120, 92, 110, 21});
    v_importo = numero("v_importo", "importo", {360, 92, 110, 21});
    v_descrizione = edit("v_descrizione", "descrizione", {120, 120, 300, 21});
    v_data_competenza = componente_dati<trzdbdatetimeedit_vx>(tab_pagina1, QStringLiteral("v_data_competenza"),
                                                              tabella_ds, QStringLiteral("data_competenza"),
                                                              {120, 148, 90, 21});
    v_cms_cli = vcl::componente<vcl::TRzCheckBox>(
        tab_pagina1, QStringLiteral("v_cms_cli"), {220, 8, 300, 21},
        QStringLiteral("spunta per visualizzare solo le commesse del cliente"));
    // Ticked before the click handler is attached, so this first setting cannot run
    // v_cms_cliClick, which moves the focus to the job field.
    v_cms_cli->set_Checked(true);
    v_cms_cli->OnClick = [this](QObject* s) { v_cms_cliClick(s); };

    v_cms_codice->OnEnter = [this](QObject* s) { v_cms_codiceEnter(s); };
    v_cms_codice->OnExit = [this](QObject* s) { v_cms_codiceExit(s); };
    v_tipologia->OnEnter = [this](QObject* s) { v_tipologiaEnter(s); };
    v_tipologia->OnExit = [this](QObject* s) { v_tipologiaExit(s); };
    campo_codice(v_cms_codice);
    campo_codice(v_tipologia);
    v_quantita->OnEnter = [this](QObject* s) { v_quantitaEnter(s); };
    v_quantita->OnExit = [this](QObject* s) { v_quantitaExit(s); };
    for (vcl::TWinControl* c : std::initializer_list<vcl::TWinControl*>{v_quantita, v_importo, v_costo_ricavo})
        campo_saldabile(c);
    imposta_lookup(
        v_cms_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("cms"), QStringLiteral("CMS000"), QStringLiteral("GESCMS")});
    imposta_lookup(
        v_tipologia,
        {QStringLiteral("arc.arcdit"), QStringLiteral("cmt"), QStringLiteral("CMT"), QStringLiteral("GESCMT")});

    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    // Besides the description and the state flags, this fetches the job's first sub-job in
    // tipologia order as cmt_codice, which v_cms_codiceExit proposes. A job with sub-jobs 10 and
    // 20 gives 10; one without any gives null.
    query_cms = vcl::query(this, QStringLiteral("query_cms"), ditta,
                           QStringLiteral("select concat(descrizione1, ' ', descrizione2) descrizione, chiusa, "
                                          "obsoleto, (select tipologia from cmt where cmt.cms_codice = cms.codice "
                                          "order by tipologia limit 1) cmt_codice from cms where codice = :codice"));
    // A sub-job is identified only together with its job, so both parameters are needed: the same
    // tipologia can exist under several jobs.
    query_cmt = vcl::query(this, QStringLiteral("query_cmt"), ditta,
                           QStringLiteral("select descrizione from cmt where cms_codice = :cms_codice and tipologia = "
                                          ":tipologia"));
    // The two description fields are bound to the lookup queries and not to the movement, so they
    // show whatever the last lookup found and are not written to cmm.
    v_cms_descrizione = componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_cms_descrizione"),
                                                      create_ds(query_cms), QStringLiteral("descrizione"),
                                                      {220, 36, 300, 21});
    v_cmt_descrizione = componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_cmt_descrizione"),
                                                      create_ds(query_cmt), QStringLiteral("descrizione"),
                                                      {220, 64, 300, 21});
}

void TCARCMM::imposta_archivio()
{
    tdettaglio_riga::imposta_archivio();
    // The inner joins list a movement only if its job exists in cms and its job and sub-job pair
    // exists in cmt.
    testo_query_codice = QStringLiteral(
        "select cmm.progressivo, cmm.cms_codice, concat(cms.descrizione1, ' ', cms.descrizione2) cms_descrizione, "
        "cmm.tipologia, cmt.descrizione cmt_descrizione, cmm.quantita, cmm.importo from cmm inner join cms on "
        "cms.codice = cmm.cms_codice inner join cmt on cmt.cms_codice = cmm.cms_codice and cmt.tipologia = "
        "cmm.tipologia where cmm.documento_origine = :documento_origine and cmm.doc_progressivo_origine = "
        ":doc_progressivo_origine and cmm.doc_riga_origine = :doc_riga_origine");
    ordinamento = QStringLiteral("cms_codice");
}

void TCARCMM::FormCreate()
{
    tdettaglio_riga::FormCreate();
    // The general quantity decimals are the starting value; FormShow replaces them with those of
    // the article when there is one.
    cifre_decimali_quantita = quint16(ARC->formati.decimali_quantita);
    v_quantita->set_decimalplaces(ARC->formati.decimali_quantita);
    v_quantita->set_DisplayFormat(ARC->formati.maschera_quantita);
}

void TCARCMM::origine_assegnata() { assegna_origine(valori_origine); }

void TCARCMM::FormShow()
{
    tdettaglio_riga::FormShow();
    // The movement shown gives the unit; without one, the row's article.
    const TField* articolo = tabella->Active() ? tabella->FindField(QStringLiteral("art_codice")) : nullptr;
    // The article is taken from the table only if it is open, has the column and holds a record;
    // otherwise the opener's art_codice is used.
    const QString art = articolo && !tabella->IsEmpty() ? articolo->AsString() : art_codice;
    // Without an article there is no unit to take decimals from: the quantity is disabled and the
    // general decimals from FormCreate stay in force.
    if (art.isEmpty()) {
        ARC->disabilita_campo(v_quantita);
        return;
    }
    // Kept in the member as well as in the control, because v_quantitaExit rounds the typed
    // quantity with it.
    cifre_decimali_quantita = ARC->decimali_unita_misura(art, QString());
    v_quantita->set_decimalplaces(cifre_decimali_quantita);
}

// The customer filter makes sense only when the row's party is of type C and has a code; other
// rows count as having no customer.
bool TCARCMM::cliente() const { return cfg_tipo == QLatin1String("C") && !cfg_codice.isEmpty(); }

void TCARCMM::imposta_filtro_cliente()
{
    visarc_filtro_02 = cliente() && v_cms_cli->Checked() ? cfg_codice : QString();
}

void TCARCMM::pannello_campienter(QObject* sender)
{
    tdettaglio_riga::pannello_campienter(sender);
    // The box starts ticked, so without a customer it is cleared and disabled here to keep it from
    // suggesting a filter that cannot apply.
    if (!cliente()) {
        v_cms_cli->set_Checked(false);
        ARC->disabilita_campo(v_cms_cli);
    }
}

void TCARCMM::pannello_codiceexit(QObject* sender)
{
    tdettaglio_riga::pannello_codiceexit(sender);
    // Only a new movement in edit gets the proposed values; an existing one keeps what was
    // recorded.
    if (esiste || !ARC->dataset_in_modifica(tabella))
        return;
    copia_in(tabella);
    for (const auto& [campo, valore] : {std::pair<const char*, QVariant>{"art_codice", art_codice},
                                        {"descrizione", descrizione.left(40)},
                                        {"costo_ricavo", costo_ricavo},
                                        {"cms_codice", cms_codice},
                                        {"tipologia", tipologia},
                                        {"quantita", 0},
                                        {"importo", 0}})
        tabella->FieldByName(QLatin1String(campo))->set_Value(valore);
}

void TCARCMM::controllo_codice() {}

void TCARCMM::controllo_campi() {}

void TCARCMM::set_codice_archivio()
{
    tdettaglio_riga::set_codice_archivio();
    // On the sub-job field the key is the pair of job and sub-job, in that order. On the other
    // fields the value set by the base stands.
    if (controllo_attivo() == v_tipologia)
        codice_archivio = QVariantList{v_cms_codice->Text(), v_tipologia->Text()};
}

void TCARCMM::visualizza_descrizioni()
{
    tdettaglio_riga::visualizza_descrizioni();
    // Until CreateComponents has made the job field there is nothing to look up.
    if (!v_cms_codice)
        return;
    tabella_controllo(true, query_cms, v_cms_codice, false, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, query_cmt, v_cms_codice, v_tipologia, false, tab_control, tab_pagina1, tabella);
}

// ---------------------------------------------------------------------------
// Job and sub-job

void TCARCMM::v_cms_codiceEnter(QObject*)
{
    // visarc_filtro_01 is shared by both code fields: it holds "si" for the job and the job's code
    // for the sub-job. Each entry handler must therefore set it again, or a lookup would use the
    // other field's value.
    visarc_filtro_01 = QStringLiteral("si");
    imposta_filtro_cliente();
    // Remembered so that the exit can tell a changed job from one merely passed through.
    variato_commessa = v_cms_codice->Text();
}

void TCARCMM::v_cms_codiceExit(QObject*)
{
    if (!controllo)
        return;
    tabella_controllo(false, query_cms, v_cms_codice, true, tab_control, tab_pagina1, tabella);
    const QString commessa = v_cms_codice->Text();
    avvisa_articolo_fuori_ordini(art_codice, commessa);
    // A closed job only brings up a message; the code is still accepted and the steps below go on.
    if (query_cms->Active() && query_cms->FieldByName(QStringLiteral("chiusa"))->AsString() == QLatin1String("si"))
        mostra_messaggio(200, QStringLiteral("la commessa è chiusa"));
    // An unchanged job keeps its sub-job. If the user picked 20 where the first is 10, passing
    // through the job field again does not put 10 back.
    if (commessa == variato_commessa || !ARC->dataset_in_modifica(tabella))
        return;
    tabella->FieldByName(QStringLiteral("tipologia"))
        ->set_AsString(query_cms->Active() ? query_cms->FieldByName(QStringLiteral("cmt_codice"))->AsString()
                                           : QString());
    // The sub-job was written by code, without its own field being left, so its description has to
    // be looked up here.
    tabella_controllo(true, query_cmt, v_cms_codice, v_tipologia, false, tab_control, tab_pagina1, tabella);
}

void TCARCMM::v_tipologiaEnter(QObject*) { visarc_filtro_01 = v_cms_codice->Text(); }

void TCARCMM::v_tipologiaExit(QObject*)
{
    if (controllo)
        tabella_controllo(false, query_cmt, v_cms_codice, v_tipologia, true, tab_control, tab_pagina1, tabella);
}

void TCARCMM::v_cms_cliClick(QObject*)
{
    imposta_filtro_cliente();
    v_cms_codice->setFocus(Qt::OtherFocusReason);
}

void TCARCMM::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Only Shift, Ctrl and Alt are compared; other modifier bits, such as the keypad one, would
    // otherwise make the exact matches below fail.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F4 && m == Qt::ShiftModifier && controllo_attivo() == v_cms_codice && cliente()) {
        key = 0;
        v_cms_cli->set_Checked(!v_cms_cli->Checked());
        // The filter is brought up to date before the lookup is opened, so the list already
        // follows the new state of the tick.
        imposta_filtro_cliente();
        tool_f4click(v_cms_codice);
        return;
    }
    // F7 on the description copies the text handed over by the opener, cut to 40 characters like
    // the one proposed for a new movement.
    if (key == Qt::Key_F7 && m == Qt::NoModifier && controllo_attivo() == v_descrizione &&
        !descrizione_passata.isEmpty() && ARC->dataset_in_modifica(tabella)) {
        key = 0;
        tabella->FieldByName(QStringLiteral("descrizione"))->set_AsString(descrizione_passata.left(40));
        return;
    }
    tdettaglio_riga::FormKeyDown(key, shift);
}

// ---------------------------------------------------------------------------
// Quantity and balance

void TCARCMM::v_quantitaEnter(QObject*) { variato_quantita = arrotonda(4, v_quantita->Value()); }

// Rounds the quantity to the unit's decimals, then gives the movement its share of the row's
// amount. With a row of 10 pieces for 250.00, a quantity of 4 gives 250 / 10 * 4 = 100.00.
void TCARCMM::v_quantitaExit(QObject*)
{
    if (!controllo || !ARC->dataset_in_modifica(tabella))
        return;
    const double nuova = arrotonda(cifre_decimali_quantita, v_quantita->Value());
    TField* campo_quantita = tabella->FieldByName(QStringLiteral("quantita"));
    if (nuova != v_quantita->Value())
        campo_quantita->set_AsFloat(nuova);
    // An unchanged quantity leaves an amount typed by hand alone, and a row quantity of zero would
    // be a division by zero.
    if (arrotonda(4, nuova) == variato_quantita || quantita == 0)
        return;
    tabella->FieldByName(QStringLiteral("importo"))->set_AsFloat(arrotonda_importo(importo / quantita * nuova));
}

// Quantity and amount are balanced separately, each from the row's figure, the recorded total and
// the movement's present value. The amount is not derived from the quantity here, unlike in
// v_quantitaExit.
void TCARCMM::saldo_riga()
{
    TField* q = tabella->FieldByName(QStringLiteral("quantita"));
    TField* i = tabella->FieldByName(QStringLiteral("importo"));
    q->set_AsFloat(arrotonda(4, saldo(quantita, query->numero("quantita_totale"), q->AsFloat())));
    i->set_AsFloat(arrotonda_importo(saldo(importo, query->numero("importo_totale"), i->AsFloat())));
}

// ---------------------------------------------------------------------------
// Closing

bool TCARCMM::confronta_totali()
{
    // The totals are refreshed first, so the comparison does not rest on sums read before the last
    // change.
    aggiorna_totali();
    const double totale_importo = query->numero("importo_totale");
    const double totale_quantita = query->numero("quantita_totale");
    const QString fine = QStringLiteral("\r\rsi vuole proseguire ugualmente?");
    // Both sides are rounded because sums of doubles seldom match exactly. A difference in the
    // amount settles the result with the user's answer, so the quantity is then not compared;
    // answer 1 means go on.
    if (arrotonda_importo(totale_importo) != arrotonda_importo(importo))
        return mostra_messaggio(304,
                                QStringLiteral("l'importo totale inserito per le commesse: ") +
                                    vcl::FormatFloat(ARC->formati.maschera_importo, totale_importo) +
                                    QStringLiteral("\rè diverso da quello sulla riga documento: ") +
                                    vcl::FormatFloat(ARC->formati.maschera_importo, importo) + fine) == 1;
    if (arrotonda(4, totale_quantita) != arrotonda(4, quantita))
        return mostra_messaggio(304,
                                QStringLiteral("la quantità totale inserita per le commesse: ") +
                                    vcl::FormatFloat(ARC->formati.maschera_quantita, totale_quantita) +
                                    QStringLiteral("\rè diversa da quella sulla riga documento: ") +
                                    vcl::FormatFloat(ARC->formati.maschera_quantita, quantita) + fine) == 1;
    return true;
}

bool TCARCMM::controllo_chiusura()
{
    try {
        // An EAbort is the silent exception of the VCL: it lets the screen close without a
        // message, and its handler must come before the general one that shows the text.
        return confronta_totali();
    } catch (const vcl::EAbort&) {
        return true;
    } catch (const std::exception&) {
        // A check that cannot run does not hold the screen, but is told.
        mostra_messaggio(0, vcl::exception_message(std::current_exception()));
        return true;
    }
}

// Makes the form available under its class name; this has to run before anything asks for it by
// that name.
void inizializza_QVCARCMM() { vcl::register_form<TCARCMM>(QStringLiteral("TCARCMM")); }

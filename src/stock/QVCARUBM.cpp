/*
 * Shows and edits the location movements (ubm) of one document row, one line per location, with
 * the article's stock beside each. The opener sets the row's fields, the base hands over the
 * origin, and FormShow loads the article, the causal and the unit's decimals before the base shows
 * the grid. A new movement takes the row's values and proposes the quantity still unassigned, and
 * its location is checked against tub on leaving the field and again before saving. The total read
 * from the base's query drives that proposal, the balance key and the check on closing, so it has
 * to be refreshed before it is relied on.
 */
#include "QVCARUBM.h"

#include <QTimer>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVVISUBI.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "movimento_analitico.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The grid's columns of quantities: the movement's and the location's stock.
const QStringList colonne_quantita_ubicazione{QStringLiteral("quantita"), QStringLiteral("esistenza"),
                                              QStringLiteral("impegnato"), QStringLiteral("ordinato"),
                                              QStringLiteral("disponibilita")};

} // namespace

TCARUBM::TCARUBM(QWidget* owner) : tdettaglio_riga(owner) {}

// The base goes first: it makes the grid, the page and the data sources used below. The fields
// bound to tabella_ds edit the movement, those on tub_ds show the location's stock, and the one on
// query_ds shows the total.
void TCARUBM::CreateComponents()
{
    tdettaglio_riga::CreateComponents();
    set_Caption(QStringLiteral("ubicazioni della riga documento"));
    tabella_dettaglio_riga = QStringLiteral("ubm");
    // The alias is what the other methods read: query->numero("quantita") and v_quantita_totale
    // both look for a field called quantita in the totals.
    somme_totali = QStringLiteral("sum(quantita) quantita");

    const vcl::definizione_colonna colonne[] = {
        {"tub_codice", "ubicazione", 110},
        {"tub_descrizione", "-", 200},
        {"tipo_movimento", "tipo movimento", 90},
        {"quantita", "quantità", 80},
        {"esistenza", "esistenza", 80},
        {"impegnato", "impegnato", 80},
        {"ordinato", "ordinato", 80},
        {"disponibilita", "disponibilità", 80},
    };
    // The field names must match the aliases of the select in imposta_archivio; the quantity ones
    // are also listed in colonne_quantita_ubicazione, which gives them their mask.
    v_griglia->Columns()->Add(colonne);

    // Without ARC the queries are made with no connection, so the components can still be built;
    // FormShow does need ARC.
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    // The description stays the first column, because FormShow reads it as Fields(0). The left
    // join keeps the article's row when it has no tub_codice; ubicazione_unica is then null and
    // the location stays free.
    query_art_passato = vcl::query(this, QStringLiteral("query_art_passato"), ditta,
                                   QStringLiteral("select concat(trim(art.descrizione1), ' ', art.descrizione2) "
                                                  "descrizione, tub.ubicazione_unica from art left join tub on "
                                                  "tub.codice = art.tub_codice where art.codice = :codice"));
    // The location first: the code checks bind their code to the first
    // parameter.
    query_tub = vcl::query(this, QStringLiteral("query_tub"), ditta,
                           QStringLiteral("select t.codice, t.descrizione, coalesce(ubi.esistenza, 0) esistenza, "
                                          "coalesce(ubi.impegnato, 0) impegnato, coalesce(ubi.ordinato, 0) ordinato, "
                                          "coalesce(ubi.esistenza - ubi.impegnato + ubi.ordinato, 0) disponibilita "
                                          "from (select codice, descrizione from tub where codice = :codice) t left "
                                          "join ubi on ubi.tub_codice = t.codice and ubi.art_codice = :art_codice"));
    query_tmo = vcl::query(this, QStringLiteral("query_tmo"), ditta,
                           QStringLiteral("select descrizione from tmo where codice = :codice"));

    using vcl::componente_dati;
    // One data source serves the description and the four stock fields, so a single run of
    // query_tub refreshes them together.
    TDataSource* tub_ds = create_ds(query_tub);
    const auto numero = [this](const char* nome, TDataSource* ds, const char* campo, QRect r) {
        return componente_dati<trzdbnumericedit_vx>(tab_pagina1, QLatin1String(nome), ds, QLatin1String(campo), r);
    };
    v_tub_codice = componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_tub_codice"), tabella_ds,
                                                 QStringLiteral("tub_codice"), {120, 8, 150, 21});
    v_tub_descrizione = componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_tub_descrizione"), tub_ds,
                                                      QStringLiteral("descrizione"), {280, 8, 250, 21});
    v_tub_descrizione->set_ReadOnly(true);
    v_quantita = numero("v_quantita", tabella_ds, "quantita", {120, 36, 110, 21});
    v_quantita->set_Hint(QStringLiteral("quantità entrate [Alt+Giù per aprire la calcolatrice] [F11=saldo riga]"));
    v_descrizione = componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_descrizione"), tabella_ds,
                                                  QStringLiteral("descrizione"), {120, 64, 300, 21});
    v_tipo_movimento = componente_dati<trzdbcombobox_vx>(tab_pagina1, QStringLiteral("v_tipo_movimento"), tabella_ds,
                                                         QStringLiteral("tipo_movimento"), {120, 92, 110, 21});
    v_tipo_movimento->set_Items(
        {QStringLiteral("carico"), QStringLiteral("scarico"), QStringLiteral("impegnato"), QStringLiteral("ordinato")});
    // The type comes from the document row through pannello_codiceexit, so it is shown here and
    // not chosen.
    v_tipo_movimento->set_ReadOnly(true);
    v_esistenza = numero("v_esistenza", tub_ds, "esistenza", {120, 120, 110, 21});
    v_impegnato = numero("v_impegnato", tub_ds, "impegnato", {240, 120, 110, 21});
    v_ordinato = numero("v_ordinato", tub_ds, "ordinato", {360, 120, 110, 21});
    v_disponibilita = numero("v_disponibilita", tub_ds, "disponibilita", {480, 120, 110, 21});
    v_quantita_totale = numero("v_quantita_totale", query_ds, "quantita", {120, 148, 110, 21});
    v_quantita_documento = vcl::componente<trznumericedit_vx>(tab_pagina1, QStringLiteral("v_quantita_documento"),
                                                              {360, 148, 110, 21});
    // These come from query_tub and from the totals query, not from the movement being edited.
    for (trzdbnumericedit_vx* e : {v_esistenza, v_impegnato, v_ordinato, v_disponibilita, v_quantita_totale})
        e->set_ReadOnly(true);
    v_quantita_documento->set_ReadOnly(true);

    // Entering may skip the field when the article has a single location; leaving it checks the
    // code.
    v_tub_codice->OnEnter = [this](QObject* s) { v_tub_codiceEnter(s); };
    v_tub_codice->OnExit = [this](QObject* s) { v_tub_codiceExit(s); };
    campo_codice(v_tub_codice);
    imposta_lookup(
        v_tub_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("tub"), QStringLiteral("TUB"), QStringLiteral("GESTUB")});
    // The stock fields share the quantity's balance.
    for (vcl::TWinControl* c :
         std::initializer_list<vcl::TWinControl*>{v_quantita, v_esistenza, v_impegnato, v_ordinato, v_disponibilita})
        campo_saldabile(c);
    crea_parametri();
}

void TCARUBM::crea_parametri()
{
    // Disabling the panel disables its children too, so the fields made in it need no read-only
    // setting of their own. They are not bound to data: origine_assegnata and FormShow fill them.
    pannello_parametri = vcl::componente<vcl::TRzPanel>(tab_pagina1, QStringLiteral("pannello_parametri"),
                                                        {10, 180, 590, 64});
    pannello_parametri->setEnabled(false);
    const auto testo = [this](const char* nome, QRect r) {
        return vcl::componente<trzedit_vx>(pannello_parametri, QLatin1String(nome), r);
    };
    const auto numero = [this](const char* nome, QRect r) {
        return vcl::componente<trznumericedit_vx>(pannello_parametri, QLatin1String(nome), r);
    };
    v_art_codice = testo("v_art_codice", {8, 6, 150, 21});
    v_art_descrizione = testo("v_art_descrizione", {166, 6, 300, 21});
    v_documento_origine = testo("v_documento_origine", {8, 34, 150, 21});
    v_doc_progressivo_origine = numero("v_doc_progressivo_origine", {166, 34, 80, 21});
    v_doc_riga_origine = numero("v_doc_riga_origine", {254, 34, 50, 21});
    v_tmo_codice = testo("v_tmo_codice", {312, 34, 50, 21});
    v_tmo_descrizione = testo("v_tmo_descrizione", {370, 34, 212, 21});
}

void TCARUBM::imposta_archivio()
{
    tdettaglio_riga::imposta_archivio();
    // The three origin values pick the movements of this row. The inner join needs the location to
    // exist in tub, while the left join keeps a movement whose article has no stock record there
    // and shows zeros. Availability is stock less committed plus ordered: 10 in stock, 4 committed
    // and 3 ordered give 9.
    testo_query_codice = QStringLiteral(
        "select ubm.progressivo, ubm.tub_codice, tub.descrizione tub_descrizione, ubm.tipo_movimento, ubm.quantita, "
        "coalesce(ubi.esistenza, 0) esistenza, coalesce(ubi.impegnato, 0) impegnato, coalesce(ubi.ordinato, 0) "
        "ordinato, coalesce(ubi.esistenza - ubi.impegnato + ubi.ordinato, 0) disponibilita from ubm inner join tub on "
        "tub.codice = ubm.tub_codice left join ubi on ubi.art_codice = ubm.art_codice and ubi.tub_codice = "
        "ubm.tub_codice where ubm.documento_origine = :documento_origine and ubm.doc_progressivo_origine = "
        ":doc_progressivo_origine and ubm.doc_riga_origine = :doc_riga_origine");
    ordinamento = QStringLiteral("tub_codice");
}

void TCARUBM::origine_assegnata()
{
    // Copies the origin given to the base into this form's own fields, which pannello_codiceexit
    // later writes into each new movement, and shows it in the disabled panel.
    assegna_origine(valori_origine);
    v_documento_origine->set_Text(documento_origine);
    v_doc_progressivo_origine->set_Value(doc_progressivo_origine);
    v_doc_riga_origine->set_Value(doc_riga_origine);
}

void TCARUBM::FormShow()
{
    // Before the base opens the grid, whose columns take the unit's mask.
    cifre_decimali_quantita = ARC->decimali_unita_misura(art_codice, QString());
    // Needs the decimals just read; the base's FormShow below then leads to esegui_query_codice,
    // which uses the same number for the grid.
    formatta_quantita();
    v_quantita_documento->set_Value(quantita);
    // Set once for the life of the form: the location checks bind just the first parameter, the
    // code, and rely on the article being there already. It has to come before the base shows a
    // movement.
    query_tub->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    query_art_passato->apri({{"codice", art_codice}});
    query_tmo->apri({{"codice", tmo_codice}});
    v_art_codice->set_Text(art_codice);
    // An article that is not found leaves the description blank; the causal below is treated the
    // same way.
    v_art_descrizione->set_Text(query_art_passato->IsEmpty() ? QString() : query_art_passato->Fields(0)->AsString());
    v_tmo_codice->set_Text(tmo_codice);
    v_tmo_descrizione->set_Text(query_tmo->IsEmpty() ? QString() : query_tmo->Fields(0)->AsString());
    tdettaglio_riga::FormShow();
}

// The decimals limit what can be typed and the mask what is shown, so both are set from the same
// number. The document quantity is handled apart because it is an unbound field of another type.
void TCARUBM::formatta_quantita()
{
    QString maschera;
    maschera_numero(cifre_decimali_quantita, maschera);
    for (trzdbnumericedit_vx* e :
         {v_quantita, v_esistenza, v_impegnato, v_ordinato, v_disponibilita, v_quantita_totale}) {
        e->set_decimalplaces(cifre_decimali_quantita);
        e->set_DisplayFormat(maschera);
    }
    v_quantita_documento->set_decimalplaces(cifre_decimali_quantita);
    v_quantita_documento->set_DisplayFormat(maschera);
}

// The mask is put back after each run of the base's query. Columns are matched by field name, so
// their order in the grid does not matter.
void TCARUBM::esegui_query_codice()
{
    tdettaglio_riga::esegui_query_codice();
    QString maschera;
    maschera_numero_vuoto(cifre_decimali_quantita, maschera);
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    for (int i = 0; i < colonne->Count(); ++i) {
        vcl::TColumn* c = colonne->Items(i);
        if (colonne_quantita_ubicazione.contains(c->FieldName()))
            c->set_DisplayFormat(maschera);
    }
}

// Fills a new movement when the focus leaves the key panel. An existing movement, or a table that
// is not being edited, is left as it is, so stored values are not overwritten by the row's.
void TCARUBM::pannello_codiceexit(QObject* sender)
{
    tdettaglio_riga::pannello_codiceexit(sender);
    if (esiste || !ARC->dataset_in_modifica(tabella))
        return;
    // The quantity proposed is what the other movements leave: with 10 on the row and 6 already
    // stored it is 4. When they exceed the row the proposal is negative, for example 10 less 12
    // gives -2.
    for (const auto& [campo, valore] : {std::pair<const char*, QVariant>{"art_codice", art_codice},
                                        {"tub_codice", tub_codice},
                                        {"data_registrazione", data_o_null(data_registrazione)},
                                        {"tipo_movimento", tipo_movimento},
                                        {"tmo_codice", tmo_codice},
                                        {"documento_origine", documento_origine},
                                        {"doc_progressivo_origine", doc_progressivo_origine},
                                        {"doc_riga_origine", doc_riga_origine},
                                        {"quantita", quantita - query->numero("quantita")}})
        tabella->FieldByName(QLatin1String(campo))->set_Value(valore);
    // A value set by code does not pass through the field's exit, so the description and stock of
    // the proposed location are read here.
    tabella_controllo(true, query_tub, v_tub_codice, false, tab_control, tab_pagina1, tabella);
}

// ---------------------------------------------------------------------------
// Location

bool TCARUBM::ubicazione_unica() const
{
    // A query not yet opened or an unknown article counts as not single, which leaves the location
    // open to typing.
    return query_art_passato->Active() && !query_art_passato->IsEmpty() &&
        query_art_passato->FieldByName(QStringLiteral("ubicazione_unica"))->AsString() == QLatin1String("si");
}

void TCARUBM::v_tub_codiceEnter(QObject*)
{
    // The article lives in one location: the movement keeps the one proposed.
    if (!ubicazione_unica())
        return;
    ARC->disabilita_campo(v_tub_codice);
    v_quantita->setFocus(Qt::TabFocusReason);
}

// The check depends on the base's controllo flag; controllo_campi repeats it without that
// condition before the record is stored.
void TCARUBM::v_tub_codiceExit(QObject*)
{
    if (controllo)
        controlla_ubicazione();
}

// Runs query_tub for the typed code and stops the caller when no location comes back. Abort raises
// the VCL's silent exception, so nothing after the call runs, neither in the exit handler nor in
// controllo_campi.
void TCARUBM::controlla_ubicazione()
{
    tabella_controllo(false, query_tub, v_tub_codice, true, tab_control, tab_pagina1, tabella);
    // The framework has put the focus back and offered the lookup.
    if (!query_tub->Active() || query_tub->IsEmpty())
        vcl::Abort();
}

void TCARUBM::controllo_campi()
{
    tdettaglio_riga::controllo_campi();
    controlla_ubicazione();
}

void TCARUBM::after_post()
{
    tdettaglio_riga::after_post();
    // The stored movement has moved the location's stock.
    if (query_tub->Active()) {
        // Closing and opening again reads the stock anew with the parameters already bound, so the
        // fields show the figures after the save.
        query_tub->Close();
        query_tub->Open();
    }
}

void TCARUBM::visualizza_descrizioni()
{
    // The field pointer is null until CreateComponents has made it, hence the test before the
    // lookup.
    tdettaglio_riga::visualizza_descrizioni();
    if (v_tub_codice)
        tabella_controllo(true, query_tub, v_tub_codice, false, tab_control, tab_pagina1, tabella);
}

void TCARUBM::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Modifiers other than Shift, Ctrl and Alt are ignored, so a keypad flag does not stop F9 from
    // matching.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F9 && m == Qt::NoModifier && controllo_attivo() == v_griglia) {
        // Zeroing the key marks it as handled, and the return keeps the base from acting on F9 as
        // well.
        key = 0;
        scegli_ubicazione_griglia();
        return;
    }
    tdettaglio_riga::FormKeyDown(key, shift);
}

void TCARUBM::scegli_ubicazione_griglia()
{
    const QString scelta = scegli_ubicazione(this, art_codice);
    // Nothing chosen: no new movement is started.
    if (scelta.isEmpty())
        return;
    nuovo_record(Qt::Key_Return, Qt::NoModifier);
    // The new movement takes the row's fields when the focus enters the
    // panel, a move the base queues: the location chosen comes after it.
    QTimer::singleShot(0, this, [this, scelta] {
        // By the time the queued call runs the new record may not have been opened, so the state
        // is tested again. With the form as the timer's context, the call is dropped if the form
        // is destroyed first.
        if (!ARC->dataset_in_modifica(tabella))
            return;
        tabella->FieldByName(QStringLiteral("tub_codice"))->set_AsString(scelta);
        tabella_controllo(true, query_tub, v_tub_codice, false, tab_control, tab_pagina1, tabella);
    });
}

// ---------------------------------------------------------------------------
// Balance and closing

void TCARUBM::saldo_riga()
{
    // Stored at 0 first, so that the refreshed total no longer counts this
    // movement whatever was typed into it.
    tabella->FieldByName(QStringLiteral("quantita"))->set_AsFloat(0);
    // Storing refreshes the total that the subtraction below reads. With 10 on the row, 6 in other
    // movements and 3 typed here, the total becomes 6 and the movement gets 4; counting the 3
    // would have given 1.
    memorizza();
    // The movement is now stored, so pannello_codiceexit must not treat it as new and fill it
    // again. Edit then reopens it, since the balance is left in the field for the user to confirm.
    esiste = true;
    tabella->Edit();
    tabella->FieldByName(QStringLiteral("quantita"))->set_AsFloat(quantita - query->numero("quantita"));
}

// Refreshes the totals before comparing, so the last movement stored is counted. The result tells
// the base whether the form may close.
bool TCARUBM::controllo_chiusura()
{
    aggiorna_totali();
    // With no movements the total is expected to read as 0, so a row with a quantity is refused
    // until its locations are entered.
    const double totale_ubicazioni = query->numero("quantita");
    // At the unit's decimals, as shown: 0.1 + 0.2 is the 0.3 of the row.
    if (arrotonda(cifre_decimali_quantita, totale_ubicazioni) == arrotonda(cifre_decimali_quantita, quantita))
        return true;
    // At two decimals a total of 9.996 against 10 passes, as both round to 10.00, while 9.99 gets
    // this message with the two figures.
    mostra_messaggio(0,
                     QStringLiteral("la quantità totale inserita nelle ubicazioni ") +
                         vcl::FormatFloat(ARC->formati.maschera_quantita, totale_ubicazioni) + QStringLiteral("\r") +
                         QStringLiteral("è diversa da quella sulla riga documento: ") +
                         vcl::FormatFloat(ARC->formati.maschera_quantita, quantita));
    return false;
}

// Registers the class under its name, so that the form can be created from that string.
void inizializza_QVCARUBM() { vcl::register_form<TCARUBM>(QStringLiteral("TCARUBM")); }

/*
 * Records finished production: the user chooses open production orders, says how much of each was
 * made and whether that closes it, and v_memorizzaClick passes the rows to tevasione_ordini. The
 * work table evaordp, filtered on the user, links the steps: carica, the reader or another program
 * supplies its rows, and the grid and the edit panel work on them through sor. After any of them
 * has written to the table, riapri_tabella must run before sor is used. evaso_uno remembers that
 * quantities were set, and the save button depends on it.
 */
#include "QVEVAORDP.h"

#include <cmath>

#include "AlignControls.h"
#include "DMARC.h"
#include "FormatFloat.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TMyTable.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "ZZVALDSB.h"
#include "convenzioni_griglia.h"
#include "evasione_ordini.h"
#include "lavoro_evaordp.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tacquisizione_lettore.h"
#include "trzdbgrid_vx.h"

namespace {

// These words are stored in the work table and compared with the combo's text, so they are data as
// well as labels.
const QString evaordp_saldo = QStringLiteral("saldo");
const QString evaordp_acconto = QStringLiteral("acconto");

// The grid's columns in the order the sort indexes count them.
constexpr vcl::definizione_colonna colonne_evaordp[] = {
    {"art_codice", "articolo", 110},
    {"art_descrizione", "descrizione", 220},
    {"tum_codice", "um", 40},
    {"quantita", "quantità", 80},
    {"quantita_evasa", "quantità prodotta", 90},
    {"data_consegna", "data consegna", 80},
    {"data_documento", "data ordine", 80},
    {"top_codice", "tipo ordine", 60},
    {"numero_documento", "numero ordine", 70},
    {"serie_documento", "serie", 50},
    {"numero_ordine_cliente", "ordine cliente", 70},
    {"data_ordine_cliente", "data ordine cliente", 80},
    {"descrizione_cliente", "cliente", 160},
    {"avanzamento_fasi", "avanzamento fasi", 60},
};

// The work table keeps its flags as text, and Panel2Enter reads them back by comparing with "si".
QString si_no(bool si) { return si ? QStringLiteral("si") : QStringLiteral("no"); }

} // namespace

TEVAORDP::TEVAORDP(QWidget* owner) : TELABORA(owner) {}

// Defined here, where TVALDSB is a complete type, because destroying valdsb needs it.
TEVAORDP::~TEVAORDP() = default;

void TEVAORDP::CreateComponents()
{
    // The base comes first, as the panels that the following methods place their controls on are
    // taken from it.
    TELABORA::CreateComponents();
    set_Caption(QStringLiteral("EVAORDP  Evasione ordini di produzione"));
    crea_parametri();
    crea_ordini_trovati();
    crea_comandi();
    crea_griglia();
    // Before the creation's zoom, which scales it.
    resize(width(), 360);
}

void TEVAORDP::crea_parametri()
{
    using vcl::componente;
    // The label starts 4 lower than its field, which brings its text level with the 21 high box: a
    // field at 10 has its label at 14.
    const auto etichetta = [this](const char* nome, int y, const char* testo) {
        componente<vcl::TRzLabel>(pannello_parametri, QLatin1String(nome), {10, y + 4, 200, 13},
                                  QString::fromUtf8(testo));
    };
    etichetta("lbl_alla_data", 10, "data consegna");
    v_alla_data = componente<trzdatetimeedit_vx>(pannello_parametri, QStringLiteral("v_alla_data"), {220, 10, 100, 21});
    etichetta("lbl_art_codice", 36, "codice articolo");
    v_art_codice = componente<trzedit_vx>(pannello_parametri, QStringLiteral("v_art_codice"), {220, 36, 160, 21});
    etichetta("lbl_data_registrazione", 62, "data registrazione");
    v_data_registrazione = componente<trzdatetimeedit_vx>(pannello_parametri, QStringLiteral("v_data_registrazione"),
                                                          {220, 62, 100, 21});
    v_data_registrazione->OnExit = [this](QObject* s) { v_data_registrazioneExit(s); };
    etichetta("lbl_progressivo", 88, "progressivo ordine produzione");
    v_progressivo = componente<trznumericedit_vx>(pannello_parametri, QStringLiteral("v_progressivo"),
                                                  {220, 88, 100, 21});
    v_progressivo->set_decimalplaces(0);
    etichetta("lbl_cms_codice", 114, "commessa");
    v_cms_codice = componente<trzedit_vx>(pannello_parametri, QStringLiteral("v_cms_codice"), {220, 114, 160, 21});
    v_fasi_completate = componente<vcl::TRzCheckBox>(pannello_parametri, QStringLiteral("v_fasi_completate"),
                                                     {220, 140, 200, 19}, QStringLiteral("solo fasi completate"));
    v_lettore = componente<vcl::TRzBitBtn>(pannello_parametri, QStringLiteral("v_lettore"), {440, 10, 90, 25},
                                           QStringLiteral("lettore"));
    v_lettore->OnClick = [this](QObject* s) { v_lettoreClick(s); };
}

void TEVAORDP::crea_ordini_trovati()
{
    using vcl::componente;
    // Created without a statement: carica writes one each time, according to the filters in use.
    query_righe = vcl::query(this, QStringLiteral("query_righe"), ARC ? ARC->arcdit : nullptr);
    v_griglia_righe = componente<trzdbgrid_vx>(pannello_esposizione, QStringLiteral("v_griglia_righe"));
    v_griglia_righe->resize(v_griglia_righe->width(), 120);
    vcl::set_align(v_griglia_righe, vcl::alTop);
    v_griglia_righe->set_DataSource(create_ds(query_righe, QStringLiteral("query_righe_ds")));
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"progressivo", "ordine", 70}, std::tuple{"art_codice", "articolo", 110},
          std::tuple{"frn_codice", "fornitore", 80}, std::tuple{"data_consegna", "data consegna", 80},
          std::tuple{"quantita", "quantità", 80}})
        v_griglia_righe->Columns()->Add(QLatin1String(campo), QString::fromUtf8(titolo), larghezza);
    v_griglia_righe->OnDblClick = [this](QObject*) {
        // The query stays closed until the first carica, and a double click does nothing until
        // then.
        if (query_righe->Active() && !query_righe->IsEmpty())
            ARC->esegui_programma(QStringLiteral("GESORDP"),
                                  query_righe->FieldByName(QStringLiteral("progressivo"))->AsInteger(), true);
    };
}

void TEVAORDP::crea_comandi()
{
    using vcl::componente;
    // "memorizza produzione" beside the edit panel, not in it: the panel is
    // disabled while the run stays available for rows handed over.
    auto* comandi = componente<vcl::TRzPanel>(pannello_esposizione, QStringLiteral("pannello_comandi"));
    comandi->resize(comandi->width(), 40);
    comandi->set_Align(vcl::alBottom);
    comandi->set_BorderOuter(vcl::fsNone);
    Panel2 = componente<vcl::TRzPanel>(comandi, QStringLiteral("Panel2"));
    Panel2->resize(785, 40);
    Panel2->set_Align(vcl::alLeft);
    componente<vcl::TRzLabel>(Panel2, QStringLiteral("lbl_quantita"), {8, 12, 100, 13},
                              QString::fromUtf8("quantità prodotta"));
    v_quantita = componente<trznumericedit_vx>(Panel2, QStringLiteral("v_quantita"), {110, 8, 100, 21});
    v_quantita->OnExit = [this](QObject* s) { v_quantitaExit(s); };
    componente<vcl::TRzLabel>(Panel2, QStringLiteral("lbl_saldo_acconto"), {220, 12, 80, 13},
                              QStringLiteral("saldo/acconto"));
    v_saldo_acconto = componente<trzcombobox_vx>(Panel2, QStringLiteral("v_saldo_acconto"), {300, 8, 90, 21});
    v_saldo_acconto->set_Style(vcl::csDropDownList);
    v_saldo_acconto->set_Items({evaordp_acconto, evaordp_saldo});
    v_saldo_acconto->OnChange = [this](QObject* s) { v_saldo_accontoChange(s); };
    v_saldo_acconto->OnExit = [this](QObject* s) { v_saldo_accontoExit(s); };
    v_saldo_materie_prime = componente<vcl::TRzCheckBox>(Panel2, QStringLiteral("v_saldo_materie_prime"),
                                                         {400, 10, 140, 19}, QStringLiteral("saldo materie prime"));
    v_scarti = componente<vcl::TRzCheckBox>(Panel2, QStringLiteral("v_scarti"), {545, 10, 240, 19},
                                            QStringLiteral("non considerare valore dello scarto"));
    v_scarti->OnClick = [this](QObject* s) { v_scartiClick(s); };
    v_memorizza = componente<vcl::TRzBitBtn>(comandi, QStringLiteral("v_memorizza"), {790, 6, 150, 25},
                                             QStringLiteral("memorizza produzione"));
    v_memorizza->OnClick = [this](QObject* s) { v_memorizzaClick(s); };
    // The panel works on a whole row: entering loads the current one, leaving writes it back. A
    // field that belongs to the row therefore has to sit inside Panel2, while v_memorizza sits
    // outside, so that moving to it leaves the panel and stores the last entry.
    Panel2->OnEnter = [this](QObject* s) { Panel2Enter(s); };
    Panel2->OnExit = [this](QObject* s) { Panel2Exit(s); };
}

void TEVAORDP::crea_griglia()
{
    v_griglia = vcl::componente<trzdbgrid_vx>(pannello_esposizione, QStringLiteral("v_griglia"));
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_ReadOnly(true);
    // The grid and the edit panel share sor, so the row selected here is the one the panel edits.
    v_griglia->set_DataSource(sor_ds);
    v_griglia->Columns()->Add(colonne_evaordp);
    v_griglia->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { v_grigliaKeyDown(s, k, m); };
    v_griglia->OnTitleClick = [this](vcl::TColumn* c) { v_grigliaTitleClick(c); };
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
}

void TEVAORDP::imposta_schermata()
{
    TELABORA::imposta_schermata();
    // The run dereferences valdsb, so it has to exist before v_memorizza can be used.
    valdsb = std::make_unique<TVALDSB>(*ARC);
    tab_pagina2_abilitata = true;
    // 0 is the first grid column, art_codice.
    ordinamento = 0;
}

// There are three ways in: rows already left in the work table by another program (da_rilprod),
// one order given in progressivo, or neither, where the user fills in the filters. The first wins
// if both are present.
void TEVAORDP::FormShow()
{
    // Read before the framework empties the values between programs.
    da_rilprod = !ARC->passaggio.parametri_tra_programmi[29].isNull() &&
        ARC->passaggio.parametri_tra_programmi[29].isValid() &&
        !ARC->passaggio.parametri_tra_programmi[29].toString().isEmpty();
    TELABORA::FormShow();
    if (ARC->esercizio.esercizio_chiuso_magazzino == QLatin1String("si")) {
        mostra_messaggio(0,
                         QStringLiteral("l'esercizio di magazzino è chiuso\r\nchiudere il rpogramma e variare "
                                        "l'esercizio"));
        // close does not leave the method, hence the return: nothing below may prepare a run for a
        // closed year.
        close();
        return;
    }
    const QDate oggi = ARC->data_odierna();
    // Today if it falls within the year, otherwise the year's last day: for a year ending on 31
    // December, opening the form on 10 February after it proposes 31 December.
    v_data_registrazione->set_Date(oggi < ARC->esercizio.data_inizio_esercizio ||
                                           oggi > ARC->esercizio.data_fine_esercizio
                                       ? ARC->esercizio.data_fine_esercizio
                                       : oggi);
    v_fasi_completate->set_Checked(true);
    v_quantita->set_DisplayFormat(ARC->formati.maschera_quantita);
    // Six decimals may be typed for any article; v_quantitaExit then rounds to those of the
    // article's unit.
    v_quantita->set_decimalplaces(6);
    // Positions of quantita and quantita_evasa in colonne_evaordp; they have to follow any change
    // of that table.
    for (int i : {3, 4})
        v_griglia->Columns()->Items(i)->set_DisplayFormat(ARC->formati.maschera_quantita);
    // ordinamento counts from 0 while this call takes positions from 1, so the first column is
    // passed as 1.
    colora_titoli_posizione(v_griglia, ordinamento + 1);
    // Stays locked until a quantity has been set or rows have been handed over.
    abilita_memorizza(false);
    if (da_rilprod) {
        // The rows are already there, so the table is only opened. The base's handler is called in
        // place of this class's own, which would go through carica and select orders again.
        riapri_tabella();
        TELABORA::v_confermaClick(this);
        // The quantities were decided by the program that left the rows, so they cannot be edited
        // here, while the run itself is opened next.
        Panel2->setEnabled(false);
        abilita_memorizza(true);
        return;
    }
    if (progressivo != 0)
        ordine_singolo();
}

// Loads the one order the caller asked for and marks it with the caller's quantity,
// quantita_evadere. It is marked as closed whatever that quantity is: 25 out of 30 still open is
// stored as saldo.
void TEVAORDP::ordine_singolo()
{
    // An empty date makes carica put in the highest one, so a late delivery date cannot keep the
    // order out.
    v_alla_data->set_Date(QDate());
    v_progressivo->set_Value(progressivo);
    // carica has already told the user that nothing was found.
    if (!carica())
        return;
    if (sor->Locate(QStringLiteral("progressivo"), progressivo)) {
        sor->Edit();
        sor->FieldByName(QStringLiteral("quantita_evasa"))->set_AsFloat(quantita_evadere);
        sor->FieldByName(QStringLiteral("saldo_acconto"))->set_AsString(evaordp_saldo);
        sor->Post();
        evaso_uno = true;
    }
    // The base's handler again: the own one would load the orders a second time, after the row has
    // been marked.
    TELABORA::v_confermaClick(this);
    // The order is to be closed, so the choice is locked; v_quantitaExit leaves it alone too while
    // progressivo is not 0.
    v_saldo_acconto->setEnabled(false);
    abilita_memorizza(true);
    v_quantita->setFocus(Qt::OtherFocusReason);
}

void TEVAORDP::pannello_parametriEnter(QObject* sender)
{
    TELABORA::pannello_parametriEnter(sender);
    // The rows another program left are the run's as they stand.
    if (da_rilprod)
        return;
    abilita_memorizza(false);
    // Going back to the parameters starts the selection over: the user's rows go, and the
    // quantities marked on them with them.
    ARC->svuota_tabella_utente(QStringLiteral("evaordp"));
    riapri_tabella();
}

void TEVAORDP::pannello_parametriExit(QObject* sender)
{
    TELABORA::pannello_parametriExit(sender);
    if (evaso_uno)
        abilita_memorizza(true);
}

void TEVAORDP::riapri_tabella()
{
    // Closed while connection, table, filter and sorting are set, then opened again, which also
    // brings in rows written to the table by other means than sor.
    sor->Close();
    // The work table is reached through arcsor, whereas the orders in query_righe are read through
    // arcdit.
    sor->set_Connection(ARC->arcsor);
    sor->set_TableName(QStringLiteral("evaordp"));
    sor->set_FilterSQL(QStringLiteral("utn_codice = :utn_codice"));
    // The parameter is reused if the filter already has it and added otherwise. It has to hold a
    // value before Open, as the filter is what limits the table to this user's rows.
    TParam* utente = sor->FindParam(QStringLiteral("utn_codice"));
    if (!utente)
        utente = sor->Params().Add(QStringLiteral("utn_codice"));
    utente->set_AsString(ARC->sessione.utente_attivo);
    sor->set_OrderFields(indice_evaordp(ordinamento));
    sor->Open();
}

// Both limits are included, and an empty date fails as well. The message is shown here, so the
// callers only decide where to go next.
bool TEVAORDP::data_nei_limiti()
{
    const QDate d = v_data_registrazione->Date();
    if (d.isValid() && d >= ARC->esercizio.data_inizio_esercizio && d <= ARC->esercizio.data_bilancio_esercizio)
        return true;
    mostra_messaggio(0, QStringLiteral("data fuori dai limiti dell'esercizio fiscale"));
    return false;
}

void TEVAORDP::v_data_registrazioneExit(QObject*)
{
    // With controllo off the date can be left unchecked; v_confermaClick tests it again before
    // loading.
    if (!controllo)
        return;
    if (!data_nei_limiti())
        v_data_registrazione->setFocus(Qt::OtherFocusReason);
}

bool TEVAORDP::carica()
{
    // No date means no limit. The highest date is written into the field itself, so the user sees
    // what was used.
    if (!v_alla_data->Date().isValid())
        v_alla_data->set_Date(QDate::fromString(ARC->data_massima, QStringLiteral("dd/MM/yyyy")));
    selezione_evaordp s;
    s.alla_data = v_alla_data->Date();
    s.art_codice = v_art_codice->Text().trimmed();
    s.progressivo = int(v_progressivo->Value());
    s.cms_codice = v_cms_codice->Text().trimmed();
    s.solo_fasi_completate = v_fasi_completate->Checked();
    // The upper grid lists the open orders that carry a supplier code. It is only for looking at
    // and opening them: nothing from it is copied into the work table here. The quantity is what
    // remains, so 50 ordered with 20 already made shows 30, and orders without a delivery date are
    // included whatever the limit.
    QString testo = QStringLiteral(
        "select progressivo, art_codice, frn_codice, data_consegna, quantita - quantita_evasa quantita from opt "
        "where coalesce(frn_codice, '') <> '' and situazione <> 'evaso' and (data_consegna is null or "
        "data_consegna <= :alla_data)");
    if (!s.art_codice.isEmpty())
        testo += QStringLiteral(" and art_codice = :art_codice");
    if (!s.cms_codice.isEmpty())
        testo += QStringLiteral(" and cms_codice = :cms_codice");
    query_righe->Close();
    query_righe->SQL().set_Text(testo + QStringLiteral(" order by art_codice, data_consegna"));
    query_righe->ParamByName(QStringLiteral("alla_data"))->set_AsDate(s.alla_data);
    // Repeats the test used for the text above, because the parameter exists only if its condition
    // was added. A new filter needs both places.
    if (!s.art_codice.isEmpty())
        query_righe->ParamByName(QStringLiteral("art_codice"))->set_AsString(s.art_codice);
    if (!s.cms_codice.isEmpty())
        query_righe->ParamByName(QStringLiteral("cms_codice"))->set_AsString(s.cms_codice);
    query_righe->Open();
    const int righe = carica_evaordp(s);
    // Only now does sor show the rows that carica_evaordp has just prepared.
    riapri_tabella();
    if (righe == 0) {
        mostra_messaggio(100, QStringLiteral("nessun ordine da evadere"));
        return false;
    }
    return true;
}

void TEVAORDP::v_confermaClick(QObject* sender)
{
    // Tested before the base moves on, so that with a wrong date the user stays on the parameters.
    if (!data_nei_limiti())
        return;
    TELABORA::v_confermaClick(sender);
    // The base has already moved on to the rows, so with nothing to show the form has to go back
    // to the parameters.
    if (!carica())
        ::torna_ai_parametri(*this, tab_control, tab_pagina1, pannello_parametri);
}

void TEVAORDP::v_grigliaKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    // Enter marks the whole remaining quantity as made and closes the order: with 30 remaining,
    // quantita_evasa becomes 30 with saldo. The row can still be corrected in the panel
    // afterwards. Enter with Shift is not taken here.
    if (vcl::tasto_invio(key) && !(shift & Qt::ShiftModifier)) {
        key = 0;
        if (!sor->Active() || sor->IsEmpty())
            return;
        sor->Edit();
        sor->FieldByName(QStringLiteral("quantita_evasa"))
            ->set_AsFloat(sor->FieldByName(QStringLiteral("quantita"))->AsFloat());
        sor->FieldByName(QStringLiteral("saldo_acconto"))->set_AsString(evaordp_saldo);
        sor->Post();
        evaso_uno = true;
        abilita_memorizza(true);
    } else if (key == Qt::Key_Tab) {
        // Tab is taken from the grid and leads to the quantity; getting there enters Panel2, which
        // loads the selected row.
        key = 0;
        v_quantita->setFocus(Qt::TabFocusReason);
    }
}

void TEVAORDP::v_grigliaTitleClick(vcl::TColumn* column)
{
    if (!column)
        return;
    ordinamento = column->Index();
    // The table is only sorted anew, not loaded again, so the quantities already marked stay.
    sor->set_OrderFields(indice_evaordp(ordinamento));
    colora_titoli_posizione(v_griglia, ordinamento + 1);
}

void TEVAORDP::v_grigliaDblClick(QObject*)
{
    if (sor->Active() && !sor->IsEmpty())
        ARC->esegui_programma(QStringLiteral("GESORDP"), sor->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                              true);
}

bool TEVAORDP::saldo_scelto() const { return v_saldo_acconto->Text() == evaordp_saldo; }

void TEVAORDP::abilita_caselle(bool saldo)
{
    // Both options apply only to a row that closes its order; with acconto v_saldo_accontoChange
    // clears them as well.
    v_saldo_materie_prime->setEnabled(saldo);
    v_scarti->setEnabled(saldo);
}

void TEVAORDP::abilita_memorizza(bool abilita)
{
    // The parameters panel is filled before the button is created, and its enter and exit handlers
    // call this method too, so the pointer may still be null.
    if (v_memorizza)
        v_memorizza->setEnabled(abilita);
}

void TEVAORDP::Panel2Enter(QObject*)
{
    if (!sor->Active() || sor->IsEmpty())
        return;
    const double quantita = sor->FieldByName(QStringLiteral("quantita"))->AsFloat();
    const double evasa = sor->FieldByName(QStringLiteral("quantita_evasa"))->AsFloat();
    // A row not marked yet proposes all that remains: 30 remaining shows 30, while a row already
    // marked with 12 shows 12.
    v_quantita->set_Value(evasa == 0 ? quantita : evasa);
    v_saldo_acconto->set_Text(sor->FieldByName(QStringLiteral("saldo_acconto"))->AsString());
    v_saldo_materie_prime->set_Checked(sor->FieldByName(QStringLiteral("saldo_materie_prime"))->AsString() ==
                                       QLatin1String("si"));
    v_scarti->set_Checked(sor->FieldByName(QStringLiteral("scarti"))->AsString() == QLatin1String("si"));
    // Follows the value just loaded, so a row marked as acconto opens with both boxes locked.
    abilita_caselle(saldo_scelto());
}

void TEVAORDP::v_quantitaExit(QObject*)
{
    if (!sor->Active() || sor->IsEmpty())
        return;
    double valore = v_quantita->Value();
    // Zero is allowed: it withdraws the row. Moving to the grid leaves the panel, and Panel2Exit
    // then stores 0 with an empty saldo_acconto.
    if (valore == 0) {
        mostra_messaggio(200, QStringLiteral("la quantità zero [0] serve per annullare l'evasione della riga"));
        v_griglia->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The decimals depend on the article's unit of measure: with two of them, 1.236 becomes 1.24.
    // The rounded value goes back into the field, which Panel2Exit reads.
    const quint16 decimali = ARC->decimali_unita_misura(sor->FieldByName(QStringLiteral("art_codice"))->AsString(),
                                                        QString());
    valore = arrotonda(decimali, valore);
    v_quantita->set_Value(valore);
    // Proposes the choice from the quantity: with 30 remaining, 30 or 31 gives saldo and 29 gives
    // acconto. For a single order the choice was fixed by ordine_singolo and is not touched.
    if (progressivo == 0) {
        v_saldo_acconto->set_Text(sor->FieldByName(QStringLiteral("quantita"))->AsFloat() <= valore ? evaordp_saldo
                                                                                                    : evaordp_acconto);
        // Called directly, so that the boxes follow the new text without relying on the combo to
        // raise its event when set from code.
        v_saldo_accontoChange(v_saldo_acconto);
    }
}

void TEVAORDP::v_saldo_accontoChange(QObject*)
{
    const bool saldo = saldo_scelto();
    abilita_caselle(saldo);
    // The boxes are cleared and not just locked, or a tick from before would still be read when
    // the panel is left.
    if (!saldo) {
        v_saldo_materie_prime->set_Checked(false);
        v_scarti->set_Checked(false);
    }
}

void TEVAORDP::v_saldo_accontoExit(QObject*)
{
    // A quantity that covers what remains cannot stay acconto. The opposite is allowed: 25 out of
    // 30 may be declared saldo, which closes the order short.
    if (sor->Active() && !sor->IsEmpty() &&
        sor->FieldByName(QStringLiteral("quantita"))->AsFloat() <= v_quantita->Value())
        v_saldo_acconto->set_Text(evaordp_saldo);
    v_saldo_accontoChange(v_saldo_acconto);
}

void TEVAORDP::v_scartiClick(QObject*)
{
    // v_scarti requires v_saldo_materie_prime, so ticking it ticks the other. Panel2Exit keeps the
    // same rule when it stores the row.
    if (v_scarti->Checked())
        v_saldo_materie_prime->set_Checked(true);
}

void TEVAORDP::Panel2Exit(QObject*)
{
    if (!sor->Active() || sor->IsEmpty())
        return;
    const double evasa = v_quantita->Value();
    // The rules of the single fields are applied again to the values about to be stored, because
    // the panel can be left without passing through each field.
    QString saldo_acconto = v_saldo_acconto->Text();
    // Without a quantity the row is neither saldo nor acconto.
    if (evasa == 0)
        saldo_acconto.clear();
    else if (sor->FieldByName(QStringLiteral("quantita"))->AsFloat() <= evasa)
        saldo_acconto = evaordp_saldo;
    bool saldo_mp = v_saldo_materie_prime->Checked();
    // A partial delivery leaves the raw materials open, whatever the box says.
    if (saldo_acconto == evaordp_acconto)
        saldo_mp = false;
    // Never stored on its own: with saldo_mp false this is false too, even if the box is ticked.
    const bool scarti = saldo_mp && v_scarti->Checked();
    // The four fields are written in one edit, so the row does not reach the table with a quantity
    // that disagrees with its flags.
    sor->Edit();
    sor->FieldByName(QStringLiteral("quantita_evasa"))->set_AsFloat(evasa);
    sor->FieldByName(QStringLiteral("saldo_acconto"))->set_AsString(saldo_acconto);
    sor->FieldByName(QStringLiteral("saldo_materie_prime"))->set_AsString(si_no(saldo_mp));
    sor->FieldByName(QStringLiteral("scarti"))->set_AsString(si_no(scarti));
    sor->Post();
    evaso_uno = true;
    abilita_memorizza(true);
}

void TEVAORDP::v_memorizzaClick(QObject*)
{
    // Locked before anything else, so that a second click cannot start the same rows again.
    abilita_memorizza(false);
    // An edit still pending in sor has to reach the table first, because righe_evaordp is handed
    // nothing from this form.
    if (sor->Active() && sor->State() != dsBrowse)
        sor->Post();
    tevasione_ordini evasione(ARC->arcdit, *valdsb);
    // All rows of the run are registered under the one date in the parameters.
    evasione.data_registrazione = v_data_registrazione->Date();
    evasione.esegui(righe_evaordp());
    close();
}

// Takes the rows from a reader instead of the filters. The reader window fills parallel lists in
// which one index stands for one reading; they are turned into lettura_evaordp records and
// imported into the work table.
void TEVAORDP::v_lettoreClick(QObject*)
{
    auto finestra = crea_acquisizione_lettore(this);
    tacquisizione_lettore* lettore = acquisizione_lettore(finestra.get());
    lettore->codice_terlas = QStringLiteral("EVAORDP");
    // The optional lists have to be created before the window is shown; the order and type lists
    // are dereferenced in the loop below.
    lettore->lista_progressivo_evasione.emplace();
    lettore->lista_riga_evasione.emplace();
    lettore->lista_tipo_evasione.emplace();
    finestra->ShowModal();
    // Without confirmation the work table and the screen stay as they were.
    if (!lettore->conferma)
        return;
    QList<lettura_evaordp> letture;
    // The article list sets the number of readings. The other lists are read with value(i), which
    // gives an empty text when one is shorter, and an empty quantity becomes 0.
    for (qsizetype i = 0; i < lettore->lista_art_codice.size(); ++i) {
        lettura_evaordp l;
        l.art_codice = lettore->lista_art_codice[i];
        l.riferimento_1 = lettore->lista_progressivo_evasione->value(i);
        // The reader hands quantities in the session's number format, never
        // the machine's.
        l.quantita = vcl::StrToFloatDef(lettore->lista_quantita.value(i).trimmed(), 0);
        l.riferimento_3 = lettore->lista_tipo_evasione->value(i);
        letture << l;
    }
    // Returns the readings that could not be loaded. They are shown to the user but do not hold
    // back the others.
    const QStringList scartate = importa_letture_evaordp(letture);
    if (!scartate.isEmpty())
        mostra_messaggio(200,
                         QStringLiteral("righe del lettore non caricate:\r\n") + scartate.join(QStringLiteral("\r\n")));
    riapri_tabella();
    // Imported rows count as marked, so any row in the table is enough to allow the run; with none
    // the button stays locked.
    evaso_uno = sor->RecordCount() > 0;
    // The base's handler only, since the own one would call carica and select orders by the
    // filters.
    TELABORA::v_confermaClick(this);
    abilita_memorizza(evaso_uno);
}

void inizializza_QVEVAORDP() { vcl::register_form<TEVAORDP>(QStringLiteral("TEVAORDP")); }

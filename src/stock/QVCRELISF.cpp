/*
 * Asks the user which purchase list to update and hands the answer back through two public fields.
 * The opener puts the proposed list in tla_codice before showing; FormShow copies it to the screen
 * and then empties both fields, so what they hold afterwards comes from BitBtn1Click alone.
 */
#include "QVCRELISF.h"

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "collegamento_archivio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

TCRELISF::TCRELISF(QWidget* owner) : TFORMBASE(owner) {}

void TCRELISF::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("Aggiornamento listini di acquisto"));
    resize(470, 150);
    using vcl::componente;
    tla = vcl::query(this, QStringLiteral("tla"), ARC ? ARC->arcdit : nullptr,
                     QStringLiteral("select codice, descrizione from tla where codice = :codice"));

    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_tla_codice"), {10, 14, 110, 17}, QStringLiteral("listino"));
    v_tla_codice = componente<trzedit_vx>(this, QStringLiteral("v_tla_codice"), {125, 10, 60, 21});
    imposta_lookup(
        v_tla_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("tla"), QStringLiteral("TLA"), QStringLiteral("GESTLA")});
    v_tla_codice->OnExit = [this](QObject*) { controlla_listino(); };
    v_tla_descrizione = vcl::componente_dati<trzdbeditdescrizione_vx>(
        this, QStringLiteral("v_tla_descrizione"), create_ds(tla), QStringLiteral("descrizione"), {190, 10, 265, 21});

    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_tipo_aggiornamento"), {10, 46, 110, 17},
                              QStringLiteral("aggiornamento"));
    v_tipo_aggiornamento = componente<trzcombobox_vx>(this, QStringLiteral("v_tipo_aggiornamento"), {125, 42, 180, 21});
    v_tipo_aggiornamento->set_Style(vcl::csDropDownList);
    v_tipo_aggiornamento->set_Items(
        {QStringLiteral("listino fornitore"), QStringLiteral("listino di acquisto"), QStringLiteral("nessuno")});
    v_tipo_aggiornamento->set_ItemIndex(0);

    BitBtn1 = componente<vcl::TRzBitBtn>(this, QStringLiteral("BitBtn1"), {125, 85, 100, 26});
    BitBtn1->set_Caption(QStringLiteral("Conferma"));
    BitBtn1->set_ModalResult(vcl::mrOk);
    // The list is checked again when the focus reaches the button, not just on leaving the code
    // field.
    BitBtn1->OnEnter = [this](QObject*) { controlla_listino(); };
    BitBtn1->OnClick = [this](QObject* s) { BitBtn1Click(s); };
}

void TCRELISF::FormShow()
{
    TFORMBASE::FormShow();
    v_tla_codice->set_Text(tla_codice);
    // The query opens on the proposed code, so this line and the one above must stay before
    // tla_codice is cleared, or the dialog would show no list.
    tla->apri({{"codice", tla_codice}});
    // Closed any other way than by "Conferma", the dialog updates nothing.
    tipo_aggiornamento.clear();
    tla_codice.clear();
    ARC->disabilita_campo(v_tla_codice);
    v_tipo_aggiornamento->set_ItemIndex(0);
}

void TCRELISF::controlla_listino() { tabella_controllo(true, tla, v_tla_codice, true, nullptr, nullptr, nullptr); }

void TCRELISF::visualizza_descrizioni()
{
    TFORMBASE::visualizza_descrizioni();
    // The field is null until CreateComponents has run; a refresh before that skips the lookup.
    if (v_tla_codice)
        tabella_controllo(true, tla, v_tla_codice, false, nullptr, nullptr, nullptr);
}

// The button's modal result closes the dialog after this.
void TCRELISF::BitBtn1Click(QObject*)
{
    // The cases follow the order of the items set in CreateComponents: 0 gives "fls" with
    // tla_codice left empty, 1 gives "lsa" with the code on screen, 2 leaves both fields empty.
    // Reordering the items means changing the cases too.
    switch (v_tipo_aggiornamento->ItemIndex()) {
    case 0: tipo_aggiornamento = QStringLiteral("fls"); break;
    case 1:
        tipo_aggiornamento = QStringLiteral("lsa");
        tla_codice = v_tla_codice->Text();
        break;
    default: break;
    }
}

void inizializza_QVCRELISF() { vcl::register_form<TCRELISF>(QStringLiteral("TCRELISF")); }

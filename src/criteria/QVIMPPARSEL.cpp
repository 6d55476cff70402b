/*
 * Asks for the name of a parameter set and returns the answer in public fields. The caller sets
 * utn_codice and prg_codice before the form is shown; FormShow clears the previous answer and
 * lists the sets found for those two values. A double click on the list only fills in the name.
 * Conferma looks the name up in the open query, asks before replacing a match, fills the result
 * fields and closes, while Esc closes with an empty codice_parsel.
 */
#include "QVIMPPARSEL.h"

#include "FormKit.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "DMARC.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"
#include "raizeedit_vx.h"

TIMPPARSEL::TIMPPARSEL(QWidget* owner) : TBASE(owner) {}

TIMPPARSEL::~TIMPPARSEL() = default;

void TIMPPARSEL::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Memorizza parametri elaborazione"));
    // With no border icons the title bar offers no close button. Conferma and Esc are the exits
    // coded here, and both settle codice_parsel before closing.
    set_BorderIcons(0);
    resize(420, 360);
    lbl_codice = vcl::componente<vcl::TRzLabel>(this, QStringLiteral("lbl_codice"), QRect(8, 8, 300, 16));
    lbl_codice->set_Caption(QStringLiteral("descrizione parametrizzazione"));
    v_codice = vcl::componente<trzedit_vx>(this, QStringLiteral("v_codice"), QRect(8, 26, 300, 21));
    v_codice->setMaxLength(30);
    QFont grassetto = v_codice->font();
    grassetto.setBold(true);
    v_codice->setFont(grassetto);
    v_privato = vcl::componente<vcl::TRzCheckBox>(this, QStringLiteral("v_privato"), QRect(320, 28, 90, 17));
    v_privato->set_Caption(QStringLiteral("privato"));
    v_privato->setToolTip(QStringLiteral("spunta per definire i parametri di selezione come privati per l'utente"));
    v_privato->set_Checked(true);

    query = vcl::componente<TMyQuery_vx>(this, QStringLiteral("query"));
    query->set_Connection(ARC->arc);
    query->SQL().set_Text(QStringLiteral("select *\r\nfrom parsel\r\nwhere utn_codice = :utn_codice and prg_codice "
                                         "= :prg_codice\r\norder by codice"));
    query_ds = create_ds(query);
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), QRect(8, 56, 404, 250));
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(query_ds);
    v_griglia->Columns()->Add(QStringLiteral("codice"), QStringLiteral("descrizione impostazioni già assegnate"));
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };

    pannello_conferma = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_conferma"));
    pannello_conferma->resize(pannello_conferma->width(), 40);
    pannello_conferma->set_Align(vcl::alBottom);
    v_conferma = vcl::componente<vcl::TRzBitBtn>(pannello_conferma, QStringLiteral("v_conferma"), QRect(8, 8, 90, 25));
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

// The query is closed before its parameters change, so that Open runs with the values of this
// showing. Clearing the result first keeps a name confirmed in an earlier showing from being
// returned again.
void TIMPPARSEL::FormShow()
{
    TBASE::FormShow();
    codice_parsel.clear();
    id_sostituito = 0;
    query->Close();
    query->ParamByName(QStringLiteral("utn_codice"))->set_AsString(utn_codice);
    query->ParamByName(QStringLiteral("prg_codice"))->set_AsString(prg_codice);
    query->Open();
}

// Copies the name without confirming it. Conferma then finds that name in the list and asks about
// the replacement. The IsEmpty test matters because an empty list has no current row to read.
void TIMPPARSEL::v_grigliaDblClick(QObject*)
{
    if (query->Active() && !query->IsEmpty())
        v_codice->set_Text(query->FieldByName(QStringLiteral("codice"))->AsString());
}

// With a listed set "MENSILE" of id 12, typing that name and answering 1 gives codice_parsel
// "MENSILE" and id_sostituito 12; another answer gives an empty name and 0. An unlisted name is
// returned as typed, with 0.
void TIMPPARSEL::v_confermaClick(QObject*)
{
    const QString testo = v_codice->Text();
    id_sostituito = 0;
    if (query->Active() && query->Locate(QStringLiteral("codice"), testo, {})) {
        if (mostra_messaggio(304,
                             QStringLiteral("la parametrizzazione è già stata definita\r\nconferma per "
                                            "sostituirla")) == 1) {
            codice_parsel = testo;
            // Locate has left the query on the matching row, so this id belongs to the set being
            // replaced.
            id_sostituito = query->FieldByName(QStringLiteral("id"))->AsInteger();
        } else {
            // A refusal does not lead back to the name: the form still closes, and the empty name
            // tells the caller to store nothing.
            codice_parsel.clear();
        }
    } else {
        codice_parsel = testo;
    }
    privato = v_privato->Checked() ? QStringLiteral("si") : QStringLiteral("no");
    Close();
}

// The base sees the key first, so an Esc it has already set to 0 is not handled again. Esc with
// Shift, Ctrl or Alt is left alone.
void TIMPPARSEL::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TBASE::FormKeyDown(key, shift);
    if (key == Qt::Key_Escape && !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        key = 0;
        codice_parsel.clear();
        Close();
    }
}

void inizializza_QVIMPPARSEL() { vcl::register_form<TIMPPARSEL>(QStringLiteral("TIMPPARSEL")); }

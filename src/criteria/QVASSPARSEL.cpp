/*
 * Shows the saved parameter sets of one program in a read-only grid and hands the chosen one back
 * through the form's own fields. The caller fills prg_codice and utn_codice before showing the
 * form, and FormShow runs the query with them. Confirm, a double click and plain Enter all end in
 * scegli, which copies the current row's name and owner out and closes. Deletion works on the
 * current row too, but leaves the dialog open.
 */
#include "QVASSPARSEL.h"

#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Other modifier bits are ignored, so Enter on the numeric keypad, which Qt reports with
// KeypadModifier, still counts as plain.
bool nessun_modificatore_assparsel(Qt::KeyboardModifiers shift)
{
    return !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

TASSPARSEL::TASSPARSEL(QWidget* owner) : TBASE(owner) {}

TASSPARSEL::~TASSPARSEL() = default;

void TASSPARSEL::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Assegna parametri elaborazione"));
    set_BorderIcons(0);
    resize(460, 360);

    query = vcl::componente<TMyQuery_vx>(this, QStringLiteral("query"));
    query->set_Connection(ARC->arc);
    // The user's own sets come whatever their privato value; another user's set comes only when
    // privato is exactly 'no', so a null there hides it.
    query->SQL().set_Text(QStringLiteral("select *\r\nfrom parsel\r\nwhere prg_codice = :prg_codice\r\nand "
                                         "(utn_codice = :utn_codice or (utn_codice <> :utn_codice and privato = "
                                         "'no'))\r\norder by codice"));
    query_ds = create_ds(query);

    pannello_conferma = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_conferma"));
    pannello_conferma->resize(pannello_conferma->width(), 40);
    pannello_conferma->set_Align(vcl::alBottom);
    v_conferma = vcl::componente<vcl::TRzBitBtn>(pannello_conferma, QStringLiteral("v_conferma"), QRect(8, 8, 90, 25));
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_cancella = vcl::componente<vcl::TRzBitBtn>(pannello_conferma, QStringLiteral("v_cancella"),
                                                 QRect(362, 8, 90, 25));
    v_cancella->set_Caption(QStringLiteral("Cancella"));
    v_cancella->set_Hint(QStringLiteral("cancella riga selezionata"));

    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"));
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(query_ds);
    for (const auto& [campo, titolo] : {std::pair{"codice", "descrizione"}, std::pair{"utn_codice", "utente"}})
        v_griglia->Columns()->Add(QLatin1String(campo), QLatin1String(titolo));

    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_cancella->OnClick = [this](QObject* s) { v_cancellaClick(s); };
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
    v_griglia->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        v_grigliaKeyDown(s, key, shift);
    };
}

void TASSPARSEL::FormShow()
{
    TBASE::FormShow();
    codice_parsel.clear();
    // Taken again at each show; a caller that reuses the form must set utn_codice first, because
    // scegli leaves the owner's code in it.
    utente_dialogo = utn_codice;
    query->Close();
    query->ParamByName(QStringLiteral("prg_codice"))->set_AsString(prg_codice);
    query->ParamByName(QStringLiteral("utn_codice"))->set_AsString(utn_codice);
    query->Open();
    abilita_cancella();
}

// Looks only at whether there is a row. Ownership is checked at the click, so the button needs no
// refresh when the current row moves.
void TASSPARSEL::abilita_cancella()
{
    if (query->IsEmpty())
        ARC->disabilita_campo(v_cancella);
    else
        ARC->abilita_campo(v_cancella, false);
}

// On an empty list it just closes: codice_parsel stays as FormShow cleared it and utn_codice still
// holds the active user.
void TASSPARSEL::scegli()
{
    if (query->Active() && !query->IsEmpty()) {
        codice_parsel = query->FieldByName(QStringLiteral("codice"))->AsString();
        utn_codice = query->FieldByName(QStringLiteral("utn_codice"))->AsString();
    }
    Close();
}

void TASSPARSEL::v_confermaClick(QObject*) { scegli(); }

void TASSPARSEL::v_grigliaDblClick(QObject*) { scegli(); }

void TASSPARSEL::v_grigliaKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    if (vcl::tasto_invio(key) && nessun_modificatore_assparsel(shift)) {
        key = 0;
        scegli();
    }
}

// Reads the current row, so the query must be open and not empty; v_cancellaClick checks that
// before calling.
bool TASSPARSEL::cancellazione_permessa() const
{
    return query->FieldByName(QStringLiteral("utn_codice"))->AsString() == utente_dialogo ||
        ARC->sessione.utente_supervisore || impostazione_utente(QStringLiteral("manutentore")) == QStringLiteral("si");
}

void TASSPARSEL::v_cancellaClick(QObject*)
{
    if (!query->Active() || query->IsEmpty())
        return;
    if (!cancellazione_permessa()) {
        mostra_messaggio(2,
                         QStringLiteral("la parametrizzazione appartiene all'utente ") +
                             query->FieldByName(QStringLiteral("utn_codice"))->AsString() +
                             QStringLiteral("\r\npuò cancellarla solo il proprietario, un supervisore o un "
                                            "manutentore"));
        return;
    }
    // Asked only once the right to delete is established; any answer but 1 keeps the set.
    if (mostra_messaggio(301, QString()) != 1)
        return;
    query->Delete();
    // Deleting the last row must also disable the button.
    abilita_cancella();
}

void TASSPARSEL::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The base handler sees the key first; if it sets key to 0, the Escape below is not acted on.
    TBASE::FormKeyDown(key, shift);
    if (key == Qt::Key_Escape && nessun_modificatore_assparsel(shift)) {
        key = 0;
        codice_parsel.clear();
        Close();
    }
}

void inizializza_QVASSPARSEL() { vcl::register_form<TASSPARSEL>(QStringLiteral("TASSPARSEL")); }

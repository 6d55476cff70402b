/*
 * Shows one help text kept in table hlp under a program code and a field name, and lets a
 * supervisor write it. FormShow takes the key from codice, loads the text and records in
 * esiste_hlp whether the row exists. v_confermaClick relies on that key and flag to choose between
 * update and insert, so it must run after the show. Other users get a shorter window with the
 * button hidden and the text disabled.
 */
#include "QVGESHLP.h"

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// The reader's window: the text alone, at the design zoom.
constexpr int altezza_sola_lettura = 165;

} // namespace

TGESHLP::TGESHLP(QWidget* owner) : TBASE(owner) {}

void TGESHLP::CreateComponents()
{
    using vcl::componente;
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Documentazione personalizzata"));
    resize(600, 300);

    pannello_bottoni = componente<vcl::TRzPanel>(this, QStringLiteral("pannello_bottoni"), {0, 260, 600, 40});
    pannello_bottoni->set_Align(vcl::alBottom);
    v_conferma = componente<vcl::TRzBitBtn>(pannello_bottoni, QStringLiteral("v_conferma"), {5, 7, 100, 26});
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };

    v_pannello = componente<vcl::TRzPanel>(this, QStringLiteral("v_pannello"));
    v_pannello->set_Align(vcl::alClient);
    v_descrizione = componente<trzmemo_vx>(v_pannello, QStringLiteral("v_descrizione"));
    vcl::set_align(v_descrizione, vcl::alClient);

    hlp_select = vcl::query(this, QStringLiteral("hlp_select"), ARC->arc,
                            QStringLiteral("select descrizione\nfrom hlp\n"
                                           "where prg_codice = :prg_codice and nome_campo = :nome_campo"));
    // Created without a statement: v_confermaClick supplies it once it is known whether the row
    // exists.
    hlp_update = vcl::query(this, QStringLiteral("hlp_update"), ARC->arc);
}

void TGESHLP::FormShow()
{
    TBASE::FormShow();
    // value() gives an invalid QVariant past the end of the list, so a missing part of the key
    // becomes an empty string instead of a failed access.
    const QVariantList chiave = codice.toList();
    prg_codice = chiave.value(0).toString();
    nome_campo = chiave.value(1).toString();

    const bool supervisore = ARC->sessione.utente_supervisore;
    if (!supervisore) {
        v_conferma->hide();
        // The height follows the user's zoom: at 120 percent it is 165 * 120 / 100 = 198 pixels.
        resize(width(), altezza_sola_lettura * ARC->aspetto.percentuale_zoom / 100);
        v_pannello->setEnabled(false);
    }
    esiste_hlp = hlp_select->apri({{"prg_codice", prg_codice}, {"nome_campo", nome_campo}});
    if (esiste_hlp) {
        v_descrizione->set_Text(hlp_select->FieldByName(QStringLiteral("descrizione"))->AsString());
        if (supervisore)
            v_conferma->setFocus();
        return;
    }
    v_descrizione->set_Text(QString());
    if (!supervisore)
        mostra_messaggio(200, QStringLiteral("non esiste documentazione personalizzata per questo campo"));
}

void TGESHLP::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Only Esc: this window keeps out of the root form's key map.
    if (key == Qt::Key_Escape && (shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The key is zeroed to mark it as handled before the window closes.
        key = 0;
        Close();
    }
}

void TGESHLP::v_confermaClick(QObject*)
{
    const QString testo = v_descrizione->Text();
    // An empty text writes nothing, so a row that already exists keeps its description. Both
    // statements use the same three parameter names, which lets the binding below serve either
    // one.
    if (!testo.isEmpty()) {
        hlp_update->SQL().set_Text(esiste_hlp
                                       ? QStringLiteral("update hlp set descrizione = :descrizione\n"
                                                        "where prg_codice = :prg_codice and nome_campo = "
                                                        ":nome_campo")
                                       : QStringLiteral("insert into hlp\n(prg_codice, nome_campo, descrizione)\n"
                                                        "values (:prg_codice, :nome_campo, :descrizione)"));
        hlp_update->ParamByName(QStringLiteral("prg_codice"))->set_AsString(prg_codice);
        hlp_update->ParamByName(QStringLiteral("nome_campo"))->set_AsString(nome_campo);
        hlp_update->ParamByName(QStringLiteral("descrizione"))->set_AsMemo(testo);
        // If the write raises an exception, Close is not reached and the window stays open with
        // the typed text.
        hlp_update->Execute();
    }
    Close();
}

void inizializza_QVGESHLP() { vcl::register_form<TGESHLP>(QStringLiteral("TGESHLP")); }

/*
 * Asks for the prices and the discount code of a sales break and tells the caller whether to use
 * them. CreateComponents builds the controls, imposta_schermata adds the query behind the
 * discount's description, and FormCreate and FormShow fit the price fields to the configured
 * format and the article's units. The discount code is checked through controllo_sconto, both on
 * leaving the field and on the screen's refresh. Nothing is saved here: Conferma only sets
 * `aggiorna` before closing.
 */
#include "QVGENLSVSC.h"

#include "DMARC.h"
#include "FormKit.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "collegamento_archivio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

const QString kEtichettaPrezzoUm = QStringLiteral("prezzo u.m. ");

trznumericedit_vx* campo_prezzo_scaglione(QWidget* form, const QString& nome, int y, vcl::TRzLabel*& etichetta)
{
    // The label is handed back through the reference because its caption depends on the unit,
    // which FormShow reads later. For "v_tum_prezzo" it is named "v_l_tum_prezzo".
    etichetta = vcl::componente<vcl::TRzLabel>(form, QStringLiteral("v_l_") + nome.mid(2), {20, y + 3, 120, 16});
    return vcl::componente<trznumericedit_vx>(form, nome, {150, y, 110, 21});
}

} // namespace

TGENLSVSC::TGENLSVSC(QWidget* owner) : TFORMBASE(owner) {}

void TGENLSVSC::CreateComponents()
{
    using vcl::componente;
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("GENLSVSC"));
    resize(520, 200);

    v_prezzo = campo_prezzo_scaglione(this, QStringLiteral("v_prezzo"), 50, v_l_prezzo);
    v_tum_prezzo = campo_prezzo_scaglione(this, QStringLiteral("v_tum_prezzo"), 78, v_l_tum_prezzo);
    v_tum_prezzo->set_DisplayFormat(QStringLiteral(",0.0000;-,0.0000;#"));

    auto* etichetta = componente<vcl::TRzLabel>(this, QStringLiteral("v_l_tsm_codice"), {20, 109, 120, 16});
    etichetta->set_Caption(QStringLiteral("codice sconto"));
    v_tsm_codice = componente<trzedit_vx>(this, QStringLiteral("v_tsm_codice"), {150, 106, 60, 21});
    v_tsm_codice->set_MaxLength(4);
    v_tsm_codice->set_Hint(QStringLiteral("codice sconto [F4 F5 F6] [Ctrl+F5 sconti percentuali]"));
    imposta_lookup(
        v_tsm_codice,
        {QStringLiteral("ARC.ARCDIT"), QStringLiteral("TSM"), QStringLiteral("TSM"), QStringLiteral("GESTSM")});
    v_tsm_codice->OnExit = [this](QObject* s) { v_tsm_codiceExit(s); };
    v_tsm_codice->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) {
        v_tsm_codiceKeyDown(key, shift);
    };
    v_tsm_descrizione = componente<trzdbeditdescrizione_vx>(this, QStringLiteral("v_tsm_descrizione"),
                                                            {220, 106, 280, 21});
    v_tsm_descrizione->set_TabStop(false);

    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {150, 145, 100, 26});
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_esci"), {260, 145, 100, 26});
    v_esci->set_Caption(QStringLiteral("Esci"));
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
}

void TGENLSVSC::imposta_schermata()
{
    TFORMBASE::imposta_schermata();
    // controllo_sconto uses this query, so it must exist before the first check. The description
    // edit it is bound to comes from CreateComponents, which has to run earlier.
    tsm = vcl::query(this, QStringLiteral("tsm"), ARC->arcdit,
                     QStringLiteral("select descrizione\nfrom tsm\nwhere codice = :codice"));
    v_tsm_descrizione->set_DataSource(create_ds(tsm));
    v_tsm_descrizione->set_DataField(QStringLiteral("descrizione"));
}

void TGENLSVSC::FormCreate()
{
    TFORMBASE::FormCreate();
    v_prezzo->set_decimalplaces(ARC->formati.decimali_prezzo_ven);
    // An empty configured mask leaves the field's own format in place instead of clearing it.
    if (!ARC->formati.maschera_prezzo_ven.isEmpty())
        v_prezzo->set_DisplayFormat(ARC->formati.maschera_prezzo_ven);
}

void TGENLSVSC::FormShow()
{
    TFORMBASE::FormShow();
    v_l_prezzo->set_Caption(kEtichettaPrezzoUm + tum_codice);
    // Without a sales unit there is no second price to enter: its label goes blank and the edit is
    // disabled. With units KG and PZ the labels read "prezzo u.m. KG" and "prezzo u.m. PZ".
    const bool per_unita = !tum_codice_vendite.isEmpty();
    v_l_tum_prezzo->set_Caption(per_unita ? kEtichettaPrezzoUm + tum_codice_vendite : QString());
    v_tum_prezzo->setEnabled(per_unita);
}

// Same check as on exit, but with `blocco` false; only leaving the field passes true.
void TGENLSVSC::visualizza_stampa_elabora() { controllo_sconto(false); }

// An empty code is accepted: the break then has no discount.
void TGENLSVSC::controllo_sconto(bool blocco)
{
    tabella_controllo(true, tsm, v_tsm_codice, blocco, nullptr, nullptr, nullptr);
}

void TGENLSVSC::v_tsm_codiceExit(QObject*) { controllo_sconto(true); }

void TGENLSVSC::v_tsm_codiceKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Exactly Ctrl+F5, apart from the keypad flag; plain F5 and Ctrl+Shift+F5 pass through
    // untouched.
    if (key != Qt::Key_F5 || (shift & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return;
    // Cleared before the other window opens, so the key counts as handled here.
    key = 0;
    ARC->apri_sconti_percentuali(v_tsm_codice);
    focusNextChild();
}

void TGENLSVSC::v_confermaClick(QObject*)
{
    // Must be set before Close. v_esciClick closes without touching it, which is how the caller
    // tells the two buttons apart.
    aggiorna = true;
    Close();
}

void TGENLSVSC::v_esciClick(QObject*) { Close(); }

void inizializza_QVGENLSVSC() { vcl::register_form<TGENLSVSC>(QStringLiteral("TGENLSVSC")); }

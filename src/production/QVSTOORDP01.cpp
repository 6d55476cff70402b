/*
 * Lets the user choose which of an order's production loads to reverse, and changes no data
 * itself. The caller binds a list to `ds` and sets `opt_situazione` before the show; after the
 * close it reads the choice from `mmt_progressivo` and the modal result. FormShow() notes the last
 * load of the list, and v_storna_rigaClick() compares the selected one with it. The buttons and
 * the keyboard end in chiudi_con(), which sets both results together.
 */
#include "QVSTOORDP01.h"

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "tasto_invio.h"
#include "TDBGridColumns.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "mostra_messaggio.h"
#include "trzdbgrid_vx.h"

TSTOORDP01::TSTOORDP01(QWidget* owner) : TBASE(owner) {}

void TSTOORDP01::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("STOORDP01 Selezione movimento di magazzino da stornare"));
    resize(960, 420);
    // The source starts without a dataset, so the handlers that read the list must first check
    // that the caller has bound and opened one.
    ds = new TDataSource(this);
    ds->setObjectName(QStringLiteral("ds"));
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {8, 8, 944, 360});
    v_griglia->set_DataSource(ds);
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"data_registrazione", "data registrazione", 90}, std::tuple{"progressivo", "progressivo", 70},
          std::tuple{"tmo_codice", "causale", 50}, std::tuple{"tmo_descrizione", "descrizione", 160},
          std::tuple{"tma_codice", "deposito", 50}, std::tuple{"tma_descrizione", "descrizione", 160},
          std::tuple{"numero_documento", "numero", 70}, std::tuple{"serie_documento", "serie", 40},
          std::tuple{"data_documento", "data documento", 90}, std::tuple{"quantita", "quantità", 90}})
        v_griglia->Columns()->Add(QLatin1String(campo), QString::fromUtf8(titolo), larghezza);
    v_storna_riga = vcl::componente<vcl::TRzBitBtn>(this, QStringLiteral("v_storna_riga"), {8, 380, 140, 28},
                                                    QStringLiteral("storna riga"));
    v_storna_riga->set_Hint(QStringLiteral("storna movimento selezionato"));
    v_storna_riga->OnClick = [this](QObject* s) { v_storna_rigaClick(s); };
    v_storna_tutto = vcl::componente<vcl::TRzBitBtn>(this, QStringLiteral("v_storna_tutto"), {156, 380, 140, 28},
                                                     QStringLiteral("storna tutto"));
    v_storna_tutto->set_Hint(QStringLiteral("storna tutti i movimenti"));
    v_storna_tutto->OnClick = [this](QObject* s) { v_storna_tuttoClick(s); };
    v_esci = vcl::componente<vcl::TRzBitBtn>(this, QStringLiteral("v_esci"), {304, 380, 140, 28},
                                             QStringLiteral("Esci"));
    v_esci->set_Hint(QStringLiteral("esci senza eseguire storni"));
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
}

void TSTOORDP01::FormShow()
{
    TBASE::FormShow();
    // Both numbers are cleared at each show, so a form shown again does not carry over the
    // previous choice.
    mmt_progressivo = 0;
    ultimo_progressivo = 0;
    TDataSet* lista = ds->DataSet();
    const bool vuota = !lista || !lista->Active() || lista->IsEmpty();
    if (!vuota) {
        // Relies on the caller's order, oldest first: the last row is the newest load. It also
        // leaves the cursor on the one row that can always be reversed alone.
        lista->Last();
        ultimo_progressivo = lista->FieldByName(QStringLiteral("progressivo"))->AsInteger();
        // The column is found by its field name, so moving or adding columns does not put the
        // quantity mask on the wrong one.
        for (int i = 0; i < v_griglia->Columns()->Count(); ++i)
            if (v_griglia->Columns()->Items(i)->FieldName() == QLatin1String("quantita"))
                v_griglia->Columns()->Items(i)->set_DisplayFormat(ARC->formati.maschera_quantita_griglia);
    }
    v_storna_riga->setEnabled(!vuota);
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TSTOORDP01::v_storna_rigaClick(QObject*)
{
    TDataSet* lista = ds->DataSet();
    // FormKeyDown() calls this handler directly on Enter, where a disabled button would not stop
    // it, so the button's state is checked here too.
    if (!v_storna_riga->isEnabled() || !lista || !lista->Active() || lista->IsEmpty())
        return;
    mmt_progressivo = lista->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    // Loads of an open order go back newest first, or all together.
    if (opt_situazione == QLatin1String("evaso") || mmt_progressivo == ultimo_progressivo) {
        // With loads 21, 22 and 23, an order in state "evaso" may give back any of them; in
        // another state only 23 gets here, and 21 or 22 lead to the message below.
        chiudi_con(mmt_progressivo);
        return;
    }
    mostra_messaggio(200,
                     QStringLiteral("va stornata prima l'ultima produzione effettuata oppure tutta la produzione"));
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TSTOORDP01::v_storna_tuttoClick(QObject*) { chiudi_con(-1); }

void TSTOORDP01::v_esciClick(QObject*) { chiudi_con(0); }

// Both results are set before Close(), so the caller finds them ready. Load 23 gives mrOk with 23,
// "storna tutto" gives mrOk with -1, and leaving gives mrCancel with 0.
void TSTOORDP01::chiudi_con(int progressivo)
{
    mmt_progressivo = progressivo;
    set_ModalResult(progressivo == 0 ? vcl::mrCancel : vcl::mrOk);
    Close();
}

void TSTOORDP01::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Keys of the numeric pad carry KeypadModifier, so it is masked out and the pad's Enter works
    // like the main one. With Shift, Ctrl or Alt held, the key goes to the base class.
    if ((shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QWidget* attivo = ActiveControl();
        // The focus may be on a widget inside the grid rather than on the grid, hence the ancestor
        // test. With the focus on a button, Enter is not taken as a choice of row and goes on to
        // the base class.
        if (vcl::tasto_invio(key) && attivo && (attivo == v_griglia || v_griglia->isAncestorOf(attivo))) {
            key = 0;
            v_storna_rigaClick(v_griglia);
            return;
        }
        if (key == Qt::Key_Escape) {
            // Escape ends like the exit button, with 0 and mrCancel, and the key is cleared so
            // that it is not handled again.
            key = 0;
            chiudi_con(0);
            return;
        }
    }
    TBASE::FormKeyDown(key, shift);
}

void inizializza_QVSTOORDP01() { vcl::register_form<TSTOORDP01>(QStringLiteral("TSTOORDP01")); }

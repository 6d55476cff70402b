/*
 * Runs a pick list: CreateComponents builds a query on the table named in `testi_` and a read-only
 * grid over it, FormShow opens the query, and Enter or Esc hands a text to the subclass through
 * imposta_scelta before closing. `programma_passato` must be set before the form is shown.
 */
#include "scelta_stampa.h"

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

tscelta_stampa::tscelta_stampa(QWidget* owner, testi_scelta_stampa testi) : TBASE(owner), testi_(std::move(testi)) {}

void tscelta_stampa::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(testi_.caption);
    resize(620, 300);
    // The table's name is the chooser's own, never a value.
    query = vcl::query(this, QStringLiteral("query"), ARC->arc,
                       QStringLiteral("select * from ") + testi_.tabella +
                           QStringLiteral(" where prg_codice = :prg_codice order by descrizione"));
    query_ds = create_ds(query, QStringLiteral("query_ds"));
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {0, 0, 620, 300});
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_DataSource(query_ds);
    v_griglia->set_ReadOnly(true);
    v_griglia->setToolTip(QStringLiteral("[Invio] = seleziona campo  [Esc] = esci"));
    v_griglia->Columns()->Add(QStringLiteral("descrizione"), testi_.titolo_descrizione, 250);
    v_griglia->Columns()->Add(QStringLiteral("testo"), testi_.titolo_testo, 340);
}

void tscelta_stampa::FormShow()
{
    TBASE::FormShow();
    query->apri({{"prg_codice", programma_passato}});
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void tscelta_stampa::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The base sees the key first; what follows acts on whatever it leaves in `key`.
    TBASE::FormKeyDown(key, shift);
    // Other flags, such as the keypad's, do not stop Enter or Esc.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (m != Qt::NoModifier)
        return;
    if (vcl::tasto_invio(key)) {
        key = 0;
        // On an empty list Enter closes without calling imposta_scelta, so the output keeps what
        // it had.
        if (query->Active() && !query->IsEmpty())
            imposta_scelta(query->FieldByName(QStringLiteral("testo"))->AsString());
        Close();
    } else if (key == Qt::Key_Escape) {
        key = 0;
        imposta_scelta(QString());
        Close();
    }
}

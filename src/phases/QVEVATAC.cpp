/*
 * Offers the actions linked to one non-conformity type and returns the code of the chosen one.
 * FormShow clears the previous choice and reruns the query for `tnc_codice`, which the caller must
 * set beforehand; `conferma` then stores the current row's code and `esci` clears it. Both close
 * the form through `chiudi_scelta`, with true for a confirmation and false for an exit.
 */
#include "QVEVATAC.h"

#include "DMARC.h"
#include "FormKit.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "query_vx.h"
#include "scelta_griglia.h"
#include "trzdbgrid_vx.h"

TEVATAC::TEVATAC(QWidget* owner) : TBASE(owner) {}

void TEVATAC::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("EVATAC Ricerca azioni non conformità"));
    resize(560, 400);
    query = vcl::query(this, QStringLiteral("query"), ARC ? ARC->arcdit : nullptr,
                       QStringLiteral("select tncac.tac_codice, tac.descrizione from tncac inner join tac on "
                                      "tac.codice = tncac.tac_codice where tncac.tnc_codice = :tnc_codice order by "
                                      "tncac.tac_codice"));
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {8, 8, 544, 340});
    v_griglia->set_DataSource(create_ds(query));
    v_griglia->Columns()->Add(QStringLiteral("tac_codice"), QStringLiteral("azione"), 100);
    v_griglia->Columns()->Add(QStringLiteral("descrizione"), QStringLiteral("descrizione"), 400);
    v_griglia->OnDblClick = [this](QObject*) { conferma(); };
    bottoni_scelta(
        this, 358, v_conferma, v_esci, [this] { conferma(); }, [this] { esci(); });
}

void TEVATAC::FormShow()
{
    TBASE::FormShow();
    tac_codice.clear();
    query->Close();
    query->ParamByName(QStringLiteral("tnc_codice"))->set_AsString(tnc_codice);
    query->Open();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TEVATAC::conferma()
{
    // An empty grid gives an empty code although the form closes as confirmed, so the code, not
    // the way of closing, tells whether an action was picked.
    tac_codice = query->Active() && !query->IsEmpty() ? query->FieldByName(QStringLiteral("tac_codice"))->AsString()
                                                      : QString();
    chiudi_scelta(this, true);
}

void TEVATAC::esci()
{
    tac_codice.clear();
    chiudi_scelta(this, false);
}

void TEVATAC::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The base class gets just the keys that `tasto_scelta` did not take as confirm or exit.
    if (!tasto_scelta(
            key, shift, [this] { conferma(); }, [this] { esci(); }))
        TBASE::FormKeyDown(key, shift);
}

void inizializza_QVEVATAC() { vcl::register_form<TEVATAC>(QStringLiteral("TEVATAC")); }

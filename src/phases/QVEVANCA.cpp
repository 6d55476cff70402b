/*
 * Lets the operator pick one open non-conformity from a grid and hands its key data back through
 * public fields. The query and the grid are made once in CreateComponents; FormShow then reruns
 * the query for the caller's `art_codice`. Button, double click and key all end in `conferma` or
 * `esci`, so the result is written in one place. `art_codice` is both input and output: after a
 * confirmed row it holds that row's article, so set it again before another show.
 */
#include "QVEVANCA.h"

#include "DMARC.h"
#include "FormKit.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "query_vx.h"
#include "scelta_griglia.h"
#include "trzdbgrid_vx.h"

TEVANCA::TEVANCA(QWidget* owner) : TBASE(owner) {}

void TEVANCA::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("EVANCA Ricerca articoli non conformità"));
    resize(1000, 500);
    // A null `chiusa` fails `<> 'si'` in SQL, so such a row stays out of the list. `progressivo`
    // and `tnc_codice` get no column, but `conferma` reads them, so they must stay in the select.
    query = vcl::query(
        this, QStringLiteral("query"), ARC ? ARC->arcdit : nullptr,
        QStringLiteral("select nct.progressivo, nct.tnc_codice, nct.data_registrazione, nct.frn_codice, "
                       "concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione, nct.art_codice, "
                       "concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione, nct.quantita_lotto, "
                       "nct.quantita_non_conforme, nct.documento_origine from nct inner join frn on frn.codice = "
                       "nct.frn_codice inner join art on art.codice = nct.art_codice where nct.chiusa <> 'si' and "
                       "(:art_codice = '' or nct.art_codice = :art_codice) order by nct.data_registrazione desc, "
                       "nct.progressivo desc"));
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {8, 8, 984, 440});
    v_griglia->set_DataSource(create_ds(query));
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"data_registrazione", "data", 120}, std::tuple{"frn_codice", "fornitore", 90},
          std::tuple{"frn_descrizione", "descrizione", 220}, std::tuple{"art_codice", "articolo", 120},
          std::tuple{"art_descrizione", "descrizione", 220}, std::tuple{"quantita_lotto", "quantità lotto", 80},
          std::tuple{"quantita_non_conforme", "non conforme", 80},
          std::tuple{"documento_origine", "documento carico", 120}})
        v_griglia->Columns()->Add(QLatin1String(campo), QString::fromUtf8(titolo), larghezza);
    v_griglia->OnDblClick = [this](QObject*) { conferma(); };
    bottoni_scelta(
        this, 458, v_conferma, v_esci, [this] { conferma(); }, [this] { esci(); });
}

void TEVANCA::FormShow()
{
    TBASE::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    progressivo = 0;
    // Closed first so that Open runs with the new parameter instead of keeping the previous show's
    // rows.
    query->Close();
    query->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    query->Open();
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    // Only the display drops the decimals: 2.5 stays 2.5 in the field that `conferma` reads.
    for (int i = 0; i < colonne->Count(); ++i)
        if (colonne->Items(i)->FieldName().startsWith(QLatin1String("quantita")))
            colonne->Items(i)->set_DisplayFormat(QStringLiteral("#"));
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TEVANCA::conferma()
{
    // On an empty list the form still closes as confirmed, with `progressivo` at the 0 set by
    // FormShow and the other fields unchanged; test `progressivo` before using them.
    if (query->Active() && !query->IsEmpty()) {
        progressivo = query->FieldByName(QStringLiteral("progressivo"))->AsInteger();
        art_codice = query->FieldByName(QStringLiteral("art_codice"))->AsString();
        tnc_codice = query->FieldByName(QStringLiteral("tnc_codice"))->AsString();
        quantita_non_conforme = query->FieldByName(QStringLiteral("quantita_non_conforme"))->AsFloat();
    }
    chiudi_scelta(this, true);
}

void TEVANCA::esci()
{
    progressivo = 0;
    chiudi_scelta(this, false);
}

void TEVANCA::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (!tasto_scelta(
            key, shift, [this] { conferma(); }, [this] { esci(); }))
        TBASE::FormKeyDown(key, shift);
}

void inizializza_QVEVANCA() { vcl::register_form<TEVANCA>(QStringLiteral("TEVANCA")); }

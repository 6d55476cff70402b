/*
 * Lists the purchase document rows of one article in a grid and returns the chosen one through
 * public fields. The caller fills art_codice and frn_codice before showing the form, because
 * FormShow binds them to the query. Double click and keyboard both end in assegna, which copies
 * the current row into the output fields and closes. The supplier field serves both ways: a filter
 * going in, the chosen document's supplier coming out.
 */
#include "QVVISNCA.h"

#include "DMARC.h"
#include "FormKit.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "query_vx.h"
#include "scelta_griglia.h"
#include "trzdbgrid_vx.h"

namespace {

// One half of the list: the rows of one family of purchase documents.
QString visnca_righe(const char* righe, const char* testata, const char* condizione)
{
    // The table names are put into the text, while article and supplier stay bound parameters.
    // With "dar" and "dat" the join reads "from dar inner join dat on dat.progressivo =
    // dar.progressivo". The condition is appended after the where, so it must start with "and" or
    // be empty.
    const QString r = QLatin1String(righe);
    const QString t = QLatin1String(testata);
    return QStringLiteral("select %2.tipo_documento, %2.data_registrazione, %2.data_documento, %2.numero_documento, "
                          "%2.serie_documento, %2.frn_codice, frn.descrizione1 frn_descrizione, %1.quantita, "
                          "%1.progressivo, %1.riga from %1 inner join %2 on %2.progressivo = %1.progressivo left join "
                          "frn on frn.codice = %2.frn_codice where %1.art_codice = :art_codice and (:frn_codice = '' "
                          "or %2.frn_codice = :frn_codice)")
               .arg(r, t) +
        QLatin1String(condizione);
}

} // namespace

TVISNCA::TVISNCA(QWidget* owner) : TBASE(owner) {}

void TVISNCA::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VISNCA Ricerca documento ingresso"));
    resize(900, 420);
    // Both halves select the same columns in the same order, as the union needs; the order by
    // sorts the joined result, not just the invoices.
    query = vcl::query(this, QStringLiteral("query"), ARC ? ARC->arcdit : nullptr,
                       visnca_righe("dar", "dat", "") + QStringLiteral(" union all ") +
                           visnca_righe("far", "fat", " and fat.tipo_documento = 'fattura'") +
                           QStringLiteral(" order by data_documento desc, numero_documento desc, serie_documento "
                                          "desc"));
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {8, 8, 884, 404});
    v_griglia->set_DataSource(create_ds(query));
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"tipo_documento", "tipo_documento", 90},
          std::tuple{"data_registrazione", "data registrazione", 90},
          std::tuple{"data_documento", "data documento", 90}, std::tuple{"numero_documento", "numero documento", 80},
          std::tuple{"serie_documento", "serie documento", 60}, std::tuple{"frn_codice", "fornitore", 80},
          std::tuple{"frn_descrizione", "descrizione", 220}, std::tuple{"quantita", "quantità", 90}})
        v_griglia->Columns()->Add(QLatin1String(campo), QString::fromUtf8(titolo), larghezza);
    v_griglia->OnDblClick = [this](QObject*) { assegna(); };
}

void TVISNCA::FormShow()
{
    TBASE::FormShow();
    // The outputs are reset on each showing, so leaving without a choice can't hand back the row
    // of an earlier one.
    documento_origine.clear();
    doc_progressivo_origine = doc_riga_origine = 0;
    query->Close();
    query->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    query->ParamByName(QStringLiteral("frn_codice"))->set_AsString(frn_codice);
    query->Open();
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    // The quantity column is found by its field name, so reordering the columns doesn't put the
    // mask on the wrong one.
    for (int i = 0; i < colonne->Count(); ++i)
        if (colonne->Items(i)->FieldName() == QLatin1String("quantita"))
            colonne->Items(i)->set_DisplayFormat(ARC->formati.maschera_quantita_griglia);
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TVISNCA::assegna()
{
    // With no row to take, the form stays open and the outputs keep their reset values.
    if (!query->Active() || query->IsEmpty())
        return;
    frn_codice = query->FieldByName(QStringLiteral("frn_codice"))->AsString();
    // The suffix marks the type as a purchase one: an invoice row gives "fattura acq".
    documento_origine = query->FieldByName(QStringLiteral("tipo_documento"))->AsString() + QStringLiteral(" acq");
    doc_progressivo_origine = query->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    doc_riga_origine = query->FieldByName(QStringLiteral("riga"))->AsInteger();
    chiudi_scelta(this, true);
}

void TVISNCA::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (!tasto_scelta(
            key, shift, [this] { assegna(); }, [this] { chiudi_scelta(this, false); }))
        TBASE::FormKeyDown(key, shift);
}

void inizializza_QVVISNCA() { vcl::register_form<TVISNCA>(QStringLiteral("TVISNCA")); }

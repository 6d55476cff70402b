/*
 * Shows the reader definitions of table las, sorted by code, and keeps the code of the one chosen.
 * The base form works on the query set in CreateComponents; colonne and voci_riga must list the
 * same fields in the same order, and scelta receives the choice.
 */
#include "QVSCELAS.h"

#include "DMARC.h"
#include "FormKit.h"
#include "TField.h"
#include "TRzListView.h"
#include "query_vx.h"

TSCELAS::TSCELAS(QWidget* owner) : tscelta_da_elenco(owner) {}

void TSCELAS::CreateComponents()
{
    tscelta_da_elenco::CreateComponents();
    set_Caption(QStringLiteral("Modalità acquisizione dati"));
    las = vcl::query(this, QStringLiteral("las"), ARC ? ARC->arc : nullptr,
                     QStringLiteral("select codice, periferica_lettura, nome_file from las order by codice"));
    query = las;
}

void TSCELAS::FormShow()
{
    // Cleared at each showing, so an earlier choice cannot pass for a new one.
    las_codice = nessuna_scelta;
    // Closing first makes Open run the query again and show definitions changed meanwhile.
    las->Close();
    las->Open();
    tscelta_da_elenco::FormShow();
    for (int i = 0; i < v_lista->Count(); ++i)
        if (!frn_codice.isEmpty() && v_lista->Items(i)->text(0) == frn_codice)
            v_lista->set_ItemIndex(i);
}

QList<std::pair<QString, int>> TSCELAS::colonne() const
{
    return {{QStringLiteral("codice"), 120}, {QStringLiteral("periferica"), 160}, {QStringLiteral("file"), 400}};
}

QStringList TSCELAS::voci_riga()
{
    return {las->FieldByName(QStringLiteral("codice"))->AsString(),
            las->FieldByName(QStringLiteral("periferica_lettura"))->AsString(),
            las->FieldByName(QStringLiteral("nome_file"))->AsString()};
}

void TSCELAS::scelta(const QString& didascalia, const QStringList&) { las_codice = didascalia; }

void inizializza_QVSCELAS() { vcl::register_form<TSCELAS>(QStringLiteral("TSCELAS")); }

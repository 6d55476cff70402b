#pragma once
// The sales rows the pivot tests count: zona, mese, articolo, quantita and
// importo, twelve rows, one of them without a zone; and a pivot grid over
// them with one field per column ("v_griglia_" + name, amounts in
// "#,###0.00") and the record count "numero record" in the data area.
#include <QStringList>
#include <QTest>
#include <vector>

#include "TDBPivotGrid.h"
#include "TDataSource.h"
#include "TVirtualTable.h"

namespace vx_test {

struct riga_vendita {
    const char* zona; // nullptr: NULL
    int mese;
    const char* articolo;
    double quantita;
    double importo;
};

inline const std::vector<riga_vendita>& righe_vendita()
{
    static const std::vector<riga_vendita> righe{
        {"Nord", 1, "A1", 2, 10.00},  {"Nord", 1, "B1", 1, 5.50},    {"Nord", 2, "A2", 3, 20.00},
        {"Nord", 3, "A1", 1, 7.25},   {"Sud", 1, "A1", 4, 12.00},    {"Sud", 2, "B2", 2, 8.00},
        {"Sud", 2, "A2", 1, 3.10},    {"Sud", 3, "B1", 5, 30.00},    {"Centro", 1, "A2", 2, 9.90},
        {"Centro", 3, "B2", 1, 4.40}, {"Centro", 2, "A1", 3, 15.00}, {nullptr, 2, "B1", 1, 2.00},
    };
    return righe;
}

inline void riempi_vendite(TVirtualTable& table, const std::vector<riga_vendita>& righe)
{
    table.FieldDefs().Add("zona", ftString, 10);
    table.FieldDefs().Add("mese", ftInteger);
    table.FieldDefs().Add("articolo", ftString, 10);
    table.FieldDefs().Add("quantita", ftFloat);
    table.FieldDefs().Add("importo", ftFloat);
    table.Open();
    for (const riga_vendita& r : righe) {
        table.Append();
        if (r.zona)
            table.FieldByName("zona")->set_AsString(QLatin1String(r.zona));
        table.FieldByName("mese")->set_AsInteger(r.mese);
        table.FieldByName("articolo")->set_AsString(QLatin1String(r.articolo));
        table.FieldByName("quantita")->set_AsFloat(r.quantita);
        table.FieldByName("importo")->set_AsFloat(r.importo);
        table.Post();
    }
    table.First();
}

class PivotVendite {
public:
    explicit PivotVendite(const std::vector<riga_vendita>& righe = righe_vendita())
    {
        riempi_vendite(table, righe);
        source.set_DataSet(&table);
        grid.set_DataSource(&source);
        for (const QString& nome : table.FieldNames()) {
            vcl::TPivotField* f = grid.create_field(QStringLiteral("v_griglia_") + nome);
            f->set_FieldName(nome);
            if (table.FieldByName(nome)->DataType() == ftFloat || table.FieldByName(nome)->DataType() == ftInteger)
                f->set_DisplayFormat(QStringLiteral("#,###0.00"));
        }
        conta = grid.create_field(QStringLiteral("v_griglia_conta"));
        conta->set_Caption(QStringLiteral("numero record"));
        conta->set_SummaryType(vcl::pivot_summary::count);
        grid.resize(900, 600);
    }
    vcl::TPivotField* campo(const char* nome) const
    {
        return grid.field_by_name(QStringLiteral("v_griglia_") + QLatin1String(nome));
    }
    // Row fields, column fields and data fields in their order; "conta" is the count.
    void disponi(std::initializer_list<const char*> righe, std::initializer_list<const char*> colonne,
                 std::initializer_list<const char*> dati)
    {
        grid.begin_update();
        for (const auto& [area, nomi] : {std::pair{vcl::pivot_area::row, righe},
                                         {vcl::pivot_area::column, colonne},
                                         {vcl::pivot_area::data, dati}})
            for (const char* nome : nomi)
                (QLatin1String(nome) == QLatin1String("conta") ? conta : campo(nome))->set_Area(area);
        grid.end_update();
    }
    // Every row of the table as shown, header rows included.
    std::vector<QStringList> righe_mostrate() const
    {
        std::vector<QStringList> out;
        for (int r = 0; r < grid.row_count(); ++r) {
            QStringList riga;
            for (int c = 0; c < grid.column_count(); ++c)
                riga << grid.cell_text(r, c);
            out.push_back(riga);
        }
        return out;
    }

    TVirtualTable table;
    TDataSource source;
    vcl::TDBPivotGrid grid;
    vcl::TPivotField* conta = nullptr;
};

} // namespace vx_test

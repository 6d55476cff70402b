// A code field with its description made in one call, on the company
// database: the code reads the screen's row, the description the archive.
#include "campo_collegato.h"

#include <gtest/gtest.h>

#include "FormKit.h"
#include "ModuloDiProva.h"
#include "QVBASE.h"
#include "TDataSource.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// Builds a code field and its description field on a form with one call, then checks the parts it
// returns, the names and places they were given, and the archive link stored on the code field.
// Two queries feed the fields: the one on the row supplies the code, and the one on the archive is
// opened with that code as its parameter and supplies the description.
class DbCampoCollegato : public vx_test::DbModuloCollegato {};

TEST_F(DbCampoCollegato, TheCodeShowsItsRowTheDescriptionItsArchiveAndF4F5TheirTargets)
{
    ditta(QStringLiteral("insert into tum (codice, descrizione, decimali) values ('PZ', 'pezzi', 0)"));
    auto f = vcl::create_scoped_form<TBASE>(nullptr);
    TMyQuery_vx* riga = vcl::query(f.get(), "riga", arc().arcdit, "select 'PZ' tum_codice");
    const vcl::parti_campo_collegato parti = vcl::campo_collegato(
        f.get(), f.get(), f->create_ds(riga), arc().arcdit,
        {.codice = "v_tum_codice",
         .campo = "tum_codice",
         .posto_codice = {8, 8, 60, 21},
         .descrizione = "v_tum_descrizione",
         .posto_descrizione = {72, 8, 200, 21},
         .query = "tum",
         .sql = "select descrizione from tum where codice = :codice",
         .archivio = {"arc.arcdit", "tum", "TUM", "GESTUM"}});
    EXPECT_EQ(f->findChild<trzdbedit_vx*>(QStringLiteral("v_tum_codice")), parti.codice);
    EXPECT_EQ(f->findChild<trzdbeditdescrizione_vx*>(QStringLiteral("v_tum_descrizione")), parti.descrizione);
    EXPECT_EQ(f->findChild<TMyQuery_vx*>(QStringLiteral("tum")), parti.query);
    EXPECT_EQ(parti.codice->geometry(), QRect(8, 8, 60, 21));
    EXPECT_EQ(parti.descrizione->geometry(), QRect(72, 8, 200, 21));

    const collegamento_archivio archivio = collegamento_di(parti.codice);
    EXPECT_EQ(archivio.tabella, QStringLiteral("tum"));
    EXPECT_EQ(archivio.nome_lookup, QStringLiteral("TUM"));
    EXPECT_EQ(archivio.programma, QStringLiteral("GESTUM"));

    riga->Open();
    EXPECT_EQ(parti.codice->Text(), QStringLiteral("PZ"));
    // The row has to be open first, because the parameter is the text the code field shows: 'PZ'
    // goes in as :codice and selects the tum record inserted above, so the description reads
    // 'pezzi'.
    parti.query->apri({{QStringLiteral("codice"), parti.codice->Text()}});
    EXPECT_EQ(parti.descrizione->Text(), QStringLiteral("pezzi"));
}

} // namespace

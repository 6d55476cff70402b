/*
 * Declares the in-memory table of component quantities and shows it in a dialog where one column
 * can be typed. The table comes first: crea_materie_prime defines and opens it, the caller fills
 * it while its insert flag is set, then assigns it to the form before the show. FormShow attaches
 * it to the grid, so edits go straight into the caller's table, and FormClose posts a row that is
 * still being edited.
 */
#include "QVEVAORDPINT.h"

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TDBGridModel.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzButton.h"
#include "TVirtualTable.h"
#include "trzdbgrid_vx.h"

#include <QColor>

namespace {

// The grid that brings the cursor back to the effective quantity whatever
// cell the user moves to: the other columns are only there to be read.
class griglia_quantita_evaordpint : public trzdbgrid_vx {
public:
    using trzdbgrid_vx::trzdbgrid_vx;
    // Index of the column the cursor is held on; -1 switches the holding off, as is needed while
    // the columns are still being added.
    int colonna = -1;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        trzdbgrid_vx::currentChanged(current, previous);
        // Selecting the column can bring control back here; the comparison then finds the cursor
        // already in place and ends the recursion.
        if (colonna >= 0 && current.isValid() && SelectedIndex() != colonna)
            set_SelectedIndex(colonna);
    }
};

struct colonna_materie_prime {
    const char* campo;
    TFieldType tipo;
    int dimensione;
};

// The index, the grid columns and the colour handler look these fields up by name, so a renamed
// field has to change there too.
constexpr colonna_materie_prime colonne_materie_prime[] = {
    {"art_codice_finito", ftString, 20},
    {"art_codice", ftString, 20},
    {"art_descrizione", ftString, 80},
    {"quantita_calcolata", ftFloat, 0},
    {"quantita", ftFloat, 0},
    {"quantita_evasa", ftFloat, 0},
    {"tma_codice", ftString, 4},
    {"progressivo", ftInteger, 0},
    {"riga", ftInteger, 0},
    {"ignora_articoli_produzione", ftString, 2},
};

} // namespace

// The flag is kept as a pointer and read at each insert, so it must outlive the table's handlers;
// a null pointer refuses every insert.
void crea_materie_prime(TVirtualTable* materie_prime, const bool* inserisci)
{
    for (const colonna_materie_prime& c : colonne_materie_prime)
        materie_prime->FieldDefs().Add(QLatin1String(c.campo), c.tipo, c.dimensione);
    materie_prime->set_IndexFieldNames(QStringLiteral("progressivo;riga"));
    materie_prime->BeforeInsert = [inserisci](TDataSet*) {
        if (!inserisci || !*inserisci)
            throw vcl::EAbort();
    };
    materie_prime->BeforeDelete = [](TDataSet*) { throw vcl::EAbort(); };
    materie_prime->Open();
}

TEVAORDPINT::TEVAORDPINT(QWidget* owner) : TBASE(owner) {}

void TEVAORDPINT::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QString::fromUtf8("EVAORDPINT  Modifica quantità evasione materie prime"));
    resize(900, 420);
    materie_prime_ds = vcl::componente<TDataSource>(this, QStringLiteral("materie_prime_ds"));
    auto* griglia = new griglia_quantita_evaordpint(this);
    griglia->setObjectName(QStringLiteral("v_griglia"));
    griglia->setGeometry(10, 10, 880, 360);
    v_griglia = griglia;
    v_griglia->set_options(v_griglia->options() | vcl::dgEditing);
    v_griglia->set_DataSource(materie_prime_ds);
    // The order matters: FormShow formats columns 3 and 4 by number, and the cursor is held on
    // column 4.
    const struct {
        const char* campo;
        const char* titolo;
        int larghezza;
    } colonne[] = {{"art_codice_finito", "articolo da produrre", 140},
                   {"art_codice", "articolo componente", 140},
                   {"art_descrizione", "descrizione", 300},
                   {"quantita_calcolata", "qtà calcolata", 90},
                   {colonna_modificabile, "qtà effettiva", 90},
                   {"ignora_articoli_produzione", "ignora scarico", 80}};
    for (const auto& c : colonne) {
        vcl::TColumn* colonna = v_griglia->Columns()->Add(QLatin1String(c.campo), QString::fromUtf8(c.titolo),
                                                          c.larghezza);
        // qstrcmp gives 0 on a match, so "quantita" alone stays writable.
        colonna->set_ReadOnly(qstrcmp(c.campo, colonna_modificabile) != 0);
    }
    // Counting from 0, "quantita" is the fifth entry above. It is set after the loop, when the
    // column exists.
    griglia->colonna = 4;
    v_griglia->OnCellColors = [this](QObject*, int riga, int, vcl::TColumn* colonna, vcl::TGridDrawState,
                                     vcl::TCellColors& colori) {
        // The table pointer is tested at each paint because it stays null until the caller assigns
        // it.
        if (!colonna || !materie_prime || colonna->FieldName() != QLatin1String("ignora_articoli_produzione"))
            return;
        const TField* ignora = materie_prime->FindField(QStringLiteral("ignora_articoli_produzione"));
        if (ignora && materie_prime->value_at(riga, ignora->Index()).toString() == QLatin1String("si"))
            colori.background = QColor(255, 0, 0);
    };
    v_conferma = vcl::componente<vcl::TRzButton>(this, QStringLiteral("v_conferma"), {795, 380, 95, 28},
                                                 QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject*) {
        set_ModalResult(vcl::mrOk);
        close();
    };
    bottone_ctrl_shift = v_conferma;
}

void TEVAORDPINT::FormShow()
{
    TBASE::FormShow();
    // Attached at show time, the point by which the caller must have assigned the table.
    materie_prime_ds->set_DataSet(materie_prime);
    const QString maschera = ARC ? ARC->formati.maschera_quantita : QString();
    for (int i : {3, 4})
        v_griglia->Columns()->Items(i)->set_DisplayFormat(maschera);
    v_griglia->set_SelectedIndex(4);
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TEVAORDPINT::FormClose(vcl::CloseAction& action)
{
    // A quantity typed and not yet stored counts as confirmed.
    if (materie_prime && materie_prime->Active() && materie_prime->State() != dsBrowse)
        materie_prime->Post();
    // Runs after the Post, so an exception while storing the row leaves the base class's closing
    // step undone.
    TBASE::FormClose(action);
}

void inizializza_QVEVAORDPINT() { vcl::register_form<TEVAORDPINT>(QStringLiteral("TEVAORDPINT")); }

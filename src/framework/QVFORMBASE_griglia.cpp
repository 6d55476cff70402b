// TFORMBASE's grid popup: export of the grid's rows, the column widths kept
// for the program, the selected column's value to the clipboard and the
// grid's SQL. Each command acts on the focused grid, the one the popup was
// opened on.
#include "QVFORMBASE.h"

#include <QClipboard>
#include <QGuiApplication>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVNOTE.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

TDataSet* dati_griglia(const trzdbgrid_vx* griglia)
{
    return griglia->DataSource() ? griglia->DataSource()->DataSet() : nullptr;
}

// The pgp column of a grid's widths; an extra grid also names itself.
const char* colonna_larghezze(const QString& nome_griglia)
{
    if (nome_griglia == QStringLiteral("v_griglia"))
        return "colonne_griglia";
    if (nome_griglia == QStringLiteral("v_griglia_righe"))
        return "colonne_griglia_righe";
    if (nome_griglia == QStringLiteral("v_griglia_iva"))
        return "colonne_griglia_iva";
    if (nome_griglia == QStringLiteral("v_griglia_dettaglio"))
        return "colonne_griglia_dettaglio";
    return nullptr;
}

} // namespace

trzdbgrid_vx* TFORMBASE::griglia_attiva() const { return qobject_cast<trzdbgrid_vx*>(controllo_attivo()); }

void TFORMBASE::EsportazionedatiinformatoExcel1click(QObject*)
{
    trzdbgrid_vx* g = griglia_attiva();
    TDataSet* dati = g ? dati_griglia(g) : nullptr;
    if (!dati)
        return;
    ARC->esporta_excel(dati, descrizione_programma, true, false, g);
    dati->First();
}

void TFORMBASE::EsportazionedatiinformatoCSV1click(QObject*)
{
    trzdbgrid_vx* g = griglia_attiva();
    TDataSet* dati = g ? dati_griglia(g) : nullptr;
    if (!dati)
        return;
    ARC->esporta_csv(dati, descrizione_programma, g);
    dati->First();
}

void TFORMBASE::salvadimensionicolonne1click(QObject*)
{
    if (!ARC->sessione.utente_supervisore && impostazione_utente(QStringLiteral("manutentore")) != si) {
        // The message's text is the system's own, spelling included.
        mostra_messaggio(200,
                         QStringLiteral("solo gli utenti supervisore e manutentore posssono ridimensionare le "
                                        "colonne della griglia"));
        return;
    }
    salva_dimensioni_colonne();
}

void TFORMBASE::salva_dimensioni_colonne()
{
    trzdbgrid_vx* g = griglia_attiva();
    if (!g || programma.isEmpty())
        return;
    QStringList larghezze;
    vcl::TDBGridColumns* colonne = g->Columns();
    for (int i = 0; i < colonne->Count(); ++i)
        larghezze << QString::number(colonne->Items(i)->Width());
    const QString testo = larghezze.join(u';');
    if (testo.isEmpty())
        return;
    // A refused write must not look saved: the user is told why.
    try {
        const auto pgp = riga_pgp_in_modifica();
        const QString nome = g->objectName().toLower();
        if (const char* colonna = colonna_larghezze(nome)) {
            pgp->FieldByName(QLatin1String(colonna))->set_AsString(testo);
        } else {
            pgp->FieldByName(QStringLiteral("nome_griglia_extra"))->set_AsString(nome);
            pgp->FieldByName(QStringLiteral("colonne_griglia_extra"))->set_AsString(testo);
        }
        pgp->Post();
    } catch (const vcl::Exception& e) {
        mostra_messaggio(0, QStringLiteral("le dimensioni delle colonne non sono state salvate\r") + e.Message());
    }
}

void TFORMBASE::Copiacolonnaselezionatanellaclipboard1click(QObject*)
{
    trzdbgrid_vx* g = griglia_attiva();
    if (!g)
        return;
    // A selected column has a bright green title (the grid marks the one
    // chosen by its title; a screen may colour more): the last one counts.
    const vcl::TColumn* selezionata = nullptr;
    vcl::TDBGridColumns* colonne = g->Columns();
    for (int i = 0; i < colonne->Count(); ++i)
        if (colonne->Items(i)->Title()->Color() == trzdbgrid_vx::colore_colonna_selezionata)
            selezionata = colonne->Items(i);
    if (!selezionata) {
        mostra_messaggio(200, QStringLiteral("copia non eseguita perché non c'è nessuna colonna selezionata"));
        return;
    }
    const TField* campo = selezionata->Field();
    QGuiApplication::clipboard()->setText(campo ? campo->AsString() : QString());
}

void TFORMBASE::SintassiSQL1click(QObject*)
{
    QString testo;
    if (trzdbgrid_vx* g = griglia_attiva()) {
        const auto* query = dynamic_cast<TMyQuery_vx*>(dati_griglia(g));
        testo = query ? query->SQL().Text() : QStringLiteral("query non disponibile");
    } else {
        testo = tabella->SQL().Text();
    }
    const auto note = vcl::create_scoped_form<TNOTE>(nullptr);
    note->note = testo;
    note->solo_lettura = true;
    note->font = quint16(qMax(0, font().pointSize()));
    note->ShowModal();
}

/*
 * Uses the result table as its own work list: it starts with the root article, and each step
 * replaces a row that has a bill of materials with its components, until no row has one or, for a
 * single level, after the first step. Components reached by several paths are merged into one row
 * whose quantity grows. Beside the table a map keeps the ancestors of each row's article, so that
 * a loop in the data is found before it can run forever. Adding components moves the table's
 * cursor, which is why a step bookmarks its row and the scan restarts from the top.
 */
#include "ZZESPDIS.h"

#include "DMARC.h"
#include "Exception.h"
#include "TField.h"
#include "TParams.h"
#include "TVirtualTable.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

TESPLOSIONE_DISTINTA::TESPLOSIONE_DISTINTA(TMyConnection* arcdit) : tabella(std::make_unique<TVirtualTable>())
{
    tabella->FieldDefs().Add(QStringLiteral("art_codice"), TFieldType::ftString, 50);
    tabella->FieldDefs().Add(QStringLiteral("quantita"), TFieldType::ftFloat);
    tabella->FieldDefs().Add(QStringLiteral("costo_unitario"), TFieldType::ftFloat);
    tabella->set_IndexFieldNames(QStringLiteral("art_codice"));
    tabella->Open();
    // A row without an end date is open, as one without a start date.
    dsb = db::query(arcdit,
                    QStringLiteral("select * from dsb where art_codice_padre = :art_codice_padre and "
                                   "(data_inizio <= :data_inizio or data_inizio is null) and "
                                   "(data_fine >= :data_fine or data_fine is null)"));
    figlio = db::query(arcdit, QStringLiteral("select * from dsb where art_codice_padre = :art_codice limit 1"));
    art = db::query(arcdit,
                    QStringLiteral("select tum.decimali from art inner join tum on tum.codice = art.tum_codice "
                                   "where art.codice = :codice"));
}

TESPLOSIONE_DISTINTA::~TESPLOSIONE_DISTINTA() = default;

void TESPLOSIONE_DISTINTA::esplosione(const QString& art_codice, double quantita, bool monolivello)
{
    tabella->Close();
    tabella->Open();
    antenati_.clear();
    tabella->Append();
    tabella->FieldByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    tabella->FieldByName(QStringLiteral("quantita"))->set_AsFloat(quantita);
    tabella->Post();
    antenati_[art_codice] = {};
    // One moment serves all levels, so that a long explosion cannot mix two states of validity.
    const QDateTime momento = adesso();
    try {
        bool esploso = true;
        while (esploso && !tabella->IsEmpty()) {
            esploso = false;
            for (tabella->First(); !tabella->Eof(); tabella->Next()) {
                if (!da_esplodere(tabella->testo("art_codice"), art_codice))
                    continue;
                esplodi_riga(momento);
                esploso = true;
                // The step has added and deleted rows, so this pass is dropped and a new one
                // begins; a pass that finds nothing to explode ends the loop.
                break;
            }
            if (monolivello)
                break;
        }
    } catch (...) {
        tabella->Empty();
        antenati_.clear();
        throw;
    }
    tabella->First();
}

bool TESPLOSIONE_DISTINTA::da_esplodere(const QString& codice, const QString& radice)
{
    // The root is exploded even without a bill of materials, which removes its row and leaves the
    // table empty.
    return codice == radice || figlio->apri({{"art_codice", codice}});
}

void TESPLOSIONE_DISTINTA::esplodi_riga(const QDateTime& momento)
{
    const QString padre = tabella->testo("art_codice");
    const double quantita = tabella->numero("quantita");
    // somma_componente moves the cursor, and the parent row has to be found again for its
    // deletion.
    const TBookmark posizione = tabella->GetBookmark();
    QSet<QString> antenati = antenati_[padre];
    antenati.insert(padre);
    dsb->apri({{"art_codice_padre", padre}, {"data_inizio", momento}, {"data_fine", momento}});
    // A parent quantity of 3 with 2 pieces per unit asks for 6 of the component.
    for (dsb->First(); !dsb->Eof(); dsb->Next())
        somma_componente(dsb->testo("art_codice_figlio"), dsb->numero("quantita") * quantita, dsb->numero("prezzo"),
                         antenati);
    tabella->GotoBookmark(posizione);
    tabella->Delete();
    antenati_.erase(padre);
}

void TESPLOSIONE_DISTINTA::somma_componente(const QString& figlio_codice, double quantita, double prezzo,
                                            const QSet<QString>& antenati)
{
    if (antenati.contains(figlio_codice))
        throw vcl::Exception(
            QStringLiteral("la distinta base dell'articolo [%1] contiene se stessa").arg(figlio_codice));
    if (!tabella->Locate(QStringLiteral("art_codice"), figlio_codice)) {
        tabella->Append();
        tabella->FieldByName(QStringLiteral("art_codice"))->set_AsString(figlio_codice);
        tabella->FieldByName(QStringLiteral("quantita"))->set_AsFloat(0);
    } else {
        tabella->Edit();
    }
    // A component already at 6 that gets 4 more goes to 10. The running sum is rounded at each
    // addition, and the unit cost below is that of the last row read, not an average.
    const double somma = tabella->numero("quantita") + quantita;
    tabella->FieldByName(QStringLiteral("quantita"))->set_AsFloat(arrotonda(quint16(decimali(figlio_codice)), somma));
    tabella->FieldByName(QStringLiteral("costo_unitario"))->set_AsFloat(prezzo);
    tabella->Post();
    // A merged row descends from the parents of all its paths, so the sets are joined rather than
    // replaced.
    antenati_[figlio_codice].unite(antenati);
}

// An unknown article and one without a unit of measure both fall out of the inner join and get 0
// decimals.
int TESPLOSIONE_DISTINTA::decimali(const QString& codice)
{
    return art->apri({{"codice", codice}}) ? int(art->numero("decimali")) : 0;
}

// The reduced VAT rate of a private person's document: ordinary goods and
// services take the causal's reduced code in full, significant goods only up
// to the value of the ordinary ones; a significant good beyond it keeps its
// own code for the excess and gets a new row at the reduced code for the
// covered part. Earlier splits are merged back first, so a recomputation
// never splits twice. The whole plan is checked before any row changes.
#include "ZZTOTVEN.h"

#include "DMARC.h"
#include "Exception.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "generatore_righe_vendita.h"
#include "query_vx.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace {

struct riga_agevolata {
    int id = 0;
    int riga = 0;
    QString art_codice;
    QString significativo; // "si", "no" or another value that takes no part
    double importo = 0;
    QString tiv_codice;
    int id_origine = 0;
};

// A split of one significant good: the excess stays, the covered part moves.
struct divisione_agevolata {
    int id = 0;
    double eccedenza = 0;
    double coperto = 0;
    int nuova_riga = 0;
};

struct piano_agevolata {
    std::map<int, double> unioni; // origin row id -> amount merged back
    QList<int> eliminate;         // split-off parts merged into their origin
    QList<int> al_codice_ridotto; // rows that only take the reduced code
    std::vector<divisione_agevolata> divisioni;
    bool vuoto() const { return unioni.empty() && al_codice_ridotto.isEmpty() && divisioni.empty(); }
};

bool agevolata_parte_divisa(const riga_agevolata& r)
{
    return r.significativo == QLatin1String("si") && r.id_origine != 0;
}

// Merges each split-off part into the row it came from; a part whose origin
// row is gone stays as it is, since deleting it would lose its amount.
void agevolata_unisci(std::vector<riga_agevolata>& righe, piano_agevolata& piano)
{
    std::vector<bool> eliminata(righe.size(), false);
    for (size_t p = 0; p < righe.size(); ++p) {
        const riga_agevolata& parte = righe[p];
        if (!agevolata_parte_divisa(parte) || eliminata[p])
            continue;
        auto origine = std::find_if(righe.begin(), righe.end(), [&](const riga_agevolata& r) {
            return r.art_codice == parte.art_codice && r.riga == parte.id_origine && &r != &parte;
        });
        if (origine == righe.end())
            continue;
        for (size_t q = p; q < righe.size(); ++q) {
            riga_agevolata& altra = righe[q];
            if (eliminata[q] || !agevolata_parte_divisa(altra) || altra.art_codice != parte.art_codice ||
                altra.id_origine != parte.id_origine)
                continue;
            origine->importo = arrotonda_importo(origine->importo + altra.importo);
            piano.unioni[origine->id] = arrotonda_importo(piano.unioni[origine->id] + altra.importo);
            piano.eliminate << altra.id;
            eliminata[q] = true;
        }
    }
    std::vector<riga_agevolata> rimaste;
    for (size_t i = 0; i < righe.size(); ++i)
        if (!eliminata[i])
            rimaste.push_back(righe[i]);
    righe.swap(rimaste);
}

// The covered part goes right after its row; when that number is taken (rows
// keyed one after the other), after the document's last row.
int agevolata_riga_libera(const QSet<int>& occupate, int riga)
{
    if (!occupate.contains(riga + 1))
        return riga + 1;
    return *std::max_element(occupate.cbegin(), occupate.cend()) + 1;
}

std::vector<riga_agevolata> agevolata_leggi(TMyQuery_vx& righe)
{
    std::vector<riga_agevolata> lette;
    for (righe.First(); !righe.Eof(); righe.Next())
        lette.push_back({righe.FieldByName(QStringLiteral("id"))->AsInteger(),
                         righe.FieldByName(QStringLiteral("riga"))->AsInteger(), righe.testo("art_codice"),
                         righe.testo("bene_significativo_iva_agevolata"), righe.numero("importo"),
                         righe.testo("tiv_codice"), righe.FieldByName(QStringLiteral("id_origine"))->AsInteger()});
    return lette;
}

// The ordinary rows' amount is the capacity; each significant good in turn
// takes the reduced code while it fits, the first that does not is split.
void agevolata_pianifica(const std::vector<riga_agevolata>& lette, const QString& ridotto, QSet<int>& occupate,
                         piano_agevolata& piano)
{
    double capienza = 0;
    for (const riga_agevolata& r : lette)
        if (r.significativo == QLatin1String("no"))
            capienza += r.importo;
    capienza = arrotonda_importo(capienza);
    for (const riga_agevolata& r : lette) {
        if (r.significativo == QLatin1String("no")) {
            if (r.tiv_codice != ridotto)
                piano.al_codice_ridotto << r.id;
        } else if (r.significativo == QLatin1String("si")) {
            if (r.importo <= capienza) {
                if (r.tiv_codice != ridotto)
                    piano.al_codice_ridotto << r.id;
                capienza = arrotonda_importo(capienza - r.importo);
                continue;
            }
            // Nothing left to cover: a split would only strip the row's price.
            if (r.tiv_codice != ridotto && capienza > 0) {
                const int nuova = agevolata_riga_libera(occupate, r.riga);
                occupate.insert(nuova);
                piano.divisioni.push_back({r.id, arrotonda_importo(r.importo - capienza), capienza, nuova});
            }
            capienza = 0;
        }
    }
}

} // namespace

void TTOTVEN::iva_agevolata_significativi(int progressivo)
{
    const QString tabella_righe = tabelle_.righe;
    if (tabella_righe.isEmpty())
        return;
    if (!capienza_agevolata(progressivo, tabella_righe))
        return; // no capacity: the significant goods keep their codes

    apri_righe_agevolata(progressivo, tabella_righe);
    std::vector<riga_agevolata> lette = agevolata_leggi(*righe);

    piano_agevolata piano;
    agevolata_unisci(lette, piano);
    QSet<int> occupate = righe_occupate_agevolata(progressivo, tabella_righe, piano.eliminate);

    const QString ridotto = tdo->testo("tiv_codice_agevolata");
    agevolata_pianifica(lette, ridotto, occupate, piano);
    if (!piano.divisioni.empty() && !generatore_righe_vendita_disponibile())
        throw vcl::Exception(QStringLiteral("generatore documenti di vendita non disponibile"));
    if (piano.vuoto())
        return;

    const QString listino_con_iva = ven->testo("listino_con_iva");
    for (const auto& [id, unito] : piano.unioni)
        if (riga_in_modifica_agevolata(id))
            unisci_importo_agevolata(unito, listino_con_iva);
    for (int id : piano.eliminate)
        if (righe->Locate(QStringLiteral("id"), id))
            righe->Delete();
    for (int id : piano.al_codice_ridotto)
        if (riga_in_modifica_agevolata(id))
            riduci_codice_agevolata(ridotto, listino_con_iva);
    for (const divisione_agevolata& d : piano.divisioni) {
        if (!riga_in_modifica_agevolata(d.id))
            continue;
        lascia_eccedenza_agevolata(d.eccedenza, listino_con_iva);
        crea_parte_coperta_agevolata(progressivo, d.nuova_riga, d.coperto, ridotto);
    }
    riassumi_riepilogo_iva(progressivo);
    ven->Refresh();
}

bool TTOTVEN::capienza_agevolata(int progressivo, const QString& tabella_righe)
{
    imposta_testo(*righe_non_significativi, risolvi_modello(righe_non_significativi_sql, {}, tabella_righe));
    righe_non_significativi->apri({{"progressivo", progressivo}});
    return arrotonda_importo(righe_non_significativi->numero("importo")) != 0;
}

void TTOTVEN::apri_righe_agevolata(int progressivo, const QString& tabella_righe)
{
    // The rows in row order decide which significant goods use the capacity first.
    imposta_testo(*righe,
                  risolvi_modello(righe_sql, {}, tabella_righe) +
                      QStringLiteral("\norder by %1.riga, %1.id").arg(tabella_righe));
    righe->set_UpdatingTable(tabella_righe);
    righe->apri({{"progressivo", progressivo}});
}

QSet<int> TTOTVEN::righe_occupate_agevolata(int progressivo, const QString& tabella_righe, const QList<int>& eliminate)
{
    // Every row number of the document is taken, rows without an article too.
    auto numeri = db::query(connessione_,
                            QStringLiteral("select riga from %1 where progressivo = :progressivo").arg(tabella_righe));
    numeri->apri({{"progressivo", progressivo}});
    QSet<int> occupate;
    for (numeri->First(); !numeri->Eof(); numeri->Next())
        occupate.insert(numeri->FieldByName(QStringLiteral("riga"))->AsInteger());
    // The numbers of the parts merged back are free again.
    for (int id : eliminate)
        if (righe->Locate(QStringLiteral("id"), id))
            occupate.remove(righe->FieldByName(QStringLiteral("riga"))->AsInteger());
    return occupate;
}

bool TTOTVEN::riga_in_modifica_agevolata(int id)
{
    return righe->Locate(QStringLiteral("id"), id) && ARC->dataset_in_modifica(righe.get());
}

// The row's VAT at its code, as the row's amount stands.
void TTOTVEN::ricalcola_iva_agevolata(const QString& listino_con_iva)
{
    double importo = righe->numero("importo"), importo_valuta = 0, imposta = 0, imposta_valuta = 0, netto = 0;
    ARC->calcola_importi_riga(QString(), listino_con_iva, QString(), 0, 0, 1, 0, righe->testo("tiv_codice"), QString(),
                              QString(), importo, importo_valuta, imposta, imposta_valuta, netto, true);
    scrivi_campo(*righe, "importo_iva", imposta);
    scrivi_campo(*righe, "importo_iva_euro", imposta);
}

void TTOTVEN::unisci_importo_agevolata(double unito, const QString& listino_con_iva)
{
    scrivi_campo(*righe, "importo", arrotonda_importo(righe->numero("importo") + unito));
    scrivi_campo(*righe, "importo_euro", arrotonda_importo(righe->numero("importo_euro") + unito));
    ricalcola_iva_agevolata(listino_con_iva);
    righe->Post();
}

void TTOTVEN::riduci_codice_agevolata(const QString& ridotto, const QString& listino_con_iva)
{
    scrivi_campo(*righe, "tiv_codice", ridotto);
    ricalcola_iva_agevolata(listino_con_iva);
    righe->Post();
}

// The split row keeps the excess at its own code, without a price.
void TTOTVEN::lascia_eccedenza_agevolata(double eccedenza, const QString& listino_con_iva)
{
    scrivi_campo(*righe, "prezzo", 0.0);
    scrivi_campo(*righe, "tsm_codice", QString());
    scrivi_campo(*righe, "tsm_codice_art", QString());
    scrivi_campo(*righe, "importo_sconto", 0.0);
    scrivi_campo(*righe, "importo", eccedenza);
    scrivi_campo(*righe, "importo_euro", eccedenza);
    ricalcola_iva_agevolata(listino_con_iva);
    righe->Post();
}

// A new row of the split good's article for the covered part, at the reduced code.
void TTOTVEN::crea_parte_coperta_agevolata(int progressivo, int nuova_riga, double coperto, const QString& ridotto)
{
    auto generatore = crea_generatore_righe_vendita(ARC->arcsor, connessione_);
    generatore->f_progressivo = progressivo;
    generatore->f_riga = nuova_riga;
    generatore->f_riga_fissa = true;
    generatore->f_id_origine_righe = righe->FieldByName(QStringLiteral("riga"))->AsInteger();
    generatore->f_cfg_tipo = QStringLiteral("C");
    generatore->f_tdo_codice = tdo->testo("codice");
    generatore->f_importo = coperto;
    generatore->f_art_codice = righe->testo("art_codice");
    generatore->f_art_descrizione1 = righe->testo("descrizione1");
    generatore->f_art_descrizione2 = righe->testo("descrizione2");
    generatore->f_tma_codice_righe = righe->testo("tma_codice");
    generatore->f_tma_codice_collegato_righe = righe->testo("tma_codice_collegato");
    generatore->f_tipo_movimento = righe->testo("tipo_movimento");
    generatore->f_gen_codice = righe->testo("gen_codice");
    generatore->f_tiv_codice = ridotto;
    generatore->f_tum_codice_righe = righe->testo("tum_codice");
    generatore->crea_riga(QString(), QString());
}

// The rows changed codes and amounts: each VAT-summary row's goods amount is
// summed again from them by code and kind, and the transport-bearing amount
// of the document is spread again in proportion to the new goods amounts.
void TTOTVEN::riassumi_riepilogo_iva(int progressivo)
{
    auto somme = db::query(connessione_,
                           QStringLiteral("select tiv_codice, tipo_movimento, sum(importo) importo "
                                          "from %1 where progressivo = :progressivo group by 1, 2")
                               .arg(tabelle_.righe));
    somme->apri({{"progressivo", progressivo}});
    auto iva = db::query(connessione_,
                         QStringLiteral("select * from %1 where progressivo = :progressivo order by "
                                        "tiv_codice, tipo_movimento, id")
                             .arg(tabelle_.iva));
    iva->set_UpdatingTable(tabelle_.iva);
    iva->apri({{"progressivo", progressivo}});
    double trasporto = 0;
    for (iva->First(); !iva->Eof(); iva->Next())
        trasporto = arrotonda_importo(trasporto + iva->numero("importo_imponibile_trasporto"));
    for (somme->First(); !somme->Eof(); somme->Next())
        trova_o_aggiungi_riga_iva(*iva, progressivo, somme->testo("tiv_codice"), somme->testo("tipo_movimento"));
    double merce = 0;
    QSet<QString> sommate;
    for (iva->First(); !iva->Eof(); iva->Next()) {
        const QString tiv_codice = iva->testo("tiv_codice");
        const QString tipo = iva->testo("tipo_movimento");
        // A second row of the same code and kind keeps nothing: the first has it all.
        const bool prima = !sommate.contains(tiv_codice + u'\n' + tipo);
        sommate.insert(tiv_codice + u'\n' + tipo);
        const bool trovata = prima &&
            somme->Locate(QStringLiteral("tiv_codice;tipo_movimento"), QVariantList{tiv_codice, tipo});
        const double importo = trovata ? arrotonda_importo(somme->numero("importo")) : 0.0;
        iva->Edit();
        scrivi_campo(*iva, "importo", importo);
        iva->Post();
        merce = arrotonda_importo(merce + importo);
    }
    if (merce == 0 || trasporto == 0)
        return;
    double posto = 0;
    for (iva->First(); !iva->Eof(); iva->Next()) {
        const double quota = arrotonda_importo(trasporto * iva->numero("importo") / merce);
        iva->Edit();
        scrivi_campo(*iva, "importo_imponibile_trasporto", quota);
        iva->Post();
        posto = arrotonda_importo(posto + quota);
    }
    if (posto == trasporto)
        return;
    for (iva->First(); !iva->Eof(); iva->Next())
        if (iva->numero("importo") != 0) {
            iva->Edit();
            scrivi_campo(*iva, "importo_imponibile_trasporto",
                         arrotonda_importo(iva->numero("importo_imponibile_trasporto") + trasporto - posto));
            iva->Post();
            return;
        }
}

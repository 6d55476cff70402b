/*
 * Turns a document row into lot movements and opens the lot screens when the allocation is
 * incomplete or has to be seen. The article's rules, the existing movements and the optional
 * question are settled first in a plan, which then drives the writing inside one transaction
 * level. The outcome decides whether a screen follows once the level is confirmed. The lookups
 * find the row by its origin triple, so that must be in place before the plan is made.
 */
#include "ZZLIBRERIE_lotti.h"

#include <vector>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVCARLTM99INH.h"
#include "QVCARLTMINH.h"
#include "TField.h"
#include "TParams.h"
#include "campo_sessione.h"
#include "dettaglio_riga.h"
#include "connessione_posting.h"
#include "transazione.h"
#include "mostra_messaggio.h"
#include "movimento_lotto.h"
#include "query_vx.h"

namespace {

struct lotto_candidato {
    QString lotto;
    double disponibilita = 0;
};

bool origine_con_lotti(const riga_documento_origine& o, TMyConnection* connessione)
{
    const auto q = db::query(connessione_posting(connessione),
                             QStringLiteral("select lotto from ltm where documento_origine = "
                                            ":documento_origine and doc_progressivo_origine = "
                                            ":doc_progressivo_origine and doc_riga_origine = "
                                            ":doc_riga_origine limit 1"));
    return q->apri({{"documento_origine", o.documento_origine},
                    {"doc_progressivo_origine", o.doc_progressivo_origine},
                    {"doc_riga_origine", o.doc_riga_origine}});
}

struct regole_articolo {
    QString modo = QStringLiteral("nessuno");
    bool conferma = false;
};

// An article that is not found keeps the defaults, "nessuno" and no confirmation, so nothing is
// allocated unless a lot is given or the allocation is forced.
regole_articolo regole_di(const QString& art_codice, TMyConnection* connessione)
{
    const auto q = db::query(connessione_posting(connessione),
                             QStringLiteral("select scarico_lotti_automatico, "
                                            "conferma_lotto_automatico from art where codice = "
                                            ":codice"));
    if (!q->apri({{"codice", art_codice}}))
        return {};
    return {q->Fields(0)->AsString(), q->Fields(1)->AsString() == QLatin1String("si")};
}

// Locked until the level ends, so that another workstation reads them again
// after this one's movements.
std::vector<lotto_candidato> candidati(const dati_movimenti_lotti& d, const QString& modo)
{
    // For "approntato" the stock already set aside is taken off: 10 in stock with 4 set aside
    // offers 6. The same expression filters the rows, so a lot with nothing left is no candidate.
    const QString disponibilita = d.esistenza == QLatin1String("approntato")
        ? QStringLiteral("ltp.esistenza - ltp.approntato")
        : QStringLiteral("ltp.esistenza");
    // Any mode other than "data scadenza" falls to creation order, "nessuno" included when the
    // allocation is forced.
    const QString ordine = modo == QLatin1String("data scadenza")
        ? QStringLiteral("lot.data_scadenza, ltp.lot_codice")
        : QStringLiteral("lot.data_ora_creazione, lot.data_scadenza, ltp.lot_codice");
    const auto q = db::query(
        connessione_posting(d.connessione),
        QStringLiteral("select ltp.lot_codice, ") + disponibilita +
            QStringLiteral(" disponibilita from ltp inner join lot on lot.art_codice = ltp.art_codice and lot.lotto = "
                           "ltp.lot_codice where ltp.art_codice = :art_codice and ltp.tma_codice = :tma_codice and ") +
            disponibilita + QStringLiteral(" > 0 order by ") + ordine + QStringLiteral(" for update"));
    q->apri({{"art_codice", d.art_codice}, {"tma_codice", d.tma_codice}});
    std::vector<lotto_candidato> lotti;
    for (q->First(); !q->Eof(); q->Next())
        lotti.push_back({q->Fields(0)->AsString(), q->Fields(1)->AsFloat()});
    return lotti;
}

void scrivi_movimento(const dati_movimenti_lotti& d, const QString& lotto, double quantita)
{
    scrivi_movimento_lotto(movimento_della_riga(d, d, lotto, quantita, d.descrizione), d.connessione);
}

// The movements of the candidates in order; true when the whole quantity
// was allocated.
bool assegna(const dati_movimenti_lotti& d, const std::vector<lotto_candidato>& lotti)
{
    // Quantity 10 over lots of 6, 3 and 5 takes 6, 3 and 1; over 6 and 3 alone, 1 stays open and
    // the result is false with both movements written. Rounding to six decimals keeps a
    // floating-point residue from drawing on another lot. A quantity of zero or less writes
    // nothing and counts as allocated.
    double resto = d.quantita;
    for (const lotto_candidato& c : lotti) {
        if (arrotonda(6, resto) <= 0)
            break;
        const double presa = c.disponibilita < resto ? c.disponibilita : resto;
        scrivi_movimento(d, c.lotto, presa);
        resto = arrotonda(6, resto - presa);
    }
    return arrotonda(6, resto) <= 0;
}

// What the row's allocation will do, decided before the level opens (the
// question included), so that no dialog waits inside it.
struct piano_lotti {
    bool automatica = false;
    bool mostra_sempre = false;
    QString modo;
};

piano_lotti pianifica(const dati_movimenti_lotti& d)
{
    // A row that neither decrements nor sets aside stock, names no lot and is not forced gets an
    // empty plan, which sends it to the screens.
    const bool esce = d.esistenza == QLatin1String("decrementa") || d.esistenza == QLatin1String("approntato");
    if (!esce && d.lotto.isEmpty() && !d.forza_automatico)
        return {};
    // Existing movements block a second automatic allocation unless it is forced; a new row skips
    // the lookup.
    const bool con_lotti = !d.riga_nuova && origine_con_lotti(d, d.connessione);
    const regole_articolo regole = d.regole_lette
        ? regole_articolo{d.scarico_lotti_automatico, d.conferma_lotto_automatico}
        : regole_di(d.art_codice, d.connessione);
    piano_lotti piano{false, regole.conferma, regole.modo};
    piano.automatica = d.forza_automatico ||
        (!con_lotti && (regole.modo != QLatin1String("nessuno") || !d.lotto.isEmpty()));
    // Any answer other than 1 drops the automatic allocation and leaves the row to the screens.
    if (piano.automatica && d.chiedi_conferma)
        piano.automatica = mostra_messaggio(300,
                                            QStringLiteral("la riga del documento è senza lotti\r\nconfermare "
                                                           "per crearli automaticamente")) == 1;
    return piano;
}

// The movements of the plan, inside the level: whether the row is complete.
bool alloca_lotti(const dati_movimenti_lotti& d, const piano_lotti& piano)
{
    if (!piano.automatica)
        return false;
    if (!d.lotto.isEmpty()) {
        scrivi_movimento(d, d.lotto, d.quantita);
        return true;
    }
    const std::vector<lotto_candidato> lotti = candidati(d, piano.modo);
    // Finding no lot counts as incomplete even when a partial allocation is accepted; a forced row
    // goes on, and accetta_parziale decides.
    if (lotti.empty() && !d.forza_automatico)
        return false;
    return assegna(d, lotti) || d.accetta_parziale;
}

template <class T> void compila_dialogo(T& f, const dati_movimenti_lotti& d)
{
    static_cast<riga_documento_origine&>(f) = d;
    static_cast<campi_riga_lotti&>(f) = d;
}

void apri_griglia(const dati_movimenti_lotti& d)
{
    apri_dettaglio_riga<TCARLTMINH>(d.origine, [&](TCARLTMINH& f) { compila_dialogo(f, d); });
}

// True when the user asked for the lot grid ("Manuale").
bool apri_lettore(const dati_movimenti_lotti& d)
{
    int risultato = vcl::mrNone;
    apri_dettaglio_riga<TCARLTM99INH>(
        d.origine, [&](TCARLTM99INH& f) { compila_dialogo(f, d); },
        [&](TCARLTM99INH& f) { risultato = f.ModalResult(); });
    return risultato == vcl::mrIgnore;
}

} // namespace

void crea_movimenti_lotti(const dati_movimenti_lotti& dati)
{
    if (dati.esistenza == QLatin1String("ignora"))
        return;
    // The copy lets the origin be set without touching the caller's row: the lookups use the
    // triple in the fields, the screens receive the list.
    dati_movimenti_lotti d = dati;
    QVariantList origine = d.origine.toList();
    d.assegna_origine(origine);
    d.origine = origine;
    const piano_lotti piano = pianifica(d);
    transazione livello(d.connessione);
    // The allocation is the left operand so that its movements are written even when the screens
    // must be shown.
    const bool completa = alloca_lotti(d, piano) && !piano.mostra_sempre;
    // A partial allocation is confirmed too, so its movements are already there when the grid
    // opens.
    livello.conferma(QStringLiteral("movimenti dei lotti non completati"));
    if (completa)
        return;
    // The reader entry is for a row still without movements; the grid follows it on request.
    if (impostazione_ditta(QStringLiteral("gestione_manuale_matricole")) != QLatin1String("si") &&
        !origine_con_lotti(d, d.connessione)) {
        if (apri_lettore(d))
            apri_griglia(d);
        return;
    }
    apri_griglia(d);
}

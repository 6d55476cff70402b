/*
 * Serves the rows of the stock movement screen with a snapshot of the stored row, guarded writes
 * to its fields and entry by barcode. leggi_barcode() leads the last: it asks for the code,
 * resolves it to an article, then adds to a row that already has the article or starts a new one.
 * The results of a reading sit in the shared ARC->codici, so nuova_riga() keeps a copy while the
 * screen's own steps run, and restituisci_barcode() puts it back on request.
 */
#include "righe_movimento.h"

#include <QScopeGuard>

#include "DMARC.h"
#include "FormKit.h"
#include "QVGESMOV.h"
#include "QVIMPALF.h"
#include "TField.h"
#include "TParams.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

// Both queries are created once and reopened at each use. `articolo_barcode_` also holds the
// outcome of the latest article check, which articolo_barcode_trovato() reads.
trighe_movimento::trighe_movimento(TGESMOV& schermata, trzedit_vx& campo_barcode)
    : schermata_(schermata), campo_barcode_(campo_barcode),
      art_doppi_(db::query(ARC->arcdit,
                           QStringLiteral("select riga from mmr where progressivo = :progressivo and art_codice = "
                                          ":art_codice"))),
      articolo_barcode_(
          db::query(ARC->arcdit, QStringLiteral("select codice, obsoleto from art where codice = :codice")))
{
}

trighe_movimento::~trighe_movimento() = default;

// ---------------------------------------------------------------------------
// The stored row

void trighe_movimento::memorizza()
{
    // Copies the values of the current record, so it has to run before the user's changes reach
    // the fields; afterwards the former values could not be told from the new ones.
    const TMyQuery_vx& r = *schermata_.tabella_righe;
    memorizzata_ = {
        .art_codice = r.testo("art_codice"),
        .tsm_codice = r.testo("tsm_codice"),
        .tsm_codice_art = r.testo("tsm_codice_art"),
        .tipo_movimento = r.testo("tipo_movimento"),
        .tma_codice = r.testo("tma_codice"),
        .cms_codice = r.testo("cms_codice"),
        .tipologia = r.testo("tipologia"),
        .quantita = r.numero("quantita"),
        .prezzo = r.numero("prezzo"),
        .importo = r.numero("importo"),
        .importo_euro = r.numero("importo_euro"),
        .spese = r.numero("importo_spese"),
        .spese_euro = r.numero("importo_spese_euro"),
    };
}

void trighe_movimento::azzera() { memorizzata_ = {}; }

// ---------------------------------------------------------------------------
// The rows' own writes

bool trighe_movimento::scrivi(const char* campo, const QVariant& valore) const
{
    // Nothing is written unless ARC accepts the row table as being in edit; callers that go on to
    // compute or post test the result.
    if (!ARC->dataset_in_modifica(schermata_.tabella_righe))
        return false;
    schermata_.tabella_righe->FieldByName(QLatin1String(campo))->set_Value(valore);
    return true;
}

QString trighe_movimento::fornitore_codici() const
{
    // Only a header whose `cfg_tipo` is "F" gives its code; for any other type the article check
    // gets an empty string.
    const TMyQuery_vx& testata = *schermata_.tabella;
    return testata.testo("cfg_tipo") == QStringLiteral("F") ? testata.testo("cfg_codice") : QString();
}

// ---------------------------------------------------------------------------
// Barcodes typed in the grid

bool trighe_movimento::leggi_barcode(QChar primo)
{
    // Empty covers both Esc and a text of blanks alone, and neither brings up the "not found"
    // message.
    const QString codice = codice_letto(primo);
    if (codice.isEmpty())
        return false;
    const std::optional<QString> articolo = articolo_letto(codice);
    if (!articolo) {
        mostra_messaggio(200, QStringLiteral("codice articolo non trovato"));
        return false;
    }
    // A new row is started only when no existing row took the quantity, so one reading never does
    // both.
    if (!somma_a_riga(*articolo))
        nuova_riga(*articolo);
    return true;
}

QString trighe_movimento::codice_letto(QChar primo) const
{
    auto dialogo = vcl::create_scoped_form<TIMPALF>(nullptr);
    dialogo->v_form_caption = QStringLiteral("Lettura codice a barre");
    dialogo->v_descrizione_caption = QStringLiteral("barcode");
    // The character that opened the dialog becomes its starting text; without this the first
    // character of the code would be lost.
    dialogo->valore_passato = QString(primo);
    dialogo->tipo_campo = QStringLiteral("alfa");
    dialogo->v_width_campo = 30;
    dialogo->decimali = 0;
    dialogo->help.clear();
    dialogo->input_visarc = true;
    dialogo->ShowModal();
    return dialogo->premuto_escape ? QString() : dialogo->valore_passato.toString().trimmed();
}

bool trighe_movimento::articolo_barcode_trovato() const
{
    return articolo_barcode_->Active() && !articolo_barcode_->IsEmpty();
}

std::optional<QString> trighe_movimento::articolo_letto(const QString& codice)
{
    campo_barcode_.set_Text(codice);
    // The check works on the field, so the code is put there first. Its outcome is judged by
    // whether `articolo_barcode_` ends up open with a record.
    schermata_.tabella_controllo(false, articolo_barcode_.get(), &campo_barcode_, true, nullptr, nullptr, nullptr,
                                 fornitore_codici());
    if (!articolo_barcode_trovato()) {
        // The lookup receives the unknown code as its starting value and replaces it with the
        // user's choice. Getting the same text back, or none, therefore means that nothing was
        // chosen.
        QVariant scelto = codice;
        ARC->apri_lookup(ARC->arcdit, QStringLiteral("ART"), QStringLiteral("ART"), scelto, QVariant(), QVariant(),
                         QVariant(), QString(), QString(), QStringLiteral("GESART"));
        if (scelto.toString() == codice || scelto.toString().isEmpty())
            return std::nullopt;
        campo_barcode_.set_Text(scelto.toString());
        // The chosen code goes through the check again, this time without a supplier code, because
        // the article returned below is read from `articolo_barcode_` and not from the lookup.
        schermata_.tabella_controllo(false, articolo_barcode_.get(), &campo_barcode_, true, nullptr, nullptr, nullptr);
        if (!articolo_barcode_trovato())
            return std::nullopt;
    }
    return articolo_barcode_->FieldByName(QStringLiteral("codice"))->AsString();
}

bool trighe_movimento::somma_a_riga(const QString& articolo)
{
    TGESMOV& s = schermata_;
    // With the summing option off the query is not even opened, and the false result sends the
    // reading to nuova_riga().
    if (!ARC->somma_barcode ||
        !s.riga_barcode->apri({{"progressivo", s.progressivo_testata()}, {"art_codice", articolo}}))
        return false;
    const int riga = s.riga_barcode->FieldByName(QStringLiteral("riga"))->AsInteger();
    // `riga_barcode` only tells the row's number; the change is made through the screen's own row
    // table, which must first be moved to that row.
    if (!s.tabella_righe->Locate(s.chiave_righe, QVariantList{s.progressivo_testata(), riga}))
        return false;
    s.esiste_righe = true;
    s.riga_gia_presente();
    // A row of 3 read again with a barcode quantity of 2 becomes 5. The amount is recalculated
    // before Post, so quantity and amount are stored together.
    if (scrivi("quantita", s.tabella_righe->numero("quantita") + ARC->codici.quantita_barcode)) {
        s.calcola_importo_riga();
        s.tabella_righe->Post();
    }
    return true;
}

void trighe_movimento::nuova_riga(const QString& articolo)
{
    TGESMOV& s = schermata_;
    // Copied before the new row is set up, since the screen's steps below may run checks that
    // overwrite ARC->codici.
    const risultati_barcode letto{ARC->codici.barcode_trovato, ARC->codici.quantita_barcode,
                                  ARC->codici.barcode_somma_quantita, ARC->codici.quantita_barcode_peso};
    s.assegna_righe(1);
    s.riga_nuova();
    s.valori_nuova_riga();
    scrivi("art_codice", articolo);
    s.variato_stringa.clear();
    barcode_letto_ = letto;
    // The copy is valid only during the article field's exit handler. The guard drops it on every
    // way out, an exception included, so it cannot be applied to a later row typed by hand.
    const auto dimentica = qScopeGuard([this] { barcode_letto_.reset(); });
    // Calling the exit handler directly makes the scanned article go through the same steps as one
    // typed in the field.
    s.v_art_codiceExit(s.v_art_codice);
    s.abilita_pannello_righe(true);
}

void trighe_movimento::restituisci_barcode()
{
    // Does nothing outside a reading, and the reset at the end lets the results be given back only
    // once per reading.
    if (!barcode_letto_)
        return;
    ARC->codici.barcode_trovato = barcode_letto_->trovato;
    ARC->codici.quantita_barcode = barcode_letto_->quantita;
    ARC->codici.barcode_somma_quantita = barcode_letto_->somma;
    ARC->codici.quantita_barcode_peso = barcode_letto_->peso;
    barcode_letto_.reset();
}

double trighe_movimento::quantita_barcode() const
{
    // A quantity of 0 means the barcode supplies none. With no barcode found, a weight quantity of
    // 1.25 is returned as it is; with one found, its quantity of 6 is returned only if the company
    // setting is on, otherwise 0.
    if (!ARC->codici.barcode_trovato && ARC->quantita_peso_barcode != 0)
        return ARC->quantita_peso_barcode;
    if (ARC->codici.barcode_trovato &&
        impostazione_ditta(QStringLiteral("barcode_quantita_unitaria")) == TFORMBASE::si &&
        ARC->codici.quantita_barcode != 0)
        return ARC->codici.quantita_barcode;
    return 0;
}

void trighe_movimento::avvisa_articolo_doppio(const QString& articolo) const
{
    // The query runs last, only for a filled article and a reason that asks for the control. The
    // message informs without refusing the row, and names the first row found.
    if (articolo.isEmpty() || schermata_.tmo->testo("controllo_articoli_doppi") != TFORMBASE::si ||
        !art_doppi_->apri({{"progressivo", schermata_.progressivo_testata()}, {"art_codice", articolo}}))
        return;
    mostra_messaggio(200,
                     QStringLiteral("l'articolo è già stato inserito alla riga ") +
                         art_doppi_->FieldByName(QStringLiteral("riga"))->AsString());
}

/*
 * Lists the stock transfers made for a production order and takes back the selected one or all of
 * them. Both buttons pass their work to conferma_storni(), which runs it in a transaction, reads
 * the list again and closes the window when nothing is left. A reversal starts from the current
 * row of `mmt`, finds the linked movements, and removes the postings and rows of them all before
 * their headers. The queries share the company connection and keep their parameters between calls,
 * so each step sets its own before running.
 */
#include "QVSTOMOVORDP.h"

#include <QTimer>
#include <functional>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "transazione.h"
#include "trzdbgrid_vx.h"

namespace {

// The fixed marker of a listed movement's row: only then does the last
// statement lower quantita_disposta.
const QString stomovordp_originale = QStringLiteral("originale");

} // namespace

TSTOMOVORDP::TSTOMOVORDP(QWidget* owner) : TFORMBASE(owner) {}

void TSTOMOVORDP::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("STOMOVORDP Selezione movimento di magazzino da stornare"));
    resize(900, 460);
    TMyConnection* ditta = ARC ? ARC->arcdit : nullptr;
    // The `:ese_codice` condition keeps other years' transfers off the list, so "storna tutto"
    // reaches only the movements of the active year.
    mmt = vcl::query(this, QStringLiteral("mmt"), ditta,
                     QStringLiteral("select mmt.data_registrazione, mmt.progressivo, mmt.tmo_codice, tmo.descrizione "
                                    "tmo_descrizione, mmt.tma_codice, tma.descrizione tma_descrizione, "
                                    "mmt.numero_documento, mmt.serie_documento, mmt.data_documento from mmt left join "
                                    "tmo on tmo.codice = mmt.tmo_codice left join tma on tma.codice = mmt.tma_codice "
                                    "where mmt.documento_origine = 'ordini produzione giro m.p.' and "
                                    "mmt.doc_progressivo_origine = :progressivo and mmt.ese_codice = :ese_codice "
                                    "order by mmt.data_registrazione, mmt.progressivo"));
    mmr = vcl::query(this, QStringLiteral("mmr"), ditta,
                     QStringLiteral("select progressivo, riga, quantita, doc_riga_origine from mmr where progressivo "
                                    "= :progressivo order by riga"));
    // The link runs from the second movement to the first: the linked header names the listed
    // movement as its origin, so it is found by the listed movement's number.
    collegato = vcl::query(
        this, QStringLiteral("collegato"), ditta,
        QStringLiteral("select progressivo from mmt where documento_origine = 'movimenti "
                       "magazzino' and doc_progressivo_origine = :progressivo order by progressivo"));
    // The three deletes find their postings by movement and row number, while the update finds the
    // component by order and component row. With quantita_disposta at 12, a listed row of 5 leaves
    // 7; for a linked movement's row the last condition fails and the 12 stays.
    pulizia = vcl::query(
        this, QStringLiteral("pulizia"), ditta,
        QStringLiteral("delete from ltm where documento_origine = 'movimenti magazzino' and doc_progressivo_origine = "
                       ":progressivo and doc_riga_origine = :riga;\n"
                       "delete from cmm where documento_origine = 'movimenti magazzino' and doc_progressivo_origine = "
                       ":progressivo and doc_riga_origine = :riga;\n"
                       "delete from ubm where documento_origine = 'movimenti magazzino' and doc_progressivo_origine = "
                       ":progressivo and doc_riga_origine = :riga;\n"
                       "update opr set quantita_disposta = quantita_disposta - :quantita where progressivo = "
                       ":opt_progressivo and riga = :opr_riga and 'originale' = :originale"));
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {8, 30, 884, 380});
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(create_ds(mmt));
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"data_registrazione", "data registrazione", 90}, std::tuple{"tmo_codice", "movimento", 70},
          std::tuple{"tmo_descrizione", "descrizione", 200}, std::tuple{"tma_codice", "deposito", 60},
          std::tuple{"tma_descrizione", "descrizione", 200}, std::tuple{"numero_documento", "numero", 70},
          std::tuple{"serie_documento", "serie", 50}, std::tuple{"data_documento", "data", 80}})
        v_griglia->Columns()->Add(QLatin1String(campo), QString::fromUtf8(titolo), larghezza);
    v_conferma = vcl::componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {8, 420, 140, 28},
                                                 QStringLiteral("storna riga"));
    v_conferma->setToolTip(QStringLiteral("storna movimento selezionato"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_conferma_tutto = vcl::componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma_tutto"), {156, 420, 140, 28},
                                                       QStringLiteral("storna tutto"));
    v_conferma_tutto->setToolTip(QStringLiteral("storna tutti i movimenti"));
    v_conferma_tutto->OnClick = [this](QObject* s) { v_conferma_tuttoClick(s); };
    v_esci = vcl::componente<vcl::TRzBitBtn>(this, QStringLiteral("v_esci"), {304, 420, 140, 28},
                                             QStringLiteral("Esci"));
    v_esci->setToolTip(QStringLiteral("esci senza eseguire storni"));
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
}

bool TSTOMOVORDP::esercizio_chiuso() const { return ARC->esercizio.esercizio_chiuso_magazzino == si; }

void TSTOMOVORDP::FormShow()
{
    TFORMBASE::FormShow();
    // The list is not opened in this case, so conferma_storni() finds `mmt` inactive as well as
    // the year closed.
    if (esercizio_chiuso()) {
        // Nothing to reverse may be reversed: the buttons stay off.
        v_conferma->setEnabled(false);
        v_conferma_tutto->setEnabled(false);
        mostra_messaggio(200,
                         QStringLiteral("l'esercizio è stato dichiarato chiuso\r\nnon si possono stornare "
                                        "movimenti"));
        return;
    }
    apri_lista();
    if (mmt->IsEmpty()) {
        mostra_messaggio(200, QStringLiteral("non ci sono movimenti da stornare"));
        chiudi_se_vuota();
        return;
    }
    // With a single movement both buttons would do the same work, so "storna tutto" is offered
    // only from two upwards.
    v_conferma_tutto->setEnabled(mmt->RecordCount() > 1);
}

void TSTOMOVORDP::apri_lista()
{
    mmt->apri({{"progressivo", progressivo}, {"ese_codice", ARC->esercizio.esercizio_attivo}});
}

// A list that is not open counts as empty. FormShow() calls this as well as the confirm buttons.
void TSTOMOVORDP::chiudi_se_vuota()
{
    if (mmt->Active() && !mmt->IsEmpty())
        return;
    // The close waits for the event loop, so the show or click handler still running ends first.
    // With `this` as context, the call is dropped if the form is destroyed before then.
    QTimer::singleShot(0, this, [this] { Close(); });
}

void TSTOMOVORDP::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Escape && (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
        // Zero marks the key as used. Escape together with Shift, Ctrl or Alt goes on to the base
        // class.
        key = 0;
        Close();
        return;
    }
    TFORMBASE::FormKeyDown(key, shift);
}

void TSTOMOVORDP::v_esciClick(QObject*) { Close(); }

void TSTOMOVORDP::v_confermaClick(QObject*)
{
    conferma_storni([this] { storna_movimento_giro(); });
}

void TSTOMOVORDP::v_conferma_tuttoClick(QObject*)
{
    conferma_storni([this] {
        int ultimo = 0;
        // There is no Next(): each pass reverses the first row and reads the list again, so the
        // following movement becomes the first. With movements 11 and 12, 11 goes, then 12, and
        // the empty list ends the loop.
        for (mmt->First(); !mmt->IsEmpty(); mmt->First()) {
            // A movement still listed after its reversal would loop.
            const int movimento = mmt->FieldByName(QStringLiteral("progressivo"))->AsInteger();
            // The exception leaves through the transaction call, so the movements already reversed
            // in this run are part of the same failure. Since `ultimo` starts at 0, the first
            // movement passes.
            if (movimento == ultimo)
                throw vcl::Exception(QStringLiteral("movimento non stornato: ") + QString::number(movimento));
            ultimo = movimento;
            storna_movimento_giro();
            apri_lista();
        }
    });
}

void TSTOMOVORDP::conferma_storni(const std::function<void()>& storni)
{
    // Checked at the click too, since the list may have changed after the show; with no current
    // row there would be no movement number to reverse.
    if (esercizio_chiuso() || !mmt->Active() || mmt->IsEmpty())
        return;
    bool fatti = false;
    try {
        // All reversals of one click share this transaction, so "storna tutto" never commits only
        // some of its movements.
        fatti = esegui_in_transazione(storni);
    } catch (...) {
        // The list is read again after any failure, the error passed on or not.
        apri_lista();
        // During "storna tutto" the list is read inside the transaction: if 12 fails after 11 was
        // taken back, `mmt` no longer shows 11. The new read puts the list back in step with the
        // tables before the error goes on to the caller.
        throw;
    }
    apri_lista();
    // A false result leaves the window open, whatever the list holds, so the user can try again or
    // leave.
    if (fatti)
        chiudi_se_vuota();
}

// Goes from the details up to the headers. For movement 40 with linked movement 41, the rows of 41
// go first, then those of 40, then header 41 and last header 40. It opens no transaction of its
// own, so it must be called through conferma_storni().
void TSTOMOVORDP::storna_movimento_giro()
{
    // Kept in a local because the later steps need the number without depending on where the
    // list's cursor stands.
    const int movimento = mmt->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    // The linked numbers are all collected before the first delete, so the deletes do not touch a
    // result still being walked. With no linked movement the two loops do nothing and the listed
    // one is reversed alone.
    collegato->apri({{"progressivo", movimento}});
    QList<int> collegati;
    for (collegato->First(); !collegato->Eof(); collegato->Next())
        collegati << collegato->Fields(0)->AsInteger();
    // The linked movement's postings go, its rows lower nothing: the
    // component row was given its quantity once, by the listed movement.
    for (int c : collegati)
        storna_righe(c, progressivo, false);
    // Only this call passes true, so quantita_disposta goes down by the listed movement's rows;
    // passing true for the linked ones too would take the same quantity off twice.
    storna_righe(movimento, progressivo, true);
    for (int c : collegati)
        ARC->arcdit->ExecSQL(QStringLiteral("delete from mmt where progressivo = :progressivo"), {{"progressivo", c}});
    ARC->arcdit->ExecSQL(QStringLiteral("delete from mmt where progressivo = :progressivo"),
                         {{"progressivo", movimento}});
}

// Reverses a movement row by row: postings first, then the row itself. A movement without rows
// changes nothing here, and its header is still deleted by the caller.
void TSTOMOVORDP::storna_righe(int movimento, int ordine, bool originale)
{
    mmr->apri({{"progressivo", movimento}});
    struct riga_movimento {
        int riga;
        double quantita;
        int opr_riga;
    };
    // The rows are copied and `mmr` closed before anything is deleted, so the loop works from
    // fixed values rather than from a result whose rows are disappearing.
    QList<riga_movimento> righe;
    for (mmr->First(); !mmr->Eof(); mmr->Next())
        righe << riga_movimento{mmr->FieldByName(QStringLiteral("riga"))->AsInteger(),
                                mmr->FieldByName(QStringLiteral("quantita"))->AsFloat(),
                                mmr->FieldByName(QStringLiteral("doc_riga_origine"))->AsInteger()};
    mmr->Close();
    for (const riga_movimento& r : righe) {
        // The component row is the one the movement row was made for.
        pulizia->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(movimento);
        // Two row numbers are in play: `riga` is the movement's own row, which the postings refer
        // to, and `opr_riga` is the order's component row. Movement row 3 made for component row 2
        // clears the postings of row 3 and lowers component 2. Several movement rows of one
        // component each take off their own quantity.
        pulizia->ParamByName(QStringLiteral("riga"))->set_AsInteger(r.riga);
        pulizia->ParamByName(QStringLiteral("quantita"))->set_AsFloat(r.quantita);
        pulizia->ParamByName(QStringLiteral("opt_progressivo"))->set_AsInteger(ordine);
        pulizia->ParamByName(QStringLiteral("opr_riga"))->set_AsInteger(r.opr_riga);
        pulizia->ParamByName(QStringLiteral("originale"))->set_AsString(originale ? stomovordp_originale : QString());
        pulizia->ExecSQL();
        // The row goes after its postings and within the same pass, so no posting is left pointing
        // to a deleted row.
        ARC->arcdit->ExecSQL(QStringLiteral("delete from mmr where progressivo = :progressivo and riga = :riga"),
                             {{"progressivo", movimento}, {"riga", r.riga}});
    }
}

void inizializza_QVSTOMOVORDP() { vcl::register_form<TSTOMOVORDP>(QStringLiteral("TSTOMOVORDP")); }

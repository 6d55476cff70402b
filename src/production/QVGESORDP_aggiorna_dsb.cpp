// "aggiorna dsb articolo": what an order really used written back into its
// article's bill of materials (dsb) and work cycle (cla), asking about every
// difference. A line is never changed in place: it is deleted and appended
// again, both in one transaction level, so an error keeps the old line.
#include "QVGESORDP.h"

#include <QScopeGuard>
#include <functional>

#include "DMARC.h"
#include "Exception.h"
#include "TDataSet.h"
#include "TField.h"
#include "ZZDEFINIZIONE_TABELLE.h"
#include "ausili_prezzi.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "transazione.h"

namespace {

// Takes what a production order really consumed and writes it back as per-unit quantities into the
// bill (dsb) and the work cycle (cla) of its article. The click handler at the end builds one
// aggiornamento_distinta_ordine and calls it in a fixed order: confirmation, bill lines missing
// from the order, the order's rows, cycle phases missing from the order, the order's phases.
// componenti_mancanti has to come before componente, because it stores the highest bill sequence
// that numbers hand-added rows. Quantities are worked out before dsb_sostituisci opens its
// transaction, so a refused or impossible conversion never reaches the delete.
const QString dsb_testo_articolo = QStringLiteral(
    "select descrizione1, descrizione2, codice_alternativo, tum_codice_dsb, tum_coefficiente_dsb, "
    "operazione_coefficiente_dsb from art where codice = :codice");

// A bill line matches only on component and sequence together, so the same component used at
// another sequence still counts as missing. The left join keeps lines whose article no longer
// exists, and coalesce stops a null description from making the whole concat null.
const QString dsb_testo_mancanti = QStringLiteral(
    "select dsb.id, dsb.sequenza, dsb.art_codice_figlio, concat(trim(coalesce(art.descrizione1, '')), ' ', "
    "coalesce(art.descrizione2, '')) descrizione from dsb left join art on art.codice = dsb.art_codice_figlio where "
    "dsb.art_codice_padre = :articolo and not exists (select 1 from opr where opr.progressivo = :progressivo and "
    "opr.art_codice = dsb.art_codice_figlio and opr.sequenza_dsb = dsb.sequenza) order by dsb.sequenza, dsb.id");

// With duplicate lines the lowest id is the one replaced, the others stay. Apart from id and
// sequenza, the columns are values the new line inherits from the old one.
const QString dsb_testo_riga = QStringLiteral(
    "select id, sequenza, descrizione, prezzo, tma_codice, formula, fas_codice, cla_sequenza from dsb where "
    "art_codice_padre = :articolo and art_codice_figlio = :figlio and sequenza = :sequenza order by id limit 1");

// The caller passes the values as a plain list without names, so the list must follow the order of
// these placeholders exactly.
const QString dsb_testo_inserisci = QStringLiteral(
    "insert into dsb (art_codice_padre, art_codice_figlio, sequenza, quantita, data_fine, descrizione, prezzo, "
    "tma_codice, formula, fas_codice, cla_sequenza, sequenza_dsb) values (:articolo, :figlio, :sequenza, :quantita, "
    ":data_fine, :descrizione, :prezzo, :tma_codice, :formula, :fas_codice, :cla_sequenza, :sequenza_dsb)");

// The same test as for the bill, on phase code and sequence: a phase moved to another sequence in
// the order is listed as missing here.
const QString cla_testo_mancanti = QStringLiteral(
    "select cla.id, cla.sequenza, cla.fas_codice, coalesce(fas.descrizione, '') fas_descrizione, case when "
    "cla.operatore = '*' then 'moltiplicatore' else 'divisore' end operatore from cla left join fas on fas.codice = "
    "cla.fas_codice where cla.art_codice = :articolo and not exists (select 1 from opc where opc.progressivo = "
    ":progressivo and opc.fas_codice = cla.fas_codice and opc.sequenza = cla.sequenza) order by cla.sequenza, cla.id");

// The cast sorts the sequence as a number: 5, 10, 20, where text order would give 10, 20, 5. A
// phase code without its fas record gets an empty tipo_operazione and is then treated as not
// "singola".
const QString cla_testo_fasi = QStringLiteral(
    "select opc.sequenza, opc.fas_codice, opc.frn_codice, opc.note, opc.quantita, opc.quantita_consuntivo, "
    "opc.quantita_attrezzaggio, opc.quantita_fine_attrezzaggio, opc.quantita_attrezzaggio_consuntivo, "
    "opc.quantita_fine_attrezzaggio_consuntivo, opc.situazione, coalesce(fas.tipo_operazione, '') tipo_operazione, "
    "coalesce(fas.descrizione, '') fas_descrizione from opc left join fas on fas.codice = opc.fas_codice where "
    "opc.progressivo = :progressivo order by cast(opc.sequenza as signed), opc.sequenza, opc.id");

// operatore and gg_anticipo are read because the order's phase query does not carry them; the
// replaced line hands them to the new one.
const QString cla_testo_riga = QStringLiteral(
    "select id, operatore, gg_anticipo from cla where art_codice = :articolo and fas_codice = :fas_codice and "
    "sequenza = :sequenza order by id limit 1");

const QString cla_testo_inserisci = QStringLiteral(
    "insert into cla (art_codice, sequenza, fas_codice, frn_codice, note, quantita, quantita_attrezzaggio, "
    "quantita_fine_attrezzaggio, operatore, gg_anticipo) values (:articolo, :sequenza, :fas_codice, :frn_codice, "
    ":note, :quantita, :quantita_attrezzaggio, :quantita_fine_attrezzaggio, :operatore, :gg_anticipo)");

// A division the update cannot do stops the command, as the division error did.
double dsb_dividi(double dividendo, double divisore)
{
    // A floating point division by 0 raises nothing in C++ and would give an infinite or undefined
    // number to store, hence the explicit test.
    if (divisore == 0)
        throw vcl::Exception(QStringLiteral("divisione per zero"));
    return dividendo / divisore;
}

// The old line deleted and the new one appended in one level: an error
// between them undoes both.
void dsb_sostituisci(const std::function<void()>& lavoro)
{
    // Kept outside the lambda because esegui_in_transazione gives back only a bool, and the text
    // is needed after it has returned.
    QString errore;
    const bool fatto = esegui_in_transazione([&] {
        try {
            lavoro();
        } catch (const std::exception& e) {
            errore = QString::fromUtf8(e.what());
            // The rethrow is what tells the transaction that the work failed. Swallowed here, the
            // error would look like success, with the old line deleted and no new one in its
            // place.
            throw;
        }
    });
    if (fatto)
        return;
    mostra_messaggio(0, errore);
    // Ends the whole command and not just this line: the handler catches nothing, so the remaining
    // rows and phases are not processed.
    vcl::Abort();
}

// The lines of the bill or cycle missing from the order, one question
// each: keep, delete, keep all the rest, delete all the rest; a cancelled
// question is asked again.
void dsb_chiedi_mancanti(TMyQuery_vx& mancanti, const std::function<QString()>& domanda, const QString& opzioni,
                         const QString& tabella)
{
    // The values are the positions of the choices in opzioni, counted from 1. Choice 1, keep this
    // line, needs no name because it does nothing; 0 is a cancelled question.
    enum { cancella = 2, mantieni_tutti = 3, cancella_tutti = 4 };
    bool senza_domande = false;
    for (mancanti.First(); !mancanti.Eof(); mancanti.Next()) {
        // After "delete all" the choice starts as cancella, so the question loop below is skipped
        // for each later line.
        int scelta = senza_domande ? cancella : 0;
        while (scelta == 0)
            scelta = TARC::mostra_task_dialog(300, domanda(), 1, opzioni);
        // Keeps this line and the ones after it; lines already deleted in this loop stay deleted.
        if (scelta == mantieni_tutti)
            return;
        // The current line goes too, through the next test. With five missing lines and this
        // answer on the third, the third is deleted at once and the fourth and fifth follow
        // without a question.
        if (scelta == cancella_tutti)
            senza_domande = true;
        // A table name cannot be a bound parameter, so it is joined into the text; the callers
        // pass only the literals dsb and cla. This delete has no insert to pair with and does not
        // go through dsb_sostituisci.
        if (scelta == cancella || scelta == cancella_tutti)
            esegui_istruzione(ARC->arcdit, QStringLiteral("delete from ") + tabella + QStringLiteral(" where id = :id"),
                              {mancanti.FieldByName(QStringLiteral("id"))->AsInteger()});
    }
}

// Builds the text the same way as the concat in dsb_testo_mancanti, so both questions about a
// component show it alike.
QString dsb_descrizione(const TMyQuery_vx& articolo)
{
    return articolo.testo("descrizione1").trimmed() + u' ' + articolo.testo("descrizione2");
}

// One update of an order's bill and cycle.
class aggiornamento_distinta_ordine {
public:
    // The order quantity is not checked here; a 0 surfaces as an exception at the first division
    // that needs it.
    aggiornamento_distinta_ordine(const QString& articolo, double quantita, int progressivo)
        : articolo_(articolo), quantita_ordine_(quantita), progressivo_(progressivo)
    {
    }

    bool conferma() const;
    // Must run before the first componente, which relies on sequenza_massima_.
    void componenti_mancanti();
    void componente(const TDataSet& riga);
    void fasi_mancanti();
    void fasi();

private:
    // The bill quantity per unit of the article; false, told, when the
    // component's bill unit would divide by 0.
    bool quantita_per_unita(const QString& figlio, double quantita_riga, double& quantita) const;
    void fase(const TMyQuery_vx& fase);
    // On false the phase must not be written. The two setup values are left untouched for a phase
    // with a supplier, so the caller has to start them at 0.
    bool quantita_fase(const TMyQuery_vx& fase, const QString& operatore, double& quantita, double& attrezzaggio,
                       double& fine_attrezzaggio) const;

    QString articolo_;
    double quantita_ordine_;
    int progressivo_;
    // Highest sequence of the bill before the update, 0 for an article without a bill.
    int sequenza_massima_ = 0;
};

bool aggiornamento_distinta_ordine::conferma() const
{
    auto art = db::query(ARC->arcdit, dsb_testo_articolo);
    art->apri({{"codice", articolo_}});
    const QString descrizione = art->testo("descrizione1") + u' ' + art->testo("descrizione2") + u' ' +
        art->testo("codice_alternativo");
    // Only answer 1 goes on; any other leaves the bill and the cycle as they are.
    return mostra_messaggio(300,
                            QStringLiteral("conferma aggiornamento distinta base e ciclo\r\ndell'articolo ") +
                                articolo_ + u' ' + descrizione) == 1;
}

void aggiornamento_distinta_ordine::componenti_mancanti()
{
    // From the whole bill, before any line goes: a hand-added component must
    // not take a sequence the bill already uses.
    auto massima = db::query(ARC->arcdit,
                             QStringLiteral("select coalesce(max(sequenza), 0) massima from dsb where "
                                            "art_codice_padre = :articolo"));
    massima->apri({{"articolo", articolo_}});
    sequenza_massima_ = int(massima->numero("massima"));
    auto mancanti = db::query(ARC->arcdit, dsb_testo_mancanti);
    mancanti->apri({{"articolo", articolo_}, {"progressivo", progressivo_}});
    const TMyQuery_vx& m = *mancanti;
    // Holds the dataset by reference and reads it at each call, so the text follows the line
    // dsb_chiedi_mancanti is standing on.
    const auto domanda = [&m] {
        const QString sequenza = m.testo("sequenza");
        return QStringLiteral("l'articolo\r\nsequenza: ") + sequenza + QStringLiteral("\r\n") +
            m.testo("art_codice_figlio") + QStringLiteral("\r\n") + m.testo("descrizione") +
            QStringLiteral("\r\n\r\nè presente in distinta base e non\r\nnell'ordine di produzione\r\n\r\nsequenza: ") +
            sequenza + QStringLiteral("\r\n");
    };
    // The four choices must keep this order, since dsb_chiedi_mancanti acts on their position.
    dsb_chiedi_mancanti(*mancanti, domanda,
                        QStringLiteral("mantieni l'articolo in distinta base;cancella l'articolo dalla distinta "
                                       "base;mantieni tutti;cancella tutti"),
                        QStringLiteral("dsb"));
}

// Turns the row's quantity for the whole order into the bill's unit for one piece, undoing the
// conversion coefficient. With a row of 100, an order of 50 and a coefficient of 4, operation "*"
// gives 100 / 4 / 50 = 0.5, another operation gives 100 * 4 / 50 = 8, and an article without a
// bill unit gives 100 / 50 = 2.
bool aggiornamento_distinta_ordine::quantita_per_unita(const QString& figlio, double quantita_riga,
                                                       double& quantita) const
{
    auto art = db::query(ARC->arcdit, dsb_testo_articolo);
    art->apri({{"codice", figlio}});
    const double coefficiente = art->numero("tum_coefficiente_dsb");
    // Tested before the coefficient is used, so an article with no bill unit never stops on a
    // coefficient of 0.
    if (art->testo("tum_codice_dsb").isEmpty() || coefficiente == 1) {
        quantita = dsb_dividi(quantita_riga, quantita_ordine_);
        return true;
    }
    if (art->testo("operazione_coefficiente_dsb") != QLatin1String("*")) {
        quantita = dsb_dividi(quantita_riga * coefficiente, quantita_ordine_);
        return true;
    }
    // Skips just this component after the message, whereas an order quantity of 0 throws in
    // dsb_dividi and stops the command.
    if (coefficiente == 0) {
        mostra_messaggio(0, QStringLiteral("coefficiente di conversione a zero per l'articolo ") + figlio);
        return false;
    }
    quantita = dsb_dividi(quantita_riga / coefficiente, quantita_ordine_);
    return true;
}

// Writes one order row into the bill. An existing line for the same component and sequence is
// replaced after a question; a row without one is added with no question.
void aggiornamento_distinta_ordine::componente(const TDataSet& riga)
{
    const QString figlio = riga.testo("art_codice");
    const int sequenza_dsb = int(riga.numero("sequenza_dsb"));
    auto trovata = db::query(ARC->arcdit, dsb_testo_riga);
    const bool sostituita = trovata->apri({{"articolo", articolo_}, {"figlio", figlio}, {"sequenza", sequenza_dsb}});
    if (sostituita) {
        auto art = db::query(ARC->arcdit, dsb_testo_articolo);
        art->apri({{"codice", figlio}});
        const QString sequenza = trovata->testo("sequenza");
        const QString domanda = QStringLiteral("l'articolo\r\nsequenza: ") + sequenza + QStringLiteral("\r\n") +
            figlio + QStringLiteral("\r\n") + dsb_descrizione(*art) +
            QStringLiteral("\r\n\r\nè già presente in distinta base\r\n\r\nsequenza: ") + sequenza +
            QStringLiteral("\r\n");
        // Closing the dialog counts as a no, because only choice 1 updates.
        if (TARC::mostra_task_dialog(300, domanda, 1,
                                     QStringLiteral("aggiorna la distinta base;non aggiornare la distinta base")) != 1)
            return;
    }
    double quantita = 0;
    if (!quantita_per_unita(figlio, riga.numero("quantita"), quantita))
        return;
    // Takes a column from the replaced line, or the given default when the line is new. It is also
    // called after the delete, so trovata must stay open on the row it fetched.
    const auto vecchio = [&](const char* nome, const QVariant& altrimenti) {
        return sostituita ? trovata->FieldByName(QLatin1String(nome))->Value() : altrimenti;
    };
    const int sequenza = sequenza_dsb != 0 ? sequenza_dsb : sequenza_massima_ + int(riga.numero("sequenza"));
    // The end date is not inherited: each line written gets data_massima. The text must be in this
    // format, otherwise QDate is invalid.
    const QVariant data_fine = QDate::fromString(ARC->data_massima, QStringLiteral("dd/MM/yyyy"));
    dsb_sostituisci([&] {
        if (sostituita)
            esegui_istruzione(ARC->arcdit, QStringLiteral("delete from dsb where id = :id"), {vecchio("id", 0)});
        // The row's note becomes the description only of a new line; a replaced one keeps its own.
        // The last value stores the replaced line's sequence, or 0 for a new line.
        esegui_istruzione(ARC->arcdit, dsb_testo_inserisci,
                          {articolo_, figlio, sequenza, quantita, data_fine, vecchio("descrizione", riga.testo("note")),
                           vecchio("prezzo", 0.0), vecchio("tma_codice", QString()), vecchio("formula", QString()),
                           vecchio("fas_codice", QString()), vecchio("cla_sequenza", 0), vecchio("sequenza", 0)});
    });
}

void aggiornamento_distinta_ordine::fasi_mancanti()
{
    auto mancanti = db::query(ARC->arcdit, cla_testo_mancanti);
    mancanti->apri({{"articolo", articolo_}, {"progressivo", progressivo_}});
    const TMyQuery_vx& m = *mancanti;
    const auto domanda = [&m] {
        return QStringLiteral("la fase\r\nsequenza: ") + m.testo("sequenza") + QStringLiteral("\r\n") +
            m.testo("fas_codice") + QStringLiteral("\r\n") + m.testo("fas_descrizione") +
            QStringLiteral("\r\nè presente nel ciclo di lavorazione\r\ne non nell'ordine di produzione\r\n\r\n");
    };
    // Same positions as for the components, as the shared loop requires.
    dsb_chiedi_mancanti(*mancanti, domanda,
                        QStringLiteral("mantieni la fase nel ciclo di lavorazione;cancella la fase dal ciclo di "
                                       "lavorazione;mantieni tutte;cancella tutte"),
                        QStringLiteral("cla"));
}

void aggiornamento_distinta_ordine::fasi()
{
    auto fasi = db::query(ARC->arcdit, cla_testo_fasi);
    fasi->apri({{"progressivo", progressivo_}});
    // The loop reads opc while fase writes only to cla, so the writes do not disturb the rows
    // being walked.
    for (fasi->First(); !fasi->Eof(); fasi->Next())
        fase(*fasi);
}

bool aggiornamento_distinta_ordine::quantita_fase(const TMyQuery_vx& fase, const QString& operatore, double& quantita,
                                                  double& attrezzaggio, double& fine_attrezzaggio) const
{
    // A phase given to a supplier is stored as quantity 1 with no setup times, and the estimate or
    // actual question is not asked.
    if (!fase.testo("frn_codice").isEmpty()) {
        quantita = 1;
        return true;
    }
    double tempo = fase.numero("quantita");
    attrezzaggio = fase.numero("quantita_attrezzaggio");
    fine_attrezzaggio = fase.numero("quantita_fine_attrezzaggio");
    // Asked only for a completed phase whose actual time differs from the estimate. Any answer but
    // 2, a cancelled dialog included, keeps the estimate.
    if (fase.testo("situazione") == QLatin1String("completata") && fase.numero("quantita_consuntivo") != tempo &&
        TARC::mostra_task_dialog(300,
                                 QStringLiteral("la fase è completata\r\nselezionare la quantità da "
                                                "utilizzare\r\nper l'aggiornamento"),
                                 2, QStringLiteral("quantità a preventivo;quantità a consuntivo")) == 2) {
        // Time and both setup values switch together, so estimate and actual are never mixed in
        // one line.
        tempo = fase.numero("quantita_consuntivo");
        attrezzaggio = fase.numero("quantita_attrezzaggio_consuntivo");
        fine_attrezzaggio = fase.numero("quantita_fine_attrezzaggio_consuntivo");
    }
    // Only "singola" phases are brought down to one piece; for the others the time is stored
    // undivided. The setup times are not divided in either case.
    if (fase.testo("tipo_operazione") != QLatin1String("singola")) {
        quantita = tempo;
        return true;
    }
    // Written as the explosion reads it back: a multiplier row holds the
    // time per piece, a divisor row the pieces per unit of time.
    if (operatore == QLatin1String("*")) {
        // For 60 pieces and a time of 120 this stores 2 per piece; the divisor branch below stores
        // 60 / 120 = 0.5 pieces per unit of time.
        quantita = dsb_dividi(tempo, quantita_ordine_);
        return true;
    }
    // Here the time is the divisor, so 0 cannot be converted. The phase is skipped with a message
    // and the next one goes on.
    if (tempo == 0) {
        mostra_messaggio(0, QStringLiteral("quantità a zero per la fase ") + fase.testo("fas_codice"));
        return false;
    }
    quantita = quantita_ordine_ / tempo;
    return true;
}

void aggiornamento_distinta_ordine::fase(const TMyQuery_vx& fase)
{
    const QString sequenza = fase.testo("sequenza");
    const QString fas_codice = fase.testo("fas_codice");
    auto trovata = db::query(ARC->arcdit, cla_testo_riga);
    // The order holds the sequence as text. The same trim and conversion is used in the insert, so
    // the new line lands on the sequence searched here; text that is not a number becomes 0.
    const bool sostituita = trovata->apri(
        {{"articolo", articolo_}, {"fas_codice", fas_codice}, {"sequenza", sequenza.trimmed().toInt()}});
    if (sostituita) {
        const QString domanda = QStringLiteral("la fase\r\nsequenza: ") + sequenza + QStringLiteral("\r\n") +
            fas_codice + QStringLiteral("\r\n") + fase.testo("fas_descrizione") +
            QStringLiteral("\r\n\r\nè già presente nel ciclo di lavorazione \r\n\r\nsequenza: ") + sequenza +
            QStringLiteral("\r\n");
        if (TARC::mostra_task_dialog(300, domanda, 1, QStringLiteral("aggiorna il ciclo;non aggiornare il ciclo")) != 1)
            return;
    }
    // Needed before quantita_fase, because the operator decides which way the time is divided. A
    // new line starts as a multiplier with no days of advance.
    const QString operatore = sostituita ? trovata->testo("operatore") : QStringLiteral("*");
    const int gg_anticipo = sostituita ? int(trovata->numero("gg_anticipo")) : 0;
    double quantita = 0, attrezzaggio = 0, fine_attrezzaggio = 0;
    if (!quantita_fase(fase, operatore, quantita, attrezzaggio, fine_attrezzaggio))
        return;
    const int id = sostituita ? int(trovata->numero("id")) : 0;
    dsb_sostituisci([&] {
        if (sostituita)
            esegui_istruzione(ARC->arcdit, QStringLiteral("delete from cla where id = :id"), {id});
        // Supplier and note come from the order and overwrite those of the replaced line; only
        // operatore and gg_anticipo survive from it.
        esegui_istruzione(ARC->arcdit, cla_testo_inserisci,
                          {articolo_, sequenza.trimmed().toInt(), fas_codice, fase.testo("frn_codice"),
                           fase.testo("note"), quantita, attrezzaggio, fine_attrezzaggio, operatore, gg_anticipo});
    });
}

} // namespace

void TGESORDP::v_aggiorna_dsbClick(QObject*)
{
    aggiornamento_distinta_ordine aggiornamento(campo("art_codice"), numero("quantita"), int(numero("progressivo")));
    if (!aggiornamento.conferma())
        return;
    // Has to precede the rows for a second reason: a hand-added row has bill sequence 0 in the
    // order but a new number in the bill, so searching afterwards would report it as missing.
    aggiornamento.componenti_mancanti();
    // The guard returns the grid to its first row on each way out, also when componente throws or
    // aborts halfway.
    const auto primo = qScopeGuard([this] { tabella_righe->First(); });
    for (tabella_righe->First(); !tabella_righe->Eof(); tabella_righe->Next())
        aggiornamento.componente(*tabella_righe);
    aggiornamento.fasi_mancanti();
    aggiornamento.fasi();
}

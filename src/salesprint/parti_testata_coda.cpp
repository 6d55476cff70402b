// The sales print run's last header steps: the document's title by
// language, the carrier and the owner of the goods, the transport texts and
// the six bank columns.
#include "parti_testata.h"

#include "QVSTAVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// The eight carrier columns that coda() empties together, either when the transport is not by
// "vettore" or when no transport card is open. The branch with a card sets the same eight one by
// one, so a column added here needs its own line there as well, or it would be written in some
// documents and not in others.
constexpr const char* colonne_vettore[] = {"tsp_partita_iva",           "tsp_iscrizione_albo",
                                           "tsp_compilatore",           "tsp_descrizione_proprietario",
                                           "tsp_via_proprietario",      "tsp_cap_citta_pr_proprietario",
                                           "tsp_telefono_proprietario", "tsp_partita_iva_proprietario"};

// Emptied as a group before any lookup, because banche_documento() can return at two points and a
// lookup can find nothing. Whatever is not reached stays an empty text.
constexpr const char* colonne_banca[] = {
    "banca_appoggio",         "sportello_appoggio",     "descrizione_banca_bonifici", "descrizione_sportello_bonifici",
    "banca_appoggio_effetti", "banca_appoggio_bonifici"};

} // namespace

// Copies from the current row of the selection into the parameters of the insert, and moves
// neither dataset. It relies on the transport start parameters having been set by an earlier step,
// so it cannot be run before them.
void tparti_testata::coda()
{
    // Writing goes through p, to the insert's parameters, and reading through testo, from the
    // selection's row. Several names, such as tsp_via, exist on both sides, so swapping the two
    // helpers would still compile.
    const auto p = [this](const char* nome) { return s_.query_sor->ParamByName(QLatin1String(nome)); };
    const auto testo = [this](const char* nome) { return s_.query->FieldText(QLatin1String(nome)); };
    // 1.
    p("tdo_descrizione")
        ->set_AsString(s_.riga_in_lingua(QStringLiteral("tdo_descrizione_documento"),
                                         QStringLiteral("tdo_descrizione_doc_lingua_0")));
    // 2.
    if (testo("tsp_tipo") == QLatin1String("vettore")) {
        // The source here is the insert's own parameters, not the selection: the carrier's start
        // repeats the date, hour and minute already worked out for the document.
        p("data_inizio_trasporto_vettore")->set_AsString(p("data_inizio_trasporto")->AsString());
        p("ora_inizio_trasporto_vettore")->set_AsInteger(p("ora_inizio_trasporto")->AsInteger());
        p("minuto_inizio_trasporto_vettore")->set_AsInteger(p("minuto_inizio_trasporto")->AsInteger());
        // Active() is tested first, so IsEmpty() is asked only of an open dataset. The card is
        // neither opened nor positioned here; its current record is used as found.
        const bool scheda = s_.schtrs->Active() && !s_.schtrs->IsEmpty();
        if (!scheda) {
            for (const char* c : colonne_vettore)
                p(c)->set_AsString(QString());
        } else {
            // Inside this branch the cli_ names are columns of the card, while the cli_ names of
            // the subscriber codes further down are read from the selection.
            const auto s = [this](const char* c) { return s_.schtrs->FieldText(QLatin1String(c)); };
            p("tsp_partita_iva")->set_AsString(s("tsp_partita_iva"));
            p("tsp_iscrizione_albo")->set_AsString(s("tsp_iscrizione_albo"));
            // A card without a compiler takes the "descrizione" setting of the user instead.
            const QString compilatore = s("compilatore");
            p("tsp_compilatore")
                ->set_AsString(compilatore.isEmpty() ? impostazione_utente(QStringLiteral("descrizione"))
                                                     : compilatore);
            // The owner's description alone decides the source of all five owner columns, so that
            // data of two subjects are never mixed. A card with an owner's description but no
            // owner's telephone gives an empty telephone, not the customer's.
            const bool proprietario = !s("descrizione_proprietario").isEmpty();
            p("tsp_descrizione_proprietario")
                ->set_AsString(s(proprietario ? "descrizione_proprietario" : "cli_descrizione"));
            p("tsp_via_proprietario")->set_AsString(s(proprietario ? "via_proprietario" : "cli_via"));
            p("tsp_cap_citta_pr_proprietario")
                ->set_AsString(s(proprietario ? "cap_citta_pr_proprietario" : "cli_cap_citta_provincia"));
            p("tsp_telefono_proprietario")->set_AsString(s(proprietario ? "telefono_proprietario" : "cli_telefono"));
            p("tsp_partita_iva_proprietario")
                ->set_AsString(s(proprietario ? "partita_iva_proprietario" : "cli_partita_iva"));
        }
        // The comparison is exact and case-sensitive. An empty courier type, or one other than
        // these three, falls to the general code in cli_tsp_abbonato.
        const QString corriere = testo("tsp_tipo_corriere");
        const char* abbonato = corriere == QLatin1String("bartolini") ? "cli_brt_abbonato"
            : corriere == QLatin1String("sda")                        ? "cli_sda_abbonato"
            : corriere == QLatin1String("tnt")                        ? "cli_tnt_abbonato"
                                                                      : "cli_tsp_abbonato";
        p("tsp_abbonato")->set_AsString(testo(abbonato));
    } else {
        // The carrier's start is overwritten too, with an empty date and a time of 0:00, though
        // the document's own start parameters keep their values.
        p("data_inizio_trasporto_vettore")->set_AsString(QString());
        p("ora_inizio_trasporto_vettore")->set_AsInteger(0);
        p("minuto_inizio_trasporto_vettore")->set_AsInteger(0);
        for (const char* c : colonne_vettore)
            p(c)->set_AsString(QString());
        p("tsp_abbonato")->set_AsString(testo("cli_brt_abbonato"));
    }
    // 3.
    p("tab_descrizione")
        ->set_AsString(
            s_.riga_in_lingua(QStringLiteral("tab_descrizione"), QStringLiteral("tab_descrizione_lingua_0")));
    p("tpo_descrizione")
        ->set_AsString(
            s_.riga_in_lingua(QStringLiteral("tpo_descrizione"), QStringLiteral("tpo_descrizione_lingua_0")));
    for (const char* c : {"tsp_descrizione1", "tsp_descrizione2", "tsp_via"})
        p(c)->set_AsString(testo(c));
    // With "20100", "Milano" and "MI" the result is "20100  Milano  MI". Trimming acts on the ends
    // only: without the town four spaces remain between code and province, and with all three
    // empty the text is empty.
    p("tsp_cap_citta_provincia")
        ->set_AsString((testo("tsp_cap") + QStringLiteral("  ") + testo("tsp_citta") + QStringLiteral("  ") +
                        testo("tsp_provincia"))
                           .trimmed());
    p("tsp_descrizione")
        ->set_AsString(
            s_.riga_in_lingua(QStringLiteral("tsp_descrizione"), QStringLiteral("tsp_descrizione_lingua_0")));
    // This is the transport type as printed, possibly translated. The choice of the carrier branch
    // above has to stay on the untranslated tsp_tipo, which is compared with a fixed word.
    p("tipo_trasporto")
        ->set_AsString(s_.riga_in_lingua(QStringLiteral("tsp_tipo"), QStringLiteral("tsp_tipo_lingua_0")));
    // 4.
    banche_documento();
}

// Fills the columns in two stages, bank and branch names first and then the account coordinates,
// since some documents take the names only.
void tparti_testata::banche_documento()
{
    const auto p = [this](const char* nome) { return s_.query_sor->ParamByName(QLatin1String(nome)); };
    const auto testo = [this](const char* nome) { return s_.query->FieldText(QLatin1String(nome)); };
    // 4.1, 4.2.
    for (const char* c : colonne_banca)
        p(c)->set_AsString(QString());
    // A supplier's document stops here with all six columns empty.
    if (tipo_documento::per_fornitore(s_.tipo_documento))
        return;
    // 4.3.
    if (s_.apri_codice(abi_, {{"codice_abi", testo("codice_abi")}, {"codice_cab", testo("codice_cab")}})) {
        // The names are copied out at once because the same query is opened again below for the
        // second bank.
        p("banca_appoggio")->set_AsString(abi_->FieldText(QStringLiteral("banca")));
        p("sportello_appoggio")->set_AsString(abi_->FieldText(QStringLiteral("sportello")));
    }
    // The second pair of codes comes from the tba_ fields and fills the transfer columns. If it is
    // not found they stay empty, whatever the first lookup gave.
    if (s_.apri_codice(abi_, {{"codice_abi", testo("tba_codice_abi")}, {"codice_cab", testo("tba_codice_cab")}})) {
        p("descrizione_banca_bonifici")->set_AsString(abi_->FieldText(QStringLiteral("banca")));
        p("descrizione_sportello_bonifici")->set_AsString(abi_->FieldText(QStringLiteral("sportello")));
    }
    // 4.4.
    if (tipo_documento::bolla_o_ddt(s_.tipo_documento) && testo("tdo_codice_differite").isEmpty())
        return;
    // A bolla or ddt with an empty tdo_codice_differite has already returned: it keeps the names
    // found above, while its two coordinate texts stay empty.
    const QString bic_testo = QStringLiteral(" -- BIC (SWIFT): ");
    // 4.5.
    QString effetti;
    // The BIC is added only after an IBAN: X and Y give "IBAN: X -- BIC (SWIFT): Y".
    if (!testo("iban").isEmpty()) {
        effetti = QStringLiteral("IBAN: ") + testo("iban");
        if (!testo("bic").isEmpty())
            effetti += bic_testo + testo("bic");
    }
    // Without an IBAN the national coordinates are used, for country code IT only, and one filled
    // part of the four is enough. Missing parts keep their separators: an ABI of 12345 alone gives
    // "BBAN:", two spaces, "12345" and two more spaces.
    if (effetti.isEmpty() && testo("codice_iso") == QLatin1String("IT") &&
        (!testo("cin").isEmpty() || !testo("codice_abi").isEmpty() || !testo("codice_cab").isEmpty() ||
         !testo("conto_corrente").isEmpty()))
        effetti = QStringLiteral("BBAN: ") + testo("cin") + u' ' + testo("codice_abi") + u' ' + testo("codice_cab") +
            u' ' + testo("conto_corrente");
    p("banca_appoggio_effetti")->set_AsString(effetti);
    // 4.6.
    QString bonifici;
    if (!testo("tba_iban").isEmpty())
        bonifici = QStringLiteral("IBAN: ") + testo("tba_iban");
    if (!testo("tba_bic").isEmpty())
        bonifici += bic_testo + testo("tba_bic");
    // Stricter than the text above on the codes, as both ABI and CAB must be present, but with no
    // test on the country. The cin and the account number may be empty.
    if (bonifici.isEmpty() && !testo("tba_codice_abi").isEmpty() && !testo("tba_codice_cab").isEmpty())
        bonifici = QStringLiteral("BBAN: ") + testo("tba_cin") + u' ' + testo("tba_codice_abi") + u' ' +
            testo("tba_codice_cab") + u' ' + testo("tba_conto_corrente");
    p("banca_appoggio_bonifici")->set_AsString(bonifici);
}

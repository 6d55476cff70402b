/*
 * Fills the active user's rows of `evaordp` and hands back the ones to fulfil. Both loaders read
 * the orders through one shared select on `arcdit` and write through one insert on `arcsor`, under
 * the user's `utn_codice`. The selection replaces the user's rows and starts them with
 * `quantita_evasa` at zero; the reader's lines are added to what is there with the quantity read.
 * `righe_evaordp` then takes the rows whose `quantita_evasa` is not zero, so a row loaded by
 * selection counts only once a quantity has been written on it.
 */
#include "lavoro_evaordp.h"

#include "DMARC.h"
#include "TField.h"
#include "TMyConnection.h"
#include "TParams.h"
#include "campo_sessione.h"
#include "movimento_analitico.h"
#include "query_vx.h"

namespace {

// The order with what the work row shows of it, joined once for the
// selection and for the reader.
const char* const testo_ordini_evaordp =
    "select opt.progressivo, opt.art_codice, opt.quantita, opt.quantita_evasa, opt.situazione, "
    "opt.avanzamento_fasi, opt.data_consegna, opt.data_documento, opt.numero_documento, opt.serie_documento, "
    "opt.top_codice, opt.tmo_codice_finiti, opt.tma_codice_finiti, opt.tmo_codice_materie_prime, "
    "opt.tma_codice_materie_prime, opt.ovr_progressivo, opt.frn_codice, art.tum_codice, "
    "concat(trim(coalesce(ovr.descrizione1, art.descrizione1)), ' ', coalesce(ovr.descrizione2, "
    "art.descrizione2)) art_descrizione, ovt.numero_documento numero_ordine_cliente, ovt.data_documento "
    "data_ordine_cliente, cli.descrizione1 descrizione_cliente, (select opc.quantita_prodotti from opc where "
    "opc.progressivo = opt.progressivo and opc.situazione = 'completata' order by opc.sequenza desc limit 1) "
    "quantita_ciclo, exists(select 1 from opc where opc.progressivo = opt.progressivo and opc.situazione <> "
    "'completata') fasi_aperte from opt left join top on top.codice = opt.top_codice left join art on art.codice "
    "= opt.art_codice left join ovr on ovr.progressivo = opt.ovr_progressivo and ovr.riga = opt.ovr_riga and "
    "opt.ovr_progressivo <> 0 left join ovt on ovt.progressivo = opt.ovr_progressivo and opt.ovr_progressivo <> "
    "0 left join cli on cli.codice = ovt.cli_codice ";

// What is still to produce: a tracked order not yet fulfilled offers what
// its last completed phase made.
double da_produrre(TDataSet& q)
{
    const double residuo = q.numero("quantita") - q.numero("quantita_evasa");
    // `quantita_ciclo` is Null while the order has no completed phase, and the residue is offered
    // then. With 100 ordered, nothing fulfilled and 95 made by the last completed phase, a tracked
    // order still 'inserito' offers 95. In another state, with 40 of the 100 fulfilled, it offers
    // 60.
    if (q.testo("avanzamento_fasi") == QLatin1String("si") && q.testo("situazione") == QLatin1String("inserito") &&
        !q.FieldByName(QStringLiteral("quantita_ciclo"))->IsNull())
        return q.numero("quantita_ciclo");
    return residuo;
}

// `q` must stand on a row of the shared select, since the fields are read by the names given
// there. The quantities come from the caller because the two loaders work them out differently;
// `saldo_materie_prime` and `scarti` start as 'no'.
void scrivi_riga_evaordp(TDataSet& q, double quantita, double quantita_evasa, const QString& saldo_acconto,
                         const QString& art_codice)
{
    // Dates can be missing here: the selection admits orders without `data_consegna`, and the left
    // join leaves `data_ordine_cliente` Null for an order not tied to a customer's.
    const auto data = [&q](const char* nome) { return data_o_null(q.FieldByName(QLatin1String(nome))->AsDate()); };
    ARC->arcsor->ExecSQL(
        QStringLiteral(
            "insert into evaordp (utn_codice, progressivo, art_codice, art_descrizione, tum_codice, quantita, "
            "quantita_evasa, saldo_acconto, saldo_materie_prime, scarti, data_consegna, data_documento, "
            "numero_documento, serie_documento, top_codice, tmo_codice_finiti, tma_codice_finiti, "
            "tmo_codice_materie_prime, tma_codice_materie_prime, ovr_progressivo, numero_ordine_cliente, "
            "data_ordine_cliente, descrizione_cliente, avanzamento_fasi) values (:utn_codice, :progressivo, "
            ":art_codice, :art_descrizione, :tum_codice, :quantita, :quantita_evasa, :saldo_acconto, 'no', 'no', "
            ":data_consegna, :data_documento, :numero_documento, :serie_documento, :top_codice, "
            ":tmo_codice_finiti, :tma_codice_finiti, :tmo_codice_materie_prime, :tma_codice_materie_prime, "
            ":ovr_progressivo, :numero_ordine_cliente, :data_ordine_cliente, :descrizione_cliente, "
            ":avanzamento_fasi)"),
        {{"utn_codice", ARC->sessione.utente_attivo},
         {"progressivo", q.FieldByName(QStringLiteral("progressivo"))->AsInteger()},
         {"art_codice", art_codice},
         {"art_descrizione", q.testo("art_descrizione").left(255)},
         {"tum_codice", q.testo("tum_codice")},
         {"quantita", quantita},
         {"quantita_evasa", quantita_evasa},
         {"saldo_acconto", saldo_acconto},
         {"data_consegna", data("data_consegna")},
         {"data_documento", data("data_documento")},
         {"numero_documento", q.numero("numero_documento")},
         {"serie_documento", q.testo("serie_documento")},
         {"top_codice", q.testo("top_codice")},
         {"tmo_codice_finiti", q.testo("tmo_codice_finiti")},
         {"tma_codice_finiti", q.testo("tma_codice_finiti")},
         {"tmo_codice_materie_prime", q.testo("tmo_codice_materie_prime")},
         {"tma_codice_materie_prime", q.testo("tma_codice_materie_prime")},
         {"ovr_progressivo", q.FieldByName(QStringLiteral("ovr_progressivo"))->AsInteger()},
         {"numero_ordine_cliente", q.numero("numero_ordine_cliente")},
         {"data_ordine_cliente", data("data_ordine_cliente")},
         {"descrizione_cliente", q.testo("descrizione_cliente").left(255)},
         {"avanzamento_fasi", q.testo("avanzamento_fasi")}});
}

} // namespace

int carica_evaordp(const selezione_evaordp& s)
{
    // The old rows go before the orders are read, so a selection that finds nothing leaves the
    // user with an empty list. The condition on `utn_codice` keeps the other users' rows.
    ARC->arcsor->ExecSQL(QStringLiteral("delete from evaordp where utn_codice = :utn_codice"),
                         {{"utn_codice", ARC->sessione.utente_attivo}});
    // Orders given to a supplier and those already 'evaso' are left out. Where the type has
    // `conferma_evasione` at 'si', the order must also carry `abilita_evasione` = 'si'; an order
    // whose type is not found counts as needing no confirmation, through the coalesce.
    QString testo = QLatin1String(testo_ordini_evaordp) +
        QStringLiteral("where coalesce(opt.frn_codice, '') = '' and opt.situazione <> 'evaso' and "
                       "(opt.data_consegna is null or opt.data_consegna <= :alla_data) and (opt.abilita_evasione "
                       "= 'si' or coalesce(top.conferma_evasione, 'no') <> 'si')");
    // Each optional filter adds its term here and sets its parameter below under the same
    // condition. The two tests must stay paired, or a parameter would be set that the text lacks,
    // or one in the text would stay without a value.
    if (s.progressivo != 0)
        testo += QStringLiteral(" and opt.progressivo = :progressivo");
    if (!s.cms_codice.isEmpty())
        testo += QStringLiteral(" and opt.cms_codice = :cms_codice");
    if (!s.art_codice.isEmpty())
        testo += QStringLiteral(" and opt.art_codice = :art_codice");
    testo += QStringLiteral(" order by opt.art_codice, opt.data_consegna, opt.progressivo");
    const auto q = db::query(ARC->arcdit, testo);
    q->ParamByName(QStringLiteral("alla_data"))->set_AsDate(s.alla_data);
    if (s.progressivo != 0)
        q->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(s.progressivo);
    if (!s.cms_codice.isEmpty())
        q->ParamByName(QStringLiteral("cms_codice"))->set_AsString(s.cms_codice);
    if (!s.art_codice.isEmpty())
        q->ParamByName(QStringLiteral("art_codice"))->set_AsString(s.art_codice);
    q->Open();
    // Open phases exclude an order only when the caller asks for it and the company works with
    // phase progress; the setting is read once, ahead of the loop.
    const bool filtra_fasi = s.solo_fasi_completate &&
        impostazione_ditta(QStringLiteral("avanzamento_fasi")) == QLatin1String("si");
    int scritte = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        // A tracked order with no phases at all has `fasi_aperte` at 0, because the exists finds
        // nothing, and so it is listed.
        if (filtra_fasi && q->testo("avanzamento_fasi") == QLatin1String("si") &&
            q->FieldByName(QStringLiteral("fasi_aperte"))->AsInteger() != 0)
            continue;
        scrivi_riga_evaordp(*q, da_produrre(*q), 0, QString(), q->testo("art_codice"));
        ++scritte;
    }
    return scritte;
}

// A reader's values come from outside: a line whose order cannot be
// fulfilled here, or whose values do not fit it, gives no row.
QStringList importa_letture_evaordp(const QList<lettura_evaordp>& letture)
{
    // One query serves all the lines: it is closed, given the next order number and opened again
    // for each.
    const auto q = db::query(
        ARC->arcdit, QLatin1String(testo_ordini_evaordp) + QStringLiteral("where opt.progressivo = :progressivo"));
    QStringList scartate;
    for (const lettura_evaordp& l : letture) {
        bool numero = false;
        // Text such as "12a" clears `numero`, and "-3" converts but fails the test on the sign;
        // both lines are discarded without reading the database.
        const int progressivo = l.riferimento_1.trimmed().toInt(&numero);
        const QString ordine = QStringLiteral("ordine ") + l.riferimento_1.trimmed() + QStringLiteral(": ");
        // Compared trimmed and in lower case, so " Saldo " is accepted and stored as "saldo".
        const QString saldo_acconto = l.riferimento_3.trimmed().toLower();
        if (!numero || progressivo <= 0) {
            scartate << ordine + QStringLiteral("numero non valido");
            continue;
        }
        q->Close();
        q->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
        q->Open();
        // The first test that fails gives the line its one reason. The test for an empty result
        // must stay first, since the following ones read the order's fields.
        if (q->IsEmpty())
            scartate << ordine + QStringLiteral("inesistente");
        else if (q->testo("situazione") == QLatin1String("evaso"))
            scartate << ordine + QStringLiteral("già evaso");
        else if (!q->testo("frn_codice").trimmed().isEmpty())
            scartate << ordine + QStringLiteral("in conto lavoro");
        else if (q->testo("art_codice") != l.art_codice.trimmed())
            scartate << ordine + QStringLiteral("articolo diverso [") + l.art_codice.trimmed() + u']';
        else if (saldo_acconto != QLatin1String("saldo") && saldo_acconto != QLatin1String("acconto"))
            scartate << ordine + QStringLiteral("saldo/acconto non valido [") + l.riferimento_3.trimmed() + u']';
        else if (l.quantita <= 0)
            scartate << ordine + QStringLiteral("quantità non valida");
        else {
            // A tracked order with a completed phase takes what that phase made, any other the
            // residue. This is the row's quantity to produce; the quantity read goes to
            // `quantita_evasa`, which is what makes `righe_evaordp` pick the row up.
            const double quantita = q->testo("avanzamento_fasi") == QLatin1String("si") &&
                    !q->FieldByName(QStringLiteral("quantita_ciclo"))->IsNull()
                ? q->numero("quantita_ciclo")
                : q->numero("quantita") - q->numero("quantita_evasa");
            scrivi_riga_evaordp(*q, quantita, l.quantita, saldo_acconto, q->testo("art_codice"));
        }
    }
    return scartate;
}

// The list starts with `utn_codice`, as the rows belong to a user, and ends with `id`, so that
// rows with equal values keep a fixed order. Column 3 gives "utn_codice;quantita;progressivo;id".
QString indice_evaordp(int colonna)
{
    static const char* const campi[] = {"art_codice",
                                        "art_descrizione",
                                        "tum_codice",
                                        "quantita",
                                        "quantita_evasa",
                                        "data_consegna",
                                        "data_documento",
                                        "top_codice",
                                        "numero_documento",
                                        "serie_documento",
                                        "numero_ordine_cliente",
                                        "data_ordine_cliente",
                                        "descrizione_cliente",
                                        "avanzamento_fasi"};
    // The two date columns have second keys of their own: within a day, the article for the
    // delivery date and the document number for the document date.
    if (colonna == 5)
        return QStringLiteral("utn_codice;data_consegna;art_codice;id");
    if (colonna == 6)
        return QStringLiteral("utn_codice;data_documento;numero_documento;id");
    // A column outside 0 to 13, such as -1 or 14, sorts like column 0, which also keeps the access
    // to `campi` within its bounds.
    const int i = colonna >= 0 && colonna < 14 ? colonna : 0;
    if (i == 0)
        return QStringLiteral("utn_codice;art_codice;progressivo;id");
    return QStringLiteral("utn_codice;") + QLatin1String(campi[i]) + QStringLiteral(";progressivo;id");
}

std::vector<riga_evasione_ordine> righe_evaordp()
{
    const auto q = db::query(ARC->arcsor,
                             QStringLiteral("select * from evaordp where utn_codice = "
                                            ":utn_codice and quantita_evasa <> 0 order by id"));
    q->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    q->Open();
    std::vector<riga_evasione_ordine> righe;
    for (q->First(); !q->Eof(); q->Next()) {
        riga_evasione_ordine r;
        r.progressivo = q->FieldByName(QStringLiteral("progressivo"))->AsInteger();
        r.quantita = q->numero("quantita");
        r.quantita_evasa = q->numero("quantita_evasa");
        r.saldo_acconto = q->testo("saldo_acconto");
        // The flags are stored as text: 'si' is true, and anything else, an empty value included,
        // is false.
        r.saldo_materie_prime = q->testo("saldo_materie_prime") == QLatin1String("si");
        r.scarti = q->testo("scarti") == QLatin1String("si");
        r.tmo_codice_finiti = q->testo("tmo_codice_finiti");
        r.tma_codice_finiti = q->testo("tma_codice_finiti");
        r.tmo_codice_materie_prime = q->testo("tmo_codice_materie_prime");
        r.tma_codice_materie_prime = q->testo("tma_codice_materie_prime");
        righe.push_back(r);
    }
    return righe;
}

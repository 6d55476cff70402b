/*
 * Prints the picking list of one production order by way of a work table: a single insert from
 * select writes the components with their stock figures, and the report reads them back. The steps
 * in stampa depend on their order: fill the table, settle the statement, bind its parameter, add
 * the sorting, and only then let the base print. The rows carry the user's code, which keeps the
 * users apart in the shared table.
 */
#include "QVDISORDP.h"

#include "DMARC.h"
#include "FormKit.h"
#include "TDataSource.h"
#include "TParams.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TextComponents.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "TStrings.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// The trailing blank belongs to the value. The combo is filled from this constant and stampa
// compares its text with it, so a literal typed in either place could stop matching.
const QString per_ubicazione = QStringLiteral("ubicazione ");

// Stock of an article summed over the firm's own deposits.
QString disordp_proprieta(const char* colonna, const char* articolo)
{
    // Both arguments become part of the SQL text, so they must be column names or expressions of
    // the outer statement, not entered values. Deposits holding 5 and 7 with proprieta 'si' and a
    // third holding 4 without it give 12. The sum over no rows is null, which coalesce turns into
    // 0.
    return QStringLiteral("coalesce((select sum(m.%1) from mag m inner join tma on tma.codice = m.tma_codice where "
                          "m.art_codice = %2 and tma.proprieta = 'si'), 0)")
        .arg(QLatin1String(colonna), QLatin1String(articolo));
}

// One value of mag for an article in a deposit, 0 without a row.
QString disordp_deposito(const char* colonna, const char* articolo, const char* deposito)
{
    // Used as a single value, so it relies on mag having at most one row per article and deposit;
    // a second one would make the whole insert fail. Unlike the sum above, it does not look at
    // proprieta.
    return QStringLiteral("coalesce((select m.%1 from mag m where m.art_codice = %2 and m.tma_codice = %3), 0)")
        .arg(QLatin1String(colonna), QLatin1String(articolo), QLatin1String(deposito));
}

// What is still open on the supplier orders tied to this very row, in the base unit: 100 ordered
// with 40 already fulfilled count as 60.
const QString ordinato_riga = QStringLiteral(
    "coalesce((select sum(oar.tum_quantita_base - oar.tum_quantita_evasa_base) from oar where oar.ovr_tipo = "
    "'produzione' and oar.ovr_progressivo = opr.progressivo and oar.ovr_riga = opr.riga), 0)");

// A component without a location, or with one missing from tub, is listed
// with an empty location; the job, the customer and the supplier may be
// missing too.
QString testo_riempimento()
{
    // The arguments at the end fill %1 to %9 in that order. %7 is used twice: as the supply
    // ordered for this row, and taken off the deposit's ordered quantity (%8 - %7), so that it is
    // not shown in both columns. The insert list and the select list match by position, so a new
    // column goes in the same place in both. Packages are rounded up: 25 pieces at 10 per package
    // need 3, and a package size of 0 gives 0 instead of a division.
    return QStringLiteral(
               "insert into arc_ordinamento.disordp (utn_codice, art_codice, tub_codice, tub_descrizione, frn_codice, "
               "codice_alternativo, cms_codice, cms_descrizione, cli_codice, cli_descrizione, data_documento, "
               "numero_documento, data_consegna, tma_codice_finiti, tma_codice_materie_prime, quantita_finito, "
               "quantita_evasa_finito, quantita_residua_finito, esistenza_finito_tma, esistenza_finito, "
               "art_codice_finito, tum_codice_finito, art_descrizione_finito, art_descrizione, tum_codice, quantita, "
               "quantita_evasa, quantita_residua, esistenza_tma, esistenza_tma_principale, esistenza, impegnato, "
               "ordinato_ordine_produzione, ordinato_tma, ordinato, note, dsb_note, progressivo, numero_colli, "
               "numero_confezioni)\n"
               "select :utn_codice, opr.art_codice, coalesce(tub.codice, ''), coalesce(tub.descrizione, ''), "
               "art.frn_codice, art.codice_alternativo, opt.cms_codice, "
               "coalesce(concat(trim(cms.descrizione1), ' ', cms.descrizione2), ''), coalesce(cli.codice, ''), "
               "coalesce(concat(trim(cli.descrizione1), ' ', cli.citta), ''), opt.data_documento, "
               "opt.numero_documento, opt.data_consegna, opt.tma_codice_finiti, opr.tma_codice, opt.quantita, "
               "opt.quantita_evasa, opt.quantita - opt.quantita_evasa, %1, %2, opt.art_codice, finito.tum_codice, "
               "concat(trim(finito.descrizione1), ' ', finito.descrizione2), "
               "concat(trim(art.descrizione1), ' ', art.descrizione2), art.tum_codice, opr.quantita, "
               "opr.quantita_evasa, opr.quantita - opr.quantita_evasa, %3, "
               "case when :tma_codice_principale <> '' then %4 else 0 end, %5, %6, %7, %8 - %7, %9, opr.note, "
               "(select dsb.descrizione from dsb where dsb.art_codice_padre = opt.art_codice and "
               "dsb.art_codice_figlio = opr.art_codice order by dsb.sequenza, dsb.id limit 1), opr.progressivo, "
               "case when art.quantita_collo > 0 then ceiling(opr.quantita / art.quantita_collo) else 0 end, "
               "case when art.pezzi_confezione > 0 then ceiling(opr.quantita / art.pezzi_confezione) else 0 end\n"
               "from opr\n"
               "inner join opt on opt.progressivo = opr.progressivo\n"
               "inner join art on art.codice = opr.art_codice\n"
               "inner join art finito on finito.codice = opt.art_codice\n"
               "left join tub on tub.codice = art.tub_codice\n"
               "left join cms on cms.codice = opt.cms_codice and opt.cms_codice <> ''\n"
               "left join nom on nom.codice = art.frn_codice\n"
               "left join opt radice on radice.progressivo = opt.progressivo_finito\n"
               "left join ovt on ovt.progressivo = radice.ovr_progressivo and radice.ovr_progressivo <> 0\n"
               "left join cli on cli.codice = case when opt.cms_codice <> '' then cms.cli_codice else "
               "ovt.cli_codice end\n"
               "where opr.progressivo = :progressivo")
        .arg(disordp_deposito("esistenza", "opt.art_codice", "opt.tma_codice_finiti"),
             disordp_proprieta("esistenza", "opt.art_codice"),
             disordp_deposito("esistenza", "opr.art_codice", "opr.tma_codice"),
             disordp_deposito("esistenza", "opr.art_codice", ":tma_codice_principale"),
             disordp_proprieta("esistenza", "opr.art_codice"), disordp_proprieta("impegnato", "opr.art_codice"),
             ordinato_riga, disordp_deposito("ordinato", "opr.art_codice", "opr.tma_codice"),
             disordp_proprieta("ordinato", "opr.art_codice"));
}

} // namespace

TDISORDP::TDISORDP(QWidget* owner) : TSTAMPA(owner) {}

void TDISORDP::CreateComponents()
{
    TSTAMPA::CreateComponents();
    vcl::componente<vcl::TRzLabel>(pannello_parametri, QStringLiteral("lbl_ordinamento"), {16, 19, 120, 13},
                                   QStringLiteral("ordinamento"));
    v_ordinamento = vcl::componente<trzcombobox_vx>(pannello_parametri, QStringLiteral("v_ordinamento"),
                                                    {140, 16, 190, 21});
    // Nothing can be typed in, so the text is always one of the two items and stampa can decide by
    // comparing it.
    v_ordinamento->set_Style(vcl::csDropDownList);
    v_ordinamento->set_Items({QStringLiteral("codice articolo"), per_ubicazione});
    v_ordinamento->set_ItemIndex(0);
    // The design's text, used while the program has no stored statement:
    // the user's own rows only, since the table holds every user's.
    query->SQL().set_Text(QStringLiteral("SELECT *\r\nFROM ARC_ORDINAMENTO.DISORDP T\r\nWHERE T.UTN_CODICE = "
                                         ":utn_codice"));
}

void TDISORDP::FormCreate()
{
    TSTAMPA::FormCreate();
    // The report is fed by query_stampa; query only holds the statement that stampa falls back on.
    ppDBTabella->set_DataSource(create_ds(query_stampa, QStringLiteral("query_stampa_ds")));
}

// Confirming the parameters starts the print straight away, with no further command.
void TDISORDP::v_confermaClick(QObject* sender)
{
    TSTAMPA::v_confermaClick(sender);
    esegue_stampa();
}

void TDISORDP::riempi_disordp(int progressivo)
{
    // Without this the user's rows of the previous print would come out together with the new
    // ones.
    ARC->svuota_tabella_utente(QStringLiteral("disordp"));
    // The inner joins drop a component whose article, or whose order's finished article, is
    // missing from art. The customer comes from cms when the order has a cms_codice; otherwise it
    // is found through the order named in progressivo_finito and the ovt record that one points
    // to.
    auto riempi = db::query(ARC->arcdit, testo_riempimento());
    riempi->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    // When the setting is empty, the case in the statement gives 0 for the main deposit's stock
    // instead of searching for a deposit without a code.
    riempi->ParamByName(QStringLiteral("tma_codice_principale"))
        ->set_AsString(impostazione_ditta(QStringLiteral("tma_codice_principale")));
    riempi->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    riempi->ExecSQL();
}

void TDISORDP::stampa()
{
    // codice is text; toInt turns anything that is not a number into 0.
    riempi_disordp(codice.toInt());
    costruisci_query_stampa();
    // An empty text after costruisci_query_stampa means that there is no statement to use, so the
    // form's own one steps in.
    if (query_stampa->SQL().Text().trimmed().isEmpty()) {
        query_stampa->SQL().set_Text(query->SQL().Text());
        // Bound after the text is set, since the parameter exists only once the statement that
        // names it is there.
        query_stampa->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    }
    // A statement that carries this marker is left as it is. Otherwise the clause is added as the
    // last line, so the statement has to end where an order by may follow, as the default one
    // does. The second key fixes the order among components that share a location.
    if (!query_stampa->SQL().Text().contains(QLatin1String("/*ORDER BY*/"))) {
        ordinamento_query_stampa = v_ordinamento->Text() == per_ubicazione
            ? QStringLiteral("order by t.tub_codice, t.art_codice")
            : QStringLiteral("order by t.art_codice, t.tub_codice");
        query_stampa->SQL().Add(ordinamento_query_stampa);
    }
    // Comes last: the base has to find the statement and its parameter ready.
    TSTAMPA::stampa();
}

// The quantity mask is only known at run time, so it is applied here to the report's fields. The
// cast also passes over a component that has the right name but is not a text component.
void TDISORDP::ppReportBeforePrint(QObject* sender)
{
    TSTAMPA::ppReportBeforePrint(sender);
    // A model the user changed may lack some of them.
    for (const char* nome :
         {"pp_quantita_finito", "pp_quantita_evasa_finito", "pp_quantita_residua_finito", "pp_esistenza_finito_tma",
          "pp_esistenza_finito", "pp_quantita", "pp_ordinato_ordine_produzione", "pp_ordinato_tma", "pp_ordinato",
          "pp_esistenza_tma", "pp_esistenza"})
        if (auto* c = dynamic_cast<vcl::TppTextComponent*>(ppReport->FindComponent(QLatin1String(nome))))
            c->set_DisplayFormat(ARC->formati.maschera_quantita);
}

void inizializza_QVDISORDP() { vcl::register_form<TDISORDP>(QStringLiteral("TDISORDP")); }

#include "QVSTACAR23.h"

#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "TField.h"
#include "TParams.h"
#include "TextComponents.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "query_vx.h"

namespace {

// A row without a sales VAT code counts at 0 %, and a party missing from
// nom leaves its lines empty: the row still prints. The movement screen
// stores net amounts; a supplier whose purchase list includes VAT gives
// VAT-inclusive ones (iva_inclusa 1).
const QString testo_righe = QStringLiteral(
    "select mmt.progressivo, mmt.numero_documento, mmt.data_documento, mmt.serie_documento,\n"
    "nom.descrizione1, nom.descrizione2, nom.via, nom.codice_fiscale, nom.partita_iva,\n"
    "concat(nom.cap, ' ', nom.citta, ' ', nom.provincia) cap_citta_provincia,\n"
    "art.codice art_codice, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione,\n"
    "art.tum_codice, mmr.quantita, mmr.prezzo, mmr.importo, coalesce(tiv.percentuale, 0) tiv_percentuale,\n"
    "case when tla.iva_inclusa = 'si' then 1 else 0 end iva_inclusa\n"
    "from mmr\n"
    "inner join mmt on mmt.progressivo = mmr.progressivo\n"
    "left join nom on nom.codice = mmt.cfg_codice\n"
    "left join frn on frn.codice = mmt.cfg_codice and mmt.cfg_tipo = 'F'\n"
    "left join tla on tla.codice = frn.tla_codice\n"
    "inner join art on art.codice = mmr.art_codice\n"
    "left join tiv on tiv.codice = art.tiv_codice_vendite\n"
    "where mmt.progressivo = :progressivo\n");

// The sums per rate, each rate's taxable part rounded to cents: a
// VAT-inclusive sum separated from its VAT, the tax the remainder; a net
// sum taxed at its rate, rounded.
const QString testo_aliquote =
    QStringLiteral(
        "select percentuale, concat(trim(trailing '.' from trim(trailing '0' from percentuale)), '%') aliquota,\n"
        "imponibile + imposta importo, imponibile, imposta from (\n"
        "select percentuale, imponibile, case when iva_inclusa = 1 then lordo - imponibile\n"
        "else round(imponibile * percentuale / 100, 2) end imposta from (\n"
        "select tiv_percentuale percentuale, iva_inclusa, sum(importo) lordo,\n"
        "round(case when iva_inclusa = 1 then sum(importo) / (1 + tiv_percentuale / 100) else sum(importo) end, 2) "
        "imponibile\n"
        "from (") +
    testo_righe + QStringLiteral(") righe group by tiv_percentuale, iva_inclusa) somme) per_aliquota\n");

// The template's amount format, as the rows and the rates print it.
QString importo_testo(double valore) { return vcl::FormatFloat(QStringLiteral("0.00"), valore); }

void scrivi_etichetta(vcl::TppReport* r, const QString& nome, const QString& testo)
{
    if (auto* l = dynamic_cast<vcl::TppLabel*>(r->FindComponent(nome)))
        l->set_Caption(testo);
}

} // namespace

TSTACAR23::TSTACAR23(QWidget* owner) : TSTAMPA(owner) {}

void TSTACAR23::FormCreate()
{
    TSTAMPA::FormCreate();
    descrizione_documenti = QStringLiteral("marchio");
    ppReport->set_DataPipeline(nullptr);
    ppDBTabella->set_DataSource(create_ds(query_stampa, QStringLiteral("query_stampa_ds")));
    ppReport_documenti->set_DataPipeline(ppDBTabella);
    // The VAT summary's sub-report: one line per rate, however many.
    ppDBRiepilogoIva = new vcl::TppDBPipeline(this, QStringLiteral("ppDBRiepilogoIva"));
    ppDBRiepilogoIva->set_DataSource(create_ds(query_righe, QStringLiteral("query_righe_ds")));
}

void TSTACAR23::stampa()
{
    query_stampa->Close();
    query_stampa->SQL().set_Text(testo_righe + QStringLiteral("order by riga"));
    query_stampa->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_passato);
    query_righe->Close();
    query_righe->SQL().set_Text(testo_aliquote + QStringLiteral("order by percentuale"));
    query_righe->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_passato);
    query_iva->Close();
    query_iva->SQL().set_Text(QStringLiteral("select sum(importo) importo, sum(imponibile) imponibile, "
                                             "sum(imposta) imposta from (") +
                              testo_aliquote + QStringLiteral(") aliquote"));
    query_iva->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_passato);
    TSTAMPA::stampa();
}

void TSTACAR23::v_confermaClick(QObject* sender)
{
    TSTAMPA::v_confermaClick(sender);
    esegue_stampa();
}

void TSTACAR23::ppReport_documentiBeforePrint(QObject* sender)
{
    TSTAMPA::ppReport_documentiBeforePrint(sender);
    if (auto* q = dynamic_cast<vcl::TppTextComponent*>(
            ppReport_documenti->FindComponent(QStringLiteral("pp_quantita"))))
        q->set_DisplayFormat(ARC->formati.maschera_quantita);
    riepilogo_iva();
}

void TSTACAR23::riepilogo_iva()
{
    vcl::TppReport* r = ppReport_documenti;
    // The sub-report prints from it while the report lays out; the next
    // print closes it.
    query_righe->Close();
    query_righe->Open();
    query_iva->Open();
    scrivi_etichetta(r, QStringLiteral("pp_totale_valori"), importo_testo(query_iva->numero("importo")));
    scrivi_etichetta(r, QStringLiteral("pp_totale_imponibile"), importo_testo(query_iva->numero("imponibile")));
    scrivi_etichetta(r, QStringLiteral("pp_totale_iva"), importo_testo(query_iva->numero("imposta")));
    scrivi_etichetta(r, QStringLiteral("pp_totale"), importo_testo(query_iva->numero("importo")));
    query_iva->Close();
}

void inizializza_QVSTACAR23() { vcl::register_form<TSTACAR23>(QStringLiteral("TSTACAR23")); }

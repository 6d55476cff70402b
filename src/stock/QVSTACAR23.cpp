#include "QVSTACAR23.h"

#include "DMARC.h"
#include "FormKit.h"
#include "TField.h"
#include "TParams.h"
#include "TextComponents.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "query_vx.h"

namespace {

// Lines of the VAT summary the template holds.
constexpr int righe_riepilogo = 4;

// A row without a sales VAT code counts at 0 %, and a party missing from
// nom leaves its lines empty: the row still prints.
const QString testo_righe = QStringLiteral(
    "select mmt.progressivo, mmt.numero_documento, mmt.data_documento, mmt.serie_documento,\n"
    "nom.descrizione1, nom.descrizione2, nom.via, nom.codice_fiscale, nom.partita_iva,\n"
    "concat(nom.cap, ' ', nom.citta, ' ', nom.provincia) cap_citta_provincia,\n"
    "art.codice art_codice, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione,\n"
    "art.tum_codice, mmr.quantita, mmr.prezzo, mmr.importo, coalesce(tiv.percentuale, 0) tiv_percentuale\n"
    "from mmr\n"
    "inner join mmt on mmt.progressivo = mmr.progressivo\n"
    "left join nom on nom.codice = mmt.cfg_codice\n"
    "inner join art on art.codice = mmr.art_codice\n"
    "left join tiv on tiv.codice = art.tiv_codice_vendite\n"
    "where mmt.progressivo = :progressivo\n");

QString importo_testo(double valore) { return QString::number(valore, 'f', 2); }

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
}

void TSTACAR23::stampa()
{
    query_stampa->Close();
    query_stampa->SQL().set_Text(testo_righe + QStringLiteral("order by riga"));
    query_stampa->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_passato);
    // The sums per rate, each taxable part separated from the VAT and
    // rounded to cents, the tax the remainder.
    const QString somme = QStringLiteral("select %1 percentuale, sum(importo) importo, round(sum(importo) / (1 + "
                                         "%1 / 100), 2) imponibile, sum(importo) - round(sum(importo) / (1 + %1 / "
                                         "100), 2) imposta from (") +
        testo_righe + QStringLiteral(") righe");
    query_righe->Close();
    query_righe->SQL().set_Text(somme.arg(QStringLiteral("tiv_percentuale")) +
                                QStringLiteral(" group by tiv_percentuale order by tiv_percentuale"));
    query_righe->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_passato);
    query_iva->Close();
    query_iva->SQL().set_Text(QStringLiteral("select sum(importo) importo, sum(imponibile) imponibile, "
                                             "sum(imposta) imposta from (") +
                              somme.arg(QStringLiteral("tiv_percentuale")) +
                              QStringLiteral(" group by tiv_percentuale) per_aliquota"));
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
        q->set_DisplayFormat(ARC->maschera_quantita);
    riepilogo_iva();
}

void TSTACAR23::riepilogo_iva()
{
    vcl::TppReport* r = ppReport_documenti;
    query_righe->Open();
    int n = 0;
    for (query_righe->First(); !query_righe->Eof() && n < righe_riepilogo; query_righe->Next()) {
        ++n;
        const auto campo = [this](const char* nome) {
            return query_righe->FieldByName(QLatin1String(nome))->AsFloat();
        };
        const QString riga = QString::number(n);
        scrivi_etichetta(r, QStringLiteral("pp_iva_percentuale_") + riga, QString::number(campo("percentuale")) + u'%');
        scrivi_etichetta(r, QStringLiteral("pp_iva_imponibile_") + riga, importo_testo(campo("imponibile")));
        scrivi_etichetta(r, QStringLiteral("pp_iva_imposta_") + riga, importo_testo(campo("imposta")));
        scrivi_etichetta(r, QStringLiteral("pp_iva_importo_") + riga, importo_testo(campo("importo")));
    }
    for (int i = n + 1; i <= righe_riepilogo; ++i)
        for (const char* nome : {"pp_iva_percentuale_", "pp_iva_imponibile_", "pp_iva_imposta_", "pp_iva_importo_"})
            scrivi_etichetta(r, QLatin1String(nome) + QString::number(i), QString());
    query_righe->Close();
    query_iva->Open();
    const auto totale = [this](const char* nome) { return query_iva->FieldByName(QLatin1String(nome))->AsFloat(); };
    scrivi_etichetta(r, QStringLiteral("pp_totale_valori"), importo_testo(totale("importo")));
    scrivi_etichetta(r, QStringLiteral("pp_totale_imponibile"), importo_testo(totale("imponibile")));
    scrivi_etichetta(r, QStringLiteral("pp_totale_iva"), importo_testo(totale("imposta")));
    scrivi_etichetta(r, QStringLiteral("pp_totale"), importo_testo(totale("importo")));
    query_iva->Close();
}

void inizializza_QVSTACAR23() { vcl::register_form<TSTACAR23>(QStringLiteral("TSTACAR23")); }

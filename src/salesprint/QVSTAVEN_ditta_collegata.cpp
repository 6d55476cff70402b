// The copy of a printed sales document into the linked company as a
// purchase document: header, rows, accounts and totals in one transaction
// on the linked company's database, its counters drawn on that connection
// so that a rollback gives them back.
#include "QVSTAVEN.h"

#include <QScopeGuard>
#include <optional>

#include "DMARC.h"
#include "TField.h"
#include "ZZTOTACQ.h"
#include "campo_sessione.h"
#include "cursore_schermo.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// The purchase family of a purchase type's tipo_documento, from the kinds
// table.
struct famiglia_acquisto_collegata {
    QString testata;
    QString righe;
    QString riepilogo_iva;
    QString prefisso;
    QString contatore;
    // The number comes from the linked company's counter, not the seller.
    bool numerato = false;
};

// The purchase kinds a printed document is copied into: the delivery note,
// the invoice, the order and the quote.
bool importabile_in_collegata(const QString& tipo)
{
    namespace td = tipo_documento;
    return td::e(tipo, td::ddt) || td::e(tipo, td::fattura) || td::e(tipo, td::ordine) || td::e(tipo, td::preventivo);
}

std::optional<famiglia_acquisto_collegata> cerca_famiglia_acquisto(const QString& tipo)
{
    namespace td = tipo_documento;
    const riga_tipo_documento* r = importabile_in_collegata(tipo) ? cerca_tipo_documento(tipo) : nullptr;
    if (!r)
        return std::nullopt;
    const QString famiglia = QLatin1String(r->famiglia_acquisto);
    return famiglia_acquisto_collegata{famiglia + u't',
                                       famiglia + u'r',
                                       famiglia + u'i',
                                       (famiglia + u't').toUpper(),
                                       QLatin1String(r->numerazione_acquisto),
                                       td::e(tipo, td::preventivo) || td::e(tipo, td::ordine)};
}

void copia(TDataSet* da, TDataSet* a, std::initializer_list<const char*> nomi)
{
    for (const char* nome : nomi)
        a->FieldByName(QLatin1String(nome))->set_Value(da->FieldByName(QLatin1String(nome))->Value());
}

void rifiuta(const QString& ditta, const QString& motivo)
{
    mostra_messaggio(200, QStringLiteral("importazione non eseguita: nella ditta ") + ditta + u' ' + motivo);
}

} // namespace

void TSTAVEN::importa_documento_ditta_collegata()
{
    // A nominatives' quote has no customer document to copy.
    if (tipo_documento::per_nominativo(tipo_documento))
        return;
    const QString ditta = dit_codice_collegato;
    if (mostra_messaggio(304,
                         QStringLiteral("importazione documento nella ditta: ") + ditta +
                             QStringLiteral("\r\rEVENTUALI MODIFICHE O STORNI SUCCESSIVI DEL DOCUMENTO "
                                            "ORIGINALE\rNON VERRANNO TRASFERITI AUTOMATICAMENTE SUL "
                                            "DOCUMENTO TRASFERITO\r\n\r\nconferma per proseguire "
                                            "l'importazione")) != 1)
        return;
    // The code names a database: only a plain identifier.
    controlla_identificatore(ditta);
    collega_ditta(QStringLiteral("arc_") + ditta.toLower());
    if (!arcdit->Connected())
        return;

    auto tda = db::query(arcdit, QStringLiteral("select * from tda where codice = :codice"));
    if (!tda->apri({{"codice", documento_acquisto_collegato}}))
        return rifiuta(ditta, QStringLiteral("non esiste il tipo documento [") + documento_acquisto_collegato + u']');
    auto frn = db::query(arcdit,
                         QStringLiteral("select tla_codice, tpa_codice, tsp_codice, tpo_codice, "
                                        "iva_sospensione, tcf_codice from frn where codice = :codice"));
    if (!frn->apri({{"codice", fornitore_collegato}}))
        return rifiuta(ditta, QStringLiteral("non esiste il fornitore [") + fornitore_collegato + u']');
    // Another kind has no tables of its own here: nothing is written, and
    // never into another family's tables.
    const QString tipo_acquisto = tda->FieldText(QStringLiteral("tipo_documento"));
    const std::optional<famiglia_acquisto_collegata> famiglia = cerca_famiglia_acquisto(tipo_acquisto);
    if (!famiglia)
        return rifiuta(ditta,
                       QStringLiteral("il tipo documento [") + documento_acquisto_collegato +
                           QStringLiteral("] non è importabile"));

    cursore_schermo(Qt::WaitCursor);
    const auto fine = qScopeGuard([this] {
        cursore_schermo(ARC->cursore_normale);
        if (arcdit->Connected() && arcdit->InTransaction())
            arcdit->Rollback();
    });
    arcdit->StartTransaction();

    const int progressivo_vendita = int(progressivo_passato);
    testata_collegato->apri({{"progressivo", progressivo_vendita}});
    righe_collegato->apri({{"progressivo", progressivo_vendita}});

    auto dit = db::query(ARC->arc,
                         QStringLiteral("select art_codice_sconti_fattura_acq, "
                                        "art_codice_sconto_cassa_acq from dit04 where codice = "
                                        ":codice"));
    auto art = db::query(arcdit, QStringLiteral("select tum_codice, taq_codice from art where codice = :codice"));
    auto cpa = db::query(arcdit,
                         QStringLiteral("select gen_codice, gen_codice_omaggi, gen_codice_sconti from "
                                        "cpa where taq_codice = :taq_codice and tcf_codice = "
                                        ":tcf_codice"));
    const auto gruppo_articolo = [&art](const QString& codice) {
        return art->apri({{"codice", codice}}) ? art->FieldText(QStringLiteral("taq_codice")) : QString();
    };
    const QString tcf_codice = frn->FieldText(QStringLiteral("tcf_codice"));
    // The account of an article group for the supplier's group; false when
    // there is none.
    const auto conti = [&cpa, &tcf_codice](const QString& taq_codice) {
        return cpa->apri({{"taq_codice", taq_codice}, {"tcf_codice", tcf_codice}});
    };
    QString taq_sconto_cassa, taq_sconti_fattura;
    if (dit->apri({{"codice", ditta}})) {
        taq_sconto_cassa = gruppo_articolo(dit->FieldText(QStringLiteral("art_codice_sconto_cassa_acq")));
        taq_sconti_fattura = gruppo_articolo(dit->FieldText(QStringLiteral("art_codice_sconti_fattura_acq")));
    }

    const QString tabella_testata = famiglia->testata;
    const QString tabella_righe = famiglia->righe;
    const QString contatore = famiglia->contatore;
    auto testata_import = db::query(arcdit,
                                    QStringLiteral("select * from ") + tabella_testata +
                                        QStringLiteral(" where progressivo = :progressivo"));
    auto righe_import = db::query(arcdit,
                                  QStringLiteral("select * from ") + tabella_righe +
                                      QStringLiteral(" where progressivo = :progressivo and riga = "
                                                     ":riga"));
    TMyQuery_vx* t = testata_import.get();
    int progressivo = 0;
    double numero = 0;
    QString serie;
    QDate data;
    if (!testata_collegato->IsEmpty()) {
        progressivo = ARC->prossimo_progressivo(arcdit, famiglia->prefisso + QStringLiteral("_PROGRESSIVO"), ditta);
        t->apri({{"progressivo", progressivo}});
        t->Append();
        t->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
        t->FieldByName(QStringLiteral("ese_codice"))->set_AsString(ARC->esercizio_attivo);
        t->FieldByName(QStringLiteral("tda_codice"))->set_AsString(documento_acquisto_collegato);
        copia(tda.get(), t, {"tmo_codice", "tco_codice", "tda_codice_differite", "tipo_documento"});
        if (tipo_acquisto != QLatin1String("preventivo"))
            copia(tda.get(), t, {"tma_codice"});
        data = testata_collegato->FieldByName(QStringLiteral("data_documento"))->AsDate();
        t->FieldByName(QStringLiteral("data_registrazione"))->set_AsDate(data);
        t->FieldByName(QStringLiteral("data_documento"))->set_AsDate(data);
        if (famiglia->numerato) {
            // Drawn on the linked company's connection inside the import's
            // transaction: a rollback gives the number back.
            serie = tda->FieldText(QStringLiteral("numerazione"));
            ARC->verifica_progressivo(arcdit, contatore, serie, data, numero, true, false);
        } else {
            serie = testata_collegato->FieldText(QStringLiteral("serie_documento"));
            numero = testata_collegato->FieldByName(QStringLiteral("numero_documento"))->AsFloat();
        }
        t->FieldByName(QStringLiteral("serie_documento"))->set_AsString(serie);
        t->FieldByName(QStringLiteral("numero_documento"))->set_AsFloat(numero);
        t->FieldByName(QStringLiteral("frn_codice"))->set_AsString(fornitore_collegato);
        copia(frn.get(), t, {"tla_codice", "tpa_codice", "tsp_codice", "tpo_codice"});
        copia(testata_collegato, t, {"listino_con_iva"});
        if (impostazione_ditta(QStringLiteral("iva_sospensione")) == si) {
            t->FieldByName(QStringLiteral("iva_sospensione"))->set_AsString(si);
            ARC->controllo_iva_cassa(t, fornitore_collegato);
        } else {
            copia(frn.get(), t, {"iva_sospensione"});
        }
        t->FieldByName(QStringLiteral("gen_codice_sconti_fattura"))
            ->set_AsString(conti(taq_sconti_fattura) ? cpa->FieldText(QStringLiteral("gen_codice")) : QString());
        t->FieldByName(QStringLiteral("gen_codice_sconto_cassa"))
            ->set_AsString(conti(taq_sconto_cassa) ? cpa->FieldText(QStringLiteral("gen_codice")) : QString());
        copia(testata_collegato, t, {"tsm_codice", "tva_codice", "cambio"});
        t->Post();
        t->apri({{"progressivo", progressivo}});

        TMyQuery_vx* r = righe_import.get();
        for (righe_collegato->First(); !righe_collegato->Eof(); righe_collegato->Next()) {
            const int riga = righe_collegato->FieldByName(QStringLiteral("sequenza"))->AsInteger();
            const QString art_codice = righe_collegato->FieldText(QStringLiteral("art_codice"));
            r->apri({{"progressivo", progressivo}, {"riga", riga}});
            r->Append();
            r->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
            r->FieldByName(QStringLiteral("riga"))->set_AsInteger(riga);
            r->FieldByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
            const bool articolo = art->apri({{"codice", art_codice}});
            r->FieldByName(QStringLiteral("tum_codice"))
                ->set_AsString(articolo ? art->FieldText(QStringLiteral("tum_codice")) : QString());
            const QString taq_codice = articolo ? art->FieldText(QStringLiteral("taq_codice")) : QString();
            r->FieldByName(QStringLiteral("tum_coefficiente"))->set_AsFloat(1);
            copia(righe_collegato, r,
                  {"descrizione1", "descrizione2", "prezzo", "tsm_codice", "tsm_codice_art", "tipo_movimento",
                   "tiv_codice", "importo", "importo_euro", "importo_iva", "importo_iva_euro", "quantita"});
            r->FieldByName(QStringLiteral("tum_quantita_base"))
                ->set_AsFloat(righe_collegato->FieldByName(QStringLiteral("quantita"))->AsFloat());
            copia(t, r, {"tma_codice"});
            if (!famiglia->numerato && conti(taq_codice)) {
                r->FieldByName(QStringLiteral("gen_codice"))
                    ->set_AsString(cpa->FieldText(QStringLiteral("gen_codice")));
                const QString movimento = righe_collegato->FieldText(QStringLiteral("tipo_movimento"));
                if (movimento.startsWith(QLatin1String("omaggio")))
                    r->FieldByName(QStringLiteral("gen_codice_storno"))
                        ->set_AsString(cpa->FieldText(QStringLiteral("gen_codice_omaggi")));
                else if (movimento == QLatin1String("sconto merce"))
                    r->FieldByName(QStringLiteral("gen_codice_storno"))
                        ->set_AsString(cpa->FieldText(QStringLiteral("gen_codice_sconti")));
            }
            r->Post();
        }
        // The totals engine works over the VAT summary: it is made from the
        // copied rows first, or the document would stay at zero.
        arcdit->ExecSQL(QStringLiteral("insert into ") + famiglia->riepilogo_iva +
                            QStringLiteral(" (progressivo, tiv_codice, tipo_movimento, importo) select progressivo, "
                                           "tiv_codice, tipo_movimento, sum(importo) from ") +
                            tabella_righe +
                            QStringLiteral(" where progressivo = :progressivo group by progressivo, tiv_codice, "
                                           "tipo_movimento"),
                        {progressivo});
        totacq->movacq_testata(arcdit, t->FieldText(QStringLiteral("tipo_documento")), progressivo, true);
    }

    try {
        arcdit->Commit();
    } catch (const std::exception&) {
        cursore_schermo(ARC->cursore_normale);
        mostra_messaggio(200, QStringLiteral("transazione non eseguita"));
        // Only a number drawn from the counter goes back; the seller's
        // number was never the linked company's.
        if (famiglia->numerato)
            ARC->ripristina_progressivo(arcdit, contatore, serie, data, numero);
        if (arcdit->Connected() && arcdit->InTransaction())
            arcdit->Rollback();
        throw;
    }
}

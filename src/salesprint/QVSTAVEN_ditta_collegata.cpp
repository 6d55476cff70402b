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

// One import into the linked company: its lookups and the keys of the
// purchase document written, on the linked company's connection.
class importazione_collegata {
public:
    importazione_collegata(TSTAVEN& stampa, const QString& ditta, const famiglia_acquisto_collegata& famiglia,
                           TMyQuery_vx& tda, TMyQuery_vx& frn);
    // The header, its rows and its totals, when the sales document has a
    // header.
    void copia_documento();
    // Commits; a failed commit gives a drawn number back and is raised.
    void conferma();

private:
    QString gruppo_articolo(const QString& codice);
    // The account of an article group for the supplier's group; false when
    // there is none.
    bool conti(const QString& taq_codice);
    void leggi_gruppi_sconti();
    void copia_testata();
    void numera_testata();
    void iva_testata();
    void copia_righe();
    void copia_riga();
    void conti_riga();
    void totali();

    TSTAVEN& stampa_;
    const QString ditta_;
    const famiglia_acquisto_collegata famiglia_;
    TMyQuery_vx& tda_;
    TMyQuery_vx& frn_;
    TMyConnection_vx* arcdit_;
    std::unique_ptr<TMyQuery_vx> art_, cpa_, testata_, righe_;
    const QString tcf_codice_;
    QString taq_sconto_cassa_, taq_sconti_fattura_;
    int progressivo_ = 0;
    double numero_ = 0;
    QString serie_;
    QDate data_;
};

importazione_collegata::importazione_collegata(TSTAVEN& stampa, const QString& ditta,
                                               const famiglia_acquisto_collegata& famiglia, TMyQuery_vx& tda,
                                               TMyQuery_vx& frn)
    : stampa_(stampa), ditta_(ditta), famiglia_(famiglia), tda_(tda), frn_(frn), arcdit_(stampa.arcdit),
      tcf_codice_(frn.FieldText(QStringLiteral("tcf_codice")))
{
    art_ = db::query(arcdit_, QStringLiteral("select tum_codice, taq_codice from art where codice = :codice"));
    cpa_ = db::query(arcdit_,
                     QStringLiteral("select gen_codice, gen_codice_omaggi, gen_codice_sconti from "
                                    "cpa where taq_codice = :taq_codice and tcf_codice = "
                                    ":tcf_codice"));
    leggi_gruppi_sconti();
    testata_ = db::query(arcdit_,
                         QStringLiteral("select * from ") + famiglia_.testata +
                             QStringLiteral(" where progressivo = :progressivo"));
    righe_ = db::query(arcdit_,
                       QStringLiteral("select * from ") + famiglia_.righe +
                           QStringLiteral(" where progressivo = :progressivo and riga = "
                                          ":riga"));
}

QString importazione_collegata::gruppo_articolo(const QString& codice)
{
    return art_->apri({{"codice", codice}}) ? art_->FieldText(QStringLiteral("taq_codice")) : QString();
}

bool importazione_collegata::conti(const QString& taq_codice)
{
    return cpa_->apri({{"taq_codice", taq_codice}, {"tcf_codice", tcf_codice_}});
}

// The article groups of the company's cash and invoice discount articles.
void importazione_collegata::leggi_gruppi_sconti()
{
    auto dit = db::query(ARC->arc,
                         QStringLiteral("select art_codice_sconti_fattura_acq, "
                                        "art_codice_sconto_cassa_acq from dit04 where codice = "
                                        ":codice"));
    if (dit->apri({{"codice", ditta_}})) {
        taq_sconto_cassa_ = gruppo_articolo(dit->FieldText(QStringLiteral("art_codice_sconto_cassa_acq")));
        taq_sconti_fattura_ = gruppo_articolo(dit->FieldText(QStringLiteral("art_codice_sconti_fattura_acq")));
    }
}

void importazione_collegata::copia_documento()
{
    copia_testata();
    copia_righe();
    totali();
}

void importazione_collegata::copia_testata()
{
    TMyQuery_vx* t = testata_.get();
    TMyQuery_vx* origine = stampa_.testata_collegato;
    progressivo_ = ARC->prossimo_progressivo(arcdit_, famiglia_.prefisso + QStringLiteral("_PROGRESSIVO"), ditta_);
    t->apri({{"progressivo", progressivo_}});
    t->Append();
    t->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_);
    t->FieldByName(QStringLiteral("ese_codice"))->set_AsString(ARC->esercizio.esercizio_attivo);
    t->FieldByName(QStringLiteral("tda_codice"))->set_AsString(stampa_.documento_acquisto_collegato);
    copia(&tda_, t, {"tmo_codice", "tco_codice", "tda_codice_differite", "tipo_documento"});
    if (tda_.FieldText(QStringLiteral("tipo_documento")) != QLatin1String("preventivo"))
        copia(&tda_, t, {"tma_codice"});
    data_ = origine->FieldByName(QStringLiteral("data_documento"))->AsDate();
    t->FieldByName(QStringLiteral("data_registrazione"))->set_AsDate(data_);
    t->FieldByName(QStringLiteral("data_documento"))->set_AsDate(data_);
    numera_testata();
    t->FieldByName(QStringLiteral("frn_codice"))->set_AsString(stampa_.fornitore_collegato);
    copia(&frn_, t, {"tla_codice", "tpa_codice", "tsp_codice", "tpo_codice"});
    copia(origine, t, {"listino_con_iva"});
    iva_testata();
    t->FieldByName(QStringLiteral("gen_codice_sconti_fattura"))
        ->set_AsString(conti(taq_sconti_fattura_) ? cpa_->FieldText(QStringLiteral("gen_codice")) : QString());
    t->FieldByName(QStringLiteral("gen_codice_sconto_cassa"))
        ->set_AsString(conti(taq_sconto_cassa_) ? cpa_->FieldText(QStringLiteral("gen_codice")) : QString());
    copia(origine, t, {"tsm_codice", "tva_codice", "cambio"});
    t->Post();
    t->apri({{"progressivo", progressivo_}});
}

// Drawn on the linked company's connection inside the import's
// transaction, so a rollback gives the number back; a kind the linked
// company does not number keeps the seller's number.
void importazione_collegata::numera_testata()
{
    if (famiglia_.numerato) {
        serie_ = tda_.FieldText(QStringLiteral("numerazione"));
        ARC->verifica_progressivo(arcdit_, famiglia_.contatore, serie_, data_, numero_, true, false);
    } else {
        serie_ = stampa_.testata_collegato->FieldText(QStringLiteral("serie_documento"));
        numero_ = stampa_.testata_collegato->FieldByName(QStringLiteral("numero_documento"))->AsFloat();
    }
    testata_->FieldByName(QStringLiteral("serie_documento"))->set_AsString(serie_);
    testata_->FieldByName(QStringLiteral("numero_documento"))->set_AsFloat(numero_);
}

void importazione_collegata::iva_testata()
{
    if (impostazione_ditta(QStringLiteral("iva_sospensione")) == TSTAVEN::si) {
        testata_->FieldByName(QStringLiteral("iva_sospensione"))->set_AsString(TSTAVEN::si);
        ARC->controllo_iva_cassa(testata_.get(), stampa_.fornitore_collegato);
    } else {
        copia(&frn_, testata_.get(), {"iva_sospensione"});
    }
}

void importazione_collegata::copia_righe()
{
    TMyQuery_vx* origine = stampa_.righe_collegato;
    for (origine->First(); !origine->Eof(); origine->Next())
        copia_riga();
}

void importazione_collegata::copia_riga()
{
    TMyQuery_vx* origine = stampa_.righe_collegato;
    TMyQuery_vx* r = righe_.get();
    const int riga = origine->FieldByName(QStringLiteral("sequenza"))->AsInteger();
    const QString art_codice = origine->FieldText(QStringLiteral("art_codice"));
    r->apri({{"progressivo", progressivo_}, {"riga", riga}});
    r->Append();
    r->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_);
    r->FieldByName(QStringLiteral("riga"))->set_AsInteger(riga);
    r->FieldByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    const bool articolo = art_->apri({{"codice", art_codice}});
    r->FieldByName(QStringLiteral("tum_codice"))
        ->set_AsString(articolo ? art_->FieldText(QStringLiteral("tum_codice")) : QString());
    const QString taq_codice = articolo ? art_->FieldText(QStringLiteral("taq_codice")) : QString();
    r->FieldByName(QStringLiteral("tum_coefficiente"))->set_AsFloat(1);
    copia(origine, r,
          {"descrizione1", "descrizione2", "prezzo", "tsm_codice", "tsm_codice_art", "tipo_movimento", "tiv_codice",
           "importo", "importo_euro", "importo_iva", "importo_iva_euro", "quantita"});
    r->FieldByName(QStringLiteral("tum_quantita_base"))
        ->set_AsFloat(origine->FieldByName(QStringLiteral("quantita"))->AsFloat());
    copia(testata_.get(), r, {"tma_codice"});
    if (!famiglia_.numerato && conti(taq_codice))
        conti_riga();
    r->Post();
}

// The row's account of its article group, and the reversal account of a
// free or discount-in-goods row.
void importazione_collegata::conti_riga()
{
    TMyQuery_vx* r = righe_.get();
    r->FieldByName(QStringLiteral("gen_codice"))->set_AsString(cpa_->FieldText(QStringLiteral("gen_codice")));
    const QString movimento = stampa_.righe_collegato->FieldText(QStringLiteral("tipo_movimento"));
    if (movimento.startsWith(QLatin1String("omaggio")))
        r->FieldByName(QStringLiteral("gen_codice_storno"))
            ->set_AsString(cpa_->FieldText(QStringLiteral("gen_codice_omaggi")));
    else if (movimento == QLatin1String("sconto merce"))
        r->FieldByName(QStringLiteral("gen_codice_storno"))
            ->set_AsString(cpa_->FieldText(QStringLiteral("gen_codice_sconti")));
}

// The totals engine works over the VAT summary: it is made from the copied
// rows first, or the document would stay at zero.
void importazione_collegata::totali()
{
    arcdit_->ExecSQL(QStringLiteral("insert into ") + famiglia_.riepilogo_iva +
                         QStringLiteral(" (progressivo, tiv_codice, tipo_movimento, importo) select progressivo, "
                                        "tiv_codice, tipo_movimento, sum(importo) from ") +
                         famiglia_.righe +
                         QStringLiteral(" where progressivo = :progressivo group by progressivo, tiv_codice, "
                                        "tipo_movimento"),
                     {progressivo_});
    stampa_.totacq->movacq_testata(arcdit_, testata_->FieldText(QStringLiteral("tipo_documento")), progressivo_, true);
}

void importazione_collegata::conferma()
{
    try {
        arcdit_->Commit();
    } catch (const std::exception&) {
        cursore_schermo(ARC->aspetto.cursore_normale);
        mostra_messaggio(200, QStringLiteral("transazione non eseguita"));
        // Only a number drawn from the counter goes back; the seller's
        // number was never the linked company's.
        if (famiglia_.numerato)
            ARC->ripristina_progressivo(arcdit_, famiglia_.contatore, serie_, data_, numero_);
        if (arcdit_->Connected() && arcdit_->InTransaction())
            arcdit_->Rollback();
        throw;
    }
}

} // namespace

void TSTAVEN::importa_documento_ditta_collegata()
{
    // A nominatives' quote has no customer document to copy.
    if (tipo_documento::per_nominativo(tipo_documento))
        return;
    const QString ditta = dit_codice_collegato;
    if (!collega_ditta_importazione(ditta))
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
    const std::optional<famiglia_acquisto_collegata> famiglia = cerca_famiglia_acquisto(
        tda->FieldText(QStringLiteral("tipo_documento")));
    if (!famiglia)
        return rifiuta(ditta,
                       QStringLiteral("il tipo documento [") + documento_acquisto_collegato +
                           QStringLiteral("] non è importabile"));

    cursore_schermo(Qt::WaitCursor);
    const auto fine = qScopeGuard([this] {
        cursore_schermo(ARC->aspetto.cursore_normale);
        if (arcdit->Connected() && arcdit->InTransaction())
            arcdit->Rollback();
    });
    arcdit->StartTransaction();
    const int progressivo_vendita = int(progressivo_passato);
    testata_collegato->apri({{"progressivo", progressivo_vendita}});
    righe_collegato->apri({{"progressivo", progressivo_vendita}});
    importazione_collegata importazione(*this, ditta, *famiglia, *tda, *frn);
    if (!testata_collegato->IsEmpty())
        importazione.copia_documento();
    importazione.conferma();
}

// After the user's Yes, the linked company's database connected; false
// when the user says no or it did not connect.
bool TSTAVEN::collega_ditta_importazione(const QString& ditta)
{
    if (mostra_messaggio(304,
                         QStringLiteral("importazione documento nella ditta: ") + ditta +
                             QStringLiteral("\r\rEVENTUALI MODIFICHE O STORNI SUCCESSIVI DEL DOCUMENTO "
                                            "ORIGINALE\rNON VERRANNO TRASFERITI AUTOMATICAMENTE SUL "
                                            "DOCUMENTO TRASFERITO\r\n\r\nconferma per proseguire "
                                            "l'importazione")) != 1)
        return false;
    // The code names a database: only a plain identifier.
    controlla_identificatore(ditta);
    collega_ditta(QStringLiteral("arc_") + ditta.toLower());
    return arcdit->Connected();
}

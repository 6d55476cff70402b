// The analytic entry and the job entry of a purchase row just written.
#include "ZZCREA_DOCUMENTI_ACQUISTO.h"

#include <QVariantList>

#include "DMARC.h"
#include "TField.h"
#include "ZZLIBRERIE_analitica.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

const QString patrimoniale_riga_acq = QStringLiteral("patrimoniale");

QDate data_analitica_acq(const TMyQuery_vx& testata, const char* campo)
{
    return testata.FieldByName(QLatin1String(campo))->AsDate();
}

} // namespace

// The kind of the account's first grouping level.
QString tdocacq::tipo_conto(const QString& gen_codice)
{
    // An account that is not found gives an empty kind, which the callers do not take for
    // patrimoniale, so the posting goes on.
    return tipo_conto_->apri({{"codice", gen_codice}}) ? tipo_conto_->testo("tipo") : QString();
}

// The header's accounting causal lowers the VAT register: a credit note.
bool tdocacq::causale_decrementa()
{
    // A causal that is not found counts as not lowering the register, and the analytic entry then
    // keeps its positive sign.
    return tco_->apri({{"codice", testata->testo("tco_codice")}}) &&
        tco_->testo("segno_registro_iva") == QLatin1String("decrementa");
}

QVariant tdocacq::origine_riga() const
{
    // The analytic entry and the job entry of a row share this key: row 20 of order 12 gives
    // "ordine acq", 12, 20, 0. It reads f_riga, so scrivi_riga must have moved that to the new row
    // before the postings run.
    return QVariantList{tipo_documento_ + QStringLiteral(" acq"), f_progressivo, f_riga, 0};
}

void tdocacq::crea_analitica_riga()
{
    // Values come from the reopened row and not from the f_ inputs, so the defaults and amounts
    // worked out by scrivi_riga are the ones posted. A row without a cost centre has no analytic
    // entry.
    const QString cen_codice = righe->testo("cen_codice");
    if (cen_codice.isEmpty())
        return;
    const QString gen_codice = righe->testo("gen_codice");
    // The row is already stored at this point: a balance sheet account costs it only the analytic
    // entry, after a message, and errore is left alone.
    if (tipo_conto(gen_codice) == patrimoniale_riga_acq) {
        mostra_messaggio(200,
                         QStringLiteral("aggiornamento analitica non eseguibile perché\ril sottoconto contabile "
                                        "è patrimoniale"));
        return;
    }
    // Anything but "no", an empty text included, means that the row amounts contain VAT.
    const bool iva_inclusa = testata->testo("listino_con_iva") != QLatin1String("no");
    const double iva_euro = righe->numero("importo_iva_euro");
    const double iva = righe->numero("importo_iva");
    double euro = 0, valuta = 0;
    // Gift and goods discount rows keep a net amount of 0, yet the VAT step below still applies to
    // them.
    if (righe->testo("tipo_movimento") == QLatin1String("normale")) {
        euro = arrotonda_importo(righe->numero("importo_euro") - (iva_inclusa ? iva_euro : 0));
        valuta = arrotonda_importo(righe->numero("importo") - (iva_inclusa ? iva : 0));
    }
    // The VAT that cannot be deducted is a cost too.
    const QString tiv_codice = righe->testo("tiv_codice");
    if (!tiv_codice.isEmpty() && tiv_->apri({{"codice", tiv_codice}})) {
        const double indetraibile = tiv_->numero("indetraibile");
        // With VAT included, 122.00 holding 22.00 of VAT gives a net 100.00; at 40 per cent not
        // deductible, 8.80 is added and the cost becomes 108.80.
        euro = arrotonda_importo(euro + arrotonda_importo(indetraibile * iva_euro / 100));
        valuta = arrotonda_importo(valuta + arrotonda_importo(indetraibile * iva / 100));
    }
    // A credit note stays on the debit side with its sign turned: 108.80 is posted as -108.80.
    const double segno = causale_decrementa() ? -1 : 1;
    dati_registrazione_analitica d;
    d.origine = origine_riga();
    d.gen_codice = gen_codice;
    d.art_codice = righe->testo("art_codice");
    d.data_registrazione = data_analitica_acq(*testata, "data_registrazione");
    d.cfg_tipo = QStringLiteral("F");
    d.cfg_codice = testata->testo("frn_codice");
    d.descrizione = righe->testo("descrizione1");
    d.ese_codice = ARC->esercizio.esercizio_attivo;
    d.cen_codice = cen_codice;
    d.tvc_codice = righe->testo("tvc_codice");
    d.numero_documento = testata->numero("numero_documento");
    d.serie_documento = testata->testo("serie_documento");
    d.data_documento = data_analitica_acq(*testata, "data_documento");
    d.importo_dare = segno * euro;
    d.importo_dare_valuta = segno * valuta;
    d.cambio = cambio_valido(testata->numero("cambio"));
    crea_movimenti_analitica(d);
}

void tdocacq::crea_commessa_riga()
{
    const QString cms_codice = righe->testo("cms_codice");
    const QString tipologia = righe->testo("tipologia");
    // A job entry needs both the job and its tipologia; a row with just one of them is passed over
    // without a message.
    if (cms_codice.isEmpty() || tipologia.isEmpty())
        return;
    // Unlike the analytic entry, a balance sheet account is accepted here when the company setting
    // commesse_patrimoniali is "si".
    if (tipo_conto(righe->testo("gen_codice")) == patrimoniale_riga_acq &&
        campo_ditta(QStringLiteral("commesse_patrimoniali")) != QLatin1String("si")) {
        mostra_messaggio(200,
                         QStringLiteral("aggiornamento commesse non eseguibile perché\ril sottoconto contabile "
                                        "è patrimoniale"));
        return;
    }
    dati_movimento_commessa d;
    d.quantita = righe->numero("tum_quantita_base");
    // The job takes the net amount alone, without the share of VAT that cannot be deducted. Other
    // kinds of row set only the quantity.
    if (righe->testo("tipo_movimento") == QLatin1String("normale")) {
        const bool iva_inclusa = testata->testo("listino_con_iva") != QLatin1String("no");
        d.importo = arrotonda_importo(righe->numero("importo_euro") -
                                      (iva_inclusa ? righe->numero("importo_iva_euro") : 0));
    }
    bool negativo = false;
    // A header with a known accounting causal posts a cost, negative for a credit note. Without
    // one the entry is a revenue, and a stock causal that raises the stock makes it negative: 10
    // pieces for 100.00 become -10 and -100.00.
    if (tco_->apri({{"codice", testata->testo("tco_codice")}})) {
        d.costo_ricavo = QStringLiteral("costo");
        negativo = tco_->testo("segno_registro_iva") == QLatin1String("decrementa");
    } else {
        d.costo_ricavo = QStringLiteral("ricavo");
        negativo = tmo_->apri({{"codice", testata->testo("tmo_codice")}}) &&
            tmo_->testo("esistenza") == QLatin1String("incrementa");
    }
    if (negativo) {
        d.quantita = -d.quantita;
        d.importo = -d.importo;
    }
    d.origine = origine_riga();
    d.cfg_tipo = tipo_documento_ == QLatin1String("ddt clienti") ? QStringLiteral("C") : QStringLiteral("F");
    // The header keeps the party's code in frn_codice for customers too; cfg_tipo tells which of
    // the two it is.
    d.cfg_codice = testata->testo("frn_codice");
    // The sign is already in the quantity and the amount, so this stays 1 for credit notes as
    // well.
    d.segno = 1;
    d.mostra_form = false;
    d.tipologia = tipologia;
    d.cms_codice = cms_codice;
    d.numero_documento = testata->numero("numero_documento");
    d.data_documento = data_analitica_acq(*testata, "data_documento");
    d.data_registrazione = data_analitica_acq(*testata, "data_registrazione");
    d.descrizione = d.descrizione_passata = righe->testo("descrizione1");
    d.serie_documento = testata->testo("serie_documento");
    d.art_codice = righe->testo("art_codice");
    d.connessione = arcdit;
    crea_movimento_commessa(d);
}

/*
 * Carries a row of a driving sales list over to the lists linked to it, and removes the linked
 * rows again. Both operations first open the driving list and its links, then walk the links, find
 * the linked row by article, list and start date, and call for an update of that list's periods
 * after each change. The price passes through VAT, currency and markup in that order. tlv and the
 * current row of tlvcol are shared state: the price calculation reads them, so it works only
 * inside the walk over the links.
 */
#include "ZZLSVCOL.h"

#include "DMARC.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

#include <QDate>

namespace {

const QString kNoIva = QStringLiteral("no");

void aggiorna_periodi(const QString& modo, const QString& art_codice, const QString& tlv_codice, const QDate& data)
{
    ARC->aggiorna_validita(QStringLiteral("lsv"), modo, QStringLiteral("art_codice"), art_codice,
                           QStringLiteral("tlv_codice"), tlv_codice, QString(), QString(), QString(), QString(),
                           QString(), QString(), data);
}

} // namespace

TLSVCOL::TLSVCOL()
{
    TARC& modulo = *ARC;
    tlv = db::query(modulo.arcdit,
                    QStringLiteral("select tlv.codice, tva.decimali_prezzo, tlv.iva_inclusa, "
                                   "tlv.tva_codice from tlv inner join tva on tva.codice = "
                                   "tlv.tva_codice where tlv.codice = :codice"));
    lsv = db::query(modulo.arcdit,
                    QStringLiteral("select lsv.* from lsv where lsv.art_codice = :art_codice and "
                                   "lsv.tlv_codice = :tlv_codice and lsv.data_inizio = "
                                   ":data_inizio"));
    // iva_inclusa and tva_codice come from the linked list here, while tlv holds the same two
    // columns of the driving list.
    tlvcol = db::query(modulo.arcdit,
                       QStringLiteral("select tlvcol.*, tlv.iva_inclusa, tlv.tva_codice from tlvcol inner join "
                                      "tlv on tlv.codice = tlvcol.tlv_codice_collegato where tlv_codice = "
                                      ":tlv_codice"));
    tiv = db::query(modulo.arcdit,
                    QStringLiteral("select percentuale from art inner join tiv on tiv.codice = "
                                   "art.tiv_codice_vendite where art.codice = :codice"));
}

TLSVCOL::~TLSVCOL() = default;

void TLSVCOL::crea_listini_collegati(TMyQuery_vx& tabella)
{
    if (!leggi_collegamenti(tabella))
        return;
    const QString art_codice = tabella.testo("art_codice");
    const QDate inizio = tabella.data("data_inizio");
    tiv->apri({{"codice", art_codice}});
    // Without a rate the VAT factor becomes 0 / 100 + 1 = 1, and the price passes through
    // unchanged.
    const double aliquota = tiv->IsEmpty() ? 0 : tiv->numero("percentuale");
    for (tlvcol->First(); !tlvcol->Eof(); tlvcol->Next()) {
        const QString collegato = tlvcol->testo("tlv_codice_collegato");
        // A missing row is first posted with its key alone, so that new and existing rows go
        // through the same edit below.
        if (!trova_riga_collegata(tabella)) {
            lsv->Append();
            lsv->FieldByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
            lsv->FieldByName(QStringLiteral("tlv_codice"))->set_AsString(collegato);
            lsv->FieldByName(QStringLiteral("data_inizio"))->set_AsDate(inizio);
            lsv->Post();
        }
        lsv->Edit();
        lsv->FieldByName(QStringLiteral("data_fine"))
            ->set_Value(tabella.FieldByName(QStringLiteral("data_fine"))->Value());
        lsv->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(tabella.testo("tsm_codice"));
        for (const char* colonna : {"prezzo", "tum_prezzo"})
            lsv->FieldByName(QLatin1String(colonna))
                ->set_AsFloat(prezzo_collegato(tabella.numero(colonna), aliquota, inizio));
        lsv->Post();
        // Called after the post, so that the linked row is already written when the periods are
        // updated.
        aggiorna_periodi(QStringLiteral("A"), art_codice, collegato, inizio);
    }
}

// The driving row must still be readable when this runs, since its article, list and start date
// are needed for the search and for the periods.
void TLSVCOL::cancella_listini_collegati(TMyQuery_vx& tabella)
{
    if (!leggi_collegamenti(tabella))
        return;
    for (tlvcol->First(); !tlvcol->Eof(); tlvcol->Next()) {
        if (!trova_riga_collegata(tabella))
            continue;
        lsv->Delete();
        aggiorna_periodi(QStringLiteral("D"), tabella.testo("art_codice"), tlvcol->testo("tlv_codice_collegato"),
                         tabella.data("data_inizio"));
    }
}

bool TLSVCOL::leggi_collegamenti(const TMyQuery_vx& tabella)
{
    const QString tlv_codice = tabella.testo("tlv_codice");
    // tlv is left open on the driving list for prezzo_collegato; the links alone decide the
    // result.
    tlv->apri({{"codice", tlv_codice}});
    return tlvcol->apri({{"tlv_codice", tlv_codice}});
}

bool TLSVCOL::trova_riga_collegata(const TMyQuery_vx& tabella)
{
    return lsv->apri({{"art_codice", tabella.testo("art_codice")},
                      {"tlv_codice", tlvcol->testo("tlv_codice_collegato")},
                      {"data_inizio", tabella.data("data_inizio")}});
}

// A linked list in another currency gets the price converted at the rates
// of the period's start, and rounded with its own currency's decimals; in
// the same currency this is the driving list's rounding.
double TLSVCOL::prezzo_collegato(double prezzo, double aliquota, const QDate& inizio) const
{
    const QString iva_guida = tlv->testo("iva_inclusa");
    const QString iva_collegato = tlvcol->testo("iva_inclusa");
    double valore = prezzo;
    // At 22 percent the factor is 1.22: a driving price of 122 with VAT becomes 100 for a list
    // without it, and 100 without VAT becomes 122 for a list with it. When both lists agree the
    // price is left alone, sparing a division and a multiplication that could shift it.
    if (iva_guida != iva_collegato) {
        const double senza_iva = iva_guida != kNoIva ? prezzo / (aliquota / 100 + 1) : prezzo;
        valore = iva_collegato != kNoIva ? (aliquota / 100 + 1) * senza_iva : senza_iva;
    }
    const QString valuta_guida = tlv->testo("tva_codice");
    const QString valuta_collegato = tlvcol->testo("tva_codice");
    int decimali = int(tlv->numero("decimali_prezzo"));
    // A price of 100, with rates of 1 for the driving currency and 1.1 for the linked one, gives
    // 110. Both rates are taken for the same day, and the linked currency's decimals also serve
    // the markup step below.
    if (valuta_collegato != valuta_guida) {
        decimali = ARC->decimali_prezzo_valuta(valuta_collegato);
        valore = arrotonda(quint16(decimali),
                           valore * cambio_valido(ARC->cambio_valuta(valuta_collegato, inizio)) /
                               cambio_valido(ARC->cambio_valuta(valuta_guida, inizio)));
    }
    // The markup comes last, on a price already in the linked list's VAT and currency terms.
    return ARC->ricarico_per_fascia(tlvcol->testo("trl_codice"), decimali, valore, false);
}

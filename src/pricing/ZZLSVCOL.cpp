#include "ZZLSVCOL.h"

#include "DMARC.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

#include <QDate>

namespace {

const QString kNoIva = QStringLiteral("no");

QDate data_inizio(const TMyQuery_vx& tabella) { return tabella.FieldByName(QStringLiteral("data_inizio"))->AsDate(); }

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
    const QString art_codice = campo_testo(tabella, "art_codice");
    const QDate inizio = data_inizio(tabella);
    tiv->apri({{"codice", art_codice}});
    const double aliquota = tiv->IsEmpty() ? 0 : campo_numero(*tiv, "percentuale");
    for (tlvcol->First(); !tlvcol->Eof(); tlvcol->Next()) {
        const QString collegato = campo_testo(*tlvcol, "tlv_codice_collegato");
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
        lsv->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(campo_testo(tabella, "tsm_codice"));
        for (const char* colonna : {"prezzo", "tum_prezzo"})
            lsv->FieldByName(QLatin1String(colonna))
                ->set_AsFloat(prezzo_collegato(campo_numero(tabella, colonna), aliquota, inizio));
        lsv->Post();
        aggiorna_periodi(QStringLiteral("A"), art_codice, collegato, inizio);
    }
}

void TLSVCOL::cancella_listini_collegati(TMyQuery_vx& tabella)
{
    if (!leggi_collegamenti(tabella))
        return;
    for (tlvcol->First(); !tlvcol->Eof(); tlvcol->Next()) {
        if (!trova_riga_collegata(tabella))
            continue;
        lsv->Delete();
        aggiorna_periodi(QStringLiteral("D"), campo_testo(tabella, "art_codice"),
                         campo_testo(*tlvcol, "tlv_codice_collegato"), data_inizio(tabella));
    }
}

bool TLSVCOL::leggi_collegamenti(const TMyQuery_vx& tabella)
{
    const QString tlv_codice = campo_testo(tabella, "tlv_codice");
    tlv->apri({{"codice", tlv_codice}});
    return tlvcol->apri({{"tlv_codice", tlv_codice}});
}

bool TLSVCOL::trova_riga_collegata(const TMyQuery_vx& tabella)
{
    return lsv->apri({{"art_codice", campo_testo(tabella, "art_codice")},
                      {"tlv_codice", campo_testo(*tlvcol, "tlv_codice_collegato")},
                      {"data_inizio", data_inizio(tabella)}});
}

// A linked list in another currency gets the price converted at the rates
// of the period's start, and rounded with its own currency's decimals; in
// the same currency this is the driving list's rounding.
double TLSVCOL::prezzo_collegato(double prezzo, double aliquota, const QDate& inizio) const
{
    const QString iva_guida = campo_testo(*tlv, "iva_inclusa");
    const QString iva_collegato = campo_testo(*tlvcol, "iva_inclusa");
    double valore = prezzo;
    if (iva_guida != iva_collegato) {
        const double senza_iva = iva_guida != kNoIva ? prezzo / (aliquota / 100 + 1) : prezzo;
        valore = iva_collegato != kNoIva ? (aliquota / 100 + 1) * senza_iva : senza_iva;
    }
    const QString valuta_guida = campo_testo(*tlv, "tva_codice");
    const QString valuta_collegato = campo_testo(*tlvcol, "tva_codice");
    int decimali = int(campo_numero(*tlv, "decimali_prezzo"));
    if (valuta_collegato != valuta_guida) {
        decimali = ARC->decimali_prezzo_valuta(valuta_collegato);
        valore = arrotonda(quint16(decimali),
                           valore * cambio_valido(ARC->cambio_valuta(valuta_collegato, inizio)) /
                               cambio_valido(ARC->cambio_valuta(valuta_guida, inizio)));
    }
    return ARC->ricarico_per_fascia(campo_testo(*tlvcol, "trl_codice"), decimali, valore, false);
}

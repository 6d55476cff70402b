// The sales print run's CONAI rows: printed in place with their note and
// price, or merged per article into summary records at the end of the
// document under one title record.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "FormatFloat.h"
#include "TField.h"
#include "TMyQuery.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

namespace {

constexpr int chiave_riepilogo = 999999999;
constexpr int chiave_titolo = 999999990;

// The user's work-table records of one document and sort key.
constexpr const char* record_documento = "utn_codice = :utn_codice and ordinamento = :ordinamento and "
                                         "data_documento = :data_documento and serie_documento = :serie_documento "
                                         "and numero_documento = :numero_documento and codice = :codice";

} // namespace

void TSTAVEN::crea_query_conai()
{
    lsv_tr0 = vcl::query(this, QStringLiteral("lsv_tr0"), ARC->arcdit,
                         QStringLiteral("select lsv.prezzo from lsv inner join tr0 on tr0.tlv_codice = lsv.tlv_codice "
                                        "where lsv.art_codice = :art_codice and tr0.codice = :dit_codice and "
                                        "lsv.data_inizio <= :data_documento and lsv.data_fine >= :data_riferimento "
                                        "order by lsv.data_inizio desc, lsv.id limit 1"));
    const QString documento = QLatin1String(record_documento);
    leggo_sor = vcl::query(this, QStringLiteral("leggo_sor"), ARC->arcsor,
                           QStringLiteral("select id from staven where ") + documento +
                               QStringLiteral(" and sequenza = :sequenza and riga = :riga limit 1"));
    leggo_sor_art = vcl::query(this, QStringLiteral("leggo_sor_art"), ARC->arcsor,
                               QStringLiteral("select quantita_conai, note from staven where ") + documento +
                                   QStringLiteral(" and art_codice = :art_codice and sequenza = 999999999 and riga = "
                                                  "'999999999' limit 1"));
    query_sor_update = vcl::query(this, QStringLiteral("query_sor_update"), ARC->arcsor,
                                  QStringLiteral("update staven set quantita = quantita + :quantita, quantita_conai = "
                                                 "quantita_conai + :quantita_conai, importo = importo + :importo, "
                                                 "note = :note where ") +
                                      documento +
                                      QStringLiteral(" and art_codice = :art_codice and sequenza = 999999999 and "
                                                     "riga = '999999999'"));
}

double TSTAVEN::prezzo_conai(const QString& art_codice)
{
    // A CONAI row before any goods row of its document has no reference
    // date, and so no price.
    if (!data_riferimento_conai.isValid())
        return 0;
    lsv_tr0->apri({{"art_codice", art_codice},
                   {"dit_codice", ARC->ditta_attiva},
                   {"data_documento", query->FieldByName(QStringLiteral("data_documento"))->AsDate()},
                   {"data_riferimento", data_riferimento_conai}});
    return numero_ricerca(lsv_tr0, QStringLiteral("prezzo"));
}

bool TSTAVEN::conai_riga()
{
    const auto p = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };
    const auto testo = [this](const char* nome) { return query->FieldText(QLatin1String(nome)); };
    const auto numero = [this](const char* nome) { return query->FieldByName(QLatin1String(nome))->AsFloat(); };
    if (query->FieldByName(QStringLiteral("riga_origine_conai"))->AsInteger() == 0)
        return false;
    const double unitaria = numero("quantita_unitaria_conai");
    const double esenzione = numero("percentuale_esenzione_conai");
    const bool riepilogo = testo("riepilogo_conai") == QLatin1String("si") &&
        !tipo_documento::e(tipo_documento, tipo_documento::nota_credito);
    // 2.
    if (!riepilogo) {
        if (unitaria != 0) {
            QString nota = p("note")->AsString();
            if (!nota.trimmed().isEmpty())
                nota += u'\r';
            nota += QStringLiteral("conai - quantità unitaria: ") + testo("tum_codice_base") +
                vcl::FormatFloat(QStringLiteral(" ,0.000000"), unitaria);
            if (esenzione != 0)
                nota += QStringLiteral("\rtotale: ") + testo("tum_codice_base") +
                    vcl::FormatFloat(QStringLiteral(" ,0.000"), numero("quantita_conai")) +
                    vcl::FormatFloat(QStringLiteral(" esenzione: ,0.00%"), esenzione);
            p("note")->set_AsString(nota);
            p("prezzo")->set_AsFloat(prezzo_conai(testo("art_codice")));
        }
        return false;
    }
    // 3.1, 3.2.
    const QString chiave = chiave_ordinamento();
    const QString art_codice = p("art_codice")->AsString();
    const auto documento = [&](TMyQuery* q) {
        q->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->utente_attivo);
        q->ParamByName(QStringLiteral("ordinamento"))->set_AsString(chiave);
        q->ParamByName(QStringLiteral("data_documento"))->set_AsDate(p("data_documento")->AsDate());
        q->ParamByName(QStringLiteral("serie_documento"))->set_AsString(p("serie_documento")->AsString());
        q->ParamByName(QStringLiteral("numero_documento"))->set_AsFloat(p("numero_documento")->AsFloat());
        q->ParamByName(QStringLiteral("codice"))->set_AsInteger(int(p("progressivo")->AsFloat()));
    };
    const QString linea_esenzione = vcl::FormatFloat(QStringLiteral("esenzione: ,0.00%"), esenzione);
    const bool quantita_nel_testo = testo_ricerca(tr0, QStringLiteral("quantita_variabile")) == QLatin1String("no");
    const auto nota_riepilogo = [&](double totale) {
        return QStringLiteral("quantità unitaria: ") + testo("tum_codice") +
            vcl::FormatFloat(QStringLiteral(" ,0.000000"), unitaria) + QStringLiteral("   totale: ") +
            testo("tum_codice") + vcl::FormatFloat(QStringLiteral(" ,0.0000"), totale);
    };
    // 3.3: the summary is read back from the table, with every record
    // before it written.
    scrivi_record_in_attesa();
    leggo_sor_art->Close();
    documento(leggo_sor_art);
    leggo_sor_art->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    leggo_sor_art->Open();
    if (!leggo_sor_art->IsEmpty()) {
        // 3.4: the summary's own note is kept when the quantities are not
        // written into it, never the note of another execution.
        const double totale = leggo_sor_art->FieldByName(QStringLiteral("quantita_conai"))->AsFloat() +
            p("quantita_conai")->AsFloat();
        QString nota = quantita_nel_testo ? nota_riepilogo(totale) : leggo_sor_art->FieldText(QStringLiteral("note"));
        if (esenzione != 0 && !nota.endsWith(linea_esenzione))
            nota += u'\r' + linea_esenzione;
        documento(query_sor_update);
        query_sor_update->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
        query_sor_update->ParamByName(QStringLiteral("quantita"))->set_AsFloat(p("quantita")->AsFloat());
        query_sor_update->ParamByName(QStringLiteral("quantita_conai"))->set_AsFloat(p("quantita_conai")->AsFloat());
        query_sor_update->ParamByName(QStringLiteral("importo"))->set_AsFloat(p("importo")->AsFloat());
        query_sor_update->ParamByName(QStringLiteral("note"))->set_AsString(nota);
        query_sor_update->ExecSQL();
    } else {
        // 3.5.
        p("sequenza")->set_AsInteger(chiave_riepilogo);
        p("riga")->set_AsString(QString::number(chiave_riepilogo));
        p("riga_dettaglio")->set_AsInteger(query->FieldByName(QStringLiteral("riga"))->AsInteger());
        QString nota = quantita_nel_testo ? nota_riepilogo(p("quantita_conai")->AsFloat()) : p("note")->AsString();
        if (esenzione != 0)
            nota += u'\r' + linea_esenzione;
        p("note")->set_AsString(nota);
        p("prezzo")->set_AsFloat(prezzo_conai(art_codice));
        scrivi_record();
    }
    leggo_sor_art->Close();
    // 3.6.
    leggo_sor->Close();
    documento(leggo_sor);
    leggo_sor->ParamByName(QStringLiteral("sequenza"))->set_AsInteger(chiave_titolo);
    leggo_sor->ParamByName(QStringLiteral("riga"))->set_AsString(QString::number(chiave_titolo));
    leggo_sor->Open();
    const bool titolo = !leggo_sor->IsEmpty();
    leggo_sor->Close();
    if (!titolo) {
        azzera_campi_riga();
        p("art_descrizione1")->set_AsString(QStringLiteral("----------RIEPILOGO CONAI----------"));
        p("sequenza")->set_AsInteger(chiave_titolo);
        p("riga")->set_AsString(QString::number(chiave_titolo));
        p("riga_dettaglio")->set_AsInteger(0);
        scrivi_record();
    }
    // 3.7.
    return true;
}

// The sales print run's document header, its first half: the mail texts and
// account of the document code, the CUP/CIG note, the fund, withholding and
// enasarco amounts, what is paid and due, the energy bonus, the instalments
// with their twelve column pairs, the keys and the seven VAT slots.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "campo_sessione.h"
#include "query_vx.h"

namespace {

// The kinds whose header carries the instalments.
bool tipo_con_scadenze(const QString& tipo)
{
    return tipo == QLatin1String("fattura immediata") || tipo == QLatin1String("fattura accompagnatoria") ||
        tipo == QLatin1String("fattura differita") || tipo == QLatin1String("nota credito") ||
        tipo == QLatin1String("ordine");
}

// A withholding or enasarco share of an instalment; a document whose amount
// is all free-goods VAT has no base to share on.
double quota_rata(double trattenuta, double rata, double base)
{
    return base == 0 ? 0 : arrotonda_importo(trattenuta * rata / base);
}

// The share of a withholding or enasarco amount taken off an instalment.
double togli_quota(scadenze& r, double trattenuta, double base)
{
    if (trattenuta == 0)
        return 0;
    const double quota = quota_rata(trattenuta, r.importo_scadenza, base);
    r.importo_scadenza -= quota;
    return quota;
}

// The paid amount taken off the instalments in their order.
void scala_pagato(scadenze& r, double& da_scalare)
{
    if (r.importo_scadenza > da_scalare) {
        r.importo_scadenza = arrotonda_importo(r.importo_scadenza - da_scalare);
        da_scalare = 0;
    } else {
        da_scalare -= r.importo_scadenza;
        r.importo_scadenza = 0;
    }
}

} // namespace

int TSTAVEN::indice_lingua(const QString& codice)
{
    static const QStringList lingue{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                    QStringLiteral("04"), QStringLiteral("05")};
    return int(lingue.indexOf(codice)) + 1;
}

QString TSTAVEN::data_stampa(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }

QString TSTAVEN::testo_ricerca(const TDataSet* d, const QString& campo)
{
    if (!d || !d->Active() || d->IsEmpty())
        return {};
    return d->FieldText(campo);
}

QString TSTAVEN::riga_in_lingua(const QString& base, const QString& variante) const
{
    const QString testo = query->FieldText(base);
    const int i = indice_lingua(query->FieldText(QStringLiteral("codice_lingua")));
    if (i == 0)
        return testo;
    const QString tradotto = query->FieldText(variante + QString::number(i));
    return tradotto.isEmpty() ? testo : tradotto;
}

TParam* TSTAVEN::parametro_sor(const char* nome) const { return query_sor->ParamByName(QLatin1String(nome)); }

QString TSTAVEN::testo_documento(const char* nome) const { return query->FieldText(QLatin1String(nome)); }

void TSTAVEN::crea_query_testata()
{
    const auto q = [this](const char* nome, const QString& sql) {
        return vcl::query(this, QLatin1String(nome), ARC->arcdit, sql);
    };
    tts = q("tts", QStringLiteral("select stampa_descrizione_su_documenti from tts where codice = :codice"));
}

void TSTAVEN::email_documento()
{
    QStringList colonne;
    for (const char* testo : {"oggetto_mail", "testo_mail"}) {
        colonne << QLatin1String(testo);
        for (int i = 1; i <= 5; ++i)
            colonne << QLatin1String(testo) + QStringLiteral("_lingua_0") + QString::number(i);
    }
    for (const char* c :
         {"user_host", "porta_smtp", "user_id", "user_password", "user_e_mail", "user_host_pec", "porta_smtp_pec",
          "user_id_pec", "user_password_pec", "user_e_mail_pec", "protocollo_tls", "no_tls"})
        colonne << QLatin1String(c);
    const QHash<QString, QString> causale = cerca_codice(QStringLiteral("tdo"), colonne.join(u','),
                                                         query->FieldText(QStringLiteral("tdo_codice")));
    const auto valore = [&causale](const QString& nome) { return causale.value(nome); };

    // The mail texts take the language's own even when it is empty.
    const int lingua = indice_lingua(query->FieldText(QStringLiteral("codice_lingua")));
    const QString suffisso = lingua ? QStringLiteral("_lingua_0") + QString::number(lingua) : QString();
    testo_mail_tdo = valore(QStringLiteral("testo_mail") + suffisso);
    soggetto_mail_tdo = valore(QStringLiteral("oggetto_mail") + suffisso);

    const QString serie = query->FieldText(QStringLiteral("serie_documento"));
    const QString numero = QString::number(qint64(numero_documento_stampa)) +
        (serie.isEmpty() ? QString() : u'/' + serie);
    const QString data = data_stampa(query->FieldByName(QStringLiteral("data_documento"))->AsDate());
    for (QString* testo : {&testo_mail_tdo, &soggetto_mail_tdo}) {
        testo->replace(QStringLiteral("%numero%"), numero);
        testo->replace(QStringLiteral("%data%"), data);
    }
    soggetto_mail_tdo.replace(QStringLiteral("%cliente%"),
                              testo_ricerca(nom, QStringLiteral("descrizione1")) + u' ' +
                                  testo_ricerca(nom, QStringLiteral("descrizione2")));
    if (testo_mail_tdo.isEmpty() && impostazione_ditta(QStringLiteral("collegamento_tobit")) == QLatin1String("no"))
        testo_mail_tdo = impostazione_utente(QStringLiteral("firma_email"));
    soggetto_email = soggetto_mail_tdo;

    // The account goes only into the print base's mail fields, which hand it
    // to the mail service: never into the work table or a message.
    const QString conto = pec ? QStringLiteral("_pec") : QString();
    user_host = valore(QStringLiteral("user_host") + conto);
    porta_smtp = valore(QStringLiteral("porta_smtp") + conto).toInt();
    user_id = valore(QStringLiteral("user_id") + conto);
    user_password = valore(QStringLiteral("user_password") + conto);
    user_mail = valore(QStringLiteral("user_e_mail") + conto);
    if (!pec) {
        protocollo_tls = valore(QStringLiteral("protocollo_tls"));
        no_tls = valore(QStringLiteral("no_tls"));
    }
}

void TSTAVEN::testata_importi()
{
    parametro_sor("totale_sconti_omaggi")->set_AsFloat(iva_no_rivalsa);
    email_documento();
    note_cup_cig();
    casse_e_ritenute();
    const double pagato = pagato_e_dovuto();
    apri_pagamento_personalizzato();
    if (tipo_con_scadenze(tipo_documento)) {
        const double enasarco = importo_documento("importo_enasarco");
        const bool addebitato = testo_documento("soggetto_addebito_enasarco") == QLatin1String("si");
        scadenze_documento(importo_documento("importo_totale"), importo_documento("importo_ritenuta"),
                           addebitato ? enasarco : 0, pagato, enasarco);
    }
    chiavi_documento();
    aliquote_e_totali();
}

double TSTAVEN::importo_documento(const char* nome) const { return query->FieldByName(QLatin1String(nome))->AsFloat(); }

// The header note, after the public works' CUP and CIG codes when it has
// them.
void TSTAVEN::note_cup_cig()
{
    const QString cup = testo_documento("codice_cup"), cig = testo_documento("codice_cig"),
                  nota = testo_documento("note_testata");
    if (cup.isEmpty() && cig.isEmpty())
        parametro_sor("note_testata")->set_AsString(nota);
    else
        parametro_sor("note_testata")
            ->set_AsString(QStringLiteral("CUP: ") + cup + QStringLiteral("  CIG: ") + cig +
                           (nota.isEmpty() ? QString() : QStringLiteral("\r\n") + nota));
}

// The customer's balance, the professionals' fund, the withholding, the
// enasarco and the document's total.
void TSTAVEN::casse_e_ritenute()
{
    const auto p = [this](const char* nome) { return parametro_sor(nome); };
    const auto numero = [this](const char* nome) { return importo_documento(nome); };
    p("importo_saldo_cliente")->set_AsFloat(numero("importo_saldo_cliente"));
    if (numero("importo_cassa_professionisti") != 0) {
        p("percentuale_cassa_professionist")->set_AsFloat(numero("percentuale_cassa_professionist"));
        p("importo_cassa_professionisti")->set_AsFloat(numero("importo_cassa_professionisti"));
        p("descrizione_cassa_profess")->set_AsString(testo_ricerca(art_professionisti, QStringLiteral("descrizione")));
    } else {
        p("percentuale_cassa_professionist")->set_AsFloat(0);
        p("importo_cassa_professionisti")->set_AsFloat(0);
        p("descrizione_cassa_profess")->set_AsString(QString());
    }
    const double ritenuta = numero("importo_ritenuta");
    p("ritenuta")->set_AsFloat(ritenuta);
    p("descrizione_ritenuta")->set_AsString(ritenuta != 0 ? testo_documento("tpe_descrizione") : QString());
    p("soggetto_addebito_enasarco")->set_AsString(testo_documento("soggetto_addebito_enasarco"));
    p("importo_enasarco")->set_AsFloat(numero("importo_enasarco"));
    p("totale_documento")->set_AsFloat(numero("importo_totale"));
}

// What is paid and what is still owed: an immediate payment or a balance
// collection pays all but the withholding; the eco-bonus share counts as
// paid. Answers what is paid.
double TSTAVEN::pagato_e_dovuto()
{
    const double totale_doc = importo_documento("importo_totale");
    const double ritenuta = importo_documento("importo_ritenuta");
    const double enasarco = importo_documento("importo_enasarco");
    const double incassato = importo_documento("importo_incassato");
    const bool immediato = testo_ricerca(tpa, QStringLiteral("pagamento_immediato")) == QLatin1String("si");
    double pagato = 0, dovuto = totale_doc;
    if ((immediato && incassato == 0) || (incassato != 0 && testo_documento("incasso_saldo") == QLatin1String("si"))) {
        pagato = arrotonda_importo(totale_doc - ritenuta);
        dovuto = 0;
    } else if (incassato != 0) {
        pagato = incassato;
        dovuto = arrotonda_importo(totale_doc - ritenuta - incassato - enasarco);
    } else {
        dovuto = arrotonda_importo(totale_doc - ritenuta - enasarco);
    }
    if (testo_documento("in_fattura") == QLatin1String("no"))
        dovuto += ritenuta;
    if (importo_documento("percentuale_ecobonus") != 0)
        pagato += quota_ecobonus();
    parametro_sor("importo_pagato")->set_AsFloat(pagato);
    parametro_sor("importo_dovuto")->set_AsFloat(dovuto);
    return pagato;
}

// On the total, or on the taxable amount for a customer with a VAT number,
// less the eco-bonus advances.
double TSTAVEN::quota_ecobonus() const
{
    const double ecobonus = importo_documento("percentuale_ecobonus");
    const double base = testo_ricerca(nom, QStringLiteral("partita_iva")).isEmpty()
        ? importo_documento("importo_totale")
        : importo_documento("importo_totale_imponibile");
    return arrotonda_importo((base - importo_documento("importo_acconti_ecobonus")) * ecobonus / 100);
}

// Shut, it reads as a plan without rows: a document the selection's read
// found none for is not read again.
void TSTAVEN::apri_pagamento_personalizzato()
{
    pagamento_personalizzato->Close();
    const int progressivo = query->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    if (!documenti_letti || con_rate_personalizzate.contains(progressivo)) {
        pagamento_personalizzato->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
        pagamento_personalizzato->Open();
    }
}

void TSTAVEN::chiavi_documento()
{
    parametro_sor("codice")->set_AsInteger(query->FieldByName(QStringLiteral("progressivo"))->AsInteger());
    parametro_sor("progressivo")->set_AsInteger(query->FieldByName(QStringLiteral("progressivo"))->AsInteger());
    parametro_sor("data_documento")->set_AsDate(query->FieldByName(QStringLiteral("data_documento"))->AsDate());
    parametro_sor("serie_documento")->set_AsString(testo_documento("serie_documento"));
    // The number the numbering left: drawn now or the document's own.
    parametro_sor("numero_documento")->set_AsFloat(numero_documento_stampa);
}

// The seven VAT slots and the document's totals.
void TSTAVEN::aliquote_e_totali()
{
    for (int i = 0; i < 7; ++i) {
        const QString s = QStringLiteral("_0") + QString::number(i + 1);
        const aliquota_iva& a = aliquote_iva[i];
        query_sor->ParamByName(QStringLiteral("tiv_codice") + s)->set_AsString(a.tiv_codice);
        query_sor->ParamByName(QStringLiteral("importo_imponibile") + s)->set_AsFloat(a.imponibile);
        query_sor->ParamByName(QStringLiteral("percentuale_iva") + s)->set_AsFloat(a.percentuale_iva);
        query_sor->ParamByName(QStringLiteral("importo_iva") + s)->set_AsFloat(a.iva);
        query_sor->ParamByName(QStringLiteral("tiv_descrizione") + s)->set_AsString(a.tiv_descrizione);
    }
    parametro_sor("importo_totale")->set_AsFloat(totale);
    parametro_sor("importo_totale_imponibile")->set_AsFloat(totale_imponibile);
    parametro_sor("importo_totale_iva")->set_AsFloat(totale_iva);
    parametro_sor("importo_totale_imponibile_euro")->set_AsFloat(totale_imponibile_euro);
    parametro_sor("importo_totale_iva_euro")->set_AsFloat(totale_iva_euro);
}

void TSTAVEN::scadenze_documento(double totale_doc, double ritenuta, double enasarco_addebitato, double pagato,
                                 double enasarco)
{
    calcola_scadenze();
    for (int i = 1; i <= 12; ++i)
        coppia_scadenza(i, 0, QString());
    const double base = totale_doc - iva_no_rivalsa;
    double da_scalare = pagato, quote_ritenuta = 0, quote_enasarco = 0;
    for (std::size_t n = 0; n < tabella_scadenze.size(); ++n) {
        scadenze& r = tabella_scadenze[n];
        quote_ritenuta += togli_quota(r, ritenuta, base);
        quote_enasarco += togli_quota(r, enasarco_addebitato, base);
        if (pagato != 0)
            scala_pagato(r, da_scalare);
        if (n < 12)
            coppia_scadenza(int(n) + 1, r.importo_scadenza, testo_scadenza(r));
    }
    // The rounding of both shares goes onto the first instalment, one
    // correction not replacing the other; without instalments there is
    // nothing to correct.
    if (tabella_scadenze.empty())
        return;
    const double correzione = (quote_ritenuta - ritenuta) + (quote_enasarco - enasarco);
    if (correzione != 0) {
        TParam* prima = query_sor->ParamByName(QStringLiteral("importo_scadenza_01"));
        prima->set_AsFloat(arrotonda_importo(prima->AsFloat() + correzione));
    }
}

// The calculator sizes the table by the terms, or by the document's own
// schedule when it has rows, from the count's start or the document's date.
void TSTAVEN::calcola_scadenze()
{
    const auto testo = [this](const char* nome) { return query->FieldText(QLatin1String(nome)); };
    const auto numero = [this](const char* nome) { return query->FieldByName(QLatin1String(nome))->AsFloat(); };
    QDate inizio = query->FieldByName(QStringLiteral("data_inizio_conteggio"))->AsDate();
    if (!inizio.isValid())
        inizio = query->FieldByName(QStringLiteral("data_documento"))->AsDate();
    tabella_scadenze.clear();
    calsca->calsca(QStringLiteral("C"), testo("cli_codice"), testo("tva_codice"), testo("tpa_codice"),
                   numero("importo_totale") - iva_no_rivalsa, 0, numero("importo_totale_iva"), 0, inizio,
                   tabella_scadenze, pagamento_personalizzato);
}

void TSTAVEN::coppia_scadenza(int i, double importo, const QString& data)
{
    QString s;
    formatta_numero_riempito(2, 0, QStringLiteral("0"), s, i);
    const QString suffisso = u'_' + s;
    query_sor->ParamByName(QStringLiteral("importo_scadenza") + suffisso)->set_AsFloat(importo);
    query_sor->ParamByName(QStringLiteral("data_scadenza") + suffisso)->set_AsString(data);
}

// An instalment's date, or its payment type where that type prints its
// description; nothing for an instalment of no amount.
QString TSTAVEN::testo_scadenza(const scadenze& r)
{
    if (r.importo_scadenza == 0)
        return {};
    apri_codice(tts, {{"codice", r.tipo_pagamento}});
    return testo_ricerca(tts, QStringLiteral("stampa_descrizione_su_documenti")) == QLatin1String("si")
        ? r.tipo_pagamento
        : data_stampa(r.data_scadenza);
}

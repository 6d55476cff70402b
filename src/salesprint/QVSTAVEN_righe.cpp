// The sales print run's row records: row keys, the customer's article code,
// shipment and origin texts, the descriptions in the document's language
// with the formula's values, notes, quantities, weights, the discount
// chain, net and hidden prices, movement-kind words, goods held for others,
// subtotals, and the consignment note record after a row.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "FormatFloat.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TRzCheckBox.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// The "<name>" placeholders of the two lines replaced by the formula's
// "name=value;" pairs; text after the last ";" counts for nothing.
void applica_formula(QString formula, QString& riga1, QString& riga2)
{
    formula = formula.trimmed();
    while (formula.contains(u';')) {
        const qsizetype uguale = formula.indexOf(u'=');
        const qsizetype fine = formula.indexOf(u';');
        const QString nome = formula.left(uguale < 0 ? 0 : uguale).trimmed();
        const QString valore = uguale >= 0 && uguale < fine ? formula.mid(uguale + 1, fine - uguale - 1).trimmed()
                                                            : QString();
        if (!nome.isEmpty()) {
            riga1.replace(u'<' + nome + u'>', valore);
            riga2.replace(u'<' + nome + u'>', valore);
        }
        formula = formula.mid(fine + 1).trimmed();
    }
}

constexpr const char* righe_spd_testo[] = {"spd_cap_carico",    "spd_citta_carico",    "spd_cap_scarico",
                                           "spd_citta_scarico", "spd_cli_descrizione", "spd_serie_documento_mittente"};

} // namespace

void TSTAVEN::crea_query_righe()
{
    const auto q = [this](const char* nome, const QString& sql) {
        return vcl::query(this, QLatin1String(nome), ARC->arcdit, sql);
    };
    spd = q("spd",
            QStringLiteral("select data_carico, cap_carico, citta_carico, data_scarico, cap_scarico, "
                           "citta_scarico, trim(concat(trim(descrizione1), ' ', descrizione2)) cli_descrizione, "
                           "data_documento_mittente, numero_documento_mittente, serie_documento_mittente from spd "
                           "where progressivo = :progressivo"));
    lcr = q("lcr",
            QStringLiteral("select lct.numero_documento, lct.serie_documento, lct.data_documento, "
                           "lct.riferimento_interno, lct.pezzatura, lct.data_produzione, fct.descrizione1 "
                           "fct_descrizione1, lct.quantita_tum, lct.numero_certificato, lct.data_certificato "
                           "from lcr inner join lct on lct.progressivo = lcr.progressivo left join fct on "
                           "fct.codice = lct.fct_codice where lcr.documento_origine = :documento_origine and "
                           "lcr.doc_progressivo_origine = :doc_progressivo_origine and lcr.doc_riga_origine = "
                           ":doc_riga_origine order by lcr.id limit 1"));
}

void TSTAVEN::lega_riga_staven()
{
    const auto p = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };
    const auto testo = [this](const char* nome) { return query->FieldText(QLatin1String(nome)); };
    const auto numero = [this](const char* nome) { return query->FieldByName(QLatin1String(nome))->AsFloat(); };
    const bool conto_vendita = v_fattura_conto_vendita->Checked();
    // 5.
    const int riga = query->FieldByName(QStringLiteral("riga"))->AsInteger();
    QString riga_testo;
    formatta_intero_zeri(riga, 6, 0, riga_testo);
    p("sequenza")->set_AsInteger(query->FieldByName(QStringLiteral("sequenza"))->AsInteger());
    p("riga")->set_AsString(riga_testo);
    p("riga_dettaglio")->set_AsInteger(riga);
    p("riga_ddt")->set_AsString(testo("riga_ddt"));
    // The report prints a subtotal row in bold.
    p("totale_progressivo")->set_AsString(testo("totale_progressivo"));
    // 6.
    const bool articolo_cliente = testo("stampa_codice_articolo_cliente") == QLatin1String("si");
    p("codice_articolo_cliente")->set_AsString(articolo_cliente ? testo("arc_codice_articolo_cliente") : QString());
    p("descrizione_articolo_cliente")->set_AsString(articolo_cliente ? testo("arc_descrizione_art_cli") : QString());
    p("codice_barre_cliente")->set_AsString(articolo_cliente ? testo("arc_codice_barre") : QString());
    // 7.
    for (const char* c : {"spd_data_carico", "spd_data_scarico", "spd_data_documento_mittente"})
        p(c)->Clear();
    for (const char* c : righe_spd_testo)
        p(c)->set_AsString(QString());
    p("spd_numero_documento_mittente")->set_AsFloat(0);
    for (const char* c : {"documento_origine", "riferimento_origine", "note_riferimento"})
        p(c)->set_AsString(QString());
    // 8, 9.
    const QString origine = testo("documento_origine");
    if (origine == QLatin1String("spedizioni")) {
        if (spd->apri({{"progressivo", query->FieldByName(QStringLiteral("doc_progressivo_origine"))->AsInteger()}})) {
            for (const char* c : {"data_carico", "data_scarico", "data_documento_mittente"}) {
                const QDate d = spd->FieldByName(QLatin1String(c))->AsDate();
                if (d.isValid())
                    query_sor->ParamByName(QStringLiteral("spd_") + QLatin1String(c))->set_AsDate(d);
            }
            for (const char* c : righe_spd_testo)
                p(c)->set_AsString(spd->FieldText(QLatin1String(c + 4)));
            p("spd_numero_documento_mittente")
                ->set_AsFloat(spd->FieldByName(QStringLiteral("numero_documento_mittente"))->AsFloat());
        }
    } else if (!origine.isEmpty()) {
        if (tipo_documento::e(tipo_documento, tipo_documento::fattura_differita) ||
            tipo_documento::e(tipo_documento, tipo_documento::nota_credito)) {
            if (!testo("fadv_documento_origine").isEmpty())
                riferimenti_origine(testo("fadv_documento_origine"), numero("fadv_doc_progressivo_origine"));
            else
                riferimenti_origine(origine, numero("doc_progressivo_origine"));
        } else if (origine == QLatin1String("preventivo ven") || origine == QLatin1String("ordine ven") ||
                   origine == QLatin1String("ddt ven")) {
            riferimenti_origine(origine, numero("doc_progressivo_origine"));
        }
    }
    // 10.
    QString descrizione1 = testo("doc_descrizione1"), descrizione2 = testo("doc_descrizione2");
    p("codice_barre")->set_AsString(testo("codice_barre"));
    p("tiv_righe_percentuale")->set_AsFloat(numero("tiv_righe_percentuale"));
    for (const char* c : {"tum_codice", "tum_descrizione", "nomenclatura_combinata", "tmr_descrizione", "tipo_articolo",
                          "art_codice_alternativo", "tub_codice"})
        p(c)->set_AsString(QString());
    p("pezzi_confezione")->set_AsInteger(0);
    p("costo_standard")->set_AsFloat(0);
    const QString art_codice = testo("art_codice");
    p("art_codice")->set_AsString(art_codice);
    const int lingua = indice_lingua(testo("codice_lingua"));
    QString note;
    if (!art_codice.isEmpty()) {
        // 11.1: each line takes only its own translation, so a row whose
        // other line alone is translated keeps this one.
        const QString formula = testo("formula");
        if (lingua > 0) {
            const QString n = QStringLiteral("_lingua_0") + QString::number(lingua);
            const QString tradotta1 = query->FieldText(QStringLiteral("art_descrizione1") + n);
            const QString tradotta2 = query->FieldText(QStringLiteral("art_descrizione2") + n);
            if ((descrizione1 == testo("art_descrizione1") || !formula.isEmpty()) && !tradotta1.isEmpty())
                descrizione1 = tradotta1;
            if ((descrizione2 == testo("art_descrizione2") || !formula.isEmpty()) && !tradotta2.isEmpty())
                descrizione2 = tradotta2;
        }
        // 11.2.
        if (!formula.isEmpty())
            applica_formula(formula, descrizione1, descrizione2);
        // 11.3, 11.4.
        p("tum_codice")->set_AsString(testo("tum_codice"));
        p("tum_descrizione")
            ->set_AsString(riga_in_lingua(QStringLiteral("tum_descrizione"), QStringLiteral("tum_descrizione_0")));
        p("nomenclatura_combinata")->set_AsString(testo("nomenclatura_combinata"));
        p("tmr_descrizione")->set_AsString(testo("tmr_descrizione"));
        p("tipo_articolo")->set_AsString(testo("art_tipo_articolo"));
        p("art_codice_alternativo")->set_AsString(testo("art_codice_alternativo"));
        p("pezzi_confezione")->set_AsInteger(query->FieldByName(QStringLiteral("art_pezzi_confezione"))->AsInteger());
        p("tub_codice")->set_AsString(testo("art_tub_codice"));
        p("costo_standard")->set_AsFloat(numero("valore_costo_standard"));
        // 11.5.
        QString nota_articolo;
        if (lingua > 0)
            nota_articolo = query->FieldText(QStringLiteral("art_note_lingua_0") + QString::number(lingua)).trimmed();
        if (nota_articolo.isEmpty())
            nota_articolo = testo("art_note").trimmed();
        if (testo("tdo_note_articolo") == QLatin1String("si") &&
            testo("art_stampa_note_vendite") == QLatin1String("si") &&
            testo("ignora_note_art") != QLatin1String("si") && !nota_articolo.isEmpty())
            note = conto_vendita ? nota_articolo : testo("note") + u'\r' + nota_articolo;
        else
            note = conto_vendita ? QString() : testo("note");
    } else {
        note = conto_vendita ? QString() : testo("note");
    }
    // 12.
    p("note")->set_AsString(note.remove(QStringLiteral("#13")).trimmed());
    // 13.
    if (testo("tdo_descrizioni_articolo_unite") == QLatin1String("si") ||
        fattura_professionisti == QLatin1String("si")) {
        descrizione1 = descrizione1.trimmed() + u' ' + descrizione2;
        descrizione2.clear();
    }
    p("art_descrizione1")->set_AsString(descrizione1);
    p("art_descrizione2")->set_AsString(descrizione2);
    // 14.
    for (const char* c : {"formula", "tum_codice_base", "tsm_descrizione", "tipo_movimento",
                          "tva_codice_oscillazione_cambio", "descrizione_listino_scontato", "tsm_codice"})
        p(c)->set_AsString(QString());
    for (const char* c :
         {"quantita", "tum_quantita_base", "prezzo", "tsm_percentuale", "importo", "peso_lordo_riga", "peso_netto_riga",
          "volume_riga", "percentuale_oscillazione_cambio", "prezzo_ordine_oscill_cambio",
          "cambio_documento_oscill_cambio", "cambio_ordine_oscill_cambio", "importo_sconto"})
        p(c)->set_AsFloat(0);
    if (!art_codice.isEmpty())
        prezzi_riga();
    else if (testo("riga_ddt") == QLatin1String("si")) {
        // 16: the next origin reference is written again.
        p("importo")->set_AsFloat(numero("importo"));
        test_riferimento_origine.clear();
        test_documento_origine.clear();
    }
    // 17.
    lotti_riga();
    // 18.
    p("importo_conai")->set_AsFloat(importo_conai);
    if (testo("note_art") == QLatin1String("si")) {
        p("art_descrizione1")->set_AsString(QString());
        p("art_descrizione2")->set_AsString(QString());
    }
    // 19.
    conto_terzi_riga();
    // 20.
    if (art_codice.isEmpty() && testo("totale_progressivo") == QLatin1String("si")) {
        if (impostazione_ditta(QStringLiteral("subtotale_quantita_vendite")) == QLatin1String("si"))
            p("quantita")->set_AsFloat(totale_progressivo_quantita);
        p("importo")->set_AsFloat(totale_progressivo);
        totale_progressivo = totale_progressivo_quantita = 0;
    } else {
        totale_progressivo_quantita += p("quantita")->AsFloat();
        totale_progressivo += numero("importo_subtotale");
    }
    // 21.
    p("quantita_conai")->set_AsFloat(numero("quantita_conai"));
}

void TSTAVEN::prezzi_riga()
{
    const auto p = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };
    const auto testo = [this](const char* nome) { return query->FieldText(QLatin1String(nome)); };
    const auto numero = [this](const char* nome) { return query->FieldByName(QLatin1String(nome))->AsFloat(); };
    // 15.1, 15.2.
    p("formula")->set_AsString(testo("formula"));
    const double quantita = numero("quantita");
    p("quantita")->set_AsFloat(quantita);
    p("tum_quantita_base")->set_AsFloat(numero("tum_quantita_base"));
    p("tum_codice_base")->set_AsString(testo("tum_codice_base"));
    double prezzo = numero("prezzo");
    p("peso_lordo_riga")->set_AsFloat(arrotonda(4, quantita * numero("art_peso_lordo")));
    const double netto = numero("peso_netto_riga");
    p("peso_netto_riga")->set_AsFloat(netto != 0 ? netto : arrotonda(4, quantita * numero("art_peso_netto")));
    p("volume_riga")->set_AsFloat(arrotonda(4, quantita * numero("art_volume")));
    // 15.3, 15.4.
    if (numero("art_perc_oscillazione_cambio") != 0)
        assegna_oscillazione_cambio();
    p("importo_sconto")->set_AsFloat(numero("importo_sconto_riga"));
    // 15.5.
    QString descrizione_sconto;
    double p1 = 100, p2 = 100;
    double percentuale = catena_sconti(query, descrizione_sconto, p1, p2);
    if (!testo("tsm_codice").isEmpty())
        p("tsm_codice")->set_AsString(testo("tsm_codice"));
    // 15.6.
    const bool netti = (testo("stampa_prezzo_netto") == QLatin1String("si") && !v_stampa_prezzo_netto->isEnabled()) ||
        v_stampa_prezzo_netto->Checked();
    if (netti) {
        if (testo("stampa_prezzo_netto_tsm_codice") == QLatin1String("si")) {
            prezzo = arrotonda(6, prezzo * p1 / 100);
            percentuale = -(100 - p2);
            descrizione_sconto = testo("tsm_art_descrizione");
        } else {
            // A unit not found counts as one of minutes.
            const bool minuti = cerca_codice(QStringLiteral("tum"), QStringLiteral("gestione_minuti"),
                                             testo("tum_codice"))
                                    .value(QStringLiteral("gestione_minuti")) != QLatin1String("no");
            if (quantita != 0)
                prezzo = minuti ? arrotonda(6, prezzo * p1 / 100) : arrotonda(5, numero("importo") / quantita);
            else
                prezzo = 0;
            percentuale = 0;
            descrizione_sconto.clear();
            p("importo_sconto")->set_AsFloat(0);
        }
    }
    // 15.7.
    QString listino;
    if (percentuale != 0)
        listino = QStringLiteral("LIST. ") + vcl::FormatFloat(QStringLiteral("###,##0.00"), prezzo) +
            QStringLiteral(" SC. ") + vcl::FormatFloat(QStringLiteral("-##%"), -percentuale);
    // 15.8.
    double importo = numero("importo");
    // 15.9.
    if (tipo_documento::bolla_o_ddt(tipo_documento) && testo("gestione_alimentari") == QLatin1String("no") &&
        !((testo("valori_in_bolla") != QLatin1String("no") || v_prezzo_ddt->Checked()) &&
          testo("stampa_prezzo") != QLatin1String("no"))) {
        prezzo = percentuale = importo = 0;
        descrizione_sconto.clear();
        listino.clear();
    }
    p("prezzo")->set_AsFloat(prezzo);
    p("tsm_percentuale")->set_AsFloat(percentuale);
    p("tsm_descrizione")->set_AsString(descrizione_sconto);
    p("descrizione_listino_scontato")->set_AsString(listino);
    p("importo")->set_AsFloat(importo);
    // 15.10.
    const QString movimento = testo("tipo_movimento");
    const char* parola = movimento == QLatin1String("omaggio") ? "omaggio"
        : movimento == QLatin1String("omaggio no rivalsa")     ? "omaggio_no_riv"
        : movimento == QLatin1String("sconto merce")           ? "sconto_merce"
                                                               : nullptr;
    p("tipo_movimento")
        ->set_AsString(parola ? testo_ricerca(query_descrizioni_lingua, QLatin1String(parola)) : movimento);
}

void TSTAVEN::conto_terzi_riga()
{
    const auto p = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };
    const QString origine = tipo_documento + QStringLiteral(" ven");
    const int progressivo = query->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    const int riga = query->FieldByName(QStringLiteral("riga"))->AsInteger();
    const bool trovato = riga_con_origine("lcr", origine, progressivo, riga) &&
        lcr->apri(
            {{"documento_origine", origine}, {"doc_progressivo_origine", progressivo}, {"doc_riga_origine", riga}});
    const auto t = [this, trovato](const char* c) { return trovato ? lcr->FieldText(QLatin1String(c)) : QString(); };
    const auto data = [this, trovato](const char* c) {
        return trovato ? data_stampa(lcr->FieldByName(QLatin1String(c))->AsDate()) : QString();
    };
    QString documento;
    if (trovato) {
        const QString serie = t("serie_documento");
        documento = QStringLiteral("documento di carico: ") +
            QString::number(qint64(lcr->FieldByName(QStringLiteral("numero_documento"))->AsFloat())) +
            (serie.isEmpty() ? QString() : u'/' + serie) + QStringLiteral(" del ") + data("data_documento");
    }
    p("documento_conto_terzi")->set_AsString(documento);
    p("riferimento_interno_conto_terzi")->set_AsString(t("riferimento_interno"));
    p("pezzatura_conto_terzi")->set_AsString(t("pezzatura"));
    p("data_produzione_conto_terzi")->set_AsString(data("data_produzione"));
    p("fct_descrizione_conto_terzi")->set_AsString(t("fct_descrizione1"));
    p("data_certificato_conto_terzi")->set_AsString(data("data_certificato"));
    p("pezzi_conto_terzi")->set_AsFloat(trovato ? lcr->FieldByName(QStringLiteral("quantita_tum"))->AsFloat() : 0);
    p("numero_certificato_conto_terzi")->set_AsInteger(t("numero_certificato").toInt());
}

void TSTAVEN::record_aggiuntivo()
{
    const auto p = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };
    azzera_campi_riga();
    p("utn_codice")->set_AsString(ARC->utente_attivo);
    p("ordinamento")->set_AsString(QString());
    p("data_documento")->set_AsDate(query->FieldByName(QStringLiteral("data_documento"))->AsDate());
    p("serie_documento")->set_AsString(query->FieldText(QStringLiteral("serie_documento")));
    p("numero_documento")->set_AsFloat(numero_documento_stampa);
    p("progressivo")->set_AsInteger(query->FieldByName(QStringLiteral("progressivo"))->AsInteger());
    p("codice")->set_AsInteger(query->FieldByName(QStringLiteral("progressivo"))->AsInteger());
    p("sequenza")->set_AsInteger(query->FieldByName(QStringLiteral("sequenza"))->AsInteger());
}

void TSTAVEN::nota_conto_vendita()
{
    // 24: a consignment invoice prints each change of the rows' notes once,
    // as a line of its own.
    const QString nota = query->FieldText(QStringLiteral("note"));
    if (!v_fattura_conto_vendita->Checked() || nota == test_note_conto_vendita)
        return;
    test_note_conto_vendita = nota;
    record_aggiuntivo();
    query_sor->ParamByName(QStringLiteral("riga"))->set_AsString(QString());
    query_sor->ParamByName(QStringLiteral("riga_dettaglio"))->set_AsInteger(0);
    query_sor->ParamByName(QStringLiteral("art_descrizione1"))->set_AsString(nota.left(120));
    scrivi_record();
}

void TSTAVEN::data_conai_riga()
{
    // 26: the CONAI rows take the date of the last goods row before them.
    if (query->FieldByName(QStringLiteral("riga_origine_conai"))->AsInteger() != 0)
        return;
    const QDate riferimento = query->FieldByName(QStringLiteral("data_riferimento_conai"))->AsDate();
    data_riferimento_conai = riferimento.isValid() ? riferimento
                                                   : query->FieldByName(QStringLiteral("data_documento"))->AsDate();
}

// The footer of a generated sales document and the import of the exchange
// file DOCVEN.TXT: its records read into the engine's inputs, a check pass
// over the whole file, then one written transaction, the file renamed.
#include "ZZCREA_DOCUMENTI_VENDITA.h"

#include "DMARC.h"
#include "ZZASSEGNA_IVA_VENDITE.h"
#include "ZZCERCA_PREZZO.h"
#include "FormatFloat.h"
#include "RunTimeErrors.h"
#include "TField.h"
#include "TextFile.h"
#include "ZZDICINT.h"
#include "ZZPROVV.h"
#include "ZZSPESCO.h"
#include "ZZTOTVEN.h"
#include "ausili_prezzi.h"
#include "livello_transazione.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"

#include <QFile>
#include <QScopeGuard>
#include <variant>

namespace {

const QString kFileDocven = QStringLiteral("DOCVEN.TXT");

// An input of a record's field: a text, a number or a date.
using campo_record_docven = std::variant<QString tdocven::*, double tdocven::*, QDate tdocven::*>;

struct tracciato_docven {
    int numero; // the field's number, from 1
    campo_record_docven campo;
};

constexpr tracciato_docven tracciato_c_docven[] = {
    {1, &tdocven::f_cli_nuovo_codice},
    {2, &tdocven::f_cli_descrizione1},
    {3, &tdocven::f_cli_descrizione2},
    {4, &tdocven::f_cli_indirizzo},
    {5, &tdocven::f_cli_cap},
    {6, &tdocven::f_cli_citta},
    {7, &tdocven::f_cli_provincia},
    {8, &tdocven::f_cli_tna_codice},
    {9, &tdocven::f_cli_partita_iva},
    {10, &tdocven::f_cli_codice_fiscale},
    {11, &tdocven::f_cli_tva_codice},
    {12, &tdocven::f_cli_tpa_codice},
    {13, &tdocven::f_cli_codice_abi},
    {14, &tdocven::f_cli_codice_cab},
    {15, &tdocven::f_cli_iban},
    {16, &tdocven::f_cli_telefono},
    {17, &tdocven::f_cli_cellulare},
    {18, &tdocven::f_cli_e_mail_fatture},
    {19, &tdocven::f_cli_e_mail_amministrazione},
    {20, &tdocven::f_cli_tzo_codice},
    {21, &tdocven::f_cli_tsc_codice},
    {22, &tdocven::f_codice_ufficio_pa},
    {23, &tdocven::f_pec},
    {24, &tdocven::f_tar_codice},
    {25, &tdocven::f_tiv_codice_cli},
    {26, &tdocven::f_data_esenzione_iva},
    {27, &tdocven::f_invio_mail},
    {28, &tdocven::f_fattura_elettronica},
    {29, &tdocven::f_cli_tlv_codice},
};

constexpr tracciato_docven tracciato_a_docven[] = {
    {1, &tdocven::f_art_nuovo_codice},
    {2, &tdocven::f_art_nuovo_descrizione1},
    {3, &tdocven::f_art_nuovo_descrizione2},
    {4, &tdocven::f_art_nuovo_tum_codice},
    {5, &tdocven::f_art_nuovo_tca_codice},
    {6, &tdocven::f_art_nuovo_tsa_codice},
    {7, &tdocven::f_art_nuovo_peso_netto},
    {8, &tdocven::f_art_nuovo_volume},
    {9, &tdocven::f_art_nuovo_codice_alternativo},
    {10, &tdocven::f_art_nuovo_note},
};

constexpr tracciato_docven tracciato_t_docven[] = {
    {1, &tdocven::f_tdo_codice},
    {2, &tdocven::f_tmo_codice},
    {3, &tdocven::f_tma_codice},
    {4, &tdocven::f_tmo_codice_collegato},
    {5, &tdocven::f_tma_codice_collegato},
    {6, &tdocven::f_data_documento},
    {7, &tdocven::f_numero_documento},
    {8, &tdocven::f_cli_codice},
    {9, &tdocven::f_riferimento},
    {10, &tdocven::f_data_riferimento},
    {11, &tdocven::f_nostro_riferimento},
    {12, &tdocven::f_tsm_codice_sconto},
    {13, &tdocven::f_tsm_percentuale_sconto},
    {14, &tdocven::f_importo_sconto},
    {15, &tdocven::f_importo_bollo},
    {16, &tdocven::f_importo_spese_incasso},
    {17, &tdocven::f_importo_spese_trasporto},
    {18, &tdocven::f_importo_spese_extra},
    {19, &tdocven::f_codice_cup},
    {20, &tdocven::f_codice_cig},
    {21, &tdocven::f_descrizione1},
    {22, &tdocven::f_descrizione2},
    {23, &tdocven::f_via},
    {24, &tdocven::f_cap},
    {25, &tdocven::f_citta},
    {26, &tdocven::f_provincia},
    {27, &tdocven::f_tna_codice},
    {28, &tdocven::f_tpa_codice},
    {29, &tdocven::f_indirizzo},
    {30, &tdocven::f_tcc_codice},
    {31, &tdocven::f_cli_codice_fatturazione},
    {32, &tdocven::f_note},
    {33, &tdocven::f_tlv_codice},
    {34, &tdocven::f_riferimento_cliente},
    {35, &tdocven::f_importo_incassato},
    {36, &tdocven::f_incasso_saldo},
};

constexpr tracciato_docven tracciato_r_docven[] = {
    {1, &tdocven::f_art_codice},
    {2, &tdocven::f_art_descrizione1},
    {3, &tdocven::f_art_descrizione2},
    {4, &tdocven::f_quantita},
    {5, &tdocven::f_prezzo},
    {6, &tdocven::f_tsm_codice_righe},
    {7, &tdocven::f_tsm_percentuale_righe},
    {8, &tdocven::f_tsm_codice_righe_art},
    {9, &tdocven::f_tsm_percentuale_righe_art},
    {10, &tdocven::f_importo_sconto_righe},
    {11, &tdocven::f_tipo_movimento},
    {12, &tdocven::f_importo},
    {13, &tdocven::f_tiv_codice},
    {14, &tdocven::f_gen_codice},
    {15, &tdocven::f_note_righe},
};

// Blanks and control characters off both ends.
QString ripulisci_campo_docven(const QString& testo)
{
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo.at(inizio).unicode() <= u' ')
        ++inizio;
    while (fine > inizio && testo.at(fine - 1).unicode() <= u' ')
        --fine;
    return testo.mid(inizio, fine - inizio);
}

// The date of a field in the session's short format, dd/mm/yyyy; an empty
// field is no date.
QDate data_campo_docven(const QString& testo)
{
    if (testo.isEmpty())
        return {};
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate data = QDate::fromString(testo, QLatin1String(formato));
        if (data.isValid())
            return data;
    }
    throw vcl::EConvertError(QStringLiteral("'%1' is not a valid date").arg(testo));
}

// The file's lines; a missing or unreadable file raises.
QStringList linee_file_docven(const QString& nome)
{
    vcl::TextFileReader file(nome);
    QStringList linee;
    while (!file.Eof())
        linee << file.ReadLn();
    file.Close();
    return linee;
}

// The dated name of an imported file, with "_2", "_3" ... when a file of
// the same day is already there.
QString nome_importato_docven(const QString& cartella, const QDate& oggi)
{
    const QString base = cartella + QStringLiteral("DOCVEN_") + oggi.toString(QStringLiteral("yyyy_MM_dd"));
    QString nome = base + QStringLiteral(".TXT");
    for (int n = 2; QFile::exists(paths::native(nome)); ++n)
        nome = base + u'_' + QString::number(n) + QStringLiteral(".TXT");
    return nome;
}

} // namespace

tdocven::record_docven tdocven::leggi_record(const QString& linea)
{
    record_docven r;
    if (linea.size() < 3 || linea.at(0) != u'"' || linea.at(2) != u'"')
        return r;
    r.tipo = linea.mid(1, 1);
    qsizetype posizione = 4;
    while (posizione < linea.size()) {
        const qsizetype inizio = linea.indexOf(u'"', posizione);
        if (inizio < 0)
            break;
        const qsizetype fine = linea.indexOf(u'"', inizio + 1);
        if (fine < 0)
            break;
        r.campi << ripulisci_campo_docven(linea.mid(inizio + 1, fine - inizio - 1));
        posizione = fine + 1;
    }
    return r;
}

// The fields of a record into their inputs; the missing ones leave theirs
// as they were. A number that does not convert is an error of the check
// pass (an empty field is 0); a date that does not convert stops the import.
void tdocven::assegna_record(const record_docven& r, bool verifica)
{
    std::span<const tracciato_docven> tracciato;
    if (r.tipo == QLatin1String("C"))
        tracciato = tracciato_c_docven;
    else if (r.tipo == QLatin1String("A"))
        tracciato = tracciato_a_docven;
    else if (r.tipo == QLatin1String("T"))
        tracciato = tracciato_t_docven;
    else if (r.tipo == QLatin1String("R"))
        tracciato = tracciato_r_docven;
    for (const tracciato_docven& t : tracciato) {
        if (t.numero > r.campi.size())
            break;
        const QString& valore = r.campi.at(t.numero - 1);
        if (const auto* testo = std::get_if<QString tdocven::*>(&t.campo)) {
            this->*(*testo) = valore;
        } else if (const auto* data = std::get_if<QDate tdocven::*>(&t.campo)) {
            this->*(*data) = data_campo_docven(valore);
        } else {
            double numero = 0;
            if (!valore.isEmpty() && !vcl::TryStrToFloat(valore, numero)) {
                numero = 0;
                if (verifica && !errore)
                    segnala_errore(QStringLiteral("valore numerico [%1] non valido nel record %2, campo %3")
                                       .arg(valore, r.tipo)
                                       .arg(t.numero));
            }
            this->*std::get<double tdocven::*>(t.campo) = numero;
        }
    }
    if (r.tipo == QLatin1String("A")) {
        for (QString* misura : {&f_art_nuovo_peso_netto, &f_art_nuovo_volume})
            if (misura->isEmpty())
                *misura = QStringLiteral("0");
    } else if (r.tipo == QLatin1String("T") && r.campi.size() >= 27) {
        f_tna_codice = apri_parametri(*tna, {{"codice_iso", f_tna_codice}}) ? testo_riga(*tna, "codice") : QString();
    }
}

// The summary's goods amounts by VAT code and row kind, summed from the
// document's rows as written: the totals engine works from them.
void tdocven::riassumi_iva_righe()
{
    const QString famiglia = generatore.left(2);
    const auto somme = query_su(f_arcdit,
                                QStringLiteral("select tiv_codice, tipo_movimento, sum(importo) importo "
                                               "from ") +
                                    famiglia +
                                    QStringLiteral("r where progressivo = :progressivo and tiv_codice <> "
                                                   "'' group by 1, 2"));
    apri_parametri(*somme, {{"progressivo", f_progressivo}});
    const auto iva = query_su(f_arcdit,
                              QStringLiteral("select * from ") + famiglia +
                                  QStringLiteral("i where progressivo = :progressivo order by id"));
    iva->set_UpdatingTable(famiglia + u'i');
    // Nothing reads a new summary row before its post, which writes only
    // the columns given and reads the row back whole: the table's defaults
    // (a read that grows with the table) are not needed.
    iva->Options().DefaultValues = false;
    // Nor is it read back: this loop finds it again by the codes it was
    // given, and the totals engine reads the summary itself.
    iva->Options().ReadBackInsert = false;
    apri_parametri(*iva, {{"progressivo", f_progressivo}});
    for (somme->First(); !somme->Eof(); somme->Next()) {
        const QString codice = campo_testo(*somme, "tiv_codice");
        const QString tipo = campo_testo(*somme, "tipo_movimento");
        if (iva->Locate(QStringLiteral("tiv_codice;tipo_movimento"), QVariantList{codice, tipo})) {
            iva->Edit();
        } else {
            iva->Append();
            scrivi_campo(*iva, "progressivo", f_progressivo);
            scrivi_campo(*iva, "tiv_codice", codice);
            scrivi_campo(*iva, "tipo_movimento", tipo);
        }
        const double importo = arrotonda_importo(campo_numero(*somme, "importo"));
        scrivi_campo(*iva, "importo", importo);
        scrivi_campo(*iva, "importo_imponibile_trasporto", importo);
        iva->Post();
    }
}

void tdocven::crea_piede()
{
    // The totals engine writes the header.
    f_documento_aperto = false;
    const QString tipo = testo_riga(*tdo, "tipo_documento");
    riassumi_iva_righe();
    totven->movven_testata(f_arcdit, tipo, f_progressivo, true);
    if (importo_totale_documento != 0) {
        // The summary's table of the kind's family: bvi, cvi, dvi, ovi, pvi, fvi.
        const auto iva = query_su(f_arcdit,
                                  QStringLiteral("select * from ") + generatore.left(2) +
                                      QStringLiteral("i where progressivo = :progressivo order by id"));
        double somma = 0;
        if (apri_parametri(*iva, {{"progressivo", f_progressivo}})) {
            for (iva->First(); !iva->Eof(); iva->Next())
                somma = arrotonda_importo(somma + campo_numero(*iva, "importo_imponibile") +
                                          campo_numero(*iva, "importo_iva") +
                                          campo_numero(*iva, "importo_iva_rettifica"));
            // Without summary rows there is nothing to put the difference on.
            const double differenza = arrotonda_importo(importo_totale_documento - somma);
            if (differenza != 0) {
                iva->Last();
                iva->Edit();
                scrivi_campo(*iva, "importo_iva_rettifica",
                             arrotonda_importo(campo_numero(*iva, "importo_iva_rettifica") + differenza));
                iva->Post();
                totven->movven_testata(f_arcdit, tipo, f_progressivo, true);
            }
        }
    }
    f_crea_movmag = false;
    f_situazione.clear();
}

void tdocven::importa_file()
{
    errore = false;
    memo = memo_importazione{};
    memo.attivo = true;
    const auto dimentica = qScopeGuard([this] { memo = memo_importazione{}; });
    const QString nome = ARC->cartella_documenti_ditta + kFileDocven;
    for (const QString& linea : linee_file_docven(paths::native(nome)))
        verifica_record(linea);
    // The write pass starts from empty inputs: a record with fewer fields
    // must not take what the last records of the check pass left.
    svuota_campi_cliente();
    svuota_campi_articolo();
    svuota_campi_testata();
    svuota_campi_riga();
    if (!errore && registra_file(nome) && ARC->modalita_registro != QLatin1String("si")) {
        const QString importato = nome_importato_docven(ARC->cartella_documenti_ditta, ARC->data_ora_corrente().date());
        if (!QFile::rename(paths::native(nome), paths::native(importato)))
            mostra_messaggio(200, QStringLiteral("il file NON è stato rinominato"));
    }
    segnala_messaggio(100,
                      QStringLiteral("sono stati importati \r\n%1 clienti\r\n%2 articoli\r\n%3 documenti  con "
                                     "%4 righe")
                          .arg(f_numero_clienti)
                          .arg(f_numero_articoli)
                          .arg(numero_documenti)
                          .arg(numero_righe));
}

void tdocven::verifica_record(const QString& linea)
{
    const record_docven r = leggi_record(linea);
    const QString verifica = QStringLiteral("verifica");
    if (r.tipo == QLatin1String("C")) {
        f_crea_anagrafica_nom = f_crea_anagrafica_cli = true;
        assegna_record(r, true);
        crea_anagrafica(linea, verifica);
    } else if (r.tipo == QLatin1String("T")) {
        assegna_record(r, true);
        crea_testata(linea, verifica);
    } else if (r.tipo == QLatin1String("A")) {
        f_crea_art = true;
        assegna_record(r, true);
        crea_art(linea, verifica);
    } else if (r.tipo == QLatin1String("R")) {
        assegna_record(r, true);
        crea_riga(linea, verifica);
    }
}

// The whole file in one transaction: a failure anywhere leaves nothing of
// it written, and the file keeps its name for the next import. False when
// the transaction failed.
bool tdocven::registra_file(const QString& nome)
{
    const bool del_modulo = f_arcdit == ARC->arcdit;
    std::unique_ptr<livello_transazione> propria;
    if (del_modulo)
        ARC->inizia_transazione(QStringLiteral("no"));
    else
        propria = std::make_unique<livello_transazione>(f_arcdit);
    bool riuscita = true;
    QString passato;
    // The import writes no discount chain, VAT code or unit.
    f_importazione_in_corso = true;
    ARC->inizia_memo_codici();
    // Nor an article's VAT code of a VAT kind.
    inizia_memo_arttiv();
    // Nor a list, a condition or a promotion; a party or an article it
    // writes makes the price search forget what it kept.
    // Nor an agent, an article's commission settings or an account rule;
    // nor an address, and a customer it writes makes the headers read the
    // customers again.
    const auto memo_scrittura = [this](bool attivo) {
        cerca_prezzi->imposta_memo(attivo);
        provv->imposta_memo(attivo);
        // Nor a kind, a VAT code or a deposit list for the totals.
        totven->imposta_memo(attivo);
        dicint->imposta_memo(attivo);
        spesco->memo_cpv->attivo = spesco->memo_ind->attivo = memo_cli->attivo = memo_art->attivo = attivo;
        for (memo_aperture* m : {spesco->memo_cpv.get(), spesco->memo_ind.get(), memo_cli.get(), memo_art.get()})
            m->dimentica();
    };
    memo_scrittura(true);
    const auto fine = qScopeGuard([this, memo_scrittura] {
        f_importazione_in_corso = f_documento_aperto = false;
        ARC->termina_memo_codici();
        termina_memo_arttiv();
        memo_scrittura(false);
    });
    try {
        for (const QString& linea : linee_file_docven(paths::native(nome)))
            registra_record(linea);
        if (del_modulo)
            ARC->conferma_transazione(QString());
        else
            propria->conferma(QString());
    } catch (const std::exception& e) {
        riuscita = false;
        errore = true;
        const QString messaggio = QString::fromUtf8(e.what());
        if (!del_modulo || ARC->errore_transazione(messaggio))
            passato = messaggio;
    }
    if (del_modulo)
        ARC->annulla_transazione();
    propria.reset();
    if (!riuscita) {
        f_numero_clienti = f_numero_articoli = numero_documenti = numero_righe = 0;
        if (!passato.isEmpty())
            throw vcl::Exception(passato);
    }
    return riuscita;
}

void tdocven::registra_record(const QString& linea)
{
    const record_docven r = leggi_record(linea);
    const QString crea = QStringLiteral("crea");
    if (r.tipo == QLatin1String("C")) {
        assegna_record(r, false);
        crea_anagrafica(linea, crea);
    } else if (r.tipo == QLatin1String("T")) {
        controlla_scarto(r);
        if (!f_salta_documento) {
            assegna_record(r, false);
            crea_testata(linea, crea);
        }
    } else if (r.tipo == QLatin1String("A")) {
        assegna_record(r, false);
        crea_art(linea, crea);
    } else if (r.tipo == QLatin1String("R")) {
        if (!f_salta_documento) {
            assegna_record(r, false);
            crea_riga(linea, crea);
        }
    } else if (r.tipo == QLatin1String("P")) {
        if (!f_salta_documento)
            crea_piede();
    }
}

// A document the check pass found on file already is skipped with its rows
// and footer, until the next header.
void tdocven::controlla_scarto(const record_docven& r)
{
    f_salta_documento = false;
    if (documenti_da_scartare.empty())
        return;
    assegna_record(r, false);
    for (const estremi_doc& d : documenti_da_scartare)
        if (d.riferimento == f_riferimento && d.numero == f_numero_documento)
            f_salta_documento = true;
}

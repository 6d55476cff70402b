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
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"
#include "transazione.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <string_view>
#include <variant>

namespace {

const QString kFileDocven = QStringLiteral("DOCVEN.TXT");

using cliente_docven = tdocven::ingresso_cliente;
using articolo_docven = tdocven::ingresso_articolo;
using testata_docven = tdocven::ingresso_testata;
using riga_docven = tdocven::ingresso_riga;

// The engine's part that holds a field of the class `Gruppo`: the
// contract's row or one group of the inputs.
template <class Gruppo> Gruppo& gruppo_docven(tdocven& motore);
template <> generatore_righe_vendita& gruppo_docven(tdocven& motore) { return motore; }
template <> cliente_docven& gruppo_docven(tdocven& motore) { return motore.in.cliente; }
template <> articolo_docven& gruppo_docven(tdocven& motore) { return motore.in.articolo; }
template <> testata_docven& gruppo_docven(tdocven& motore) { return motore.in.testata; }
template <> riga_docven& gruppo_docven(tdocven& motore) { return motore.in.riga; }

template <class> struct classe_campo_docven;
template <class T, class Gruppo> struct classe_campo_docven<T Gruppo::*> {
    using tipo = Gruppo;
};

template <auto membro> auto& accedi_campo_docven(tdocven& motore)
{
    return gruppo_docven<typename classe_campo_docven<decltype(membro)>::tipo>(motore).*membro;
}

// An input of a record's field: a text, a number or a date.
using campo_record_docven = std::variant<QString& (*)(tdocven&), double& (*)(tdocven&), QDate& (*)(tdocven&)>;

template <auto membro> constexpr campo_record_docven campo_di = &accedi_campo_docven<membro>;

struct tracciato_docven {
    int numero; // the field's number, from 1
    campo_record_docven campo;
};

constexpr tracciato_docven tracciato_c_docven[] = {
    {1, campo_di<&cliente_docven::f_cli_nuovo_codice>},
    {2, campo_di<&cliente_docven::f_cli_descrizione1>},
    {3, campo_di<&cliente_docven::f_cli_descrizione2>},
    {4, campo_di<&cliente_docven::f_cli_indirizzo>},
    {5, campo_di<&cliente_docven::f_cli_cap>},
    {6, campo_di<&cliente_docven::f_cli_citta>},
    {7, campo_di<&cliente_docven::f_cli_provincia>},
    {8, campo_di<&cliente_docven::f_cli_tna_codice>},
    {9, campo_di<&cliente_docven::f_cli_partita_iva>},
    {10, campo_di<&cliente_docven::f_cli_codice_fiscale>},
    {11, campo_di<&cliente_docven::f_cli_tva_codice>},
    {12, campo_di<&cliente_docven::f_cli_tpa_codice>},
    {13, campo_di<&cliente_docven::f_cli_codice_abi>},
    {14, campo_di<&cliente_docven::f_cli_codice_cab>},
    {15, campo_di<&cliente_docven::f_cli_iban>},
    {16, campo_di<&cliente_docven::f_cli_telefono>},
    {17, campo_di<&cliente_docven::f_cli_cellulare>},
    {18, campo_di<&cliente_docven::f_cli_e_mail_fatture>},
    {19, campo_di<&cliente_docven::f_cli_e_mail_amministrazione>},
    {20, campo_di<&cliente_docven::f_cli_tzo_codice>},
    {21, campo_di<&cliente_docven::f_cli_tsc_codice>},
    {22, campo_di<&cliente_docven::f_codice_ufficio_pa>},
    {23, campo_di<&cliente_docven::f_pec>},
    {24, campo_di<&cliente_docven::f_tar_codice>},
    {25, campo_di<&cliente_docven::f_tiv_codice_cli>},
    {26, campo_di<&cliente_docven::f_data_esenzione_iva>},
    {27, campo_di<&cliente_docven::f_invio_mail>},
    {28, campo_di<&cliente_docven::f_fattura_elettronica>},
    {29, campo_di<&cliente_docven::f_cli_tlv_codice>},
};

constexpr tracciato_docven tracciato_a_docven[] = {
    {1, campo_di<&articolo_docven::f_art_nuovo_codice>},
    {2, campo_di<&articolo_docven::f_art_nuovo_descrizione1>},
    {3, campo_di<&articolo_docven::f_art_nuovo_descrizione2>},
    {4, campo_di<&articolo_docven::f_art_nuovo_tum_codice>},
    {5, campo_di<&articolo_docven::f_art_nuovo_tca_codice>},
    {6, campo_di<&articolo_docven::f_art_nuovo_tsa_codice>},
    {7, campo_di<&articolo_docven::f_art_nuovo_peso_netto>},
    {8, campo_di<&articolo_docven::f_art_nuovo_volume>},
    {9, campo_di<&articolo_docven::f_art_nuovo_codice_alternativo>},
    {10, campo_di<&articolo_docven::f_art_nuovo_note>},
};

constexpr tracciato_docven tracciato_t_docven[] = {
    {1, campo_di<&tdocven::f_tdo_codice>},
    {2, campo_di<&testata_docven::f_tmo_codice>},
    {3, campo_di<&testata_docven::f_tma_codice>},
    {4, campo_di<&testata_docven::f_tmo_codice_collegato>},
    {5, campo_di<&testata_docven::f_tma_codice_collegato>},
    {6, campo_di<&testata_docven::f_data_documento>},
    {7, campo_di<&testata_docven::f_numero_documento>},
    {8, campo_di<&testata_docven::f_cli_codice>},
    {9, campo_di<&testata_docven::f_riferimento>},
    {10, campo_di<&testata_docven::f_data_riferimento>},
    {11, campo_di<&testata_docven::f_nostro_riferimento>},
    {12, campo_di<&testata_docven::f_tsm_codice_sconto>},
    {13, campo_di<&testata_docven::f_tsm_percentuale_sconto>},
    {14, campo_di<&testata_docven::f_importo_sconto>},
    {15, campo_di<&testata_docven::f_importo_bollo>},
    {16, campo_di<&testata_docven::f_importo_spese_incasso>},
    {17, campo_di<&testata_docven::f_importo_spese_trasporto>},
    {18, campo_di<&testata_docven::f_importo_spese_extra>},
    {19, campo_di<&testata_docven::f_codice_cup>},
    {20, campo_di<&testata_docven::f_codice_cig>},
    {21, campo_di<&testata_docven::f_descrizione1>},
    {22, campo_di<&testata_docven::f_descrizione2>},
    {23, campo_di<&testata_docven::f_via>},
    {24, campo_di<&testata_docven::f_cap>},
    {25, campo_di<&testata_docven::f_citta>},
    {26, campo_di<&testata_docven::f_provincia>},
    {27, campo_di<&testata_docven::f_tna_codice>},
    {28, campo_di<&testata_docven::f_tpa_codice>},
    {29, campo_di<&testata_docven::f_indirizzo>},
    {30, campo_di<&testata_docven::f_tcc_codice>},
    {31, campo_di<&testata_docven::f_cli_codice_fatturazione>},
    {32, campo_di<&testata_docven::f_note>},
    {33, campo_di<&testata_docven::f_tlv_codice>},
    {34, campo_di<&testata_docven::f_riferimento_cliente>},
    {35, campo_di<&testata_docven::f_importo_incassato>},
    {36, campo_di<&testata_docven::f_incasso_saldo>},
};

constexpr tracciato_docven tracciato_r_docven[] = {
    {1, campo_di<&tdocven::f_art_codice>},
    {2, campo_di<&tdocven::f_art_descrizione1>},
    {3, campo_di<&tdocven::f_art_descrizione2>},
    {4, campo_di<&tdocven::f_quantita>},
    {5, campo_di<&tdocven::f_prezzo>},
    {6, campo_di<&tdocven::f_tsm_codice_righe>},
    {7, campo_di<&tdocven::f_tsm_percentuale_righe>},
    {8, campo_di<&tdocven::f_tsm_codice_righe_art>},
    {9, campo_di<&tdocven::f_tsm_percentuale_righe_art>},
    {10, campo_di<&tdocven::f_importo_sconto_righe>},
    {11, campo_di<&tdocven::f_tipo_movimento>},
    {12, campo_di<&tdocven::f_importo>},
    {13, campo_di<&tdocven::f_tiv_codice>},
    {14, campo_di<&tdocven::f_gen_codice>},
    {15, campo_di<&riga_docven::f_note_righe>},
};

// The column each text field of a record is written to, whose width the
// check pass holds it to; "@t" is the header table of the document's
// family, "@r" its rows table. A field written to two tables has both.
struct colonna_campo_docven {
    char tipo;
    int numero;
    const char* tabella;
    const char* colonna;
};

constexpr colonna_campo_docven colonne_campi_docven[] = {
    {'C', 1, "nom", "codice"},
    {'C', 1, "cli", "codice"},
    {'C', 2, "nom", "descrizione1"},
    {'C', 2, "cli", "descrizione1"},
    {'C', 3, "nom", "descrizione2"},
    {'C', 3, "cli", "descrizione2"},
    {'C', 4, "nom", "via"},
    {'C', 4, "cli", "via"},
    {'C', 5, "nom", "cap"},
    {'C', 6, "nom", "citta"},
    {'C', 6, "cli", "citta"},
    {'C', 7, "nom", "provincia"},
    {'C', 8, "nom", "tna_codice"},
    {'C', 8, "cli", "tna_codice"},
    {'C', 9, "nom", "partita_iva"},
    {'C', 9, "cli", "partita_iva"},
    {'C', 10, "nom", "codice_fiscale"},
    {'C', 10, "cli", "codice_fiscale"},
    {'C', 11, "nom", "tva_codice"},
    {'C', 12, "cli", "tpa_codice"},
    {'C', 13, "cli", "codice_abi"},
    {'C', 14, "cli", "codice_cab"},
    {'C', 15, "cli", "iban"},
    {'C', 16, "nom", "telefono"},
    {'C', 17, "nom", "cellulare"},
    {'C', 18, "nom", "e_mail_fatture"},
    {'C', 19, "nom", "e_mail_amministrazione"},
    {'C', 20, "cli", "tzo_codice"},
    {'C', 21, "cli", "tsc_codice"},
    {'C', 22, "cli", "codice_ufficio_pa"},
    {'C', 23, "nom", "e_mail_pec"},
    {'C', 24, "cli", "tar_codice"},
    {'C', 25, "cli", "tiv_codice"},
    {'C', 27, "nom", "invio_mail"},
    {'C', 28, "cli", "fattura_elettronica"},
    {'C', 29, "cli", "tlv_codice"},
    {'A', 1, "art", "codice"},
    {'A', 2, "art", "descrizione1"},
    {'A', 3, "art", "descrizione2"},
    {'A', 4, "art", "tum_codice"},
    {'A', 5, "art", "tca_codice"},
    {'A', 6, "art", "tsa_codice"},
    {'A', 9, "art", "codice_alternativo"},
    {'A', 10, "art", "note"},
    {'T', 1, "@t", "tdo_codice"},
    {'T', 2, "@t", "tmo_codice"},
    {'T', 3, "@t", "tma_codice"},
    {'T', 4, "@t", "tmo_codice_collegato"},
    {'T', 5, "@t", "tma_codice_collegato"},
    {'T', 8, "@t", "cli_codice"},
    {'T', 9, "@t", "riferimento"},
    {'T', 11, "@t", "nostro_riferimento"},
    {'T', 12, "@t", "tsm_codice_sconto"},
    {'T', 19, "@t", "codice_cup"},
    {'T', 20, "@t", "codice_cig"},
    {'T', 21, "@t", "descrizione1"},
    {'T', 22, "@t", "descrizione2"},
    {'T', 23, "@t", "via"},
    {'T', 24, "@t", "cap"},
    {'T', 25, "@t", "citta"},
    {'T', 26, "@t", "provincia"},
    {'T', 28, "@t", "tpa_codice"},
    {'T', 29, "@t", "indirizzo"},
    {'T', 30, "@t", "tcc_codice"},
    {'T', 31, "@t", "cli_codice_fatturazione"},
    {'T', 32, "@t", "note"},
    {'T', 33, "@t", "tlv_codice"},
    {'T', 34, "@t", "riferimento"},
    {'T', 36, "@t", "incasso_saldo"},
    {'R', 1, "@r", "art_codice"},
    {'R', 2, "@r", "descrizione1"},
    {'R', 3, "@r", "descrizione2"},
    {'R', 6, "@r", "tsm_codice"},
    {'R', 8, "@r", "tsm_codice_art"},
    {'R', 11, "@r", "tipo_movimento"},
    {'R', 13, "@r", "tiv_codice"},
    {'R', 14, "@r", "gen_codice"},
    {'R', 15, "@r", "note"},
};

// A lock of the server for `chiave`: its name within the server's 64
// characters.
QString nome_blocco_docven(const QString& chiave)
{
    return QStringLiteral("vx_docven_") +
        QString::fromLatin1(QCryptographicHash::hash(chiave.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The server's named lock, waited for up to `attesa` seconds; false while
// another session holds it. The server frees it with the session of a
// workstation that stops.
bool prendi_blocco_docven(TMyConnection* connessione, const QString& nome, int attesa)
{
    const auto preso = db::query(connessione, QStringLiteral("select get_lock(:nome, :attesa) preso"));
    return preso->apri({{"nome", nome}, {"attesa", attesa}}) && preso->numero("preso") == 1;
}

// A lock held until the end of the scope.
auto libera_blocco_docven(TMyConnection* connessione, const QString& nome)
{
    return qScopeGuard([connessione, nome] {
        try {
            connessione->ExecSQL(QStringLiteral("do release_lock(:nome)"), {{"nome", nome}});
        } catch (const std::exception&) {
            // A connection lost has lost its locks with it.
        }
    });
}

// The file as every workstation of this machine names it: the real path of
// its folder.
QString file_reale_docven(const QString& nome)
{
    const QFileInfo file(paths::native(nome));
    const QString cartella = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (cartella.isEmpty() ? file.absolutePath() : cartella) + u'/' + file.fileName();
}

// The rows of `tabella` (as `h`) for each row of `cercati`, which the
// derived table `v` gives as columns c0, c1 ... with its index `i`:
// `trovato` is told the index and each row's `colonna`, the lowest first.
// In statements of up to 200 rows; locked until the transaction ends when
// `bloccante`.
void cerca_righe_docven(TMyConnection* connessione, const QString& tabella, const QString& condizione,
                        const QString& colonna, const std::vector<QVariantList>& cercati, bool bloccante,
                        const std::function<void(std::size_t, const QString&)>& trovato)
{
    constexpr std::size_t per_istruzione = 200;
    for (std::size_t inizio = 0; inizio < cercati.size(); inizio += per_istruzione) {
        const std::size_t fine = std::min(cercati.size(), inizio + per_istruzione);
        QStringList righe;
        for (std::size_t i = inizio; i < fine; ++i) {
            QStringList colonne{QString::number(i) + QStringLiteral(" i")};
            for (qsizetype k = 0; k < cercati[i].size(); ++k)
                colonne << QStringLiteral(":p%1_%2 c%2").arg(i).arg(k);
            righe << QStringLiteral("select ") + colonne.join(QStringLiteral(", "));
        }
        const auto query = db::query(connessione,
                                     QStringLiteral("select v.i, h.") + colonna + QStringLiteral(" from (") +
                                         righe.join(QStringLiteral(" union all ")) + QStringLiteral(") v inner join ") +
                                         tabella + QStringLiteral(" h on ") + condizione +
                                         QStringLiteral(" order by v.i, h.") + colonna +
                                         (bloccante ? QStringLiteral(" for update") : QString()));
        for (std::size_t i = inizio; i < fine; ++i)
            for (qsizetype k = 0; k < cercati[i].size(); ++k)
                query->ParamByName(QStringLiteral("p%1_%2").arg(i).arg(k))->set_Value(cercati[i][k]);
        query->Open();
        for (query->First(); !query->Eof(); query->Next())
            trovato(std::size_t(query->numero("i")), query->testo(colonna));
    }
}

// The headers of `tabella` for each row of `cercati`, by progressivo.
void cerca_testate_docven(TMyConnection* connessione, const QString& tabella, const QString& condizione,
                          const std::vector<QVariantList>& cercati, bool bloccante,
                          const std::function<void(std::size_t, const QString&)>& trovato)
{
    cerca_righe_docven(connessione, tabella, condizione, QStringLiteral("progressivo"), cercati, bloccante, trovato);
}

// How long the write pass waits for another workstation's import of the
// company to end, in seconds.
constexpr int kAttesaScritturaDocven = 120;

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
        if (const auto* testo = std::get_if<QString& (*)(tdocven&)>(&t.campo)) {
            (*testo)(*this) = valore;
        } else if (const auto* data = std::get_if<QDate& (*)(tdocven&)>(&t.campo)) {
            (*data)(*this) = data_campo_docven(valore);
        } else {
            double numero = 0;
            if (!valore.isEmpty() && !vcl::TryStrToFloat(valore, numero)) {
                numero = 0;
                if (verifica && !f_esito.errore)
                    segnala_errore(QStringLiteral("valore numerico [%1] non valido nel record %2, campo %3")
                                       .arg(valore, r.tipo)
                                       .arg(t.numero));
            }
            std::get<double& (*)(tdocven&)>(t.campo)(*this) = numero;
        }
    }
    if (r.tipo == QLatin1String("A")) {
        for (QString* misura : {&in.articolo.f_art_nuovo_peso_netto, &in.articolo.f_art_nuovo_volume})
            if (misura->isEmpty())
                *misura = QStringLiteral("0");
    } else if (r.tipo == QLatin1String("T") && r.campi.size() >= 27) {
        in.testata.f_tna_codice = tna->apri({{"codice_iso", in.testata.f_tna_codice}}) ? tna->testo("codice")
                                                                                       : QString();
    }
}

// The summary's goods amounts by VAT code and row kind, summed from the
// document's rows as written: the totals engine works from them.
bool tdocven::riassumi_iva_righe()
{
    if (inserisci_iva_righe())
        return true;
    const QString famiglia = generatore.left(2);
    const auto somme = db::query(f_arcdit,
                                 QStringLiteral("select tiv_codice, tipo_movimento, sum(importo) importo "
                                                "from ") +
                                     famiglia +
                                     QStringLiteral("r where progressivo = :progressivo and tiv_codice <> "
                                                    "'' group by 1, 2"));
    somme->apri({{"progressivo", f_progressivo}});
    const auto iva = db::query(f_arcdit,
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
    iva->apri({{"progressivo", f_progressivo}});
    for (somme->First(); !somme->Eof(); somme->Next()) {
        const QString codice = somme->testo("tiv_codice");
        const QString tipo = somme->testo("tipo_movimento");
        if (iva->Locate(QStringLiteral("tiv_codice;tipo_movimento"), QVariantList{codice, tipo})) {
            iva->Edit();
        } else {
            iva->Append();
            scrivi_campo(*iva, "progressivo", f_progressivo);
            scrivi_campo(*iva, "tiv_codice", codice);
            scrivi_campo(*iva, "tipo_movimento", tipo);
        }
        const double importo = arrotonda_importo(somme->numero("importo"));
        scrivi_campo(*iva, "importo", importo);
        scrivi_campo(*iva, "importo_imponibile_trasporto", importo);
        iva->Post();
    }
    return false;
}

// The summary of a header the import has just written from the amounts of
// the rows as it posted them: it has no summary rows yet, so each goes in
// with what the reading of the rows would write. False when they must be
// read.
bool tdocven::inserisci_iva_righe()
{
    const bool validi = importi_iva_validi && f_importazione_in_corso;
    importi_iva_validi = false;
    if (!validi)
        return false;
    const QString inserimento = QStringLiteral("insert into ") + generatore.left(2) +
        QStringLiteral("i (progressivo, tiv_codice, tipo_movimento, importo, importo_imponibile_trasporto) values "
                       "(:progressivo, :tiv_codice, :tipo_movimento, :importo, :importo)");
    for (const importo_iva_righe& r : std::as_const(importi_iva_righe))
        f_arcdit->DeferSQL(inserimento, {f_progressivo, r.tiv_codice, r.tipo_movimento, arrotonda_importo(r.importo)});
    importi_iva_righe.clear();
    return true;
}

void tdocven::crea_piede()
{
    // The totals engine writes the header.
    f_documento_aperto = false;
    const QString tipo = tdo->testo("tipo_documento");
    const bool riepilogo_inserito = riassumi_iva_righe();
    // The header just written is handed over: an import's is not read
    // again; with the rows it posted, nor are they summed again.
    const std::unique_ptr<documento_vendita_scritto> scritto = std::move(righe_scritte);
    if (scritto) {
        scritto->riepilogo_inserito = riepilogo_inserito;
        totven->movven_testata(f_arcdit, tipo, f_progressivo, true, testata, *scritto);
    } else {
        totven->movven_testata(f_arcdit, tipo, f_progressivo, true, testata);
    }
    if (importo_totale_documento != 0) {
        // The summary's table of the kind's family: bvi, cvi, dvi, ovi, pvi, fvi.
        const auto iva = db::query(f_arcdit,
                                   QStringLiteral("select * from ") + generatore.left(2) +
                                       QStringLiteral("i where progressivo = :progressivo order by id"));
        double somma = 0;
        if (iva->apri({{"progressivo", f_progressivo}})) {
            for (iva->First(); !iva->Eof(); iva->Next())
                somma = arrotonda_importo(somma + iva->numero("importo_imponibile") + iva->numero("importo_iva") +
                                          iva->numero("importo_iva_rettifica"));
            // Without summary rows there is nothing to put the difference on.
            const double differenza = arrotonda_importo(importo_totale_documento - somma);
            if (differenza != 0) {
                iva->Last();
                iva->Edit();
                scrivi_campo(*iva, "importo_iva_rettifica",
                             arrotonda_importo(iva->numero("importo_iva_rettifica") + differenza));
                iva->Post();
                totven->movven_testata(f_arcdit, tipo, f_progressivo, true);
            }
        }
    }
    f_crea_movmag = false;
    in.testata.f_situazione.clear();
}

void tdocven::importa_file()
{
    f_esito.errore = false;
    memo = memo_importazione{};
    memo.attivo = true;
    const auto dimentica = qScopeGuard([this] { memo = memo_importazione{}; });
    const auto riassumi = [this] {
        segnala_messaggio(100,
                          QStringLiteral("sono stati importati \r\n%1 clienti\r\n%2 articoli\r\n%3 documenti  con "
                                         "%4 righe")
                              .arg(f_esito.f_numero_clienti)
                              .arg(f_esito.f_numero_articoli)
                              .arg(f_esito.numero_documenti)
                              .arg(f_esito.numero_righe));
    };
    const QString nome = ARC->cartelle.cartella_documenti_ditta + kFileDocven;
    // One import of a file at a time, from its first read to its new name:
    // another workstation is told and neither reads nor writes it.
    const QString blocco = nome_blocco_docven(QStringLiteral("file ") + file_reale_docven(nome));
    if (!prendi_blocco_docven(f_arcdit, blocco, 0)) {
        segnala_errore(QStringLiteral("il file [") + nome +
                       QStringLiteral("] è in corso di importazione da parte di un altro utente"));
        riassumi();
        return;
    }
    const auto libera = libera_blocco_docven(f_arcdit, blocco);
    const QStringList linee = linee_file_docven(paths::native(nome));
    leggi_duplicati(linee);
    leggi_clienti_esistenti(linee);
    for (qsizetype i = 0; i < linee.size(); ++i)
        verifica_record(linee.at(i), int(i + 1));
    // The write pass starts from empty inputs: a record with fewer fields
    // must not take what the last records of the check pass left.
    svuota_campi_cliente();
    svuota_campi_articolo();
    in.testata.svuota();
    svuota_campi_riga();
    if (!f_esito.errore && registra_file(nome) && ARC->archivio.modalita_registro != QLatin1String("si")) {
        const QString importato = nome_importato_docven(ARC->cartelle.cartella_documenti_ditta,
                                                        ARC->data_ora_corrente().date());
        if (!QFile::rename(paths::native(nome), paths::native(importato)))
            mostra_messaggio(200, QStringLiteral("il file NON è stato rinominato"));
    }
    riassumi();
}

void tdocven::verifica_record(const QString& linea, int numero_linea)
{
    const record_docven r = leggi_record(linea);
    const QString verifica = QStringLiteral("verifica");
    if (r.tipo == QLatin1String("C")) {
        f_crea_anagrafica_nom = f_crea_anagrafica_cli = true;
        assegna_record(r, true);
        crea_anagrafica(linea, verifica);
    } else if (r.tipo == QLatin1String("T")) {
        memo.testata_letta = true;
        assegna_record(r, true);
        crea_testata(linea, verifica);
    } else if (r.tipo == QLatin1String("A")) {
        f_crea_art = true;
        assegna_record(r, true);
        crea_art(linea, verifica);
    } else if (r.tipo == QLatin1String("R") || r.tipo == QLatin1String("P")) {
        // A row or a footer belongs to the header before it: without one it
        // would be written under no document.
        if (!memo.testata_letta) {
            if (!f_esito.errore)
                segnala_errore(QStringLiteral("riga %1 del file: record %2 senza una testata prima")
                                   .arg(numero_linea)
                                   .arg(r.tipo));
            return;
        }
        if (r.tipo == QLatin1String("R")) {
            assegna_record(r, true);
            crea_riga(linea, verifica);
        }
    }
    if (!f_esito.errore)
        verifica_lunghezze(r, numero_linea);
}

// A text longer than its column would stop the write pass half-way with
// no word of where: the check pass names the line, the field and the width.
void tdocven::verifica_lunghezze(const record_docven& r, int numero_linea)
{
    if (r.tipo.size() != 1)
        return;
    for (const colonna_campo_docven& c : colonne_campi_docven) {
        if (c.tipo != r.tipo.at(0) || c.numero > r.campi.size())
            continue;
        const QString tabella = c.tabella == std::string_view("@t") ? generatore
            : c.tabella == std::string_view("@r")                   ? generatore.left(2) + u'r'
                                                                    : QLatin1String(c.tabella);
        const QString colonna = QLatin1String(c.colonna);
        const qsizetype lunghezza = r.campi.at(c.numero - 1).size();
        const int larghezza = larghezza_colonna(tabella, colonna);
        if (larghezza > 0 && lunghezza > larghezza) {
            segnala_errore(QStringLiteral("riga %1 del file: il campo %2 del record %3 [%4] ha %5 caratteri, "
                                          "più dei %6 consentiti")
                               .arg(numero_linea)
                               .arg(c.numero)
                               .arg(r.tipo, colonna)
                               .arg(lunghezza)
                               .arg(larghezza));
            return;
        }
    }
}

// The characters a text column of the company's table holds; 0 for a
// column that is not a text or not there.
int tdocven::larghezza_colonna(const QString& tabella, const QString& colonna)
{
    auto trovata = memo.larghezze.find(tabella);
    if (trovata == memo.larghezze.end()) {
        const auto colonne = db::query(
            f_arcdit,
            QStringLiteral("select column_name, character_maximum_length from "
                           "information_schema.columns where table_schema = database() and "
                           "table_name = :tabella and character_maximum_length is not null"));
        QHash<QString, int> larghezze;
        if (colonne->apri({{"tabella", tabella}}))
            for (colonne->First(); !colonne->Eof(); colonne->Next())
                larghezze.insert(colonne->testo("column_name").toLower(),
                                 int(colonne->numero("character_maximum_length")));
        trovata = memo.larghezze.insert(tabella, larghezze);
    }
    return trovata->value(colonna);
}

// The whole file in one transaction: a failure anywhere leaves nothing of
// it written, and the file keeps its name for the next import. False when
// the transaction failed.
bool tdocven::registra_file(const QString& nome)
{
    // Two files of the company are written one after the other: the
    // duplicate test of each header then sees what the other committed.
    const QString blocco = nome_blocco_docven(QStringLiteral("ditta ") + f_arcdit->Database());
    if (!prendi_blocco_docven(f_arcdit, blocco, kAttesaScritturaDocven)) {
        segnala_errore(
            QStringLiteral("un'altra importazione di documenti della ditta è in corso: riprovare più tardi"));
        return false;
    }
    const auto libera = libera_blocco_docven(f_arcdit, blocco);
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
        // Nor a kind, a VAT code or a deposit list for the totals, which
        // take each header as written: keyed by its progressivo, as its id
        // goes to the server with the next statement.
        totven->imposta_memo(attivo);
        testata->set_KeyFields(attivo ? QStringLiteral("progressivo") : QString());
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
    // A file not written counts nothing, whether it failed or passed on.
    bool riuscita = false;
    const auto conta = qScopeGuard([this, &riuscita] {
        if (riuscita)
            return;
        f_esito.errore = true;
        f_esito.f_numero_clienti = f_esito.f_numero_articoli = f_esito.numero_documenti = f_esito.numero_righe = 0;
    });
    const auto scrivi = [this, &nome] {
        const QStringList linee = linee_file_docven(paths::native(nome));
        leggi_duplicati(linee);
        prepara_progressivi_testata(linee);
        for (const QString& linea : linee)
            registra_record(linea);
    };
    if (f_arcdit == ARC->arcdit) {
        riuscita = esegui_in_transazione(scrivi, QString());
    } else {
        // Another company's connection: its errors pass on unasked.
        transazione livello(f_arcdit);
        scrivi();
        riuscita = livello.conferma(QString());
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
            ricontrolla_duplicati();
        }
        righe_scritte.reset();
        if (!f_salta_documento)
            crea_testata(linea, crea);
        if (!f_salta_documento && importi_iva_validi) {
            righe_scritte = std::make_unique<documento_vendita_scritto>();
            righe_scritte->tabella_righe = generatore.left(2) + u'r';
            righe_scritte->tabella_riepilogo = generatore.left(2) + u'i';
            righe_scritte->righe.reserve(8);
        }
    } else if (r.tipo == QLatin1String("A")) {
        assegna_record(r, false);
        crea_art(linea, crea);
    } else if (r.tipo == QLatin1String("R")) {
        if (!f_salta_documento) {
            assegna_record(r, false);
            registra_riga_file(linea);
        }
    } else if (r.tipo == QLatin1String("P")) {
        if (!f_salta_documento)
            crea_piede();
    }
}

// A row of the file, and the row it posted as the totals engine sums it:
// the current record of the rows, as posted. A record that posted none, or
// more (a kit), or an existing row leaves the engine to read the rows.
void tdocven::registra_riga_file(const QString& linea)
{
    const auto righe_prima = f_esito.numero_righe;
    crea_riga(linea, QStringLiteral("crea"));
    if (!righe_scritte)
        return;
    const TMyQuery_vx& r = *righe;
    const bool una = importi_iva_validi && f_esito.numero_righe == righe_prima + 1 && r.Active() && !r.editing() &&
        r.FieldByLiteral("progressivo")->AsInteger() == f_progressivo;
    const TField* articolo = una ? r.FieldByLiteral("art_codice") : nullptr;
    const TField* movimento = una ? r.FieldByLiteral("tipo_movimento") : nullptr;
    const TField* importo = una ? r.FieldByLiteral("importo") : nullptr;
    if (!una || articolo->IsNull() || movimento->IsNull() || importo->IsNull()) {
        righe_scritte.reset();
        return;
    }
    righe_scritte->righe.push_back({articolo->AsString(), movimento->AsString(), importo->AsFloat()});
}

QString tdocven::chiave_numero(double numero, const QString& serie, int anno)
{
    return QString::number(numero, 'g', 17) + QChar(0) + serie + QChar(0) + QString::number(anno);
}

// The duplicate tests of every header of the file, in a few statements per
// family instead of two per header. In the write pass they are locking
// reads, in its transaction: what they found (or did not) stays so until
// the commit.
void tdocven::leggi_duplicati(const QStringList& linee)
{
    struct cercati_famiglia {
        std::vector<QVariantList> numeri, riferimenti;
    };
    QHash<QString, cercati_famiglia> cercati;
    const QString tdo_codice = f_tdo_codice;
    for (const QString& linea : linee) {
        const record_docven r = leggi_record(linea);
        if (r.tipo != QLatin1String("T") || r.campi.isEmpty())
            continue;
        f_tdo_codice = r.campi.at(0);
        assegna_query_documento();
        cercati_famiglia& c = cercati[generatore];
        double numero = 0;
        if (r.campi.size() >= 7 && vcl::TryStrToFloat(r.campi.at(6), numero) && numero != 0) {
            // A date that does not convert stops the check pass at its record.
            QDate data;
            try {
                data = data_campo_docven(r.campi.at(5));
            } catch (const vcl::EConvertError&) {
            }
            c.numeri.push_back({numero, tdo->testo("numerazione"), data.year()});
        }
        if (r.campi.size() >= 9 && !r.campi.at(8).isEmpty())
            c.riferimenti.push_back({r.campi.at(8)});
    }
    f_tdo_codice = tdo_codice;
    memo.duplicati.clear();
    const bool bloccante = f_importazione_in_corso;
    // The lowest progressivo of each comes first.
    const auto primo = [](QHash<QString, QString>& trovati, const QString& chiave, const QString& progressivo) {
        if (!trovati.contains(chiave))
            trovati.insert(chiave, progressivo);
    };
    for (auto f = cercati.cbegin(); f != cercati.cend(); ++f) {
        memo_importazione::duplicati_famiglia& trovati = memo.duplicati[f.key()];
        const std::vector<QVariantList>& numeri = f->numeri;
        cerca_testate_docven(
            f_arcdit, f.key(),
            QStringLiteral("h.numero_documento = v.c0 and h.serie_documento = v.c1 and "
                           "year(h.data_documento) = v.c2"),
            numeri, bloccante, [&](std::size_t i, const QString& progressivo) {
                primo(trovati.numeri,
                      chiave_numero(numeri[i][0].toDouble(), numeri[i][1].toString(), numeri[i][2].toInt()),
                      progressivo);
            });
        const std::vector<QVariantList>& riferimenti = f->riferimenti;
        cerca_testate_docven(f_arcdit, f.key(), QStringLiteral("h.riferimento = v.c0"), riferimenti, bloccante,
                             [&](std::size_t i, const QString& progressivo) {
                                 primo(trovati.riferimenti, riferimenti[i][0].toString(), progressivo);
                             });
    }
    memo.duplicati_letti = true;
}

// The headers' customers that the check pass finds on file, for the whole
// file in a few statements instead of one per customer: it writes none, so
// what is found stays found. A party the query would not find (or of a
// supplier's kind) is left to the header's own lookup and its message.
void tdocven::leggi_clienti_esistenti(const QStringList& linee)
{
    if (f_cfg_tipo == QLatin1String("F"))
        return;
    QSet<QString> visti;
    std::vector<QVariantList> cercati;
    for (const QString& linea : linee) {
        const record_docven r = leggi_record(linea);
        if (r.tipo != QLatin1String("T") || r.campi.size() < 8 || r.campi.at(7).isEmpty())
            continue;
        if (!visti.contains(r.campi.at(7))) {
            visti.insert(r.campi.at(7));
            cercati.push_back({r.campi.at(7)});
        }
    }
    // The header's lookup joins the nominative: a customer without one is
    // not there for it.
    cerca_righe_docven(f_arcdit, QStringLiteral("cli"),
                       QStringLiteral("h.codice = v.c0 and exists (select 1 from nom where nom.codice = h.codice)"),
                       QStringLiteral("codice"), cercati, false,
                       [&](std::size_t i, const QString&) { memo.clienti_esistenti.insert(cercati[i][0].toString()); });
}

// A document another workstation wrote since the check pass is skipped as
// one the check pass found.
void tdocven::ricontrolla_duplicati()
{
    assegna_query_documento();
    f_salta_documento = segnala_duplicato(tdo->testo("tipo_documento"));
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
        if (d.riferimento == in.testata.f_riferimento && d.numero == in.testata.f_numero_documento)
            f_salta_documento = true;
}

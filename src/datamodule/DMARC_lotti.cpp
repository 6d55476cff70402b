// Automatic lot codes by the company's pattern, and the lot movement rows.
#include "DMARC.h"

#include "Exception.h"
#include "FieldConvert.h"
#include "FormatFloat.h"
#include "RunTimeErrors.h"
#include "SysUtils.h"
#include "campo_sessione.h"
#include "TField.h"
#include "TParams.h"
#include "query_vx.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <optional>

namespace {

// January to December; J and K are not used.
const QString lettere_mesi_lotto = QStringLiteral("ABCDEFGHILMN");

// How a pattern builds its code: the prefix, then (when `cifre` is not 0)
// `separatore` and a progressive that continues after the highest code of
// the prefix. `posizione` is where the progressive stands in a stored code
// (from 1); 0 means everything after the prefix.
struct composizione_lotto {
    // The prefix is both the start of the new code and the filter for the stored codes among which
    // the highest progressive is sought.
    QString prefisso;
    QString separatore;
    int cifre = 0;
    int posizione = 0;
};

composizione_lotto senza_progressivo_lotto(const QString& codice)
{
    // cifre stays 0, so codice_lotto returns the prefix as the whole code and reads no table.
    composizione_lotto c;
    c.prefisso = codice;
    return c;
}

QString due_cifre_lotto(int n) { return QString::number(n).rightJustified(2, u'0'); }

// One of the article's code columns to four characters, for an article
// prefix; blanks become "_" once the prefix is whole.
QString codice_articolo_lotto(TARC& modulo, const QString& art_codice, const QString& colonna)
{
    // An article that is not found leaves the code empty, and it is then filled out like a short
    // one, so the prefix keeps its width.
    QString codice;
    if (modulo.cerca_record(modulo.arcdit, QStringLiteral("art"), QStringLiteral("codice"), colonna, art_codice))
        codice = modulo.dataset_ricerca->FieldByName(colonna)->AsString();
    QString risultato;
    riempi_stringa(codice, 4, QStringLiteral(" "), risultato);
    return risultato;
}

// Blanks inside the code are replaced as well as the filling ones; the length does not change, so
// the progressive's position stays valid.
QString senza_spazi_lotto(QString testo) { return testo.replace(u' ', u'_'); }

// Pattern names must match exactly. In each composition a non-zero posizione has to equal the
// length of prefix and separator plus one; changing a prefix without it would make the search read
// the wrong characters.
std::optional<composizione_lotto> composizione_per_modello(TARC& modulo, const QString& modello,
                                                           const QString& cfg_codice, const QString& art_codice,
                                                           const QDate& data, double numero_documento,
                                                           const QDate& data_documento)
{
    const QString yyyy = data.toString(QStringLiteral("yyyy"));
    const QString yy = data.toString(QStringLiteral("yy"));
    const QString mm = data.toString(QStringLiteral("MM"));
    // The day runs from 1 for Monday to 7 for Sunday and is written with two digits: a Friday that
    // is day 75 of the year gives yyyy.11.05.
    const QString settimana_giorno = yyyy + u'.' + due_cifre_lotto(TARC::settimana_anno(data)) + u'.' +
        due_cifre_lotto(data.dayOfWeek());
    // The article is searched only when a matching pattern calls this, so patterns without an
    // article part cost no query.
    const auto articolo = [&](const char* colonna) {
        return codice_articolo_lotto(modulo, art_codice, QLatin1String(colonna));
    };

    if (modello == QLatin1String("anno.settimana.giorno"))
        return senza_progressivo_lotto(settimana_giorno);
    // The prefix takes 10 characters and the dot is the 11th, hence the progressive at 12.
    if (modello == QLatin1String("anno.settimana.giorno.progressivo"))
        return composizione_lotto{settimana_giorno, QStringLiteral("."), 4, 12};
    // The day of the year always has three digits, so the prefix takes 8 characters, the dot is
    // the 9th and the progressive starts at 10.
    if (modello == QLatin1String("anno.giorno.progressivo"))
        return composizione_lotto{yyyy + u'.' + QString::number(data.dayOfYear()).rightJustified(3, u'0'),
                                  QStringLiteral("."), 4, 10};
    // The month is a single letter, E for May and N for December. Position 0 makes the search read
    // all that follows the three-character prefix.
    if (modello == QLatin1String("aamprogressivo") || modello == QLatin1String("aaMprogressivo"))
        return composizione_lotto{yy + lettere_mesi_lotto.at(data.month() - 1), QString(), 5, 0};
    if (modello == QLatin1String("anno.progressivo"))
        return composizione_lotto{yyyy + u'.', QString(), 8, 6};
    if (modello == QLatin1String("anno.prg"))
        return composizione_lotto{yyyy + u'.', QString(), 3, 6};
    // Without a progressive, the same supplier and document give the same code for each article.
    // The year is that of the document, not that of data.
    if (modello == QLatin1String("fornitore.documento.anno"))
        return senza_progressivo_lotto(cfg_codice + u'.' + vcl::FloatToStr(numero_documento) + u'.' +
                                       data_documento.toString(QStringLiteral("yyyy")));
    if (modello == QLatin1String("anno.mese"))
        return senza_progressivo_lotto(yyyy + u'.' + mm);
    // Four characters of the article's code and two of the year make six, so the progressive
    // starts at 7; the next two patterns are built alike.
    if (modello == QLatin1String("cm__aaprogressivo"))
        return composizione_lotto{senza_spazi_lotto(articolo("tcm_codice") + yy), QString(), 8, 7};
    if (modello == QLatin1String("gm__aaprogressivo"))
        return composizione_lotto{senza_spazi_lotto(articolo("tgm_codice") + yy), QString(), 8, 7};
    if (modello == QLatin1String("sa__aaprogressivo"))
        return composizione_lotto{senza_spazi_lotto(articolo("tsa_codice") + yy), QString(), 8, 7};
    // The month adds two characters to the prefix, which moves the progressive to 9.
    if (modello == QLatin1String("inaammprogressivo"))
        return composizione_lotto{senza_spazi_lotto(articolo("tin_codice") + yy + mm), QString(), 6, 9};
    // The hyphen is part of the prefix, not a separator, so it also takes part in the search: four
    // characters and the hyphen put the progressive at 6.
    if (modello == QLatin1String("tin-progressivo"))
        return composizione_lotto{senza_spazi_lotto(articolo("tin_codice") + u'-'), QString(), 6, 6};
    // An unknown pattern gives no composition, and nuovo_codice_lotto then leaves the caller's lot
    // alone.
    return std::nullopt;
}

// The progressive of the highest code of the prefix in one table's column;
// 0 when there is none or its progressive part is not a number.
int progressivo_massimo_lotto(TARC& modulo, const QString& tabella, const QString& colonna, const composizione_lotto& c)
{
    const QString lunghezza = QString::number(c.prefisso.size());
    // max compares texts, not numbers, so it finds the highest progressive thanks to the leading
    // zeros: "00010" comes after "00009", while "10" would come before "9". With position 0 only
    // the part after the prefix is compared.
    const QString valore = c.posizione == 0
        ? QStringLiteral("max(mid(%1, %2, 27))").arg(colonna).arg(c.prefisso.size() + 1)
        : QStringLiteral("max(%1)").arg(colonna);
    const auto query = db::query(modulo.arcdit,
                                 QStringLiteral("select ") + valore + QStringLiteral(" lotto from ") + tabella +
                                     QStringLiteral(" where left(") + colonna + QStringLiteral(", ") + lunghezza +
                                     QStringLiteral(") = :prefisso"));
    query->ParamByName(QStringLiteral("prefisso"))->set_AsString(c.prefisso);
    query->Open();
    // An aggregate without grouping gives one row even when no code matches, so the field can be
    // read without checking for an empty result; the missing maximum ends as 0 and numbering
    // starts from 1.
    const QString massimo = query->FieldByName(QStringLiteral("lotto"))->AsString();
    // Only cifre characters are taken, so anything that follows the progressive in a stored code
    // does not disturb the number.
    const QString progressivo = c.posizione == 0 ? massimo : massimo.mid(c.posizione - 1, c.cifre);
    return vcl::StrToIntDef(progressivo, 0);
}

QString codice_lotto(TARC& modulo, const composizione_lotto& c)
{
    if (c.cifre == 0)
        return c.prefisso;
    // Both tables are searched because a code may stand in opt without being in lot, and the
    // higher number wins. Nothing is reserved here: a code counts as used once it is stored in one
    // of the two.
    const int ultimo = std::max(
        progressivo_massimo_lotto(modulo, QStringLiteral("lot"), QStringLiteral("lotto"), c),
        progressivo_massimo_lotto(modulo, QStringLiteral("opt"), QStringLiteral("lot_codice"), c));
    QString progressivo;
    // With 0041 as the highest of four digits, the next is 0042, and the code becomes prefix,
    // separator and 0042.
    formatta_intero_zeri(ultimo + 1, c.cifre, 0, progressivo);
    return c.prefisso + c.separatore + progressivo;
}

QDate data_scadenza_lotto(const QString& testo)
{
    QDate data;
    // Text that is not a date raises an error instead of passing on an invalid QDate. Blanks
    // around it are accepted, and the message shows the text as it was given.
    if (!db::parse_date(testo.trimmed(), data))
        throw vcl::EConvertError(QStringLiteral("'%1' is not a valid date").arg(testo));
    return data;
}

// The lot row that the database makes from a new movement, waited for up
// to `attesa_ms`; false when it did not come.
bool attendi_lotto(TARC& modulo, TMyQuery_vx& lotto, int attesa_ms)
{
    QElapsedTimer trascorso;
    trascorso.start();
    for (;;) {
        // The query is tried before the time is looked at, so even a wait of 0 ms makes one
        // attempt.
        if (modulo.riapri_query(&lotto))
            return true;
        const qint64 resta = attesa_ms - trascorso.elapsed();
        if (resta <= 0)
            return false;
        // The pause is 20 ms or whatever is left, if less: with 5 ms remaining it sleeps 5 and
        // tries a last time. The calling thread is blocked meanwhile.
        QThread::msleep(std::min<qint64>(resta, 20));
    }
}

} // namespace

// Weeks are blocks of seven days counted from the first of January, not calendar or ISO weeks: day
// 7 is in week 1, day 8 in week 2 and day 365 in week 53. Lot codes are built on this count, so
// another rule would change their prefixes.
int TARC::settimana_anno(const QDate& data) { return (data.dayOfYear() - 1) / 7 + 1; }

// lotto is written only when automatic codes are on and the pattern is known; otherwise the caller
// keeps what it passed. The new code is only proposed here, not stored.
void TARC::nuovo_codice_lotto(const QString& cfg_codice, const QString& art_codice, const QDate& data,
                              double numero_documento, const QDate& data_documento, QString& lotto)
{
    if (impostazione_ditta(QStringLiteral("codice_lotto_automatico")) != QLatin1String("si"))
        return;
    const auto composizione = composizione_per_modello(
        *this, impostazione_ditta(QStringLiteral("tipo_codice_lotto_automatico")), cfg_codice, art_codice, data,
        numero_documento, data_documento);
    if (!composizione)
        return;
    QString codice = codice_lotto(*this, *composizione);
    const QString maiuscole = impostazione_ditta(QStringLiteral("case_lotti"));
    // The case is applied to the finished code, so it changes the month letter and the article's
    // characters but not the digits. Any other setting leaves the code as built.
    if (!codice.isEmpty() && maiuscole == QLatin1String("maiuscolo"))
        codice = codice.toUpper();
    else if (!codice.isEmpty() && maiuscole == QLatin1String("minuscolo"))
        codice = codice.toLower();
    lotto = codice;
}

// Writes the movement row, then gives the expiry date to the lot if this movement brought it into
// being. The lot row itself is never inserted here, as the database makes it.
void TARC::inserisci_movimento_lotto(const QString& art_codice, const QString& lotto, const QString& tma_codice,
                                     const QString& quantita, const QString& data_scadenza,
                                     const QString& documento_origine, const QString& esistenza,
                                     const QString& cfg_tipo, const QString& cfg_codice, const QString& serie_documento,
                                     int doc_progressivo_origine, int doc_riga_origine, double numero_documento,
                                     const QDateTime& data_registrazione, const QDateTime& data_documento)
{
    const auto lotto_esistente = db::query(
        arcdit, QStringLiteral("select * from lot where art_codice = :art_codice and lotto = :lotto"));
    lotto_esistente->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    lotto_esistente->ParamByName(QStringLiteral("lotto"))->set_AsString(lotto);
    // This must be known before the insert: afterwards the row would be there in both cases, and
    // an old lot could not be told from a new one. The same query, with its parameters already
    // set, serves again for the wait.
    const bool esisteva = riapri_query(lotto_esistente.get());

    const auto movimento = db::query(
        arcdit,
        QStringList{
            QStringLiteral("insert into ltm ("),
            QStringLiteral("progressivo, art_codice, lotto, tma_codice, doc_progressivo_origine,"),
            QStringLiteral("data_registrazione, quantita, esistenza, documento_origine, doc_riga_origine,"),
            QStringLiteral("quantita_entrate, quantita_uscite, cfg_tipo, cfg_codice, data_documento,"),
            QStringLiteral("serie_documento, numero_documento"), QStringLiteral(") values ("),
            QStringLiteral(":progressivo, :art_codice, :lotto, :tma_codice, :doc_progressivo_origine,"),
            QStringLiteral(":data_registrazione, :quantita, :esistenza, :documento_origine, :doc_riga_origine,"),
            QStringLiteral(":quantita_entrate, :quantita_uscite, :cfg_tipo, :cfg_codice, :data_documento,"),
            QStringLiteral(":serie_documento, :numero_documento"), QStringLiteral(")")}
            .join(u'\n'));
    const auto p = [&movimento](const char* nome) { return movimento->ParamByName(QLatin1String(nome)); };
    p("progressivo")->set_AsInteger(prossimo_progressivo(arcdit, QStringLiteral("ltm_progressivo")));
    p("art_codice")->set_AsString(art_codice);
    p("lotto")->set_AsString(lotto);
    p("tma_codice")->set_AsString(tma_codice);
    p("doc_progressivo_origine")->set_AsInteger(doc_progressivo_origine);
    p("data_registrazione")->set_AsDateTime(data_registrazione);
    // The quantity arrives as text, and one that is not a number raises an error here, before the
    // movement is written.
    p("quantita")->set_AsFloat(vcl::StrToFloat(quantita));
    p("esistenza")->set_AsString(esistenza);
    p("documento_origine")->set_AsString(documento_origine);
    p("doc_riga_origine")->set_AsInteger(doc_riga_origine);
    // Both columns are stored as null, not zero; the row gives its amount in quantita alone.
    p("quantita_entrate")->Clear();
    p("quantita_uscite")->Clear();
    p("cfg_tipo")->set_AsString(cfg_tipo);
    p("cfg_codice")->set_AsString(cfg_codice);
    p("data_documento")->set_AsDateTime(data_documento);
    p("serie_documento")->set_AsString(serie_documento);
    p("numero_documento")->set_AsFloat(numero_documento);
    movimento->ExecSQL();

    // A lot that was already there keeps its expiry date, even when the movement brings a
    // different one.
    if (esisteva || data_scadenza.trimmed().isEmpty())
        return;
    // The database makes the lot from the movement; a lot that never comes
    // keeps no expiry date rather than holding the caller up.
    if (!attendi_lotto(*this, *lotto_esistente, attesa_nuovo_lotto_ms))
        return;
    // The successful wait has just reopened this query on the new lot, so the edit falls on that
    // row and changes only its expiry date.
    lotto_esistente->Edit();
    lotto_esistente->FieldByName(QStringLiteral("data_scadenza"))->set_AsDate(data_scadenza_lotto(data_scadenza));
    lotto_esistente->Post();
}

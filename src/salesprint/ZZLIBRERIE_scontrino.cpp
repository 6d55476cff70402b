/*
 * Turns one stored document into a command file for the cash-register driver and brings the
 * receipt number back into the database. emetti_scontrino picks the cvt or ngt queries, whose
 * shared column names let scrittura_scontrino build the lines without knowing the origin. It waits
 * for an earlier command file to go, writes the new one, then polls for the answer and stores its
 * number. The command file name and the register code travel to the helpers through globals, so
 * they are set before those helpers run. The refund globals are read both for the opening line and
 * for the update of ngt.
 */
#include "ZZLIBRERIE_scontrino.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cmath>
#include <memory>

#include "Cp1252.h"
#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVIMPALF.h"
#include "SideFile.h"
#include "TField.h"
#include "TextFile.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"

// Assigned by emetti_scontrino before attendi_scontrino_in_elaborazione and scrivi_file_comando,
// which read it here instead of taking a parameter.
QString file_comando_scontrino;
QString codice_registratore;
// Read by position, so it needs eight characters: for "00120034" the refund line takes 0034 first
// and 0012 after it.
QString reso_numero_scontrino;
QDateTime reso_data_scontrino;

namespace {

const QString testo_nessun_numero = QStringLiteral(
    "il registratore non ha restituito il numero dello scontrino\rverificare lo scontrino sul "
    "registratore");
// The answer file's reads: the driver may still hold it.
constexpr int tentativi_risposta = 50;
// Fifty failed reads with 100 ms after each make about five seconds of pauses before
// leggi_risposta gives up.
constexpr unsigned long pausa_risposta_ms = 100;

QString punto(int decimali, double valore)
{
    QString t;
    ARC->formatta_numero_punto(decimali, valore, t);
    return t;
}

// The two-digit suffix of the numbered columns: 3 gives "03" and 10 gives "10", as in
// importo_incasso_03 and tts_codice_10.
QString slot(int n) { return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n); }

// The whole total is presented as the first payment and the other nine as zero, so the payment
// loop yields a single line for a nonzero total. Of the payment codes just tts_codice_01 exists
// here, which tts() allows for. The condition on stampato makes a document already printed return
// no row, and so does a missing cli or tpa record because of the inner joins.
const char* testata_corrispettivo =
    "select cvt.progressivo, cvt.tma_codice, cvt.cli_codice, cvt.importo_totale, '' codice_fiscale, "
    "cli.codice_fidelity_card, cvt.importo_totale importo_incasso_01, 0 importo_incasso_02, 0 importo_incasso_03, "
    "0 importo_incasso_04, 0 importo_incasso_05, 0 importo_incasso_06, 0 importo_incasso_07, 0 importo_incasso_08, "
    "0 importo_incasso_09, 0 importo_incasso_10, 0 importo_buoni, 0 importo_non_incassato, 'no' storno_acconto, "
    "tts.codice tts_codice_01, coalesce(nullif(tma.cartella_scontrini, ''), tng.cartella_scontrini) "
    "cartella_scontrini, tng.registratore, tng.reparto_registratore_cassa, tng.stampa_codice_articolo, "
    "tng.numero_decimali_prezzo_scontrino, tng.stampa_fidelity_card, cvt.stampato, cvt.numero_scontrino "
    "from cvt inner join cli on cli.codice = cvt.cli_codice inner join tpa on tpa.codice = cvt.tpa_codice "
    "left join tts on tts.codice = tpa.tts_codice_fisse left join tma on tma.codice = cvt.tma_codice "
    "left join tng on tng.codice = :tng where cvt.progressivo = :progressivo and coalesce(cvt.stampato, '') = ''";

// Gives the same columns as the cvt header, but with real payment amounts and with the ten payment
// codes taken from the tng record. There is no condition on stampato, so the sale is found again
// on a later call.
const char* testata_vendita =
    "select ngt.progressivo, ngt.tma_codice, ngt.cli_codice, ngt.importo_totale, ngt.codice_fiscale, "
    "cli.codice_fidelity_card, ngt.importo_incasso_01, ngt.importo_incasso_02, ngt.importo_incasso_03, "
    "ngt.importo_incasso_04, ngt.importo_incasso_05, ngt.importo_incasso_06, ngt.importo_incasso_07, "
    "ngt.importo_incasso_08, ngt.importo_incasso_09, ngt.importo_incasso_10, ngt.importo_buoni, "
    "ngt.importo_non_incassato, ngt.storno_acconto, tng.tipo_pagamento_01 tts_codice_01, "
    "tng.tipo_pagamento_02 tts_codice_02, tng.tipo_pagamento_03 tts_codice_03, tng.tipo_pagamento_04 tts_codice_04, "
    "tng.tipo_pagamento_05 tts_codice_05, tng.tipo_pagamento_06 tts_codice_06, tng.tipo_pagamento_07 tts_codice_07, "
    "tng.tipo_pagamento_08 tts_codice_08, tng.tipo_pagamento_09 tts_codice_09, tng.tipo_pagamento_10 tts_codice_10, "
    "coalesce(nullif(tma.cartella_scontrini, ''), tng.cartella_scontrini) cartella_scontrini, tng.registratore, "
    "tng.reparto_registratore_cassa, tng.stampa_codice_articolo, tng.numero_decimali_prezzo_scontrino, "
    "tng.stampa_fidelity_card, ngt.numero_scontrino from ngt inner join cli on cli.codice = ngt.cli_codice "
    "left join tma on tma.codice = ngt.tma_codice left join tng on tng.codice = :tng "
    "where ngt.progressivo = :progressivo";

// A row with an amount but no quantity is kept, and one with both at zero is dropped. The receipt
// description of the article wins over the row's own when it is filled, and the sales unit wins
// over the base unit.
const char* righe_corrispettivo =
    "select cvr.quantita, cvr.prezzo, cvr.importo, tiv.reparto_registratore_cassa, cvr.art_codice, "
    "case when art.descrizione_scontrino <> '' then art.descrizione_scontrino else cvr.descrizione1 end "
    "art_descrizione, coalesce(nullif(art.tum_codice_vendite, ''), art.tum_codice) tum_codice from cvr "
    "inner join art on art.codice = cvr.art_codice left join tiv on tiv.codice = art.tiv_codice_vendite "
    "where cvr.progressivo = :progressivo and (cvr.quantita <> 0 or cvr.importo <> 0) order by cvr.sequenza";

// One row per VAT code, with quantity 1 and the price equal to the amount, so a line is built from
// it exactly as from an article row. The max() calls serve the grouping: a code of 22 percent
// gives "Vendite iva 22%".
const char* righe_corrispettivo_iva =
    "select 1 quantita, sum(cvi.importo) prezzo, sum(cvi.importo) importo, "
    "max(tiv.reparto_registratore_cassa) reparto_registratore_cassa, '' art_codice, "
    "concat('Vendite iva ', round(max(tiv.percentuale), 0), '%') art_descrizione, '' tum_codice from cvi "
    "left join tiv on tiv.codice = cvi.tiv_codice where cvi.progressivo = :progressivo and cvi.importo <> 0 "
    "group by cvi.tiv_codice";

// Returned goods follow the sold ones with their amount negated, so that the sum of the rows is
// net: two pieces returned for 10.00 give price 5.00 and amount -10.00. nullif turns a zero
// quantity into a null price instead of a division by zero. "union all" keeps identical rows,
// which a plain union would merge into one.
const char* righe_vendita =
    "select ngv.quantita, ngv.prezzo, ngv.importo_totale importo, tiv.reparto_registratore_cassa, ngv.art_codice, "
    "case when art.descrizione_scontrino <> '' then art.descrizione_scontrino else ngv.descrizione end "
    "art_descrizione, coalesce(nullif(art.tum_codice_vendite, ''), art.tum_codice) tum_codice from ngv "
    "inner join art on art.codice = ngv.art_codice left join tiv on tiv.codice = art.tiv_codice_vendite "
    "where ngv.progressivo = :progressivo union all "
    "select ngr.quantita, round(ngr.importo_totale / nullif(ngr.quantita, 0), 2) prezzo, "
    "ngr.importo_totale * -1 importo, tiv.reparto_registratore_cassa, ngr.art_codice, "
    "case when art.descrizione_scontrino <> '' then art.descrizione_scontrino else ngr.descrizione end "
    "art_descrizione, coalesce(nullif(art.tum_codice_vendite, ''), art.tum_codice) tum_codice from ngr "
    "inner join art on art.codice = ngr.art_codice left join tiv on tiv.codice = art.tiv_codice_vendite "
    "where ngr.progressivo = :progressivo_reso";

const char* righe_vendita_iva =
    "select 1 quantita, sum(ngv.importo_totale) prezzo, sum(ngv.importo_totale) importo, "
    "max(tiv.reparto_registratore_cassa) reparto_registratore_cassa, '' art_codice, "
    "concat('Vendite iva ', round(max(tiv.percentuale), 0), '%') art_descrizione, '' tum_codice from ngv "
    "left join tiv on tiv.codice = ngv.tiv_codice where ngv.progressivo = :progressivo group by ngv.tiv_codice "
    "union all select 1 quantita, sum(ngr.importo_totale) prezzo, sum(ngr.importo_totale) importo, "
    "max(tiv.reparto_registratore_cassa) reparto_registratore_cassa, '' art_codice, "
    "concat('Resi iva ', round(max(tiv.percentuale), 0), '%') art_descrizione, '' tum_codice from ngr "
    "left join tiv on tiv.codice = ngr.tiv_codice where ngr.progressivo = :progressivo_reso group by ngr.tiv_codice";

// The lottery code asked until the user gives a valid one or none.
QString chiedi_codice_lotteria()
{
    // A new form is built on each round, so a refused code is not offered again. An empty value
    // passes codice_lotteria_valido, and leaving the field blank therefore ends the loop with no
    // code.
    for (;;) {
        const auto dialogo = vcl::create_scoped_form<TIMPALF>(vcl::modal_owner());
        dialogo->v_form_caption = QStringLiteral("LOTTERIA SCONTRINI");
        dialogo->v_descrizione_caption = QStringLiteral("codice lotteria scontrini");
        dialogo->v_width_campo = 8;
        dialogo->tipo_campo = QStringLiteral("alfa");
        dialogo->valore_passato = QString();
        dialogo->ShowModal();
        QString codice;
        if (codice_lotteria_valido(dialogo->valore_passato.toString(), codice))
            return codice;
        mostra_messaggio(2, QStringLiteral("codice lotteria non valido"));
    }
}

// Gives an empty string for an empty code, for one missing from tts and when the query finds no
// row. Callers append the result to ",T" to name the payment type.
QString tipo_venneg(const QString& tts_codice)
{
    if (tts_codice.isEmpty() ||
        !ARC->esiste_record(ARC->arcdit, QStringLiteral("tts"), QStringLiteral("codice"), tts_codice))
        return QString();
    auto q = db::query(ARC->arcdit, QStringLiteral("select tipo_venneg from tts where codice = :codice"));
    return q->apri({{"codice", tts_codice}}) ? q->testo(QStringLiteral("tipo_venneg")) : QString();
}

// A comment line of the receipt: "^," and the quoted text.
QString commento(const QString& t)
{
    // Position 2 keeps the "^," prefix outside the quotes, and the text is trimmed and its own
    // quotes doubled: 5" becomes ^,"5""".
    QString r;
    raddoppia_virgolette(QStringLiteral("^,") + t, 2, r);
    return r;
}

QString separatore() { return commento(QString(28, u'-')); }

// Builds the lines of one receipt. The datasets are borrowed and must outlive the object, and t_
// must stand on the header row. The lines accumulate in out_ without being cleared, so one object
// serves one call of righe().
class scrittura_scontrino {
public:
    // With solo_totale the rows dataset may be handed in unopened, because righe() then does not
    // touch it.
    scrittura_scontrino(TDataSet* t, TDataSet* r, TDataSet* tng, bool solo_totale, double da_incassare,
                        double incassato, double buoni_utilizzati, const QString& note, const QString& lotteria)
        : t_(t), r_(r), tng_(tng), solo_totale_(solo_totale), da_incassare_(da_incassare), incassato_(incassato),
          buoni_utilizzati_(buoni_utilizzati), note_(note), lotteria_(lotteria)
    {
    }

    // The order is that of the receipt: opening line, goods or the bare total, the adjustment to
    // the document total, payments, comments and the closing "-".
    QStringList righe()
    {
        const double totale = t_->numero(QStringLiteral("importo_totale"));
        // A negative total is a refund. It opens with "/" and the reference to the original
        // receipt instead of "N,0", and this factor turns its negative payments positive: -20 is
        // written as 20.
        const double segno = totale < 0 ? -1 : 1;
        QString prima = totale < 0
            ? QStringLiteral("/,") + reso_data_scontrino.date().toString(QStringLiteral("yyyy-MM-dd")) + u',' +
                reso_numero_scontrino.mid(4, 4) + u',' + reso_numero_scontrino.left(4)
            : QStringLiteral("N,0");
        // The code becomes one more field of the opening line, as in "N,0,ABCD1234"; without a
        // code the field is left off altogether.
        if (!lotteria_.isEmpty())
            prima += u',' + lotteria_;
        out_ << prima;
        // A single line stands for the goods. It takes the absolute total, as the opening line
        // already tells a refund from a sale, and the department set in tng because no article row
        // supplies one.
        if (solo_totale_) {
            out_ << QStringLiteral("R,1,") + punto(2, std::fabs(totale)) + QStringLiteral(",'TOTALE SCONTRINO',R") +
                    t_->testo(QStringLiteral("reparto_registratore_cassa"));
        } else {
            double somma = 0;
            for (r_->First(); !r_->Eof(); r_->Next())
                somma += riga_vendita();
            // Both sides are rounded first, so the residue of adding floating-point amounts
            // produces no line. A real difference goes out as a document adjustment: rows adding
            // up to 100 on a total of 95 give an "S" line of -5. For a deposit being deducted, a
            // description line follows it.
            if (arrotonda_importo(totale) != arrotonda_importo(somma)) {
                out_ << QStringLiteral("S,") + punto(2, totale - somma);
                if (t_->testo(QStringLiteral("storno_acconto")) == QLatin1String("si")) {
                    QString d;
                    raddoppia_virgolette(QStringLiteral("D,ACCONTO VERSATO"), 2, d);
                    out_ << d;
                }
            }
        }
        // Vouchers come before the other payments and outside the test on the total, so they are
        // written on a zero receipt too. Their type comes from tng, not from the ten payment
        // codes.
        const double buoni = t_->numero(QStringLiteral("importo_buoni"));
        if (buoni != 0)
            out_ << QStringLiteral("T,") + punto(2, buoni) + QStringLiteral(",T") +
                    tipo_venneg(tng_->testo(QStringLiteral("tipo_pagamento_buoni")));
        // A zero receipt still gets a payment line, a fixed one of type 1, and the payment columns
        // are not looked at.
        if (totale == 0) {
            out_ << QStringLiteral("T,0.00,T1");
        } else {
            for (int n = 1; n <= 10; ++n) {
                const double importo = t_->numero(QStringLiteral("importo_incasso_") + slot(n));
                if (importo != 0)
                    out_ << QStringLiteral("T,") + punto(2, importo * segno) + QStringLiteral(",T") +
                            tipo_venneg(tts(n));
            }
            // The part left unpaid closes the payments as credit, with its sign turned like
            // theirs.
            const double non_incassato = t_->numero(QStringLiteral("importo_non_incassato"));
            if (non_incassato != 0)
                out_ << QStringLiteral("T,") + punto(2, non_incassato * segno) + QStringLiteral(",CREDITO");
        }
        commenti_finali();
        out_ << QStringLiteral("-");
        return out_;
    }

private:
    QString tts(int n) const
    {
        // FindField is used because the cvt header carries just the first of these columns: a
        // missing one gives an empty code instead of an error.
        TField* f = t_->FindField(QStringLiteral("tts_codice_") + slot(n));
        return f ? f->AsString() : QString();
    }

    // Appends the "R" line of the current row and returns the row's amount, which righe() adds up
    // to compare with the document total.
    double riga_vendita()
    {
        QString descrizione = r_->testo(QStringLiteral("art_descrizione"));
        if (t_->testo(QStringLiteral("stampa_codice_articolo")) == QLatin1String("si"))
            descrizione = r_->testo(QStringLiteral("art_codice")).trimmed() + u' ' + descrizione;
        QString quotata;
        raddoppia_virgolette(descrizione, 0, quotata);
        // Upper-casing comes first so that the replacement also catches lower and mixed case:
        // "Totale merce" prints as "TOT MERCE".
        quotata = quotata.toUpper().replace(QStringLiteral("TOTALE"), QStringLiteral("TOT"));
        QString reparto = r_->testo(QStringLiteral("reparto_registratore_cassa"));
        // An article whose VAT code has no department falls back on the one set in tng.
        if (reparto.isEmpty())
            reparto = t_->testo(QStringLiteral("reparto_registratore_cassa"));
        // The unit of measure decides the decimals of the quantity, up to three: a unit with five
        // is written with three.
        const int decimali_quantita = std::min<int>(3, ARC->decimali_unita(r_->testo(QStringLiteral("tum_codice"))));
        const double quantita = r_->numero(QStringLiteral("quantita"));
        const double prezzo = r_->numero(QStringLiteral("prezzo"));
        const double importo = r_->numero(QStringLiteral("importo"));
        QString linea = QStringLiteral("R,") + punto(decimali_quantita, quantita) + u',';
        if (importo >= 0) {
            const int decimali_prezzo = int(t_->numero(QStringLiteral("numero_decimali_prezzo_scontrino")));
            // A net price of a row without quantity is its own price: the
            // division has no result.
            const bool netto = tng_->testo(QStringLiteral("stampa_prezzo_netto")) == QLatin1String("si");
            // With net prices the row's discount is spread into the price: 3 pieces at 10.00 with
            // an amount of 27.00 print 9.00.
            const double stampato = netto && quantita != 0 ? arrotonda(quint16(decimali_prezzo), importo / quantita)
                                                           : prezzo;
            linea += punto(decimali_prezzo, stampato) + u',' + quotata + QStringLiteral(",R") + reparto;
            // With gross prices the discount goes in a field of its own at the end of the line: 3
            // at 10.00 make 30.00, so an amount of 27.00 adds -3. Nothing is added for net prices,
            // which already contain it.
            const double lordo = arrotonda_importo(quantita * prezzo);
            if (!netto && arrotonda_importo(importo) != lordo)
                linea += u',' + punto(2, importo - lordo);
        } else {
            // A row with a negative amount is written with its stored price at two decimals,
            // whatever the settings for decimals and net prices, and carries no adjustment field.
            linea += punto(2, prezzo) + u',' + quotata + QStringLiteral(",R") + reparto;
        }
        out_ << linea;
        return importo;
    }

    // Writes the comments in two parts: the reference, card, vouchers, tax data and note, which a
    // setting can turn off, and then the recap of the payments, which is printed in either case.
    void commenti_finali()
    {
        // Only an explicit "no" turns this part off; an empty setting leaves it on.
        if (tng_->testo(QStringLiteral("stampa_note_finali")) != QLatin1String("no")) {
            out_ << separatore();
            out_ << commento(QStringLiteral("riferimento ") + t_->testo(QStringLiteral("tma_codice")) + u' ' +
                             t_->testo(QStringLiteral("progressivo")));
            const QString tessera = t_->testo(QStringLiteral("codice_fidelity_card"));
            if (t_->testo(QStringLiteral("stampa_fidelity_card")) == QLatin1String("si") && !tessera.isEmpty())
                out_ << commento(QStringLiteral("tesserato ") + tessera);
            if (buoni_utilizzati_ != 0)
                out_ << commento(QStringLiteral("utilizzo buoni euro: ") + punto(2, buoni_utilizzati_));
            dati_fiscali();
            if (!note_.isEmpty()) {
                out_ << separatore();
                // Each line of the note becomes its own comment. Blank lines inside the note are
                // kept and just a blank last one is dropped, so a final line break adds nothing:
                // "a\r\rb\r" gives a, a blank and b. The line feed of a CRLF pair is trimmed away
                // by commento.
                const QStringList pezzi = note_.split(u'\r');
                for (qsizetype i = 0; i < pezzi.size(); ++i) {
                    const QString pezzo = pezzi[i];
                    if (i + 1 < pezzi.size() || !pezzo.trimmed().isEmpty())
                        out_ << commento(pezzo);
                }
                out_ << separatore();
            }
            out_ << QStringLiteral("^,\"\"");
        }
        out_ << separatore();
        // The amounts are shown as stored, without the sign change of the "T" lines. FieldByName
        // is enough here, since both header queries supply all ten amounts.
        for (int n = 1; n <= 10; ++n) {
            TField* f = t_->FieldByName(QStringLiteral("importo_incasso_") + slot(n));
            if (f->AsFloat() != 0)
                out_ << commento(tts(n) + u' ' + f->AsString() + QStringLiteral(" €"));
        }
        out_ << separatore();
        // These are the caller's figures, not the header's unpaid amount. The label takes 18
        // characters and the amount 10, which together match the 28 of the separator. Nothing is
        // printed when the amount paid reaches or exceeds the amount due.
        if (da_incassare_ > incassato_) {
            QString etichetta, importo;
            riempi_stringa(QStringLiteral("non incassato"), 18, QStringLiteral(" "), etichetta);
            completa_stringa(vcl::FormatFloat(QStringLiteral("###,##0.00"), da_incassare_ - incassato_), 10, false,
                             importo);
            out_ << commento(etichetta + importo);
        }
    }

    // Prints nothing without a tax code. The cvt header supplies an empty one, so this block
    // appears just for shop sales.
    void dati_fiscali()
    {
        const QString codice_fiscale = t_->testo(QStringLiteral("codice_fiscale"));
        if (codice_fiscale.isEmpty())
            return;
        const QString cliente = t_->testo(QStringLiteral("cli_codice"));
        // Name and VAT number are left out when the customer is the one named in tng; the tax code
        // below is printed in either case.
        if (cliente != tng_->testo(QStringLiteral("cli_codice"))) {
            auto nom = db::query(ARC->arcdit,
                                 QStringLiteral("select descrizione1, descrizione2, partita_iva "
                                                "from nom where codice = :codice"));
            if (nom->apri({{"codice", cliente}})) {
                out_ << commento(nom->testo(QStringLiteral("descrizione1")));
                if (!nom->testo(QStringLiteral("descrizione2")).isEmpty())
                    out_ << commento(nom->testo(QStringLiteral("descrizione2")));
                if (!nom->testo(QStringLiteral("partita_iva")).isEmpty())
                    out_ << commento(QStringLiteral("p.iva: ") + nom->testo(QStringLiteral("partita_iva")));
            }
        }
        out_ << commento(QStringLiteral("cod.fisc.: ") + codice_fiscale);
    }

    TDataSet* t_;
    TDataSet* r_;
    TDataSet* tng_;
    bool solo_totale_;
    double da_incassare_, incassato_, buoni_utilizzati_;
    QString note_, lotteria_;
    QStringList out_;
};

// The answer file's two lines; false when it could not be read within the
// bounded retries.
bool leggi_risposta(const QString& file, QString& numero_letto, QString& matricola)
{
    // A read that raises is repeated after a pause. value() gives an empty string for a line that
    // is not there, so a file with one line still counts as read, with no serial number.
    for (int tentativo = 0; tentativo < tentativi_risposta; ++tentativo) {
        try {
            const QStringList righe = vcl::read_text_lines(file);
            numero_letto = righe.value(0);
            matricola = righe.value(1);
            return true;
        } catch (const vcl::Exception&) {
            QThread::msleep(pausa_risposta_ms);
        }
    }
    return false;
}

} // namespace

// The output is cleared first, so a refused code leaves it empty. The limit to code 127 comes on
// top of isLetterOrNumber, which accepts accented letters too: "ab12cd34" becomes "AB12CD34",
// while "ab-1" and nine characters are refused.
bool codice_lotteria_valido(const QString& codice, QString& normalizzato)
{
    normalizzato.clear();
    if (codice.size() > 8)
        return false;
    for (QChar c : codice)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    normalizzato = codice.toUpper();
    return true;
}

// The part before `posizione` is copied untouched, so a command prefix stays outside the quotes:
// with 2, "D,ACCONTO" becomes D,"ACCONTO". A text that ends before that position gets an empty
// pair of quotes appended.
void raddoppia_virgolette(const QString& testo, quint16 posizione, QString& risultato)
{
    QString resto = testo.mid(posizione);
    // Blanks and control characters off both ends.
    qsizetype inizio = 0, fine = resto.size();
    while (inizio < fine && resto[inizio].unicode() <= 32)
        ++inizio;
    while (fine > inizio && resto[fine - 1].unicode() <= 32)
        --fine;
    resto = resto.mid(inizio, fine - inizio).replace(u'"', QStringLiteral("\"\""));
    risultato = testo.left(posizione) + u'"' + resto + u'"';
}

namespace {

// The detailed and the VAT-grouped queries of one origin take the same parameters, so grouping
// makes no difference here.
void apri_righe_scontrino(TMyQuery* righe, bool corrispettivo, int progressivo)
{
    // A sale's rows come with the rows of its returns, under the same number.
    if (corrispettivo)
        righe->apri({{"progressivo", progressivo}});
    else
        righe->apri({{"progressivo", progressivo}, {"progressivo_reso", progressivo}});
}

// The register's receipts folder ending in a backslash; the current one when none.
QString cartella_scontrini(const TDataSet& testata)
{
    QString cartella = testata.testo(QStringLiteral("cartella_scontrini"));
    if (cartella.isEmpty())
        cartella = QStringLiteral(".\\");
    if (!cartella.endsWith(u'\\'))
        cartella += u'\\';
    return cartella;
}

void attendi_scontrino_in_elaborazione()
{
    // A command file still in place has not been taken by the driver, and writing now would
    // replace it. The reply to the message is not used: the loop ends when the file is gone.
    while (QFileInfo::exists(paths::native(file_comando_scontrino)))
        mostra_messaggio(100,
                         QStringLiteral("c'è uno scontrino in elaborazione\r\nconferma per riprovare l'emissione"));
}

// Written beside and renamed into place: the driver only ever sees a whole
// command file.
void scrivi_file_comando(const QStringList& linee)
{
    QByteArray contenuto;
    for (const QString& l : linee)
        contenuto += vcl::to_cp1252(l) + "\r\n";
    vcl::SideFile file(paths::native(file_comando_scontrino), false);
    file.write(contenuto.constData(), contenuto.size());
    file.commit();
}

// Waits for the register's answer file, the user asked every eight pauses
// whether to go on waiting; false: it did not come.
bool attendi_risposta(const QString& risposta, const TDataSet& tng)
{
    // A negative setting counts as zero. With 3 seconds the question comes after eight pauses,
    // about 24 seconds, and the file is looked for once before the first of them.
    const unsigned long pausa = qMax(0, tng.FieldByName(QStringLiteral("secondi_emissione_scontrino"))->AsInteger()) *
        1000UL;
    int attese = 0;
    bool presente = QFileInfo::exists(paths::native(risposta));
    while (!presente) {
        QThread::msleep(pausa);
        presente = QFileInfo::exists(paths::native(risposta));
        if (presente || ++attese < 8)
            continue;
        // The thread has been asleep during the pauses, so the pending window events are handled
        // before the question is shown.
        QCoreApplication::processEvents();
        if (mostra_messaggio(300,
                             QStringLiteral("non creati i riferimenti dello scrontrino\r\nconferma per attendere "
                                            "l'assegnazione")) != 1)
            break;
        // A reply of 1 starts another eight pauses; a different one leaves the loop with the
        // answer still absent.
        attese = 0;
    }
    return presente;
}

// The receipt's number (and for a sale the register's serial and the
// return's receipt) into the document.
void registra_numero_scontrino(bool corrispettivo, int progressivo, const QString& numero_letto,
                               const QString& matricola)
{
    // A cvt document takes just the number. For ngt the refund globals are stored whatever the
    // sign of the total, so they must hold this document's values when emetti_scontrino is called.
    // An invalid date is written as null.
    if (corrispettivo) {
        ARC->arcdit->ExecSQL(QStringLiteral("update cvt set numero_scontrino = :numero where progressivo = "
                                            ":progressivo"),
                             {{"numero", numero_letto}, {"progressivo", progressivo}});
    } else {
        ARC->arcdit->ExecSQL(QStringLiteral("update ngt set numero_scontrino = :numero, matricola_registratore = "
                                            ":matricola, numero_scontrino_reso = :reso, data_scontrino_reso = :data "
                                            "where progressivo = :progressivo"),
                             {{"numero", numero_letto},
                              {"matricola", matricola},
                              {"reso", reso_numero_scontrino},
                              {"data", reso_data_scontrino.isValid() ? QVariant(reso_data_scontrino) : QVariant()},
                              {"progressivo", progressivo}});
    }
}

// The register's answer read and removed, its number written; none read, the
// user is told and the document gets an empty number.
void ricevi_numero_scontrino(const QString& cartella, const TDataSet& tng, bool corrispettivo, int progressivo)
{
    const QString risposta = cartella + QStringLiteral("LASTSCO") + codice_registratore + QStringLiteral(".TXT");
    const bool presente = attendi_risposta(risposta, tng);
    QString numero_letto, matricola;
    // The file is not opened when the wait was given up, and number and serial then stay empty.
    const bool letta = presente && leggi_risposta(risposta, numero_letto, matricola);
    // Once read, the answer has to go: attendi_risposta checks only that the file exists, and a
    // leftover would be taken for the answer to the next receipt.
    if (letta)
        QFile::remove(paths::native(risposta));
    else
        mostra_messaggio(200, testo_nessun_numero);
    registra_numero_scontrino(corrispettivo, progressivo, numero_letto, matricola);
}

} // namespace

// The header is read before any file is touched, so a call that finds nothing to print leaves the
// folder as it was. The register code must be known before the command file name, and the wait for
// the earlier command comes before the new one is written.
void emetti_scontrino(int progressivo, bool solo_totale, const QString& origine, double importo_da_incassare,
                      double importo_incassato, double importo_buoni_utilizzati, const QString& note,
                      bool raggruppa_iva, const QString& codice_lotteria)
{
    const bool corrispettivo = origine == QLatin1String("corrispettivi");
    const QString codice_tng = QStringLiteral("TNG");
    // Read whole because the builder and the wait need settings that the header queries do not
    // carry, such as stampa_prezzo_netto, stampa_note_finali and secondi_emissione_scontrino.
    auto tng = db::query(ARC->arcdit, QStringLiteral("select * from tng where codice = :codice"));
    tng->apri({{"codice", codice_tng}});
    QString lotteria = codice_lotteria;
    // For a corrispettivo the code typed here replaces the one passed by the caller.
    if (corrispettivo)
        lotteria = chiedi_codice_lotteria();
    auto testata = db::query(ARC->arcdit, QLatin1String(corrispettivo ? testata_corrispettivo : testata_vendita));
    if (!testata->apri({{"tng", codice_tng}, {"progressivo", progressivo}}))
        return;
    auto righe = db::query(ARC->arcdit,
                           QLatin1String(corrispettivo ? (raggruppa_iva ? righe_corrispettivo_iva : righe_corrispettivo)
                                                       : (raggruppa_iva ? righe_vendita_iva : righe_vendita)));
    if (!solo_totale)
        apri_righe_scontrino(righe.get(), corrispettivo, progressivo);

    const QString cartella = cartella_scontrini(*testata);
    codice_registratore = campo_utente(QStringLiteral("registratore_fiscale"));
    file_comando_scontrino = cartella + QStringLiteral("SCONTR") + codice_registratore + QStringLiteral(".TXT");
    attendi_scontrino_in_elaborazione();

    const bool registratore = testata->testo(QStringLiteral("registratore")) == QLatin1String("registratore");
    QStringList linee;
    if (registratore)
        linee = scrittura_scontrino(testata.get(), righe.get(), tng.get(), solo_totale, importo_da_incassare,
                                    importo_incassato, importo_buoni_utilizzati, note, lotteria)
                    .righe();
    // Without the "registratore" setting the list is empty: an empty command file is still
    // written, and no answer is awaited.
    scrivi_file_comando(linee);
    // Marked before the wait for the answer: the command is already with the driver, so even if
    // the wait is abandoned a second call finds no header row and does not print the receipt
    // again.
    if (corrispettivo)
        ARC->arcdit->ExecSQL(QStringLiteral("update cvt set stampato = 'stampato' where progressivo = :progressivo"),
                             {{"progressivo", progressivo}});
    if (registratore)
        ricevi_numero_scontrino(cartella, *tng, corrispettivo, progressivo);
}

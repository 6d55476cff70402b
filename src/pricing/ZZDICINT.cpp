/*
 * Links a document header to a declaration of intent, an lti row, and warns when that declaration
 * is used up. The constructor builds the queries for customers or suppliers, as cfg_tipo decides.
 * assegna_tiv_codice reads the party and address, through the memo when it is on, then opens
 * lti_assegna, whose current row it shares with scegli_automatica and richiesta_valida.
 * capienza_tiv_codice works separately, on a header that already carries a declaration, and only
 * shows messages.
 */
#include "ZZDICINT.h"

#include "DMARC.h"
#include "FormatFloat.h"
#include "TField.h"
#include "ZZDICINT_SQL.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

#include <QDate>
#include <QVariantList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNotaCredito = QStringLiteral("nota credito");

// In this mask the comma asks for thousands separators and the point marks the decimals; the
// characters shown may differ.
QString in_valuta_dicint(double valore)
{
    return vcl::FormatFloat(QStringLiteral(",0.00"), valore) + QLatin1Char(' ') + ARC->formati.divisa_di_conto;
}

void avviso_dicint(const QString& testo) { mostra_messaggio(200, testo); }

} // namespace

TDICINT::TDICINT(const QString& cliente_fornitore) : cfg_tipo(cliente_fornitore)
{
    TARC& modulo = *ARC;
    TMyConnection_vx* dit = modulo.arcdit;
    const QString parte = clienti() ? QStringLiteral("cli") : QStringLiteral("frn");
    cli_frn = db::query(
        dit, QStringLiteral("select codice, tiv_codice, data_esenzione_iva from %1 where codice = :codice").arg(parte));

    // Both lti statements are put together in pieces, and the order of the appends is part of the
    // syntax: the select list stops at a comma, importo_utilizzato_vendite or
    // importo_utilizzato_acquisti adds the expression, and the next text appended names it
    // importo_utilizzato.
    lti_assegna = db::query(dit,
                            QStringLiteral("select lti.progressivo, lti.tiv_codice, "
                                           "lti.operazione_singola, lti.importo,"));
    lti_capienza = db::query(dit, QStringLiteral("select lti.operazione_singola, lti.importo,"));
    if (clienti()) {
        importo_utilizzato_vendite(*lti_assegna, true, true);
        importo_utilizzato_vendite(*lti_capienza, true, true);
    } else {
        importo_utilizzato_acquisti(*lti_assegna, true);
        importo_utilizzato_acquisti(*lti_capienza, true);
    }
    lti_assegna->SQL().AddStrings(
        {QStringLiteral("importo_utilizzato"), QStringLiteral("from lti"), QStringLiteral("where lti.chiusa = 'no'"),
         QStringLiteral("and lti.cfg_tipo = '%1'").arg(clienti() ? "C" : "F"),
         QStringLiteral("and lti.cfg_codice = :cfg_codice"), QStringLiteral("and lti.anno_riferimento = :anno")});
    // Unlike lti_assegna, this query does not ask for chiusa = 'no', so a declaration closed after
    // it was assigned is still found and checked.
    lti_capienza->SQL().Add(QStringLiteral("importo_utilizzato,"));
    if (clienti())
        importo_utilizzato_ordini_vendita(*lti_capienza);
    else
        importo_utilizzato_ordini_acquisto(*lti_capienza);
    lti_capienza->SQL().AddStrings({QStringLiteral("importo_utilizzato_ordini"), QStringLiteral("from lti"),
                                    QStringLiteral("where lti.progressivo = :lti_progressivo"),
                                    QStringLiteral("and lti.anno_riferimento = :anno")});
    // Prepared for customers only, so tiv_indirizzo may be called only when clienti() holds, as
    // assegna_tiv_codice does.
    if (clienti())
        ind_assegna = db::query(
            dit,
            QStringLiteral("select tiv_codice from ind where cli_codice = :cli_codice and indirizzo = :indirizzo"));
}

TDICINT::~TDICINT() = default;

// Switching in either direction empties the memo, so a new run does not start on rows read in an
// earlier one.
void TDICINT::imposta_memo(bool attivo)
{
    memo_attivo_ = attivo;
    dimentica_memo();
}

void TDICINT::dimentica_memo()
{
    memo_parti_.clear();
    memo_indirizzi_.clear();
}

// A party that is not found is remembered too, with empty codes, and is not looked up again until
// the memo is cleared.
TDICINT::dati_parte TDICINT::leggi_parte(const QString& codice)
{
    if (memo_attivo_)
        if (const auto trovata = memo_parti_.constFind(codice); trovata != memo_parti_.cend())
            return *trovata;
    dati_parte p;
    p.trovata = cli_frn->apri({{"codice", codice}});
    if (p.trovata) {
        p.tiv_codice = cli_frn->testo("tiv_codice");
        p.codice = cli_frn->testo("codice");
        p.esenzione = cli_frn->FieldByName(QStringLiteral("data_esenzione_iva"))->AsDate();
    }
    if (memo_attivo_)
        memo_parti_.insert(codice, p);
    return p;
}

QString TDICINT::tiv_indirizzo(const QString& codice, const QString& indirizzo)
{
    // The zero character keeps the two parts apart: without it code "A1" with address "2" and code
    // "A" with address "12" would both give "A12".
    const QString chiave = codice + QChar(0) + indirizzo;
    if (memo_attivo_)
        if (const auto trovato = memo_indirizzi_.constFind(chiave); trovato != memo_indirizzi_.cend())
            return *trovato;
    const QString tiv_codice = ind_assegna->apri({{"cli_codice", codice}, {"indirizzo", indirizzo}})
        ? ind_assegna->testo("tiv_codice")
        : QString();
    if (memo_attivo_)
        memo_indirizzi_.insert(chiave, tiv_codice);
    return tiv_codice;
}

// Writes both fields in one place so that a declaration and its code stay a pair. On a dataset
// that is not being edited it does nothing and gives no notice.
void TDICINT::imposta(TMyQuery_vx& tabella, int lti_progressivo, const QString& tiv_codice) const
{
    if (!ARC->dataset_in_modifica(&tabella))
        return;
    tabella.FieldByName(QStringLiteral("lti_progressivo"))->set_AsInteger(lti_progressivo);
    tabella.FieldByName(QStringLiteral("tiv_codice"))->set_AsString(tiv_codice);
}

// An lti_progressivo of 0 asks for an automatic choice, another value for that very declaration.
// The address code comes first, then the party's exemption date, then the declarations.
void TDICINT::assegna_tiv_codice(int lti_progressivo, TMyQuery_vx& tabella)
{
    // What the header held, put back when the user keeps a refused request.
    const int lti_iniziale = tabella.FieldByName(QStringLiteral("lti_progressivo"))->AsInteger();
    const QString tiv_iniziale = tabella.testo("tiv_codice");

    const QString codice = tabella.testo(clienti() ? "cli_codice" : "frn_codice");
    const dati_parte parte = leggi_parte(codice);
    const QString& tiv_parte = parte.tiv_codice;
    const QString& codice_parte = parte.codice;
    const QDate esenzione = parte.esenzione;
    const QString tiv_indirizzo = clienti() ? this->tiv_indirizzo(codice, tabella.testo("indirizzo")) : QString();

    const QString tipo = tabella.testo("tipo_documento");
    const bool differita_mancante =
        tabella.testo(clienti() ? "tdo_codice_differite" : "tda_codice_differite").isEmpty();
    const bool da_fatturare = tipo.left(3) == QLatin1String("ddt") || tipo.left(5) == QLatin1String("bolla");
    // Cleared up front, so a return below that writes nothing leaves the header without
    // declaration and code. The starting values must therefore be read before this line.
    imposta(tabella, 0, QString());
    if ((da_fatturare && differita_mancante) || (tiv_parte.isEmpty() && tiv_indirizzo.isEmpty()))
        return;
    if (!tiv_indirizzo.isEmpty()) {
        imposta(tabella, 0, tiv_indirizzo);
        return;
    }
    const QDate data_documento = tabella.FieldByName(QStringLiteral("data_documento"))->AsDate();
    // A valid exemption date settles the matter without looking at declarations. With 30 June, a
    // document of 30 June gets the party's code and one of 1 July stays cleared.
    if (esenzione.isValid()) {
        if (data_documento <= esenzione && tabella.testo("tiv_codice") != tiv_parte)
            imposta(tabella, 0, tiv_parte);
        return;
    }
    lti_assegna->apri({{"cfg_codice", codice_parte}, {"anno", data_documento.year()}});
    if (lti_progressivo == 0) {
        scegli_automatica(tabella);
        return;
    }
    // A true result leaves lti_assegna on the requested row, and tiv_codice is read from there;
    // moving the cursor in between would assign another declaration's code.
    if (richiesta_valida(lti_progressivo, tipo)) {
        imposta(tabella, lti_progressivo, lti_assegna->testo("tiv_codice"));
        return;
    }
    if (mostra_messaggio(300, QStringLiteral("annullare il riferimento della lettera d'intento sul documento")) == 1)
        imposta(tabella, 0, QString());
    else
        imposta(tabella, lti_iniziale, tiv_iniziale);
}

// Takes the first usable row in the order the query returns them. If none is usable the header
// stays cleared, with no message.
void TDICINT::scegli_automatica(TMyQuery_vx& tabella) const
{
    for (lti_assegna->First(); !lti_assegna->Eof(); lti_assegna->Next()) {
        const QString singola = lti_assegna->testo("operazione_singola");
        const double usato = arrotonda_importo(lti_assegna->numero("importo_utilizzato"));
        // A single-operation row is usable only while its used amount is zero, one marked "no"
        // while something is left: with 10000 declared, 9999.99 used passes and 10000 does not.
        // Any other marking passes unchecked.
        const bool utilizzabile = singola == QLatin1String("si") ? usato == 0
            : singola == QLatin1String("no") ? usato < arrotonda_importo(lti_assegna->numero("importo"))
                                             : true;
        if (utilizzabile) {
            imposta(tabella, lti_assegna->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                    lti_assegna->testo("tiv_codice"));
            return;
        }
    }
}

bool TDICINT::richiesta_valida(int richiesta, const QString& tipo_documento) const
{
    for (lti_assegna->First(); !lti_assegna->Eof(); lti_assegna->Next())
        if (lti_assegna->FieldByName(QStringLiteral("progressivo"))->AsInteger() == richiesta)
            break;
    // No message of its own: the caller goes straight to the question about dropping the
    // reference.
    if (lti_assegna->Eof())
        return false;
    const QString n = QString::number(richiesta);
    const QString singola = lti_assegna->testo("operazione_singola");
    const double usato = arrotonda_importo(lti_assegna->numero("importo_utilizzato"));
    const double massimo = arrotonda_importo(lti_assegna->numero("importo"));
    const bool nota = tipo_documento == kNotaCredito;
    // Any used amount other than zero blocks a single-operation declaration, a negative one
    // included, and credit notes are not exempt.
    if (singola == QLatin1String("si") && usato != 0) {
        avviso_dicint(QStringLiteral("la dichiarazione d'intento [%1] è già stata utilizzata").arg(n));
        return false;
    }
    // Equality already refuses here, since nothing is left: 5000 used of 5000. Credit notes skip
    // this test.
    if (singola == QLatin1String("no") && !nota && usato >= massimo) {
        avviso_dicint(
            QStringLiteral("l'importo della dichiarazione d'intento [%1] è già stato utilizzato completamente").arg(n));
        return false;
    }
    if (singola == QLatin1String("no") && nota && usato > massimo) {
        avviso_dicint(
            QStringLiteral("l'importo della nota credito è superiore a quello\r\nutilizzato dalla dichiarazione "
                           "d'intento [%1]")
                .arg(n));
        return false;
    }
    return true;
}

// Shows at most one message per call, as each case but the last returns after its own. The header
// is not changed, so the user is asked to remove the assignment by hand.
void TDICINT::capienza_tiv_codice(TMyQuery_vx& tabella)
{
    const QString tipo = tabella.testo("tipo_documento");
    const int lti = tabella.FieldByName(QStringLiteral("lti_progressivo"))->AsInteger();
    if (tipo.left(10) == QLatin1String("preventivo") || lti == 0)
        return;
    const QDate data_documento = tabella.FieldByName(QStringLiteral("data_documento"))->AsDate();
    const QString progressivo = tabella.testo("progressivo");
    const QString annullare = QStringLiteral("provvedere manualmente all'annullamento dell'assegnazione");
    // The declaration is the document's company's.
    lti_capienza->Close();
    // The query was built on arcdit but has to read through the document's connection, and it is
    // closed first because the connection is switched under it.
    lti_capienza->set_Connection(tabella.Connection());
    if (!lti_capienza->apri({{"lti_progressivo", lti}, {"anno", data_documento.year()}})) {
        avviso_dicint(
            QStringLiteral("la dichiarazione d'intento con progressivo [%1] non esiste").arg(lti) + kCrLf +
            QStringLiteral("oppure è stata emessa per un anno diverso da quello del documento [%1]").arg(progressivo) +
            kCrLf + kCrLf + annullare);
        return;
    }
    const double usato = arrotonda_importo(lti_capienza->numero("importo_utilizzato"));
    const double ordini = arrotonda_importo(lti_capienza->numero("importo_utilizzato_ordini"));
    const double massimo = arrotonda_importo(lti_capienza->numero("importo"));
    const QString documento = QStringLiteral("documento [%1]").arg(progressivo);
    if (usato < 0 && tipo != kNotaCredito) {
        avviso_dicint(
            QStringLiteral("l'importo utilizzato della dichiarazione d'intento con progressivo [%1]").arg(lti) + kCrLf +
            documento + kCrLf + kCrLf +
            QStringLiteral("è negativo (stornato un importo superiore a quello utilizzato)") + kCrLf + annullare);
        return;
    }
    const QString superata = QStringLiteral("la capienza della dichiarazione d'intento [%1] è stata superata")
                                 .arg(in_valuta_dicint(massimo));
    // Reaching the amount exactly is allowed: 10000 used of 10000 gives no message, 10000.01 does.
    if (massimo < usato) {
        avviso_dicint(superata + kCrLf + documento + kCrLf + kCrLf +
                      QStringLiteral("l'importo utilizzato è di [%1]").arg(in_valuta_dicint(usato)) + kCrLf + kCrLf +
                      annullare);
        return;
    }
    // Orders count only once the used amount alone fits. With 8000 used, 2500 on order and 10000
    // declared, the check above passes and this one warns at 10500. The sum is rounded again
    // because adding two rounded doubles can leave a tiny excess.
    const double con_ordini = arrotonda_importo(usato + ordini);
    if (con_ordini > massimo)
        avviso_dicint(
            superata + QStringLiteral(" includendo gli ordini") + kCrLf + kCrLf + documento + kCrLf + kCrLf +
            QStringLiteral("l'importo utilizzato senza ordini è di [%1]").arg(in_valuta_dicint(usato)) + kCrLf + kCrLf +
            QStringLiteral("l'importo utilizzato con gli ordini è di [%1]").arg(in_valuta_dicint(con_ordini)));
}

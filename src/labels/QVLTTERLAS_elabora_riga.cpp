// The line parser of the acquisition: the fields of one fixed line, the
// article behind the code read, and the merge into the caller's lists.
#include <QDate>

#include "DMARC.h"
#include "FormatFloat.h"
#include "FormatSettings.h"
#include "QVLTTERLAS.h"
#include "TField.h"
#include "TParams.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

// A number read as the session writes numbers.
QString numero_sessione_lettore(QString testo)
{
    // The reader may write either sign, so both are turned into the session's: with a comma
    // session "12.50" becomes "12,50", which StrToFloatDef can then read.
    if (vcl::DecimalSeparator() == u',')
        return testo.replace(u'.', u',');
    return testo.replace(u',', u'.');
}

// Text that makes no number, an empty field included, counts as 0 instead of raising an error.
double valore_lettore(const QString& testo) { return vcl::StrToFloatDef(testo.trimmed(), 0); }

// Pads or cuts to two characters: "5" gives "05". Empty stays empty, so that a missing day or
// month fails the date test instead of turning into "00".
QString due_cifre_lettore(const QString& testo)
{
    return testo.isEmpty() ? testo : testo.left(2).rightJustified(2, u'0');
}

// The expiry as dd/mm/yyyy; empty when the parts make no date.
QString data_scadenza_lettore(const QString& giorno, const QString& mese, QString anno)
{
    // Two digits are taken as a year of this century: "5", "3", "27" give "05/03/2027". A day that
    // does not exist, such as 31/02, gives an empty expiry.
    if (anno.size() == 2)
        anno.prepend(QStringLiteral("20"));
    const QString testo = due_cifre_lettore(giorno) + u'/' + due_cifre_lettore(mese) + u'/' + anno;
    const QDate data = QDate::fromString(testo, QStringLiteral("dd/MM/yyyy"));
    return data.isValid() ? testo : QString();
}

} // namespace

// One line on its way from elabora_riga to memorizza. originale is filled only when the substitute
// article code took the place of the code read. The order of facoltativi is shared with the loops
// of both methods, and memorizza also picks items 0, 3 and 4 by number, so a change of order must
// be made in all these places.
struct TLTTERLAS::riga_letta {
    QString art_codice, originale, quantita, prezzo, lotto, scadenza;
    std::array<QString, 6> facoltativi; // the three references, two descriptions, location
};

void TLTTERLAS::elabora_riga(const QString& riga)
{
    // A blank line adds nothing; going on would look up an empty code and store a line of quantity
    // 1.
    if (riga.trimmed().isEmpty())
        return;
    const auto campo = [&](int c) { return tracciato.campo(riga, c); };
    riga_letta r;
    r.quantita = numero_sessione_lettore(campo(campo_quantita));
    r.prezzo = numero_sessione_lettore(campo(campo_prezzo));
    r.lotto = campo(campo_codice_lotto);
    r.scadenza = data_scadenza_lettore(campo(campo_giorno_scadenza), campo(campo_mese_scadenza),
                                       campo(campo_anno_scadenza));
    int i = 0;
    for (int c : {campo_progressivo_evasione, campo_riga_evasione, campo_tipo_evasione, campo_descrizione1,
                  campo_descrizione2, campo_ubicazione})
        r.facoltativi[i++] = campo(c);
    // The article is resolved after the quantity has been read because risolvi_articolo takes
    // r.quantita by reference and may multiply it by a pack or replace it with a weight.
    r.art_codice = risolvi_articolo(campo(campo_codice_articolo), r.quantita, r.originale);
    memorizza(r);
}

// On a hit the quantity becomes the number of packs times the pack size: 2 read with a pack of 6
// gives 12. Without a hit articolo and quantita stay untouched, so the next searches start from
// the quantity as read.
bool TLTTERLAS::cerca_barcode(const QString& codice, QString& articolo, QString& quantita)
{
    if (!query_bar->apri({{"codice_barre", codice}}))
        return false;
    articolo = query_bar->FieldByName(QStringLiteral("codice"))->AsString();
    const double confezione = query_bar->FieldByName(QStringLiteral("quantita"))->AsFloat();
    quantita = vcl::FloatToStr(valore_lettore(quantita) * confezione);
    return true;
}

// Tries the searches from the barcode down to the alternative code and stops at the first that
// finds an article. The case conversion comes first and holds for the whole chain, so a code that
// nothing finds is also returned converted.
QString TLTTERLAS::risolvi_articolo(const QString& letto, QString& quantita, QString& originale)
{
    QString codice = letto;
    const QString maiuscole = impostazione_ditta(QStringLiteral("case_barcode"));
    if (maiuscole == QLatin1String("maiuscolo"))
        codice = codice.toUpper();
    else if (maiuscole == QLatin1String("minuscolo"))
        codice = codice.toLower();

    QString articolo;
    if (cerca_barcode(codice, articolo, quantita))
        return articolo;
    // Here the quantity found replaces the one read; it is not multiplied as in cerca_barcode. The
    // result is taken from ARC->dataset_ricerca, which the searches below read too, so it must be
    // read before another search runs.
    if (impostazione_si("codice_barre_peso") && cerca_codice_barre_peso(codice)) {
        quantita = vcl::FloatToStr(ARC->dataset_ricerca->FieldByName(QStringLiteral("quantita"))->AsFloat());
        return ARC->dataset_ricerca->testo("art_codice");
    }
    if (query_art->apri({{"codice", codice}}))
        return query_art->FieldByName(QStringLiteral("codice"))->AsString();
    // Each search runs only when its setting is on. The column matters: the article code stands in
    // "art_codice" for the first two and in "codice" for the last.
    const struct {
        const char* impostazione;
        const char* tipo;
        const char* colonna;
    } ricerche[] = {{"ricerca_articolo_codice_fornito", "fornitore", "art_codice"},
                    {"ricerca_articolo_numero_serie", "serie", "art_codice"},
                    {"ricerca_articolo_codice_altern", "alternativo", "codice"}};
    for (const auto& ricerca : ricerche)
        if (impostazione_si(ricerca.impostazione) &&
            cerca_articolo_per_codice(QLatin1String(ricerca.tipo), codice, QString()))
            return ARC->dataset_ricerca->testo(ricerca.colonna);

    // Every value except "no", an empty setting included, accepts the unknown code as it is. The
    // steps below therefore run only with "no".
    if (impostazione_ditta(QStringLiteral("ignora_articolo_mancante")) != QLatin1String("no"))
        return codice;
    // The assignment needs a supplier to write the code for, so without frn_codice the choice
    // falls to the substitute article.
    if (!frn_codice.isEmpty() && impostazione_si("ricerca_articolo_codice_fornito"))
        return assegna_codice_fornitore(codice);
    const QString mancante = impostazione_ditta(QStringLiteral("art_codice_mancante"));
    if (!mancante.isEmpty()) {
        // The code read would be lost behind the substitute article, so it is kept in originale
        // and ends in lista_codice_originale.
        originale = codice;
        return mancante;
    }
    mostra_messaggio(
        0, QStringLiteral("il codice ") + codice + QStringLiteral(" non è presente nell'anagrafica articoli"));
    // The message only informs: the code goes back to elabora_riga and its line is still stored.
    return codice;
}

QString TLTTERLAS::assegna_codice_fornitore(const QString& codice)
{
    if (mostra_messaggio(300,
                         QStringLiteral("considera il codice mancante ") + codice + u'\r' +
                             QStringLiteral("come fosse il codice articolo del fornitore") + u'\r' +
                             QStringLiteral("ed assegnalo ad un articolo esistente o da creare")) != 1)
        return codice;
    QVariant scelto;
    ARC->apri_lookup(ARC->arcdit, QStringLiteral("ART"), QStringLiteral("ART"), scelto, QVariant(), QVariant(),
                     QVariant(), QStringLiteral("no"), QString(), QStringLiteral("GESART"));
    // The lookup may hand back a list of values; the first one is taken as the article code.
    if (scelto.typeId() == QMetaType::QVariantList)
        scelto = scelto.toList().value(0);
    // Leaving the lookup without a choice keeps the code as read, as No does.
    const QString articolo = scelto.toString();
    if (articolo.isEmpty())
        return codice;
    // Reached only with both an accepted question and a chosen article, so a refusal writes
    // nothing to the database.
    arf->ParamByName(QStringLiteral("frn_codice"))->set_AsString(frn_codice);
    arf->ParamByName(QStringLiteral("art_codice"))->set_AsString(articolo);
    arf->ParamByName(QStringLiteral("codice_articolo_fornitore"))->set_AsString(codice);
    arf->ExecSQL();
    return articolo;
}

// Adds the line to the caller's lists, or only raises the quantity of an equal line already there.
void TLTTERLAS::memorizza(const riga_letta& r)
{
    // A reader that sends no quantity, or "0", means one piece.
    const QString quantita = r.quantita.isEmpty() || r.quantita == QLatin1String("0") ? QStringLiteral("1")
                                                                                      : r.quantita;
    // A line with a first reference stays on its own, so that the reference keeps its own
    // quantity. So does one with the substitute article, since different codes read share it and
    // each must keep its originale.
    const bool fondibile = r.facoltativi[0].isEmpty() &&
        r.art_codice != impostazione_ditta(QStringLiteral("art_codice_mancante"));
    for (int i = 0; fondibile && i < lista_art_codice.size(); ++i) {
        // value(i) gives an empty text when a list is shorter than the articles' one, where an
        // index would go out of range.
        if (lista_art_codice[i] != r.art_codice || lista_codice_lotto.value(i) != r.lotto ||
            lista_prezzo.value(i) != r.prezzo)
            continue;
        if ((lista_descrizione1 && lista_descrizione1->value(i) != r.facoltativi[3]) ||
            (lista_descrizione2 && lista_descrizione2->value(i) != r.facoltativi[4]))
            continue;
        // With a comma session "1,5" already stored and "2" read now leave "3,5" in the same
        // position.
        lista_quantita[i] = vcl::FloatToStr(arrotonda(4, valore_lettore(lista_quantita[i]) + valore_lettore(quantita)));
        return;
    }
    // The lists are parallel: one index is one line in all of them, so each append here must go
    // with the others.
    lista_art_codice << r.art_codice;
    lista_codice_originale << r.originale;
    lista_quantita << quantita;
    lista_prezzo << r.prezzo;
    lista_codice_lotto << r.lotto;
    lista_data_scadenza << r.scadenza;
    // Same order as facoltativi. A list the caller did not give stays without a value and is
    // skipped.
    std::optional<QStringList>* facoltative[] = {&lista_progressivo_evasione, &lista_riga_evasione,
                                                 &lista_tipo_evasione,        &lista_descrizione1,
                                                 &lista_descrizione2,         &lista_ubicazione};
    for (int i = 0; i < int(std::size(facoltative)); ++i)
        if (facoltative[i]->has_value())
            **facoltative[i] << r.facoltativi[i];
}

// TFORMBASE's validation of the codes typed into linked fields: the code is
// brought into its archive's form, looked up in the field's query, warned
// about when obsolete, and refused (back to the field, mandatory lookup) when
// it does not exist.
#include "QVFORMBASE.h"

#include <QPalette>

#include "DMARC.h"
#include "Exception.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzPageControl.h"
#include "TypInfo.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// Archive kinds in order of precedence, what keeps a match from counting,
// and the column a query without "obsoleto" gets in front of its from.
struct regola_archivio {
    // Matched as a prefix after "from ", because contiene_from does a plain substring search:
    // "art" is also found in "from artmr".
    const char* tabella;
    // Text that cancels a match when it occurs anywhere in the lower-cased query; null when there
    // is nothing to exclude.
    const char* escluso;
    // Has to end in "from ", because aggiungi_colonna puts it in the place of that word; null
    // leaves the query as it is.
    const char* aggiunta;
};
// The first row that matches wins, so a query that joins several archives is classed by the order
// here and not by the order of its tables.
constexpr regola_archivio regole[] = {
    {"art", "from artmr", nullptr},
    {"cli", nullptr, nullptr},
    {"frn", nullptr, nullptr},
    {"gen", nullptr, nullptr},
    {"nom", "from nomw", ",nom.obsoleto from "},
    {"mtr", nullptr, ",mtr.obsoleto from "},
    {"csp", nullptr, nullptr},
    {"cms", nullptr, nullptr},
    {"tma", nullptr, ",obsoleto from "},
    {"tco", "from tconai", ",obsoleto from "},
    {"tlv", nullptr, ",obsoleto from "},
    {"pvvr", nullptr, ",obsoleto from "},
    {"tiv", "tivart", ",obsoleto from "},
    {"tcd", " tcdc", ",obsoleto from "},
    {"cen", nullptr, ",obsoleto from "},
};

// Joined to regole by the table name. An archive without a row here, such as "mtr" or "cms", gets
// no obsolete warning from codice_obsoleto.
struct messaggio_obsoleto {
    const char* tabella;
    const char* colonna;
    // The message is prima + code + dopo. A null prima marks the archive that has a fixed message
    // and is never refused.
    const char* prima;
    const char* dopo;
};
constexpr messaggio_obsoleto messaggi[] = {
    {"art", "obsoleto", "l'articolo [", "] è stato dichiarato obsoleto"},
    {"nom", "obsoleto", "il nominativo [", "] è stato dichiarato obsoleto"},
    {"cli", "obsoleto", "il cliente [", "] è stato dichiarato obsoleto"},
    {"frn", "obsoleto", "il fornitore [", "] è stato dichiarato obsoleto"},
    {"gen", "obsoleto", "il sottoconto [", "] è stato dichiarato obsoleto"},
    {"tma", "obsoleto", "il deposito [", "] è stato dichiarato obsoleto"},
    {"tco", "obsoleto", "la causale [", "] è stata dichiarata obsoleta"},
    {"tlv", "obsoleto", "il listino [", "] è stato dichiarato obsoleto"},
    {"csp", "dismesso", nullptr, nullptr},
    {"pvvr", "obsoleto", "l'impianto [", "] è stato dichiarato obsoleto"},
    {"tiv", "obsoleto", "il codice IVA [", "] è stato dichiarato obsoleto"},
    {"tcd", "obsoleto", "il codice note [", "] è stato dichiarato obsoleto"},
    {"cen", "obsoleto", "il centro di costo [", "] è stato dichiarato obsoleta"},
};

bool contiene_from(const QString& basso, const QString& tabella, bool anche_due_spazi = true)
{
    // The double space accepts queries written as "from  cli". The caller passes the query already
    // in lower case, since the comparison is case-sensitive.
    return basso.contains(QStringLiteral("from ") + tabella) ||
        (anche_due_spazi && basso.contains(QStringLiteral("from  ") + tabella));
}

// Puts `aggiunta` in place of each "from " (as written) outside brackets and
// quotes: the from of the main select (of each select of a union), never the
// from of a subquery.
QString aggiungi_colonna(const QString& sql, const QString& aggiunta)
{
    // For example "select codice from tma" with ",obsoleto from " becomes "select codice ,obsoleto
    // from tma", while the from inside "(select max(x) from y)" is copied unchanged.
    QString risultato;
    int livello = 0;
    bool in_stringa = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A doubled quote inside a literal flips the flag twice and so leaves it as it was.
        // Brackets within a literal are not counted, otherwise livello would no longer return to 0
        // for the main from.
        if (c == u'\'')
            in_stringa = !in_stringa;
        else if (!in_stringa && c == u'(')
            ++livello;
        else if (!in_stringa && c == u')')
            --livello;
        if (!in_stringa && livello == 0 && QStringView(sql).mid(i).startsWith(u"from ")) {
            risultato += aggiunta;
            // "from " is five characters long: four are skipped here and the fifth by the loop's
            // own increment.
            i += 4;
            continue;
        }
        risultato += c;
    }
    return risultato;
}

// Gives the archive kind the query reads, or an empty string when no rule applies. It also has a
// side effect: the query's SQL may be rewritten to carry the obsolete column, which
// codice_obsoleto later looks for with FindField.
QString archivio_della_query(TMyQuery_vx* q)
{
    const QString basso = q->SQL().Text().toLower();
    for (const regola_archivio& r : regole) {
        const QString tabella = QLatin1String(r.tabella);
        if (!contiene_from(basso, tabella, tabella != QStringLiteral("pvvr")))
            continue;
        // An excluded "art" ends the search with no archive at all, while for the other kinds the
        // later rules still get their chance.
        if (r.escluso && basso.contains(QLatin1String(r.escluso))) {
            if (tabella == QStringLiteral("art"))
                return QString();
            continue;
        }
        // Once added, the column's own name makes this test fail, so repeated checks on the same
        // query do not add it twice.
        if (r.aggiunta && !basso.contains(QStringLiteral("obsoleto")))
            q->SQL().set_Text(aggiungi_colonna(q->SQL().Text(), QLatin1String(r.aggiunta)));
        return tabella;
    }
    return QString();
}

bool numerico(const QWidget* c) { return qobject_cast<const vcl::TRzNumericEdit*>(c); }

// The parameter takes the type of the field: number, date or text. The casts to the special edits
// come first because the last branch would accept any edit and send its displayed text.
void imposta_parametro(TParam* p, vcl::TRzEdit* campo)
{
    if (auto* n = qobject_cast<vcl::TRzNumericEdit*>(campo))
        p->set_AsFloat(n->Value());
    else if (auto* d = qobject_cast<vcl::TRzDateTimeEdit*>(campo))
        p->set_AsDate(d->Date());
    else
        p->set_AsString(campo->Text());
}

// Name of the dataset column the control is bound to, read through the published property; empty
// for a control without one.
QString campo_dati(const QObject* c)
{
    return vcl::IsPublishedProp(c, QStringLiteral("DataField"))
        ? vcl::GetPropValue(c, QStringLiteral("DataField")).toString()
        : QString();
}

// A normalised code goes into the record being edited when there is one
// (the bound field shows it), else into the field's text.
void scrivi_normalizzato(vcl::TRzEdit* campo, TDataSet* gestione, const QString& codice)
{
    const QString nome = campo_dati(campo);
    if (gestione && !nome.isEmpty()) {
        // When dataset_in_modifica answers false nothing is written, not even the text of the
        // field. Callers that need the new code in the field in any case set the text themselves
        // afterwards.
        if (ARC->dataset_in_modifica(gestione))
            gestione->FieldByName(nome)->set_AsString(codice);
    } else {
        campo->set_Text(codice);
    }
}

// Looks up whatever the field holds at this moment, so a corrected code must be in the field
// before the call. Only the first parameter is set.
void riapri(TMyQuery_vx* q, vcl::TRzEdit* campo)
{
    q->Close();
    imposta_parametro(q->Params(0), campo);
    q->Open();
}

void mostra_pagina(vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina)
{
    if (faldone && pagina)
        faldone->set_ActivePage(pagina);
}

} // namespace

// Tells whether the archive's codes are numeric and therefore zero-filled. Customers, suppliers
// and "nom" share one setting; archives not named here, and a null ARC, give false.
bool codice_numerico_attivo(const QString& archivio)
{
    if (!ARC)
        return false;
    if (archivio == QStringLiteral("cli") || archivio == QStringLiteral("frn") || archivio == QStringLiteral("nom"))
        return ARC->codici.codice_nom_numerico == TFORMBASE::si;
    if (archivio == QStringLiteral("mtr"))
        return ARC->codici.codice_matricola_numerico == TFORMBASE::si;
    if (archivio == QStringLiteral("csp"))
        return ARC->codici.codice_cespite_numerico == TFORMBASE::si;
    if (archivio == QStringLiteral("cms"))
        return impostazione_ditta(QStringLiteral("codice_commesse_numerico")) == TFORMBASE::si;
    if (archivio == QStringLiteral("art"))
        return ARC->codici.codice_articolo_numerico == TFORMBASE::si;
    return false;
}

// Length to which a numeric code is filled: 9 for "mtr", "cms" and "art", 8 for the others. 0
// means that the code is not filled, and tabella_controllo_base also uses it to decide whether to
// put back the typed text.
int lunghezza_codice_numerico(const QString& archivio)
{
    if (!codice_numerico_attivo(archivio))
        return 0;
    return archivio == QStringLiteral("mtr") || archivio == QStringLiteral("cms") || archivio == QStringLiteral("art")
        ? 9
        : 8;
}

void TFORMBASE::tabella_controllo(bool accetta_vuoto, TMyQuery_vx* q, vcl::TRzEdit* campo, bool blocco,
                                  vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina, TDataSet* gestione,
                                  const QString& frn_codice)
{
    tabella_controllo_base(accetta_vuoto, q, campo, blocco, faldone, pagina, gestione, frn_codice);
}

// With blocco the code is normalised, searched by other routes and refused if it fails; without it
// the query is just brought into line with the field, with no messages or focus changes.
void TFORMBASE::tabella_controllo_base(bool accetta_vuoto, TMyQuery_vx* q, vcl::TRzEdit* campo, bool blocco,
                                       vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina, TDataSet* gestione,
                                       const QString& frn_codice)
{
    // Spares a second trip to the database when the query is already open on this code. A blocking
    // check goes on regardless, because its warnings and refusal must still happen.
    if (!blocco && q->Active() && q->ParamCount() > 0 && q->Params(0)->AsString() == campo->Text())
        return;
    // Comes before the test on controllo, so the query may gain its obsolete column and the
    // article lot search is cleared even when checks are switched off.
    const QString tab = archivio_della_query(q);
    if (tab == QStringLiteral("art"))
        ARC->codici.lotto_ricerca_articolo.clear();
    if (!controllo)
        return;

    // A numeric edit counts as empty when its value is 0, whatever text it displays.
    const bool vuoto = numerico(campo) ? qobject_cast<vcl::TRzNumericEdit*>(campo)->Value() == 0
                                       : campo->Text().isEmpty();
    // An accepted blank still reopens the query, on "0" or on an empty string, so that the data of
    // the previous code does not stay on show.
    if (accetta_vuoto && vuoto) {
        q->Params(0)->set_AsString(numerico(campo) ? QStringLiteral("0") : QString());
        q->Close();
        q->Open();
        return;
    }

    // Kept from before the barcode decoding and the zero filling, because both may change the
    // field. It serves the second searches and the restoring of the text after a refusal.
    const QString digitato = campo->Text().trimmed();
    const int lunghezza = lunghezza_codice_numerico(tab);
    if (blocco) {
        if (tab == QStringLiteral("art"))
            decodifica_barcode(campo, gestione);
        // Read again after decodifica_barcode, which works on the field itself and may leave
        // another code in it.
        const QString codice = campo->Text();
        // With a length of 9, the article code "123" is filled with zeros, while one of 9 or more
        // characters skips this and goes to the upper or lower case conversion below.
        if (lunghezza > 0 && (tab != QStringLiteral("art") || codice.size() < lunghezza)) {
            QString completo;
            completa_stringa(codice, lunghezza, false, completo, QStringLiteral("0"));
            // The write is limited to codes that really change, so confirming an unchanged one
            // does not touch the record.
            if (completo != codice)
                scrivi_normalizzato(campo, gestione, completo);
        } else if (tab == QStringLiteral("art")) {
            const QString maiuscole = impostazione_ditta(QStringLiteral("case_articoli"));
            const QString convertito = maiuscole == QStringLiteral("maiuscolo") ? codice.toUpper()
                : maiuscole == QStringLiteral("minuscolo")                      ? codice.toLower()
                                                                                : codice;
            if (convertito != codice)
                scrivi_normalizzato(campo, gestione, convertito);
        }
    }

    bool trovato = false;
    bool bloccato = false;
    if (!blocco && q->ParamCount() > 0 && q->Params(0)->AsString() == campo->Text()) {
        trovato = true;
    } else {
        riapri(q, campo);
        trovato = !q->IsEmpty();
        // Obsolescence is looked at only in a blocking check, so a mere refresh of the linked data
        // does not raise messages.
        if (trovato && blocco)
            bloccato = codice_obsoleto(tab, q, campo->Text(), gestione);
        // Emptying the parameter keeps the shortcut at the top from taking a failed, non-empty
        // code for one already looked up. A successful second search sets it again through riapri.
        if (!trovato)
            q->Params(0)->set_AsString(QString());
        if (!trovato && blocco)
            trovato = seconde_prove(tab, q, campo, gestione, frn_codice, digitato);
    }

    // An obsolete code that must be blocked is handled just like one that does not exist, even
    // though the query found it.
    if (!trovato || bloccato) {
        q->Params(0)->set_AsString(QString());
        if (!blocco)
            return;
        // The page is brought to the front before the focus is assigned, so that the user lands on
        // a field that can be seen.
        mostra_pagina(faldone, pagina);
        assegna_fuoco_controllo(campo);
        // Archives without zero filling get back what the user typed, undoing a barcode decoding
        // or a case change. For the numeric ones the text stays as it stands.
        if (lunghezza == 0)
            campo->set_Text(digitato);
        visualizza_collegato(true);
        return;
    }
    if (blocco)
        controllo_postit(q);
    colori_semaforo(campo, q, true);
}

// The result means "refuse this code" and not "this code is obsolete": the warning is shown either
// way, and true comes back only if blocking is configured and gestione is being edited.
bool TFORMBASE::codice_obsoleto(const QString& tab, TMyQuery_vx* q, const QString& codice, TDataSet* gestione)
{
    for (const messaggio_obsoleto& m : messaggi) {
        if (tab != QLatin1String(m.tabella))
            continue;
        // The query may lack the column, for instance when aggiunta is null for its archive, and
        // the code then counts as valid.
        const TField* f = q->FindField(QLatin1String(m.colonna));
        if (!f || f->AsString() != si)
            return false;
        // A disposed asset is only announced; returning false here lets it through even where
        // obsolete codes are blocked.
        if (!m.prima) {
            mostra_messaggio(200, QStringLiteral("il cespite è stato dismesso"));
            return false;
        }
        mostra_messaggio(200, QString::fromUtf8(m.prima) + codice + QString::fromUtf8(m.dopo));
        return ARC->codici.blocco_codici_obsoleti == si && gestione && gestione->editing();
    }
    return false;
}

// Runs after the direct lookup has failed, for articles and for "pvvr"; the other archives get
// false at once. On success the field holds the code that was found and the query has been
// reopened on it where the code changed.
bool TFORMBASE::seconde_prove(const QString& tab, TMyQuery_vx* q, vcl::TRzEdit* campo, TDataSet* gestione,
                              const QString& frn_codice, const QString& digitato)
{
    if (tab == QStringLiteral("art")) {
        // The other searches must work on the code as typed: a supplier's code "123" would not be
        // recognised with the zeros added by the caller.
        if (ARC->codici.codice_articolo_numerico == si)
            campo->set_Text(digitato);
        const QString codice = campo->Text();
        if (codice.isEmpty())
            return false;
        QString articolo;
        // The searches run in order of precedence, each enabled by its own setting, and the first
        // to yield an article stops the rest. They all leave their result in ARC->dataset_ricerca,
        // so it has to be read before the next one starts.
        if (ARC->codici.ricerca_codice_fornitore == si && cerca_articolo_per_codice_fornitore(codice, frn_codice))
            articolo = ARC->dataset_ricerca->FieldByName(QStringLiteral("art_codice"))->AsString();
        if (articolo.isEmpty() && ARC->codici.ricerca_lotto_seriale == si) {
            // Set before the search and left set afterwards, even when no article comes out of it.
            lot_codice_fisso = codice;
            if (cerca_articolo_per_codice_serie(codice))
                articolo = ARC->dataset_ricerca->FieldByName(QStringLiteral("art_codice"))->AsString();
        }
        if (articolo.isEmpty() && impostazione_ditta(QStringLiteral("ricerca_articolo_codice_altern")) == si &&
            cerca_articolo_per_codice_alternativo(codice))
            articolo = ARC->dataset_ricerca->FieldByName(QStringLiteral("codice"))->AsString();
        if (articolo.isEmpty())
            return false;
        const QString nome = campo_dati(campo);
        // The record is touched only if the article differs from the one it already holds, so
        // repeating the same search does not alter it.
        if (gestione && !nome.isEmpty() && gestione->FieldByName(nome)->AsString() != articolo &&
            ARC->dataset_in_modifica(gestione))
            gestione->FieldByName(nome)->set_AsString(articolo);
        // Needed even after the record was written: riapri reads the field, and without a bound
        // record nothing else has put the article there.
        campo->set_Text(articolo);
        riapri(q, campo);
        return true;
    }
    if (tab == QStringLiteral("pvvr")) {
        auto tve = db::query(ARC->arcdit,
                             QStringLiteral("select punto_vendita_numerico from tve where codice = :codice"));
        // When the active company uses numeric codes, the typed code is filled to 6 characters
        // with zeros and looked up again before the search by lot.
        if (tve->apri({{"codice", ARC->sessione.ditta_attiva}}) &&
            tve->FieldByName(QStringLiteral("punto_vendita_numerico"))->AsString() == si) {
            QString completo;
            completa_stringa(campo->Text(), 6, false, completo, QStringLiteral("0"));
            scrivi_normalizzato(campo, gestione, completo);
            // scrivi_normalizzato may have written to the record alone, or not at all, while
            // riapri needs the new code in the field.
            campo->set_Text(completo);
            riapri(q, campo);
            if (!q->IsEmpty())
                return true;
        }
        // Last attempt: the text is taken as a lot code of pvvd, and the matching pvvr row, joined
        // on progressivo and riga, supplies the code to use.
        auto consegna = db::query(
            ARC->arcdit,
            QStringLiteral("select pvvr.punto_vendita from pvvd inner join pvvr on pvvr.progressivo = "
                           "pvvd.progressivo and pvvr.riga = pvvd.riga where pvvd.lot_codice = :lot_codice "
                           "limit 1"));
        if (!consegna->apri({{"lot_codice", campo->Text()}}))
            return false;
        const QString punto = consegna->FieldByName(QStringLiteral("punto_vendita"))->AsString();
        if (punto != campo->Text()) {
            scrivi_normalizzato(campo, gestione, punto);
            campo->set_Text(punto);
            riapri(q, campo);
        }
        return true;
    }
    return false;
}

// Marks a customer's code by its blocking state: red and struck out for "si", normal for "no",
// blue and underlined otherwise. Fields of other classes than the two edits tested below are left
// alone.
void TFORMBASE::colori_semaforo(vcl::TRzEdit* campo, TMyQuery_vx* q, bool trovato)
{
    if (!trovato || programma.toLower() == QStringLiteral("ditese") ||
        impostazione_ditta(QStringLiteral("semaforo_clienti")) != si)
        return;
    if (!qobject_cast<trzedit_vx*>(campo) && !qobject_cast<trzdbedit_vx*>(campo))
        return;
    // The number 999999999 stands for "nothing saved yet". Colour and font are saved once in
    // font_semaforo_clienti, from the first customer field treated, and that one copy serves every
    // field handled afterwards.
    const bool salvato = font_semaforo_clienti.colore != 999999999;
    const auto ripristina = [&] {
        QPalette p = campo->palette();
        p.setColor(QPalette::Text, QColor::fromRgb(QRgb(font_semaforo_clienti.colore)));
        campo->setPalette(p);
        campo->setFont(font_semaforo_clienti.stile);
    };
    // The same field can be checked against another archive later, and the marking left by a
    // customer must then be removed. If nothing was ever saved, nothing was marked either.
    if (!contiene_from(q->SQL().Text().toLower(), QStringLiteral("cli"))) {
        if (salvato)
            ripristina();
        return;
    }
    // Must come before any change to the field, otherwise the marked look would be saved as the
    // normal one.
    if (!salvato) {
        font_semaforo_clienti.colore = campo->palette().color(QPalette::Text).rgb();
        font_semaforo_clienti.stile = campo->font();
    }
    auto stato = db::query(ARC->arcdit,
                           QStringLiteral("select tse.blocco from cli inner join tse on tse.codice = "
                                          "cli.tse_codice where cli.codice = :codice"));
    // The empty string, used when the query gives no row, is neither "no" nor "si" and so ends in
    // the blue, underlined case.
    const QString blocco = stato->apri({{"codice", campo->Text()}})
        ? stato->FieldByName(QStringLiteral("blocco"))->AsString()
        : QString();
    if (blocco == QStringLiteral("no")) {
        ripristina();
        return;
    }
    QPalette p = campo->palette();
    // Starting from the saved font and not from the current one keeps strike-out and underline
    // from adding up when the state changes.
    QFont f = font_semaforo_clienti.stile;
    if (blocco == si) {
        p.setColor(QPalette::Text, QColor(255, 0, 0));
        f.setStrikeOut(true);
    } else {
        p.setColor(QPalette::Text, QColor(0, 0, 255));
        f.setUnderline(true);
    }
    campo->setPalette(p);
    campo->setFont(f);
}

// ---------------------------------------------------------------------------
// Keys of several parts

struct TFORMBASE::parte_chiave {
    QWidget* controllo;
    // Copy of the control's content taken when the part is built; later changes to the control are
    // not seen here.
    QString testo;
    // Puts a new text into the control, whatever its kind. It holds a bare pointer, so the control
    // must outlive the part.
    std::function<void(const QString&)> scrivi;
};

namespace {

TFORMBASE::parte_chiave parte_edit(vcl::TRzEdit* e)
{
    return {e, e->Text(), [e](const QString& t) { e->set_Text(t); }};
}

void chiave_imposta(TMyQuery_vx* q, bool interi, int i, const QString& t)
{
    // With integer keys, text that is not a number becomes 0, since toLongLong gives 0 on failure.
    if (interi)
        q->Params(i)->set_AsLargeInt(t.toLongLong());
    else
        q->Params(i)->set_AsString(t);
}

void chiave_svuota(TMyQuery_vx* q, bool interi, size_t parti)
{
    for (int i = 0; i < int(parti); ++i)
        chiave_imposta(q, interi, i, interi ? QStringLiteral("0") : QString());
}

// `q` reopened on the parts `testi`; true when it found the key.
bool chiave_apri(TMyQuery_vx* q, bool interi, const std::vector<QString>& testi)
{
    q->Close();
    for (int i = 0; i < int(testi.size()); ++i)
        chiave_imposta(q, interi, i, testi[size_t(i)]);
    q->Open();
    return !q->IsEmpty();
}

// True when `q` is already open on the parts `testi`.
bool chiave_gia_aperta(TMyQuery_vx* q, bool interi, const std::vector<QString>& testi)
{
    // A closed query never matches, and the parameters are then not read at all. Integer parts are
    // compared by value, the others character by character.
    bool uguali = q->Active();
    for (int i = 0; uguali && i < int(testi.size()); ++i)
        uguali = interi ? q->Params(i)->AsLargeInt() == testi[size_t(i)].toLongLong()
                        : q->Params(i)->AsString() == testi[size_t(i)];
    return uguali;
}

} // namespace

// Common path of the overloads with several fields: accept a blank, reuse or reopen the query,
// then warn, refuse or try the lot's description. due_parti switches on the branch-office and lot
// cases, interi the integer parameters.
void TFORMBASE::controllo_chiave_multipla(bool accetta_vuoto, TMyQuery_vx* q, const std::vector<parte_chiave>& parti,
                                          bool blocco, vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina,
                                          bool due_parti, bool interi, TDataSet* gestione)
{
    if (!controllo)
        return;
    const auto vuota = [interi](const QString& t) { return t.isEmpty() || (interi && t.toLongLong() == 0); };
    std::vector<QString> testi;
    for (const parte_chiave& p : parti)
        testi.push_back(p.testo);

    // One empty part is enough for the whole key to count as blank: with integers, 5 and 0 are
    // accepted and the query is reopened on 0 and 0.
    if (accetta_vuoto && std::any_of(testi.begin(), testi.end(), vuota)) {
        q->Close();
        chiave_svuota(q, interi, parti.size());
        q->Open();
        return;
    }
    if (!blocco && chiave_gia_aperta(q, interi, testi))
        return;
    bool trovato = chiave_apri(q, interi, testi);
    bool bloccato = false;
    const QString sql = q->SQL().Text();
    if (trovato && blocco && due_parti && sql.contains(QStringLiteral("from ind")))
        bloccato = filiale_obsoleta_bloccata(q, testi, gestione);
    // The parameters are emptied but the query is not reopened, so a later non-blocking check on
    // the same non-empty key does not take it for already found.
    if (!trovato)
        chiave_svuota(q, interi, parti.size());
    // Lots are kept out of the refusal because rifiuta_chiave ends in vcl::Abort, and the search
    // by description below still has to run.
    const bool lotti = due_parti && contiene_from(sql.toLower(), QStringLiteral("lot"));
    if ((!trovato || bloccato) && blocco && !lotti)
        rifiuta_chiave(parti, faldone, pagina);
    if (!trovato && blocco && lotti)
        trovato = lotto_per_descrizione(q, interi, parti, testi, gestione);
    if (trovato && !bloccato && blocco)
        controllo_postit(q);
}

// Warns about every obsolete branch but gives true only when it must be refused, as
// codice_obsoleto does. It reads testi[0] and testi[1], so the key needs two parts; the caller
// ensures this through due_parti.
bool TFORMBASE::filiale_obsoleta_bloccata(TMyQuery_vx* q, const std::vector<QString>& testi, TDataSet* gestione)
{
    const TField* obsoleto = q->FindField(QStringLiteral("obsoleto"));
    if (!obsoleto || obsoleto->AsString() != si)
        return false;
    mostra_messaggio(200,
                     QStringLiteral("la filiale [") + testi[0] + u'/' + testi[1] +
                         QStringLiteral("] è stata dichiarata obsoleta"));
    return ARC->codici.blocco_codici_obsoleti == si && gestione && gestione->editing();
}

// Unlike the refusal in tabella_controllo_base, which returns normally, this one ends in
// vcl::Abort and leaves the typed texts untouched.
void TFORMBASE::rifiuta_chiave(const std::vector<parte_chiave>& parti, vcl::TRzPageControl* faldone,
                               vcl::TRzTabSheet* pagina)
{
    mostra_pagina(faldone, pagina);
    // The focus goes to the first part that accepts it, so a field that cannot take it does not
    // stop the return to the key.
    for (const parte_chiave& p : parti)
        if (assegna_fuoco_controllo(p.controllo))
            break;
    visualizza_collegato(true);
    vcl::Abort();
}

// The second part may be the lot's description.
bool TFORMBASE::lotto_per_descrizione(TMyQuery_vx* q, bool interi, const std::vector<parte_chiave>& parti,
                                      const std::vector<QString>& testi, TDataSet* gestione)
{
    // Runs on the connection of the checked query. If several lots of the article share the
    // description, "limit 1" takes one of them without a defined order.
    auto lotto = db::query(q->Connection(),
                           QStringLiteral("select lotto from lot where art_codice = "
                                          ":art_codice and descrizione = :descrizione "
                                          "limit 1"));
    if (!lotto->apri({{"art_codice", testi[0]}, {"descrizione", testi[1]}}))
        return false;
    const QString codice_lotto = lotto->FieldByName(QStringLiteral("lotto"))->AsString();
    if (gestione && codice_lotto != testi[1] && !ARC->dataset_in_modifica(gestione))
        mostra_messaggio(200, QStringLiteral("operazione non eseguibile in questo contesto"));
    // With article "A1" and "rosso" typed, a lot "17" so described replaces the text, and the
    // query is then reopened on "A1" and "17".
    parti[1].scrivi(codice_lotto);
    chiave_apri(q, interi, {testi[0], codice_lotto});
    return true;
}

void TFORMBASE::tabella_controllo(bool accetta_vuoto, TMyQuery_vx* q, vcl::TRzEdit* c1, vcl::TRzEdit* c2, bool blocco,
                                  vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina, TDataSet* gestione)
{
    // The one overload that passes due_parti as true, and so the only way into the branch-office
    // and lot handling.
    controllo_chiave_multipla(accetta_vuoto, q, {parte_edit(c1), parte_edit(c2)}, blocco, faldone, pagina, true, false,
                              gestione);
}

void TFORMBASE::tabella_controllo(bool accetta_vuoto, TMyQuery_vx* q, trzdbcombobox_vx* c1, vcl::TRzEdit* c2,
                                  bool blocco, vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina,
                                  TDataSet* gestione)
{
    // The combo box has no set_Text like the edits, so its part is built by hand. due_parti stays
    // false although there are two parts.
    parte_chiave combo{c1, c1->currentText(), [c1](const QString& t) { c1->setCurrentText(t); }};
    controllo_chiave_multipla(accetta_vuoto, q, {combo, parte_edit(c2)}, blocco, faldone, pagina, false, false,
                              gestione);
}

void TFORMBASE::tabella_controllo(bool accetta_vuoto, TMyQuery_vx* q, vcl::TRzEdit* c1, vcl::TRzEdit* c2,
                                  vcl::TRzEdit* c3, bool blocco, vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina,
                                  TDataSet* gestione)
{
    controllo_chiave_multipla(accetta_vuoto, q, {parte_edit(c1), parte_edit(c2), parte_edit(c3)}, blocco, faldone,
                              pagina, false, false, gestione);
}

void TFORMBASE::tabella_controllo(bool accetta_vuoto, TMyQuery_vx* q, vcl::TRzEdit* c1, vcl::TRzEdit* c2,
                                  vcl::TRzEdit* c3, vcl::TRzEdit* c4, bool blocco, vcl::TRzPageControl* faldone,
                                  vcl::TRzTabSheet* pagina, TDataSet* gestione)
{
    controllo_chiave_multipla(accetta_vuoto, q, {parte_edit(c1), parte_edit(c2), parte_edit(c3), parte_edit(c4)},
                              blocco, faldone, pagina, false, false, gestione);
}

void TFORMBASE::tabella_controllo(bool accetta_vuoto, TMyQuery_vx* q, trzdbnumericedit_vx* c1, trzdbnumericedit_vx* c2,
                                  bool blocco, vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina,
                                  TDataSet* gestione)
{
    // Decimals are cut off, so 12.7 is looked up as 12. A value of 0 counts as an empty part
    // because interi is true.
    const auto numero = [](trzdbnumericedit_vx* n) {
        return parte_chiave{n, QString::number(qint64(n->Value())),
                            [n](const QString& t) { n->set_Value(t.toDouble()); }};
    };
    controllo_chiave_multipla(accetta_vuoto, q, {numero(c1), numero(c2)}, blocco, faldone, pagina, false, true,
                              gestione);
}

// False means only that the code was not found. An obsolete code returns true, and if blocking is
// configured it is reported through errore_controllo_griglia, which this method never sets back to
// false.
bool TFORMBASE::tabella_controllo_griglia(bool accetta_vuoto, trzdbgrid_vx*, const QString& codice_controllo,
                                          TMyQuery_vx* q)
{
    if (accetta_vuoto && codice_controllo.isEmpty())
        return true;
    q->Close();
    q->Params(0)->set_AsString(codice_controllo);
    q->Open();
    if (q->IsEmpty()) {
        errore_controllo_griglia = true;
        return false;
    }
    const TField* obsoleto = q->FindField(QStringLiteral("obsoleto"));
    // The column counts only if the query text names it; one that arrives through "select *" gives
    // no warning.
    if (q->SQL().Text().toLower().contains(QStringLiteral("obsoleto")) && obsoleto && obsoleto->AsString() == si) {
        mostra_messaggio(200, QStringLiteral("il codice è stato dichiarato obsoleto"));
        if (ARC->codici.blocco_codici_obsoleti == si)
            errore_controllo_griglia = true;
    }
    return true;
}

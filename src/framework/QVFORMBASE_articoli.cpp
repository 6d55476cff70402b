// TFORMBASE's article codes: a barcode (also one printed by a scale with
// the weight inside) or a supplier's, serial or alternative code typed into
// an article field becomes the article's code. Every search runs in the
// data module's dataset_ricerca and leaves the row found there.
#include "QVFORMBASE.h"

#include "DMARC.h"
#include "FormKit.h"
#include "QVRICARF.h"
#include "QVRICBAR.h"
#include "SysUtils.h"
#include "TField.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// A setting that is missing or not a number becomes 0, which decodifica_barcode takes as "not
// configured".
int intero_ditta(const char* colonna) { return vcl::StrToIntDef(impostazione_ditta(QLatin1String(colonna)), 0); }

// The weight barcodes: the supplier prefix and the whole code, or the prefix
// and the article part cut from the code with a weight that is not zero.
const QStringList peso_multiplo{
    QStringLiteral("select bar.art_codice, mid(:codice, art.codice_barre_inizio_peso, art.codice_barre_caratteri_peso) "
                   "/ art.codice_barre_divisore quantita"),
    QStringLiteral("from bar"),
    QStringLiteral("inner join art on art.codice = bar.art_codice and art.obsoleto = 'no' and art.codice_barre_peso "
                   "= 'multiplo'"),
    QStringLiteral("where bar.codice_barre = concat(trim(art.frn_codice), :codice)")};
// The positions count from 1, as mid does in SQL. With the article part at 1 for 7 characters, the
// weight at 8 for 5 and a divisor of 1000, the code 2112345012507 gives article part 2112345 and
// weight 01250, that is 1.25. The stored barcode has to begin with the supplier code followed by
// the article part; whatever comes after is accepted by the '%'.
const QStringList peso_singolo{
    QStringLiteral("select bar.art_codice, mid(:codice, art.codice_barre_inizio_peso, art.codice_barre_caratteri_peso) "
                   "/ art.codice_barre_divisore quantita"),
    QStringLiteral("from bar"),
    QStringLiteral("inner join art on art.codice = bar.art_codice and art.obsoleto = 'no' and art.codice_barre_peso "
                   "= 'singolo'"),
    QStringLiteral("where bar.codice_barre like concat(trim(art.frn_codice), mid(:codice, "
                   "art.codice_barre_inizio_codice, art.codice_barre_caratteri_codice), '%')"),
    QStringLiteral("and mid(:codice, art.codice_barre_inizio_peso, art.codice_barre_caratteri_peso) / "
                   "art.codice_barre_divisore <> 0")};

// The supplier's line of the supplier-code searches, when one is given.
const QString riga_fornitore = QStringLiteral("and arf.frn_codice = :frn_codice");

} // namespace

// All searches share one dataset, so each call destroys the result of the one before: read what
// you need from a row before searching again. The return value is used by the callers as "a row
// was found".
bool TFORMBASE::apri_ricerca(const QStringList& righe, std::initializer_list<std::pair<QString, QVariant>> valori)
{
    TMyQuery_vx* r = ARC->dataset_ricerca;
    r->Close();
    r->SQL().Clear();
    r->SQL().AddStrings(righe);
    return r->apri(valori);
}

// The typed text is normalised and cut, then searched as it is, with a leading zero, and finally
// as a weight barcode. Each step runs only if those before it found nothing, and the row left in
// dataset_ricerca is what scelta_barcode turns into the article.
void TFORMBASE::decodifica_barcode(vcl::TRzEdit* campo, TDataSet* gestione)
{
    // The results live in ARC and outlast this call, so they are reset first; otherwise a failed
    // search would leave the quantity of the previous barcode in place.
    ARC->codici.barcode_trovato = false;
    ARC->codici.quantita_barcode = 0;
    ARC->codici.barcode_somma_quantita = false;
    ARC->codici.quantita_barcode_peso = 0;

    // The work is done on a copy: the field keeps what was typed until an article is found.
    QString codice = campo->Text();
    const QString maiuscole = impostazione_ditta(QStringLiteral("case_barcode"));
    if (maiuscole == QStringLiteral("maiuscolo"))
        codice = codice.toUpper();
    else if (maiuscole == QStringLiteral("minuscolo"))
        codice = codice.toLower();
    // The quantity is the article's pack size when the barcode is marked as a pack and that size
    // is not zero, else the barcode's own quantity. A marked barcode with a pack of 12 gives 12;
    // with a pack of 0 it gives bar.quantita.
    const QStringList per_barcode{QStringLiteral(
        "select bar.art_codice, case when bar.pezzi_confezione = 'si' and art.pezzi_confezione <> 0 then "
        "art.pezzi_confezione else bar.quantita end quantita from bar inner join art on art.codice = "
        "bar.art_codice where bar.codice_barre = :codice_barre")};
    const int lunghezza = intero_ditta("lunghezza_barcode_art");
    const int inizio = intero_ditta("inizio_barcode_art");
    const int fine = intero_ditta("fine_barcode_art");
    // Only a code longer than the configured length is cut, and only with both ends set. The ends
    // count from 1 and are inclusive while mid counts from 0: with length 13, start 3 and end 10,
    // a code of 20 characters becomes mid(2, 8), its characters 3 to 10.
    if (lunghezza != 0 && lunghezza < codice.size() && inizio != 0 && fine != 0)
        codice = codice.mid(inizio - 1, fine - inizio + 1);

    TMyQuery_vx* r = ARC->dataset_ricerca;
    if (apri_ricerca(per_barcode, {{"codice_barre", codice}})) {
        ARC->codici.barcode_trovato = true;
        ARC->codici.quantita_barcode = r->FieldByName(QStringLiteral("quantita"))->AsFloat();
        ARC->codici.barcode_somma_quantita = impostazione_ditta(QStringLiteral("somma_quantita_barcode")) == si;
    } else if (e_numerico(codice.left(12))) {
        // A 12-digit barcode read without its leading zero.
        apri_ricerca(per_barcode, {{"codice_barre", QStringLiteral("0") + codice}});
    }
    // IsEmpty refers to whichever search ran last. It must stay the first condition: the weight
    // search reuses the dataset and would wipe out a row already found.
    if (r->IsEmpty() && impostazione_ditta(QStringLiteral("codice_barre_peso")) == si &&
        cerca_codice_barre_peso(codice)) {
        variato_stringa.clear();
        // The weight has its own field. barcode_trovato and quantita_barcode keep their reset
        // values here, so a weight barcode can be told from an ordinary one.
        ARC->codici.quantita_barcode_peso = r->FieldByName(QStringLiteral("quantita"))->AsFloat();
    }
    if (!r->IsEmpty())
        scelta_barcode(campo, gestione);
}

// The whole-code search goes first and || stops at the first hit, so the dataset still holds the
// matching row. When both fail it holds the empty second result, which the caller tests again.
bool TFORMBASE::cerca_codice_barre_peso(const QString& codice)
{
    return apri_ricerca(peso_multiplo, {{"codice", codice}}) || apri_ricerca(peso_singolo, {{"codice", codice}});
}

// Writes the article of the current row into the field, or into the record behind it when a
// dataset is given.
void TFORMBASE::scelta_barcode(vcl::TRzEdit* campo, TDataSet* gestione)
{
    TMyQuery_vx* r = ARC->dataset_ricerca;
    // Several articles can share a barcode. The dialog works directly on the shared query, and the
    // article is read after it closes, from the row the query then stands on.
    if (r->RecordCount() > 1) {
        auto scelta = vcl::create_scoped_form<TRICBAR>(nullptr);
        scelta->query = r;
        scelta->ShowModal();
    }
    const QString articolo = ARC->dataset_ricerca->testo("art_codice");
    // Without a dataset there is no record to put in edit, so the control is written directly.
    if (!gestione) {
        campo->set_Text(articolo);
        return;
    }
    // The comparison comes first so that an article already in the field does not put the record
    // in edit. If the record can't be edited, nothing is written.
    if (articolo == campo->Text() || !ARC->dataset_in_modifica(gestione))
        return;
    // A control bound to a column is written through the dataset's field, so the record itself
    // receives the value; an unbound one has only its text.
    if (auto* legato = qobject_cast<trzdbedit_vx*>(campo); legato && !legato->DataField().isEmpty())
        gestione->FieldByName(legato->DataField())->set_AsString(articolo);
    else
        campo->set_Text(articolo);
}

// Common entry of the three searches by code. The columns left in the dataset depend on tipo: the
// supplier search gives art_codice, the alternative one gives codice, and the serial one gives the
// whole lot row.
bool TFORMBASE::cerca_articolo_per_codice(const QString& tipo, const QString& codice, const QString& frn_codice)
{
    TMyQuery_vx* r = ARC->dataset_ricerca;
    // Closing first matters for an unknown tipo: no search runs, the dataset stays closed and the
    // result is false instead of a leftover row.
    r->Close();
    r->SQL().Clear();
    if (tipo == QStringLiteral("fornitore"))
        cerca_per_codice_fornitore(codice, frn_codice);
    else if (tipo == QStringLiteral("serie"))
        cerca_per_lotto(codice);
    else if (tipo == QStringLiteral("alternativo"))
        cerca_per_codice_alternativo(codice);
    // Active is tested before IsEmpty, so a closed dataset is never asked for its rows.
    return r->Active() && !r->IsEmpty();
}

// The supplier value is passed only when there is one. This has to agree with the SQL text:
// callers add riga_fornitore under the same condition, otherwise the parameter and the statement
// would not match.
bool TFORMBASE::apri_ricerca_fornitore(const QStringList& righe, const QString& codice, const QString& frn_codice)
{
    return frn_codice.isEmpty() ? apri_ricerca(righe, {{"codice", codice}})
                                : apri_ricerca(righe, {{"codice", codice}, {"frn_codice", frn_codice}});
}

// A supplier's code may be on the arf row itself or on one of the further rows in arfart that
// point to it through id_arf. Both sources are searched together.
void TFORMBASE::cerca_per_codice_fornitore(const QString& codice, const QString& frn_codice)
{
    const bool per_fornitore = !frn_codice.isEmpty();
    QStringList righe{QStringLiteral("select arf.frn_codice, arf.art_codice, arf.codice_articolo_fornitore"),
                      QStringLiteral("from arf where arf.codice_articolo_fornitore = :codice")};
    // The filter is added to each half of the union separately, since a where clause applies only
    // to its own select.
    if (per_fornitore)
        righe << riga_fornitore;
    righe << QStringLiteral("union all")
          << QStringLiteral("select arf.frn_codice, arf.art_codice, arfart.codice_articolo_fornitore")
          << QStringLiteral("from arfart") << QStringLiteral("inner join arf on arf.id = arfart.id_arf")
          << QStringLiteral("where arfart.codice_articolo_fornitore = :codice");
    if (per_fornitore)
        righe << riga_fornitore;
    apri_ricerca_fornitore(righe, codice, frn_codice);
    const int trovati = ARC->dataset_ricerca->RecordCount();
    // With no row or a single one the result already stands as the answer; the user is asked only
    // when there is a real choice.
    if (trovati > 1)
        scegli_codice_fornitore(codice, frn_codice, trovati);
}

// Runs in three passes over the shared dataset: the message, a list with descriptions for the user
// to choose from, and a last search for the chosen row. The last one restores the three columns of
// the plain supplier search, so the caller reads the same result whether or not a choice was
// needed.
void TFORMBASE::scegli_codice_fornitore(const QString& codice, const QString& frn_codice, int trovati)
{
    const bool per_fornitore = !frn_codice.isEmpty();
    mostra_messaggio(200,
                     QStringLiteral("sono stati trovati ") + QString::number(trovati) +
                         QStringLiteral(" codici fornitore che soddisfano la ricerca") + u'\r' +
                         QStringLiteral("selezionare quello desiderato nella lista seguente"));
    // The joins bring in the descriptions shown in the list; being inner joins, they list only
    // codes whose supplier and article both exist.
    QStringList elenco{QStringLiteral("select frn.codice frn_codice, frn.descrizione1 frn_descrizione1,"),
                       QStringLiteral("art.codice art_codice, art.descrizione1 art_descrizione1, "
                                      "arf.codice_articolo_fornitore"),
                       QStringLiteral("from arf"),
                       QStringLiteral("inner join frn on frn.codice = arf.frn_codice"),
                       QStringLiteral("inner join art on art.codice = arf.art_codice"),
                       QStringLiteral("where codice_articolo_fornitore = :codice")};
    if (per_fornitore)
        elenco << riga_fornitore;
    elenco << QStringLiteral("union all")
           << QStringLiteral("select frn.codice frn_codice, frn.descrizione1 frn_descrizione1,")
           << QStringLiteral("art.codice art_codice, art.descrizione1 art_descrizione1, "
                             "arfart.codice_articolo_fornitore")
           << QStringLiteral("from arfart") << QStringLiteral("inner join arf on arf.id = arfart.id_arf")
           << QStringLiteral("inner join frn on frn.codice = arf.frn_codice")
           << QStringLiteral("inner join art on art.codice = arf.art_codice")
           << QStringLiteral("where arfart.codice_articolo_fornitore = :codice");
    if (per_fornitore)
        elenco << riga_fornitore;
    // This sorts the whole union by its first column, the supplier code, and so must follow both
    // halves.
    elenco << QStringLiteral("order by 1");
    apri_ricerca_fornitore(elenco, codice, frn_codice);
    auto scelta = vcl::create_scoped_form<TRICARF>(nullptr);
    scelta->query = ARC->dataset_ricerca;
    scelta->ShowModal();
    // The list is replaced only after the dialog has closed, because the dialog was showing this
    // very dataset. Supplier, article and code are all needed, as one supplier code can belong to
    // several articles or suppliers.
    apri_ricerca({QStringLiteral("select arf.frn_codice, arf.art_codice, arf.codice_articolo_fornitore from arf"),
                  QStringLiteral("where arf.codice_articolo_fornitore = :codice_scelto"),
                  QStringLiteral("and arf.frn_codice = :frn_scelto"),
                  QStringLiteral("and arf.art_codice = :art_scelto"), QStringLiteral("union all"),
                  QStringLiteral("select arf.frn_codice, arf.art_codice, arfart.codice_articolo_fornitore "
                                 "from arfart"),
                  QStringLiteral("inner join arf on arf.id = arfart.id_arf"),
                  QStringLiteral("where arfart.codice_articolo_fornitore = :codice_scelto"),
                  QStringLiteral("and arf.frn_codice = :frn_scelto"),
                  QStringLiteral("and arf.art_codice = :art_scelto")},
                 {{"codice_scelto", scelta->codice_articolo_fornitore},
                  {"frn_scelto", scelta->frn_codice},
                  {"art_scelto", scelta->art_codice}});
}

// Looks the serial code up in the lot table and leaves at most one row.
void TFORMBASE::cerca_per_lotto(const QString& codice)
{
    const QString sql = QStringLiteral("select * from lot where lotto = :lotto");
    apri_ricerca({sql}, {{"lotto", codice}});
    const int trovati = ARC->dataset_ricerca->RecordCount();
    // This branch covers no row as well as one: the typed lot is remembered in both cases, and
    // only the emptiness of the dataset tells the caller whether it exists.
    if (trovati < 2) {
        ARC->codici.lotto_ricerca_articolo = codice;
    } else {
        mostra_messaggio(200,
                         QStringLiteral("sono stati trovati ") + QString::number(trovati) +
                             QStringLiteral(" codici lotto che soddisfano la ricerca") + u'\r' +
                             QStringLiteral("verrà selezionato solo il primo dei ") + QString::number(trovati));
        // The search is repeated so that the dataset really holds a single row. There is no order
        // by, so which lot comes first is up to the database.
        apri_ricerca({sql + QStringLiteral(" limit 1")}, {{"lotto", codice}});
    }
}

void TFORMBASE::cerca_per_codice_alternativo(const QString& codice)
{
    const QString sql = QStringLiteral("select codice from art where codice_alternativo = :codice");
    // Without the second condition an empty search code would match every article that has no
    // alternative code.
    apri_ricerca({sql + QStringLiteral(" and codice_alternativo <> ''")}, {{"codice", codice}});
    const int trovati = ARC->dataset_ricerca->RecordCount();
    // As for lots, several matches are announced and then reduced to one by a second search with
    // limit 1.
    if (trovati > 1) {
        mostra_messaggio(200,
                         QStringLiteral("sono stati trovati ") + QString::number(trovati) +
                             QStringLiteral(" codici alternativi che soddisfano la ricerca") + u'\r' +
                             QStringLiteral("verrà selezionato solo il primo dei ") + QString::number(trovati));
        apri_ricerca({sql + QStringLiteral(" and codice_alternativo <> '' limit 1")}, {{"codice", codice}});
    }
}

// An empty frn_codice searches the codes of all suppliers.
bool TFORMBASE::cerca_articolo_per_codice_fornitore(const QString& codice, const QString& frn_codice)
{
    return cerca_articolo_per_codice(QStringLiteral("fornitore"), codice, frn_codice);
}

// The supplier plays no part in this search or in the alternative one, so an empty one is passed.
bool TFORMBASE::cerca_articolo_per_codice_serie(const QString& codice)
{
    return cerca_articolo_per_codice(QStringLiteral("serie"), codice, QString());
}

bool TFORMBASE::cerca_articolo_per_codice_alternativo(const QString& codice)
{
    return cerca_articolo_per_codice(QStringLiteral("alternativo"), codice, QString());
}

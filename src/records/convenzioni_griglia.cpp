/*
 * Extends, searches and colours a grid by rules that depend on who owns it. For extra columns, the
 * quoted aliases become grid columns, while the expressions and the join are spliced into the
 * query text through the word search at the top. A typed key is turned into a search rule by owner
 * and field type; the rule sets up the input box and the conversion of its answer before the
 * dataset is moved. Title colours are worked out afresh from the sort order on each call.
 */
#include "convenzioni_griglia.h"

#include <QApplication>
#include <algorithm>
#include <QPalette>

#include "DMARC.h"
#include "DateEpoch.h"
#include "FieldConvert.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVFORMBASE.h"
#include "QVIMPALF.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzDBGrid.h"

// ---- Splicing ----

qsizetype ultima_parola_principale(const QString& testo, const QString& parola)
{
    // An empty word would match at any position of the main statement, so it is turned away before
    // the scan.
    if (parola.isEmpty())
        return -1;
    qsizetype trovata = -1;
    int profondita = 0;
    QChar virgolette; // the quote of the text being read, else null
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (!virgolette.isNull()) {
            // A backslash inside '...' or "..." hides the next character, so \' does not close the
            // text; inside backquotes it is an ordinary character. A doubled quote needs no case
            // of its own: the first closes the text and the second opens it again.
            if (c == u'\\' && virgolette != u'`')
                ++i;
            else if (c == virgolette)
                virgolette = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            virgolette = c;
            continue;
        }
        // Only depth 0 is the main statement, and an unmatched ")" is ignored so the depth never
        // drops below 0. In "select a from t where x in (select y from u)" the word "from " gives
        // 9: the later one is met at depth 1 and passed over.
        if (c == u'(')
            ++profondita;
        else if (c == u')' && profondita > 0)
            --profondita;
        else if (profondita == 0 && QStringView(testo).sliced(i).startsWith(parola))
            trovata = i;
    }
    return trovata;
}

bool inserisci_prima_ultima(QString& testo, const QString& parola, const QString& frammento)
{
    const qsizetype posizione = ultima_parola_principale(testo, parola);
    if (posizione < 0)
        return false;
    testo.insert(posizione, frammento);
    return true;
}

// ---- Columns from the program's parameters ----

parametri_colonne_griglia leggi_parametri_colonne(const TFORMBASE& form)
{
    return {form.metadato("query_righe_campi"), form.metadato("query_righe_campo_01"),
            form.metadato("query_righe_join")};
}

namespace {

// The aliases written in double quotes, left to right; an alias left open
// at the end is no column.
QStringList alias_tra_virgolette(QString resto)
{
    QStringList alias;
    // Each turn cuts the text up to the opening quote, takes what precedes the closing one and
    // cuts that too: a.x "X", b.y "Y" gives X and then Y.
    for (qsizetype apertura = resto.indexOf(u'"'); apertura >= 0; apertura = resto.indexOf(u'"')) {
        resto.remove(0, apertura + 1);
        const qsizetype chiusura = resto.indexOf(u'"');
        if (chiusura < 0)
            break;
        alias << resto.left(chiusura);
        resto.remove(0, chiusura + 1);
    }
    return alias;
}

void aggiungi_colonna_parametro(vcl::TRzDBGrid* griglia, const QString& campo, const QString& titolo)
{
    griglia->Columns()->Add(campo, titolo)->Title()->set_Color(colori_griglia::giallo());
}

QString elemento_titoli(int n, const QString& testo, QChar separatore)
{
    QString e;
    ARC->estrai_elemento(n, testo, separatore, e);
    return e;
}

} // namespace

QString aggiungi_colonne_parametri(vcl::TRzDBGrid* griglia, const QString& testo_query,
                                   const parametri_colonne_griglia& parametri, membro_griglia membro)
{
    // Without expressions the query comes back unchanged, and the join is then ignored too.
    const QString campi = parametri.campi.trimmed();
    if (campi.isEmpty())
        return testo_query;
    const QStringList alias = alias_tra_virgolette(parametri.campi);
    for (int i = 0; i < alias.size(); ++i) {
        // Titles are matched to aliases by position, counted from 1; a column with no title shows
        // its alias.
        const QString titolo = elemento_titoli(i + 1, parametri.titoli, u',');
        aggiungi_colonna_parametro(griglia, alias[i], titolo.isEmpty() ? alias[i] : titolo);
    }
    QString testo = testo_query;
    // The fragment brings its own comma and blanks: "select a from t" with b.x "X" becomes "select
    // a , b.x "X" from t".
    inserisci_prima_ultima(testo, QStringLiteral("from "), QStringLiteral(", ") + campi + QStringLiteral(" "));
    const QString join = parametri.join.trimmed();
    // The insertion happens inside the condition: a join placed before "where " ends the matter,
    // and only a failed insertion goes on to the test for the detail grid.
    if (!join.isEmpty() &&
        !inserisci_prima_ultima(testo, QStringLiteral("where "), QStringLiteral(" ") + join + QStringLiteral(" ")) &&
        membro == membro_griglia::gesgri)
        testo += QStringLiteral(" ") + join;
    return testo;
}

// ---- Search by a typed character ----

namespace {

// How the box's answer is converted before the dataset is searched; nessuno means the key opens no
// box.
enum class valore_cercato { nessuno, testo, data, intero, decimale };

struct regola_ricerca {
    valore_cercato valore = valore_cercato::nessuno;
    QString tipo_campo;
    int larghezza = 0;
};

// Codes 32 to 122 run from the blank to "z", so control keys such as Backspace (8), Enter (13) and
// Esc (27) open no search.
bool carattere_ricercabile(QChar c) { return c.unicode() >= 32 && c.unicode() <= 122; }
bool cifra_digitata(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads the field's type directly: text takes a character in the searchable range, the other types
// only a digit, and those that are not dates are searched as whole numbers.
regola_ricerca regola_codici(const TField* campo, QChar tasto)
{
    const TFieldType tipo = campo->DataType();
    if (tipo == ftString || tipo == ftWideString)
        return carattere_ricercabile(tasto)
            ? regola_ricerca{valore_cercato::testo, QStringLiteral("alfa"), campo->Size()}
            : regola_ricerca{};
    if (!cifra_digitata(tasto))
        return {};
    if (tipo == ftDate)
        return {valore_cercato::data, QStringLiteral("alfa"), 8};
    return {valore_cercato::intero, QStringLiteral("alfa"), 10};
}

// Goes by the category the data module gives the type, not by the type itself; a category that is
// none of the four named here leaves the key alone.
regola_ricerca regola_dettagli(const TField* campo, QChar tasto)
{
    QString categoria;
    ARC->tipo_dato_campo(campo->DataType(), categoria);
    if (categoria == QStringLiteral("char"))
        return carattere_ricercabile(tasto)
            ? regola_ricerca{valore_cercato::testo, QStringLiteral("alfa"), campo->Size()}
            : regola_ricerca{};
    if (!cifra_digitata(tasto))
        return {};
    if (categoria == QStringLiteral("data"))
        return {valore_cercato::data, QStringLiteral("data"), 8};
    if (categoria == QStringLiteral("int") || categoria == QStringLiteral("num"))
        return {valore_cercato::decimale, QStringLiteral("numero"), 10};
    return {};
}

regola_ricerca regola_ricerca_membro(membro_griglia membro, const TField* campo, QChar tasto, bool disabilita_input)
{
    switch (membro) {
    case membro_griglia::gesgrd: return regola_codici(campo, tasto);
    case membro_griglia::gesgri: return regola_dettagli(campo, tasto);
    case membro_griglia::visgri:
        // The code list treats its column as text whatever its type, and does not look at the
        // character here.
        return disabilita_input ? regola_ricerca{}
                                : regola_ricerca{valore_cercato::testo, QStringLiteral("alfa"), campo->Size()};
    case membro_griglia::gesdoc: break;
    }
    return {};
}

QVariant valore_da_cercare(valore_cercato tipo, const QVariant& risposta)
{
    switch (tipo) {
    case valore_cercato::data:
        // The answer may be a real date or the text as typed, so both are accepted.
        if (risposta.metaType().id() == QMetaType::QDate && risposta.toDate().isValid())
            return risposta.toDate();
        return data_digitata(risposta.toString());
    case valore_cercato::intero: {
        bool ok = false;
        const int n = risposta.toString().trimmed().toInt(&ok);
        return ok ? n : 0;
    }
    case valore_cercato::decimale: {
        if (risposta.metaType().id() == QMetaType::Double)
            return risposta.toDouble();
        double n = 0;
        return vcl::TryStrToFloat(risposta.toString(), n) ? n : 0.0;
    }
    default: return risposta.toString();
    }
}

} // namespace

QDate data_digitata(const QString& testo)
{
    QString scritta = testo;
    // "310124" becomes "31/01/2024" and "31012024" becomes the same text, so one parser serves
    // both forms.
    if (testo.size() == 6)
        scritta = testo.left(2) + u'/' + testo.mid(2, 2) + QStringLiteral("/20") + testo.mid(4, 2);
    else if (testo.size() == 8)
        scritta = testo.left(2) + u'/' + testo.mid(2, 2) + u'/' + testo.mid(4, 4);
    QDate data;
    return db::parse_date(scritta, data) && data.isValid() ? data : vcl::zero_date();
}

bool ricerca_digitata(QWidget* proprietario, vcl::TRzDBGrid* griglia, membro_griglia membro, QChar& tasto,
                      bool disabilita_input)
{
    TField* campo = griglia->SelectedField();
    TDataSet* dati = griglia->DataSource() ? griglia->DataSource()->DataSet() : nullptr;
    if (!campo || !dati || tasto.isNull())
        return false;
    const regola_ricerca r = regola_ricerca_membro(membro, campo, tasto, disabilita_input);
    if (r.valore == valore_cercato::nessuno)
        return false;
    const QString titolo = griglia->Columns()->Items(griglia->SelectedIndex())->Title()->Caption();
    const QString nome_campo = campo->FieldName();
    // The character is copied before the key is cleared; the key stays consumed even if the box is
    // left with Esc.
    const QString digitato(tasto);
    tasto = QChar();

    auto box = vcl::create_scoped_form<TIMPALF>(proprietario);
    box->v_form_caption = titolo;
    box->v_descrizione_caption = titolo;
    box->valore_passato = digitato;
    box->decimali = 0;
    box->tipo_campo = r.tipo_campo;
    box->v_width_campo = r.larghezza;
    if (membro == membro_griglia::visgri) {
        box->input_visarc = true;
        box->help.clear();
    }
    box->ShowModal();
    if (box->premuto_escape)
        return true;
    const QVariant valore = valore_da_cercare(r.valore, box->valore_passato);
    // Only text is searched by its beginning and without regard to case, so "ab" finds "Abaco";
    // dates and numbers get neither option.
    const TLocateOptions opzioni = r.valore == valore_cercato::testo ? TLocateOptions(loCaseInsensitive | loPartialKey)
                                                                     : TLocateOptions();
    dati->Locate(nome_campo, valore, opzioni);
    return true;
}

// ---- Colours ----

namespace {

bool campo_ordinamento_uguale(const vcl::TColumn* colonna, const QString& nome)
{
    return !nome.isEmpty() && colonna->FieldName().compare(nome, Qt::CaseInsensitive) == 0;
}

QString prima_parola_ordinamento(const QString& testo) { return testo.trimmed().section(u' ', 0, 0); }

} // namespace

namespace colori_griglia {
QColor lime() { return sfondo_stile(&TARC::st_Lime); }
QColor giallo() { return sfondo_stile(&TARC::st_Yellow); }
QColor acqua() { return sfondo_stile(&TARC::st_Aqua); }
} // namespace colori_griglia

void colora_titoli_ordinamento(vcl::TRzDBGrid* griglia, membro_griglia membro, const QStringList& ordinamento)
{
    QList<QColor> colori{colori_griglia::lime()};
    if (membro == membro_griglia::gesgrd)
        colori << colori_griglia::acqua() << colori_griglia::verde_soldi;
    for (int c = 0; c < griglia->Columns()->Count(); ++c) {
        vcl::TColumn* colonna = griglia->Columns()->Items(c);
        QColor colore = membro == membro_griglia::visgri ? colori_griglia::acqua() : colori_griglia::giallo();
        // Runs from the last sort field to the first so that the first wins when a column appears
        // twice: with {"cod", "cod"} in the code grid the title turns aqua at i = 1 and lime at i
        // = 0. The smaller of the two sizes keeps both lists in range.
        for (int i = int(std::min(colori.size(), ordinamento.size())) - 1; i >= 0; --i) {
            const bool e_questo = campo_ordinamento_uguale(colonna, ordinamento[i]) ||
                (membro == membro_griglia::gesgri &&
                 campo_ordinamento_uguale(colonna, prima_parola_ordinamento(ordinamento[i])));
            if (e_questo)
                colore = colori[i];
        }
        colonna->Title()->set_Color(colore);
    }
}

void colora_titoli_posizione(vcl::TRzDBGrid* griglia, int posizione)
{
    // The loop counts from 0 and `posizione` from 1; a position outside the columns leaves every
    // title aqua.
    for (int c = 0; c < griglia->Columns()->Count(); ++c)
        griglia->Columns()->Items(c)->Title()->set_Color(c + 1 == posizione ? colori_griglia::lime()
                                                                            : colori_griglia::acqua());
}

QColor colore_riga_selezionata(bool inserimento)
{
    return inserimento ? colori_griglia::lime() : QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

// The detail grid of the header-code base: its query rebuilt with the
// column filter, the extra lines and the order; the detail under the cursor
// loaded into `tabella`; sorting by title, the filter button and drawing.
#include "QVGESGRI.h"

#include <QApplication>
#include <QPainter>

#include "DMARC.h"
#include "Exception.h"
#include "FieldConvert.h"
#include "FormKit.h"
#include "QVIMPFILTR.h"
#include "DateEpoch.h"
#include "FormatFloat.h"
#include "SqlIdentifier.h"
#include "SysUtils.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzToolButton.h"
#include "convenzioni_griglia.h"
#include "costanti_schermata.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// A sort text as the grid's query takes it: a column, optionally with its
// table, and optionally "asc" or "desc".
bool gesgri_ordinamento_valido(const QString& testo)
{
    // The sort text goes into the SQL as it is, since a column cannot be a parameter. Commas are
    // refused so that it stays a single column; the key columns are added separately.
    return !testo.contains(u',') && db::is_identifier(testo, db::identifier::order_by);
}

bool gesgri_carattere_nome(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The operator's words in the caption of a filtered grid.
QString gesgri_parole_operatore(const QString& operatore)
{
    // Also serves as the list of accepted operators: riga_filtro_colonna refuses one for which
    // this function returns an empty text.
    static const std::pair<const char*, const char*> parole[] = {
        {">", "maggiore di "},           {"<", "minore di "},           {"=", "uguale a "}, {"<>", "diverso da "},
        {">=", "uguale o maggiore di "}, {"<=", "uguale o minore di "},
    };
    for (const auto& [op, testo] : parole)
        if (operatore == QLatin1String(op))
            return QLatin1String(testo);
    return QString();
}

QString gesgri_categoria(const TField* campo)
{
    // Stays empty for a null field, and riga_filtro_colonna then adds no condition.
    QString categoria;
    if (campo)
        ARC->tipo_dato_campo(campo->DataType(), categoria);
    return categoria;
}

double gesgri_decimale(const QString& testo)
{
    double n = 0;
    // Text that is not a number counts as 0 instead of raising an error.
    return vcl::TryStrToFloat(testo, n) ? n : 0.0;
}

QDate gesgri_data(const QString& testo, const QDate& mancante)
{
    QDate data;
    // The caller chooses the substitute for an unreadable date: data_codice for the base code, the
    // zero date for a filter value.
    return db::parse_date(testo, data) && data.isValid() ? data : mancante;
}

} // namespace

// ---------------------------------------------------------------------------
// The column filter's condition

QString TGESGRI::parametro_filtro() const
{
    QString nome = campo_filtro;
    // A dot cannot be part of a parameter name, so "righe.codice" becomes "righe_codice".
    nome.replace(u'.', u'_');
    return nome;
}

TField* TGESGRI::campo_griglia_filtro() const
{
    if (!query->Active())
        return nullptr;
    // The query's fields carry no table prefix: "righe.codice" is looked up as "codice".
    const qsizetype punto = campo_filtro.indexOf(u'.');
    const QString nome = punto >= 0 ? campo_filtro.mid(punto + 1).trimmed() : campo_filtro.trimmed();
    return query->FindField(nome);
}

QString TGESGRI::espressione_filtro() const
{
    // A select alias cannot be used in a "where" condition, so the expression behind it is needed.
    // In "select codice, upper(nome) cliente from righe" the filter on "cliente" must work on
    // "upper(nome)".
    const qsizetype fine = testo_query.indexOf(QStringLiteral("from "), 0, Qt::CaseInsensitive);
    // "select" has 6 characters, so the list starts at the space after it. That space lets even
    // the first column match the search text, which begins with a space.
    const QString lista = fine > 6 ? testo_query.mid(6, fine - 6) : QString();
    const QString cercato = u' ' + campo_filtro;
    for (qsizetype p = lista.indexOf(cercato, 0, Qt::CaseInsensitive); p >= 0;
         p = lista.indexOf(cercato, p + 1, Qt::CaseInsensitive)) {
        // The name must end here: a search for "tot" passes over "totale" and goes on to the next
        // occurrence.
        const qsizetype dopo = p + cercato.size();
        if (dopo < lista.size() && gesgri_carattere_nome(lista[dopo]))
            continue;
        // Back to the "," or "*" that ends the previous item; those inside
        // the parentheses of a function's arguments do not count.
        qsizetype inizio = p;
        // Read backwards, ")" opens a level and "(" closes it. In "codice, concat(a, b) nome" the
        // comma between a and b is met at level 1 and skipped, and the one after "codice" at level
        // 0 ends the walk, leaving "concat(a, b)".
        for (int livello = 0; inizio > 0; --inizio) {
            const QChar c = lista[inizio - 1];
            if (c == u')')
                ++livello;
            else if (c == u'(')
                --livello;
            else if (livello == 0 && (c == u',' || c == u'*'))
                break;
        }
        const QString espressione = lista.mid(inizio, p - inizio).trimmed();
        // A plain column after a comma is no alias: its name is the expression.
        if (!espressione.isEmpty())
            return espressione;
        // The first whole match settles it; later occurrences of the name are not looked at.
        break;
    }
    return campo_filtro;
}

QString TGESGRI::riga_filtro_colonna() const
{
    // The column's kind comes from the open grid query, so this must run before the query is
    // closed. A closed query or an unknown column gives no category and hence no condition.
    const QString categoria = gesgri_categoria(campo_griglia_filtro());
    static const QStringList conosciute{QStringLiteral("char"), QStringLiteral("data"), QStringLiteral("int"),
                                        QStringLiteral("num")};
    if (!conosciute.contains(categoria))
        return QString();
    // The operator is written into the SQL as text, so one outside the known list is refused.
    if (gesgri_parole_operatore(operazione_filtro).isEmpty())
        throw vcl::Exception(QStringLiteral("operatore del filtro non valido: ") + operazione_filtro);
    // Every kind of value travels as a parameter, text included.
    return QStringLiteral("and ") + espressione_filtro() + u' ' + operazione_filtro + QStringLiteral(" :") +
        parametro_filtro();
}

// ---------------------------------------------------------------------------
// The grid's query

QVariantList TGESGRI::chiave_da_ricordare()
{
    QVariantList valori;
    // After a deletion `tabella` holds no record: the whole key comes from
    // the grid's row, so the relocation finds a row that exists.
    TDataSet* origine = in_cancellazione ? static_cast<TDataSet*>(query) : static_cast<TDataSet*>(tabella);
    // Valid for one rebuild; the next one takes the key from `tabella` again.
    in_cancellazione = false;
    for (int i = 0; i < int(campi_chiave) && i < campi_codice_tabella.size(); ++i) {
        // A missing record or field still adds an empty value, so each value keeps the position of
        // its key column.
        const TField* campo = origine->Active() && !origine->IsEmpty() ? origine->FindField(campi_codice_tabella[i])
                                                                       : nullptr;
        valori << (campo ? campo->Value() : QVariant());
    }
    return valori;
}

void TGESGRI::lega_codice_base()
{
    if (query->ParamCount() == 0)
        return;
    const QString testo = control_codice_base ? control_codice_base->Text() : QString();
    TParam* primo = query->Params(0);
    // The first parameter is the base code, bound with the type set for the screen. A number that
    // cannot be read becomes 0, and a date that cannot be read becomes data_codice.
    if (codice_base_tipo == QStringLiteral("numero"))
        primo->set_AsFloat(gesgri_decimale(testo));
    else if (codice_base_tipo == QStringLiteral("data"))
        primo->set_AsDate(gesgri_data(testo, data_codice));
    else
        primo->set_AsString(testo);
    // The parts of a base code of several fields; the filter's own
    // parameter, which follows them, is never among them.
    const trzdbedit_vx* parti[] = {v_codice_base_01, v_codice_base_02, v_codice_base_03, v_codice_base_04};
    const QString filtro = filtro_attivo() ? parametro_filtro() : QString();
    // Parameter 1 takes its text from v_codice_base_01, parameter 2 from v_codice_base_02, and so
    // on up to 4. With parameters a, b and the filter's c, b is bound from the first part and c is
    // passed over.
    for (int i = 1; i <= 4 && i < query->ParamCount(); ++i)
        if (query->Params(i)->Name().compare(filtro, Qt::CaseInsensitive) != 0)
            query->Params(i)->set_AsString(parti[i - 1]->Text());
}

void TGESGRI::aggiorna_griglia()
{
    if (!testo_query.isEmpty()) {
        // Everything that reads the open query, or that can raise an exception, is done before
        // Close. An invalid operator or sort column thus leaves the grid as it was.
        const QVariantList ricordata = chiave_da_ricordare();
        const QString riga_filtro = filtro_attivo() ? riga_filtro_colonna() : QString();
        const QString categoria = filtro_attivo() ? gesgri_categoria(campo_griglia_filtro()) : QString();
        if (!ordinamento.isEmpty() && !gesgri_ordinamento_valido(ordinamento))
            throw vcl::Exception(QStringLiteral("colonna di ordinamento non valida: ") + ordinamento);

        query->Close();
        // Also removes a filter set on the dataset itself, so the rebuilt grid shows what its SQL
        // returns.
        query->set_Filtered(false);
        query->set_Filter(QString());
        filtro_impostato.clear();
        // Starts again from the base text each time, so lines added by an earlier rebuild do not
        // pile up. The conditions follow, and the order must come last.
        query->SQL().set_Text(testo_query);
        if (!riga_filtro.isEmpty())
            query->SQL().Add(riga_filtro);
        if (!filtro_extra.isEmpty())
            query->SQL().Add(filtro_extra);
        if (!testo_query_extra.isEmpty())
            query->SQL().Add(testo_query_extra);
        QStringList ordine;
        if (!ordinamento.isEmpty())
            ordine << ordinamento;
        if (!campi_codice.isEmpty())
            ordine << campi_codice;
        if (!ordine.isEmpty())
            query->SQL().Add(QStringLiteral("order by ") + ordine.join(u','));
        // The parameter exists only when the condition line was added. Its value is kept as text
        // and converted here by the column's kind; an unreadable integer becomes 0.
        if (!riga_filtro.isEmpty()) {
            TParam* p = query->ParamByName(parametro_filtro());
            if (categoria == QStringLiteral("char"))
                p->set_AsString(valore_filtro);
            else if (categoria == QStringLiteral("data"))
                p->set_AsDate(gesgri_data(valore_filtro, vcl::zero_date()));
            else if (categoria == QStringLiteral("int"))
                p->set_AsInteger(vcl::StrToIntDef(valore_filtro.trimmed(), 0));
            else
                p->set_AsFloat(gesgri_decimale(valore_filtro));
        }
        lega_codice_base();
        query->Open();
        // With no row under the cursor, the loading is asked for explicitly. It looks for an empty
        // key, so that `tabella` does not go on holding a detail of the previous base code.
        if (query->IsEmpty()) {
            carica_record_griglia();
            return;
        }
        colora_titoli_ordinamento(v_griglia, membro_griglia::gesgri, {ordinamento});
        // Returns to the remembered detail. Locate takes a single value for a key of one column
        // and a list for more; when the key is not found the cursor stays where Open left it.
        if (!ricordata.isEmpty() && !chiave.isEmpty())
            query->Locate(chiave, ricordata.size() == 1 ? ricordata.front() : QVariant(ricordata));
        return;
    }
    // Without a query text of its own the grid is not rebuilt: an empty or closed one still
    // refreshes the detail, and a filled one just gets its sort title coloured.
    if (!query->Active() || query->IsEmpty()) {
        carica_record_griglia();
        return;
    }
    colora_titoli_ordinamento(v_griglia, membro_griglia::gesgri, {ordinamento});
}

bool TGESGRI::carica_record_griglia()
{
    // Keys of 2 to 8 columns are handled, matching the eight name members below; outside that
    // range `tabella` is left untouched.
    if (campi_chiave < 2 || campi_chiave > 8)
        return false;
    const QString* nomi[] = {&nome_campo_codice_01, &nome_campo_codice_02, &nome_campo_codice_03,
                             &nome_campo_codice_04, &nome_campo_codice_05, &nome_campo_codice_06,
                             &nome_campo_codice_07, &nome_campo_codice_08};
    QVariantList valori;
    // Without a current row the values are all empty strings, but the list still has one for each
    // key column.
    const bool riga = query->Active() && !query->IsEmpty();
    for (int i = 0; i < int(campi_chiave); ++i) {
        const TField* campo = riga ? query->FindField(*nomi[i]) : nullptr;
        valori << (campo ? campo->AsString() : QString());
    }
    const bool trovato = apri_tabella(QVariant(valori));
    tabella_locate_extra();
    // When no detail was found, the descriptions are refreshed from here so that they match the
    // empty record.
    if (!trovato)
        visualizza_descrizioni();
    return trovato;
}

// ---------------------------------------------------------------------------
// Grid events

void TGESGRI::queryAfterScroll(TDataSet*)
{
    // With the grid focused, Cancel returns `tabella` to browse state and the new row is loaded.
    // Without the focus, a detail being edited or inserted is left alone, and the state test below
    // skips the loading.
    const bool a_fuoco = griglia_a_fuoco();
    if (a_fuoco)
        tabella->Cancel();
    if (tabella->State() == dsBrowse)
        carica_record_griglia();
    // Follows the loading, because the link's value is read from the key panel's edits.
    if (a_fuoco)
        imposta_collegamento_f5();
}

void TGESGRI::v_grigliaTitleClick(vcl::TColumn* colonna)
{
    if (ordinamento_fisso || !colonna)
        return;
    const QString nome = colonna->FieldName().toLower();
    // A column a site added under a free alias cannot name the order.
    if (!gesgri_ordinamento_valido(nome))
        return;
    // Replaces the whole sort text, so a previous "desc" goes too: with "data desc" in force, a
    // click on the codice title gives "codice", ascending.
    ordinamento = nome;
    // Gives a derived screen its chance to adjust the query texts before they are used.
    prepara_griglia();
    aggiorna_griglia();
}

void TGESGRI::v_grigliaKeyPress(QObject*, QChar& key)
{
    ricerca_digitata(this, v_griglia, membro_griglia::gesgri, key);
}

void TGESGRI::v_grigliaCellColors(bool selezionata, vcl::TCellColors& colori) const
{
    // Recolours the selected row when the focus is elsewhere, so the user still sees which detail
    // is open below. With the focus in the grid the colours stay as passed in.
    if (!selezionata || v_griglia->hasFocus())
        return;
    colori.background = colore_riga_selezionata(tabella->State() == dsInsert);
    colori.foreground = Qt::black;
}

// ---------------------------------------------------------------------------
// The filter button

void TGESGRI::tool_filtroClick(QObject*)
{
    // The button is already up when a click has released it. An empty campo_filtro is what
    // switches the filter off, so it is cleared before the rebuild.
    if (!tool_filtro->Down()) {
        set_Caption(testo_caption);
        campo_filtro.clear();
        valore_filtro.clear();
        operazione_filtro.clear();
        tool_filtro->set_Hint(QStringLiteral("abilita filtro su colonne ordinamento"));
        // In the base panel a new filter cannot be started, so once released the button is
        // disabled, as pannello_codice_baseEnter does on entry.
        if (parte_attiva == parte::codice_base)
            tool_filtro->setEnabled(false);
        aggiorna_griglia();
        return;
    }
    // Takes the column without its direction: "data desc" gives "data".
    campo_filtro = ordinamento.trimmed().section(u' ', 0, 0);
    titolo_filtro.clear();
    for (int c = 0; c < v_griglia->Columns()->Count(); ++c)
        if (v_griglia->Columns()->Items(c)->FieldName().compare(campo_filtro, Qt::CaseInsensitive) == 0) {
            titolo_filtro = v_griglia->Columns()->Items(c)->Title()->Caption();
            break;
        }
    // If no grid column carries that field name, the first column's title is shown instead.
    if (titolo_filtro.isEmpty() && v_griglia->Columns()->Count() > 0)
        titolo_filtro = v_griglia->Columns()->Items(0)->Title()->Caption();
    if (operazione_filtro.isEmpty())
        operazione_filtro = QStringLiteral("=");

    // Null when the query is closed or lacks the column. The type is then ftUnknown, no branch
    // below applies, and the dialog keeps its own settings for kind and width.
    const TField* campo = campo_griglia_filtro();
    // The current row's value is proposed, so filtering on what the cursor shows takes a single
    // confirmation.
    const QVariant proposto = campo && !query->IsEmpty() ? campo->Value() : QVariant();
    auto dialogo = vcl::create_scoped_form<TIMPFILTR>(this);
    dialogo->v_form_caption = QStringLiteral("Impostazione valore del filtro");
    dialogo->v_descrizione_caption = titolo_filtro;
    dialogo->help = QStringLiteral("valore del filtro");
    dialogo->input_visarc = false;
    dialogo->operazione = operazione_filtro;
    const TFieldType tipo = campo ? campo->DataType() : ftUnknown;
    if (tipo == ftString || tipo == ftWideString) {
        dialogo->v_width_campo = campo->Size();
        dialogo->tipo_campo = QStringLiteral("alfa");
        dialogo->valore_passato = proposto.toString();
    } else if (tipo == ftDate) {
        dialogo->v_width_campo = 0;
        dialogo->tipo_campo = QStringLiteral("data");
        // An empty grid or a null date proposes today.
        dialogo->valore_passato = proposto.toDate().isValid() ? proposto.toDate() : QDate::currentDate();
    } else if (tipo == ftSmallint || tipo == ftInteger) {
        dialogo->v_width_campo = 10;
        dialogo->tipo_campo = QStringLiteral("numero");
        dialogo->valore_passato = proposto.toInt();
    } else if (tipo == ftFloat) {
        dialogo->v_width_campo = 18;
        dialogo->decimali = 6;
        dialogo->tipo_campo = QStringLiteral("numero");
        dialogo->valore_passato = proposto.toDouble();
    }
    dialogo->ShowModal();
    // Esc gives the filter up: without clearing campo_filtro, the next rebuild would take the
    // filter as active although the button is up.
    if (dialogo->premuto_escape) {
        tool_filtro->set_Down(false);
        campo_filtro.clear();
        return;
    }
    operazione_filtro = dialogo->operatore_scelto();
    const QVariant valore = dialogo->valore_passato;
    // The value is stored as text and read back in aggiorna_griglia, so each form must match its
    // reader: date_text with parse_date, FloatToStr with TryStrToFloat.
    valore_filtro = valore.typeId() == QMetaType::QDate ? db::date_text(valore.toDate())
        : valore.typeId() == QMetaType::Double          ? vcl::FloatToStr(valore.toDouble())
                                                        : valore.toString();
    // Starts from the saved caption, so a second filter replaces the first one's text. A screen
    // "Righe" filtered on Quantita above 5 shows "Righe  filtro: [Quantita maggiore di 5]".
    set_Caption(testo_caption + QStringLiteral("  filtro: [") + titolo_filtro + u' ' +
                gesgri_parole_operatore(operazione_filtro) + valore_filtro + u']');
    tool_filtro->set_Hint(QStringLiteral("disabilita filtro su colonne ordinamento\rfiltro impostato:\r") +
                          campo_filtro + u' ' + operazione_filtro + u' ' + valore_filtro);
    tool_filtro->set_Down(true);
    // Comes last, when the column, operator and value that it reads are all set.
    aggiorna_griglia();
}

/*
 * Runs a side list of the records that share one field value with the record screen's current
 * record. On show, the screen's own SQL is cut before its where clause, given a new condition with
 * one parameter, opened, and then reopened sorted by column position. A scroll in the list copies
 * the row's values into the screen's query parameters and reopens that query, so the screen
 * follows. Closing puts the screen's base filter back.
 */
#include "QVNAVIGA.h"

#include <QApplication>
#include <QPalette>

#include "AlignControls.h"
#include "ClassRegistry.h"
#include "DMARC.h"
#include "FieldConvert.h"
#include "FormKit.h"
#include "QVFORMBASE.h"
#include "ScreenList.h"
#include "tasto_invio.h"
#include "TColumnTitle.h"
#include "TDataSet.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "convenzioni_griglia.h"
#include "mostra_messaggio.h"
#include "programmi_aperti.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

const QString parametro_navigatore = QStringLiteral("parametro_01");

// "campo,titolo": the field and its caption; an item without a comma is both.
struct voce_navigatore {
    QString campo;
    QString titolo;
};

// Splits at the first comma, so a caption may hold commas itself: "a,b,c" gives the field "a" and
// the caption "b,c". One ";" left at the caption's end is dropped.
voce_navigatore leggi_voce_navigatore(const QString& voce)
{
    const qsizetype virgola = voce.indexOf(u',');
    if (virgola < 0)
        return {voce.trimmed(), voce.trimmed()};
    QString titolo = voce.mid(virgola + 1).trimmed();
    if (titolo.endsWith(u';'))
        titolo.chop(1);
    return {voce.left(virgola).trimmed(), titolo};
}

// The monitor the screens are placed on.
vcl::Monitor monitor_di_lavoro()
{
    const QList<vcl::Monitor> monitor = vcl::ScreenList::monitors();
    if (monitor.isEmpty())
        return {};
    const int indice = ARC ? ARC->aspetto.monitor_attivo : 0;
    // The configured index is clamped to the monitors present: with two of them, 5 gives the
    // second and -1 the first.
    return monitor.value(qBound(0, indice, int(monitor.size()) - 1));
}

} // namespace

TNAVIGA::TNAVIGA(QWidget* owner) : TBASE(owner) {}

void TNAVIGA::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Navigatore"));
    set_BorderIcons(vcl::biSystemMenu);
    resize(273, 566);

    query = vcl::query(this, QStringLiteral("query"), ARC ? ARC->arcdit : nullptr);
    query_ds = create_ds(query, QStringLiteral("query_ds"));
    query->AfterScroll = [this](TDataSet* d) { queryAfterScroll(d); };

    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"));
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_ReadOnly(true);
    v_griglia->setToolTip(QStringLiteral("per annullare il filtro impostato chiudere il navigatore"));
    v_griglia->set_DataSource(query_ds);
    v_griglia->OnTitleClick = [this](vcl::TColumn* c) { v_grigliaTitleClick(c); };
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
    v_griglia->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        v_grigliaKeyDown(s, key, shift);
    };
}

void TNAVIGA::FormShow()
{
    TBASE::FormShow();
    ordinamento = 1;
    query->Close();
    // The list runs on the record screen's connection, which replaces the one given at creation.
    query->set_Connection(tabella->Connection());
    query->SQL().Clear();

    QString testo;
    if (!testo_senza_condizione(testo)) {
        mostra_messaggio(0, QStringLiteral("la query della tabella principale non è impostata correttamente"));
        Close();
        return;
    }
    // With the field cli.citta the text ends in "where cli.citta = :parametro_01", then the base
    // filter if there is one. The value itself never enters the SQL text. The order by id serves
    // this first open only, because ordina replaces it.
    testo += QStringLiteral(" where ") + filtro_navigatore + QStringLiteral(" = :") + parametro_navigatore;
    if (!filtro_base.isEmpty())
        testo += QStringLiteral(" and ") + filtro_base;
    testo += QStringLiteral(" order by id");
    apri(testo);

    // The order matters: the column list must be filled before crea_colonne reads it, and
    // posiziona needs the total width that crea_colonne adds up.
    completa_campi_navigatore();
    crea_colonne();
    posiziona();
    assegna_fuoco_controllo(v_griglia);
    ordina();
}

bool TNAVIGA::testo_senza_condizione(QString& testo) const
{
    const QString sql = tabella->SQL().Text();
    const qsizetype dove = ultima_parola_principale(sql, QStringLiteral("where"));
    if (dove < 0)
        return false;
    testo = sql.left(dove);
    return true;
}

// The current value travels as a parameter whatever its kind: a text as it
// is, a date read in the program's format, a number with "," or "." as its
// decimal sign.
void TNAVIGA::imposta_valore()
{
    TParam* p = query->ParamByName(parametro_navigatore);
    const QString testo = variabile_navigatore.toString();
    if (tipo_variabile == QStringLiteral("data")) {
        // A variant that already holds a date is used as it is; any other kind is parsed from its
        // text.
        QDate data = variabile_navigatore.toDate();
        if (variabile_navigatore.metaType().id() != QMetaType::QDate)
            db::parse_date(testo, data);
        p->set_AsDate(data);
    } else if (tipo_variabile == QStringLiteral("numero")) {
        bool numero = false;
        // "12,50" is bound as 12.5. A text that doesn't convert, such as "12a", is bound as
        // trimmed text instead.
        const double valore = testo.trimmed().replace(u',', u'.').toDouble(&numero);
        numero ? p->set_AsFloat(valore) : p->set_AsString(testo.trimmed());
    } else {
        p->set_AsString(testo);
    }
}

void TNAVIGA::apri(const QString& testo)
{
    query->Close();
    query->SQL().set_Text(testo);
    // The parameter is looked up by name, so the SQL text has to be set before this, and the value
    // has to be bound before the query opens. Each reopening binds it again.
    imposta_valore();
    query->Open();
}

void TNAVIGA::completa_campi_navigatore()
{
    // A list given by the caller wins. A list built here is stored in the same field, so a later
    // show reuses it.
    if (!campi_navigatore.isEmpty())
        return;
    QStringList voci;
    for (const QString& campo : db::split_names(chiave))
        voci << campo + u',' + campo;
    // Only the first of the two description fields, in field order, is taken. The key "a;b" with
    // descrizione1 gives "a,a;b,b;descrizione1,descrizione1".
    for (int i = 0; i < tabella->FieldCount(); ++i) {
        const QString nome = tabella->Fields(i)->FieldName();
        if (nome == QStringLiteral("descrizione1") || nome == QStringLiteral("descrizione")) {
            voci << nome + u',' + nome;
            break;
        }
    }
    campi_navigatore = voci.join(u';');
}

void TNAVIGA::crea_colonne()
{
    v_griglia->Columns()->Clear();
    larghezza = 0;
    const QColor finestra = QApplication::palette().color(QPalette::Base);
    for (const QString& testo : campi_navigatore.split(u';', Qt::SkipEmptyParts)) {
        const voce_navigatore voce = leggi_voce_navigatore(testo);
        vcl::TColumn* colonna = v_griglia->Columns()->Add(voce.campo, voce.titolo);
        colonna->set_Color(finestra);
        colonna->Title()->set_Alignment(Qt::AlignHCenter | Qt::AlignVCenter);
        colonna->Title()->set_Color(colori_griglia::giallo());
        larghezza = quint16(larghezza + colonna->Width());
    }
}

// Docked at the right edge of the work area, as high as the record screen.
void TNAVIGA::posiziona()
{
    rect = monitor_di_lavoro().work_area;
    // Columns of 80 and 200 give a window 330 wide; on a work area that starts at 0 and is 1920
    // wide, its left edge falls at 1590.
    const int larghezza_finestra = larghezza + 50;
    // Left plus width is used because QRect::right() is one pixel less than the true edge.
    setGeometry(rect.left() + rect.width() - larghezza_finestra, margine_superiore, larghezza_finestra, altezza);
}

void TNAVIGA::ordina()
{
    colora_titoli_posizione(v_griglia, ordinamento);
    // The old order by is cut before the new one is added, so repeated title clicks don't pile up
    // clauses. The blank that stood before the old clause stays and separates the new one.
    QString testo = query->SQL().Text();
    const qsizetype ordine = ultima_parola_principale(testo, QStringLiteral("order by"));
    if (ordine >= 0)
        testo.truncate(ordine);
    apri(testo + QStringLiteral("order by ") + QString::number(ordinamento));
}

void TNAVIGA::FormActivate()
{
    // Read before the base call, which changes the flag; the two values together single out the
    // first activation.
    const bool prima_volta = !attivata;
    TBASE::FormActivate();
    // The root form centres a screen on its monitor the first time; the
    // navigator stays docked.
    if (prima_volta && attivata)
        posiziona();
    // Scrolling the list closes and reopens this query, so an edit still pending on the record
    // screen is cancelled as soon as the list becomes active.
    if (tabella && tabella->editing())
        tabella->Cancel();
}

void TNAVIGA::FormClose(vcl::CloseAction& action)
{
    // A failure while restoring the filter must not keep the list from closing, so the base close
    // runs in either case. An empty base filter also switches filtering off.
    try {
        tabella->set_Filter(filtro_base);
        tabella->set_Filtered(!filtro_base.isEmpty());
    } catch (...) {
        // The record screen keeps whatever filter it could take back.
    }
    TBASE::FormClose(action);
}

// The record screen follows the list: its parameters take the row's values.
void TNAVIGA::queryAfterScroll(TDataSet*)
{
    // An empty or closed list leaves the record screen on the record it already shows.
    if (!tabella || !query->Active() || query->IsEmpty())
        return;
    // The parameters are changed while the query is closed and take effect when it reopens. They
    // are matched to list fields by name; one without a field of that name keeps its value.
    tabella->Close();
    for (int i = 0; i < tabella->ParamCount(); ++i) {
        TParam* p = tabella->Params(i);
        if (const TField* campo = query->FindField(p->Name()))
            p->set_Value(campo->Value());
    }
    tabella->Open();
}

void TNAVIGA::v_grigliaTitleClick(vcl::TColumn* column)
{
    // Grid columns count from 0 and SQL sort positions from 1, so the first title gives 1.
    ordinamento = quint16(column->Index() + 1);
    ordina();
}

void TNAVIGA::v_grigliaDblClick(QObject*) { mostra_chiamante(); }

void TNAVIGA::v_grigliaKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (vcl::tasto_invio(key)) {
        // Zero marks the key as handled, so it isn't processed further.
        key = 0;
        mostra_chiamante();
    } else if (key == Qt::Key_Escape) {
        key = 0;
        Close();
    }
}

// The record screen in front, its button on the main window's bar lit.
void TNAVIGA::mostra_chiamante()
{
    if (!form_chiamante)
        return;
    form_chiamante->show();
    form_chiamante->raise();
    form_chiamante->activateWindow();
    if (ARC && ARC->messaggi.finestra_principale)
        attiva_programma_aperto(ARC->messaggi.finestra_principale, form_chiamante->objectName(), false);
}

void inizializza_QVNAVIGA() { vcl::register_form<TNAVIGA>(QStringLiteral("TNAVIGA")); }

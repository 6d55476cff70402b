/*
 * Builds, when shown, a window that edits the user-defined columns of one table row. FormShow
 * turns the rows of query_campi_personalizzati into definitions, checks their names, opens a
 * select on the row whose id is codice_tabella and prepares the matching UPDATE; then it makes a
 * label and a control per column, plus a description for linked tables. The definitions and the id
 * must therefore be ready before the show. The controls edit the record held by `query`, but the
 * confirmation writes it through query_update and then cancels the edit. The calling form, when
 * set, lends its caption and is told after the write.
 */
#include "QVCAMPPERS.h"

#include <QTimer>
#include <algorithm>

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "QVGESARC.h"
#include "SqlIdentifier.h"
#include "tasto_invio.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "collegamento_archivio.h"

// One row of the definitions.
struct TCAMPPERS::definizione {
    // The column's name in the table; the label and the control are named after it.
    QString campo;
    QString intestazione;
    // Decides the tab order, not the position on the window.
    int sequenza = 0;
    // Read for numeric columns alone.
    int cifre_decimali = 0;
    // Empty when the column links to no table; the two column names at the end are then neither
    // checked nor used.
    QString tabella_collegata;
    QString lookup;
    QString programma;
    QString campo_codice;
    QString campo_descrizione;
};

namespace {

int z_campi(int n, int zoom) { return misura_zoom(n, zoom); }

bool nome_semplice_campi(const QString& nome) { return db::is_identifier(nome, db::identifier::plain); }

// Chooses the control by the column's type in the open query. Types not listed, integers and
// decimals among them, get the numeric control.
tipo_campo_personalizzato tipo_campo_di(const TField* campo)
{
    switch (campo->DataType()) {
    case ftString:
    case ftWideString: return tipo_campo_personalizzato::testo;
    case ftDate: return tipo_campo_personalizzato::data;
    case ftMemo:
    case ftWideMemo:
    case ftBlob: return tipo_campo_personalizzato::memo;
    default: return tipo_campo_personalizzato::numero;
    }
}

// A data-aware control bound to `campo` of `ds`.
template <class C> C* campi_controllo_dati(QWidget* parent, const QString& nome, TDataSource* ds, const QString& campo)
{
    C* c = vcl::componente<C>(parent, nome);
    c->set_DataSource(ds);
    c->set_DataField(campo);
    return c;
}

// 3 digits give "0.000"; 0 or a negative count gives "0".
QString formato_decimali_campo(int cifre)
{
    return cifre > 0 ? QStringLiteral("0.") + QString(cifre, u'0') : QStringLiteral("0");
}

} // namespace

TCAMPPERS::TCAMPPERS(QWidget* owner) : TFORMBASE(owner) {}

void TCAMPPERS::CreateComponents()
{
    TFORMBASE::CreateComponents();
    resize(1000, 500);
    pannello_conferma = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_conferma"),
                                                       QRect(0, 0, 1000, 41));
    vcl::set_align(pannello_conferma, vcl::alBottom);
    v_conferma = vcl::componente<vcl::TRzBitBtn>(pannello_conferma, QStringLiteral("v_conferma"), QRect(8, 8, 100, 25));
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    // Created empty: prepara_query writes its text once the table is known.
    query_update = vcl::query(this, QStringLiteral("query_update"), ARC ? ARC->arcdit : nullptr);
}

// Leaves in `tabella` the table of the last row read, so all the rows must belong to one table;
// with no rows it stays as the caller passed it.
std::vector<TCAMPPERS::definizione> TCAMPPERS::leggi_definizioni(QString& tabella) const
{
    std::vector<definizione> definizioni;
    TMyQuery_vx* q = query_campi_personalizzati;
    // Names are trimmed because they end up in statements and component names; the heading is
    // taken as typed.
    const auto testo = [q](const char* nome) { return q->FieldByName(QLatin1String(nome))->AsString().trimmed(); };
    for (q->First(); !q->Eof(); q->Next()) {
        definizioni.push_back(
            {testo("descrizione_campo"), q->FieldByName(QStringLiteral("intestazione_campo"))->AsString(),
             q->FieldByName(QStringLiteral("sequenza"))->AsInteger(),
             q->FieldByName(QStringLiteral("cifre_decimali"))->AsInteger(), testo("tabella_collegata"),
             testo("lookup_tabella_collegata"), testo("prg_codice_collegato"), testo("campo_codice_tabella_collegata"),
             testo("campo_descrizione_tabella_collegata")});
        tabella = testo("tabella");
    }
    return definizioni;
}

// Names of tables and columns go into the statements' text: plain
// identifiers only.
bool TCAMPPERS::nomi_validi(const std::vector<definizione>& definizioni, const QString& tabella) const
{
    QStringList nomi{tabella};
    for (const definizione& d : definizioni) {
        nomi << d.campo;
        // The linked table's names go into crea_descrizione's select, so they are checked too when
        // there is a link.
        if (!d.tabella_collegata.isEmpty())
            nomi << d.tabella_collegata << d.campo_codice << d.campo_descrizione;
    }
    for (const QString& nome : nomi)
        if (!nome_semplice_campi(nome)) {
            // The first bad name is told and ends the check.
            mostra_messaggio(0, QStringLiteral("nome non valido nelle definizioni dei campi personalizzati: ") + nome);
            return false;
        }
    return true;
}

// Needs names already passed by nomi_validi. For columns a and b of table t the statements amount
// to "select a,b from t where id = :id" and "update t set a=:a,b=:b where id = :id".
void TCAMPPERS::prepara_query(const std::vector<definizione>& definizioni, const QString& tabella)
{
    query->Close();
    query->SQL().Clear();
    query->SQL().Add(QStringLiteral("select "));
    for (std::size_t i = 0; i < definizioni.size(); ++i) {
        if (i > 0)
            query->SQL().Add(QStringLiteral(","));
        query->SQL().Add(definizioni[i].campo);
    }
    query->SQL().Add(QStringLiteral("from ") + tabella);
    query->SQL().Add(QStringLiteral("where id = :id"));
    query->ParamByName(QStringLiteral("id"))->set_Value(codice_tabella);
    query->Open();

    query_update->SQL().Clear();
    query_update->SQL().Add(QStringLiteral("update ") + tabella + QStringLiteral(" set "));
    // The UPDATE is built from the fields of the open query, so the select must be opened first.
    // v_confermaClick goes through the same fields, and each finds its parameter under its own
    // name.
    for (int i = 0; i < query->FieldCount(); ++i) {
        if (i > 0)
            query_update->SQL().Add(QStringLiteral(","));
        const QString nome = query->Fields(i)->FieldName();
        query_update->SQL().Add(nome + QStringLiteral("=:") + nome);
    }
    query_update->SQL().Add(QStringLiteral("where id = :id"));
    // The id is bound once here; the confirmation fills in just the column values.
    query_update->ParamByName(QStringLiteral("id"))->set_Value(codice_tabella);
}

void TCAMPPERS::FormShow()
{
    TFORMBASE::FormShow();
    parte_attiva = parte::campi;
    tool_ctrl_f2->setEnabled(false);
    QString tabella;
    const std::vector<definizione> definizioni = leggi_definizioni(tabella);
    if (!nomi_validi(definizioni, tabella)) {
        // Closed once the show is over: a close inside it leaves the modal loop running.
        QTimer::singleShot(0, this, [this] { Close(); });
        return;
    }
    // Must come before crea_campi, which reads the column types from the open query.
    prepara_query(definizioni, tabella);
    if (form_chiamante)
        set_Caption(QStringLiteral("campi personalizzati ") + form_chiamante->Caption());
    crea_campi(definizioni);
    if (primo_controllo)
        assegna_fuoco_controllo(primo_controllo);
    // Comes after the controls are made, since it goes through the linked fields they registered.
    visualizza_descrizioni();
}

// The user's field look at the zoom: the font name unless "nessuno", the
// size scaled; bold unless the user said "no".
void TCAMPPERS::aspetto(QWidget* w) const
{
    QFont f = carattere_campo_vx();
    const int zoom = ARC ? ARC->aspetto.percentuale_zoom : 100;
    if (ARC && ARC->aspetto.carattere_utente != QStringLiteral("nessuno"))
        f.setFamily(ARC->aspetto.carattere_utente);
    // Qt does not accept a point size of 0 or less, and pointSize() gives -1 for a font sized in
    // pixels; hence the floor of 1.
    f.setPointSize(std::max(1, z_campi(f.pointSize(), zoom)));
    // Without ARC the text is bold, as it is for a user with no "no" set.
    f.setBold(!(ARC && ARC->aspetto.caratteri_grassetto == QStringLiteral("no")));
    w->setFont(f);
}

void TCAMPPERS::crea_campi(const std::vector<definizione>& definizioni)
{
    const int zoom = ARC ? ARC->aspetto.percentuale_zoom : 100;
    // One pair per definition: the kind of control and whether a table is linked. The layout's
    // answer is read by the same index, so posti[i] must belong to definizioni[i].
    std::vector<std::pair<tipo_campo_personalizzato, bool>> tipi;
    for (const definizione& d : definizioni)
        tipi.emplace_back(tipo_campo_di(query->FieldByName(d.campo)), !d.tabella_collegata.isEmpty());
    const std::vector<posto_campo_personalizzato> posti = disponi_campi_personalizzati(tipi, zoom);

    std::vector<std::pair<int, QWidget*>> ordine;
    for (std::size_t i = 0; i < definizioni.size(); ++i) {
        const definizione& d = definizioni[i];
        auto* titolo = vcl::componente<vcl::TRzLabel>(this, QStringLiteral("lbl_") + d.campo);
        titolo->set_Caption(d.intestazione);
        aspetto(titolo);
        // Labels take the user's font and size but are not bold, whatever the setting.
        QFont f = titolo->font();
        f.setBold(false);
        titolo->setFont(f);
        titolo->move(posti[i].titolo);
        titolo->show();
        campo_titolo.push_back(titolo);

        QWidget* controllo = crea_controllo(d, tipi[i].first, posti[i].controllo);
        ordine.emplace_back(d.sequenza, controllo);
        // The layout's place is used just to tell whether a description is wanted;
        // crea_descrizione works out the position from the control's top. The cast below relies on
        // the layout giving such a place only to controls derived from TRzEdit.
        if (!posti[i].descrizione.isNull())
            crea_descrizione(posti[i].controllo.top(), d.tabella_collegata, d.campo_codice, d.campo_descrizione,
                             tipi[i].first == tipo_campo_personalizzato::testo ? QStringLiteral("alfanumerico")
                                                                               : QStringLiteral("numerico"),
                             static_cast<vcl::TRzEdit*>(controllo));
        // The first control in the order of the definitions gets the focus, even when another has
        // a lower sequence.
        if (!primo_controllo)
            primo_controllo = controllo;
    }
    // Stable, so equal sequences keep the order of the definitions: a, b and c with 20, 10 and 10
    // are visited as b, c, a.
    std::stable_sort(ordine.begin(), ordine.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Qt sets the tab order by pairs, so the chain is built link by link: b to c, then c to a.
    for (std::size_t i = 1; i < ordine.size(); ++i)
        QWidget::setTabOrder(ordine[i - 1].second, ordine[i].second);
}

// Makes the control for the column's kind, bound to `query` through query_ds, and adds it to the
// list of its kind; look, hint, place and lookup are then set alike for all.
QWidget* TCAMPPERS::crea_controllo(const definizione& d, tipo_campo_personalizzato tipo, const QRect& posto)
{
    const QString nome = QStringLiteral("v_") + d.campo;
    QWidget* w = nullptr;
    switch (tipo) {
    case tipo_campo_personalizzato::testo:
        w = campi_controllo_dati<trzdbedit_vx>(this, nome, query_ds, d.campo);
        campo_alfa.push_back(static_cast<trzdbedit_vx*>(w));
        break;
    case tipo_campo_personalizzato::data:
        w = campi_controllo_dati<trzdbdatetimeedit_vx>(this, nome, query_ds, d.campo);
        campo_data.push_back(static_cast<trzdbdatetimeedit_vx*>(w));
        break;
    case tipo_campo_personalizzato::numero: {
        auto* numero = campi_controllo_dati<trzdbnumericedit_vx>(this, nome, query_ds, d.campo);
        // Digits accepted and digits shown come from the same number: 2 gives two decimals and the
        // format "0.00".
        numero->set_decimalplaces(d.cifre_decimali);
        numero->set_DisplayFormat(formato_decimali_campo(d.cifre_decimali));
        campo_numero.push_back(numero);
        w = numero;
        break;
    }
    case tipo_campo_personalizzato::memo: {
        auto* memo = campi_controllo_dati<trzdbmemo_vx>(this, nome, query_ds, d.campo);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        campo_memo.push_back(memo);
        w = memo;
        break;
    }
    }
    aspetto(w);
    w->setToolTip(d.intestazione);
    // A height of 0 from the layout means that the control keeps its own.
    w->setGeometry(posto.x(), posto.y(), posto.width(), posto.height() > 0 ? posto.height() : w->height());
    // A memo gets no lookup even when its column has a linked table.
    if (!d.tabella_collegata.isEmpty() && tipo != tipo_campo_personalizzato::memo) {
        imposta_lookup(w, {QStringLiteral("arc.arcdit"), d.tabella_collegata, d.lookup, d.programma});
    }
    w->show();
    return w;
}

void TCAMPPERS::crea_descrizione(int y, const QString& tabella_collegata, const QString& campo_codice,
                                 const QString& campo_descrizione_collegata, const QString& tipo, vcl::TRzEdit* campo)
{
    const int zoom = ARC ? ARC->aspetto.percentuale_zoom : 100;
    // The vertical position is part of the name, so two columns linked to the same table get
    // separate queries, such as q_cli_40 and q_cli_70.
    const QString nome = QStringLiteral("q_") + tabella_collegata + u'_' + QString::number(y);
    auto* q = vcl::query(this, nome, ARC ? ARC->arcdit : nullptr);
    q->SQL().Add(QStringLiteral("select ") + campo_descrizione_collegata);
    static const QStringList con_obsoleto{QStringLiteral("nom"), QStringLiteral("cli"), QStringLiteral("frn"),
                                          QStringLiteral("art")};
    // The extra column is asked of these four tables alone, so a linked table without it can still
    // be read.
    if (con_obsoleto.contains(tabella_collegata))
        q->SQL().Add(QStringLiteral(", obsoleto"));
    q->SQL().Add(QStringLiteral(" from ") + tabella_collegata + QStringLiteral(" where ") + campo_codice +
                 QStringLiteral(" = :codice"));
    TDataSource* ds = create_ds(q, nome + QStringLiteral("_ds"));

    auto* descrizione = campi_controllo_dati<trzdbeditdescrizione_vx>(
        this, QStringLiteral("v_") + tabella_collegata + u'_' + QString::number(y), ds, campo_descrizione_collegata);
    aspetto(descrizione);
    // Where the zoom leaves sizes unchanged, the description starts at 335 and is (320 - 15) * 2 +
    // 25 = 635 wide; the 25 is not scaled.
    descrizione->setGeometry(z_campi(335, zoom), y, (z_campi(320, zoom) - z_campi(15, zoom)) * 2 + 25,
                             descrizione->height());
    // Tab passes over the description, which is not for typing.
    descrizione->set_TabStop(false);
    descrizione->show();

    if (tipo == QStringLiteral("numerico") || tipo == QStringLiteral("alfanumerico")) {
        campo->setProperty("HelpKeyword", nome);
        // Leaving the field looks up its code again, so the description follows what was typed.
        // The query and the field are captured as pointers; both are created under this window.
        campo->OnExit = [this, q, campo](QObject*) {
            tabella_controllo(true, q, campo, true, nullptr, nullptr, query);
        };
    }
    // Registers the pair for controlla_collegati, which checks the linked fields without waiting
    // for the user to leave them.
    campo_descrizione.push_back({campo, q});
}

void TCAMPPERS::controlla_collegati()
{
    // The same check, with the same arguments, as the exit handler set in crea_descrizione: a
    // change to one belongs in the other.
    for (const TDescrittore& d : campo_descrizione)
        tabella_controllo(true, d.query_controllo, d.componente, true, nullptr, nullptr, query);
}

void TCAMPPERS::controllo_campi()
{
    TFORMBASE::controllo_campi();
    controlla_collegati();
}

void TCAMPPERS::visualizza_descrizioni()
{
    TFORMBASE::visualizza_descrizioni();
    controlla_collegati();
}

// The values go in one UPDATE by id; the edit is dropped only once it is
// written, so a refused UPDATE leaves the typed values on the window.
void TCAMPPERS::v_confermaClick(QObject*)
{
    // With no edit under way there is nothing to write, and the button just closes the window.
    if (query->State() == dsEdit) {
        // Has the controls hand their pending text to the record; without it a value still being
        // typed could miss the UPDATE.
        query->UpdateRecord();
        for (int i = 0; i < query->FieldCount(); ++i) {
            const TField* campo = query->Fields(i);
            query_update->ParamByName(campo->FieldName())->set_Value(campo->Value());
        }
        query_update->ExecSQL();
        // Cancelled and not posted, because the UPDATE has already written the row. If it raises,
        // neither this, nor the call to the calling form, nor the closing is reached.
        query->Cancel();
        if (form_chiamante)
            form_chiamante->after_post();
    }
    Close();
}

void TCAMPPERS::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Other modifiers are masked out: the keypad's Enter carries a flag of its own that would make
    // the comparison with Ctrl fail.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Noted before the base handler runs, because `key` is passed by reference and may come back
    // changed.
    const bool esc = key == Qt::Key_Escape && m == Qt::NoModifier;
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier) {
        QWidget* attivo = controllo_attivo();
        if (qobject_cast<vcl::TRzDBEdit*>(attivo) || qobject_cast<vcl::TRzDBMemo*>(attivo) ||
            qobject_cast<vcl::TRzDBDateTimeEdit*>(attivo) || qobject_cast<vcl::TRzDBNumericEdit*>(attivo)) {
            // Ctrl+Enter in a data field moves to the confirm button without pressing it; the
            // zeroed key keeps the base handler from acting on it too.
            key = 0;
            assegna_fuoco_controllo(v_conferma);
        }
    }
    TFORMBASE::FormKeyDown(key, shift);
    // Esc closes without running the UPDATE, so the typed values are not written.
    if (esc) {
        key = 0;
        Close();
    }
}

void TCAMPPERS::FormClose(vcl::CloseAction& action)
{
    query->Close();
    TFORMBASE::FormClose(action);
}

// Must be called before the window can be created by its registered name.
void inizializza_QVCAMPPERS() { vcl::register_form<TCAMPPERS>(QStringLiteral("TCAMPPERS")); }

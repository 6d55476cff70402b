/*
 * Builds selection forms from a table of groups and keeps each group's edits consistent with its
 * mode. CreateComponents asks membri() for the descriptions, and crea_gruppo turns each into a
 * mode box, from and to edits and, for codes, a list, wiring their events to a tgruppo_selezione.
 * The mode decides which edits are enabled; leaving the fields, Esc and the form's checks go
 * through completa, which fills empty upper bounds. Lookups share codice_archivio with the base
 * class, as a single value or as one part per level. The form counts as abandoned until
 * v_confermaClick clears tasto_escape.
 */
#include "selezione_famiglia.h"

#include <QApplication>
#include <QScopedValueRollback>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "TRzCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TPopupMenu.h"
#include "TRzPanel.h"
#include "TypInfo.h"
#include "campo_sessione.h"
#include "modi_selezione.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "TRzBitBtn.h"
#include "collegamento_archivio.h"

#include <algorithm>

namespace {

constexpr int kSelAltezzaRiga = 42;
constexpr int kSelLarghezzaModo = 113;

// Enabled in the window colour, or disabled in the button face.
void selezione_stato(QWidget* campo, bool abilitato)
{
    campo->setEnabled(abilitato);
    vcl::SetPropValue(campo, QStringLiteral("color"), abilitato ? vcl::clWindow() : vcl::clBtnFace());
}

bool selezione_vuoto(const QString& testo, bool trim) { return (trim ? testo.trimmed() : testo).isEmpty(); }

vcl::TRzDateTimeEdit* selezione_data(vcl::TRzEdit* e) { return qobject_cast<vcl::TRzDateTimeEdit*>(e); }

// Needs a date edit: the cast gives null for any other kind, and the result is not tested here.
bool selezione_senza_data(vcl::TRzEdit* e) { return !selezione_data(e)->Date().isValid(); }

int selezione_larghezza_edit(const membro_gruppo& m)
{
    if (m.tipo == tipo_gruppo::multiplo)
        return 40;
    if (m.tipo == tipo_gruppo::data)
        return 90;
    // A width of 0 or above 10 characters gets the wide edit: 30 gives 160 pixels, 4 gives 90.
    return m.larghezza == 0 || m.larghezza > 10 ? 160 : 90;
}

QString selezione_suffisso(const membro_gruppo& m, int livello)
{
    // Levels count from 0 inside and from 01 in the names, so level 0 of a multi-part code ends in
    // "_01". Other groups have no suffix.
    return m.tipo == tipo_gruppo::multiplo ? QStringLiteral("_%1").arg(livello + 1, 2, 10, QChar(u'0')) : QString();
}

// The data module's linked-archive menu of that name.
vcl::TPopupMenu* selezione_popup(const QString& nome)
{
    // Without the data module the edits are created with no menu; an unknown or empty name falls
    // back to pop_arc.
    if (!ARC)
        return nullptr;
    const std::pair<const char*, vcl::TPopupMenu*> menu[] = {
        {"pop_arc", ARC->pop_arc},         {"pop_arc_art", ARC->pop_arc_art}, {"pop_arc_cli", ARC->pop_arc_cli},
        {"pop_arc_frn", ARC->pop_arc_frn}, {"pop_arc_gen", ARC->pop_arc_gen}, {"pop_arc_cms", ARC->pop_arc_cms},
        {"pop_arc_cen", ARC->pop_arc_cen}, {"pop_arc_nom", ARC->pop_arc_nom}, {"pop_arc_csp", ARC->pop_arc_csp},
    };
    for (const auto& [n, m] : menu)
        if (nome == QLatin1String(n))
            return m;
    return ARC->pop_arc;
}

} // namespace

membro_gruppo gruppo_codice(const QString& campo, const QString& didascalia, int larghezza, const archivio_gruppo& f4,
                            const archivio_gruppo& lista, int z_vuoto, int z_elenco)
{
    membro_gruppo m;
    m.campo = campo;
    m.didascalia = didascalia;
    m.larghezza = larghezza;
    m.f4 = f4;
    m.lista = lista;
    // A count of 4 gives "zzzz", meant as an upper bound; a count of 0 gives an empty text, so
    // filling has no visible effect.
    m.z_vuoto = QString(z_vuoto, u'z');
    m.z_elenco = QString(z_elenco, u'z');
    return m;
}

membro_gruppo gruppo_testo(const QString& campo, const QString& didascalia, int larghezza, const archivio_gruppo& f4,
                           int z_vuoto)
{
    // Text groups have no list, hence the empty archive and the zero count for the list fill.
    membro_gruppo m = gruppo_codice(campo, didascalia, larghezza, f4, {}, z_vuoto, 0);
    m.tipo = tipo_gruppo::testo;
    return m;
}

membro_gruppo gruppo_data(const QString& campo, const QString& didascalia)
{
    // Ten characters hold a date with a four-digit year. The upper bound is completed from
    // ARC->data_massima, so no "z" fill is given.
    membro_gruppo m = gruppo_codice(campo, didascalia, 10, {}, {}, 0, 0);
    m.tipo = tipo_gruppo::data;
    return m;
}

membro_gruppo gruppo_livelli(const QString& campo, const QString& didascalia, const archivio_gruppo& f4)
{
    // Four characters for each level, and "zzzz" as the fill of each level.
    membro_gruppo m = gruppo_codice(campo, didascalia, 4, f4, {}, 4, 0);
    m.tipo = tipo_gruppo::multiplo;
    return m;
}

QStringList modi_codice()
{
    // The order matters: a new group starts on the first entry, so the range mode has to stay in
    // front.
    return {modo_selezione::incluso_in,   modo_selezione::escluso_da, modo_selezione::contiene,
            modo_selezione::non_contiene, modo_selezione::in_elenco,  modo_selezione::non_in_elenco};
}

QStringList modi_data() { return {modo_selezione::inclusa_in, modo_selezione::esclusa_da}; }

QStringList modi_testo()
{
    return {modo_selezione::incluso_in, modo_selezione::escluso_da, modo_selezione::contiene,
            modo_selezione::non_contiene};
}

// ---- one group ----

tgruppo_selezione::tgruppo_selezione(tselezione* form, const membro_gruppo& m) : membro(m), form_(form) {}

// The mode is the text showing in the box, so the items have to match the constants of
// modo_selezione exactly.
QString tgruppo_selezione::modo() const { return v_selezione->Text(); }
bool tgruppo_selezione::modo_intervallo() const
{
    // The date modes use other words ("inclusa in", "esclusa da") and match neither this test nor
    // the next; date groups are therefore handled apart by the methods that branch on the mode.
    return modo() == modo_selezione::incluso_in || modo() == modo_selezione::escluso_da;
}
bool tgruppo_selezione::modo_elenco() const
{
    return modo() == modo_selezione::in_elenco || modo() == modo_selezione::non_in_elenco;
}

void tgruppo_selezione::cambio_modo()
{
    // Both dates of a date group stay editable in either mode.
    if (membro.tipo == tipo_gruppo::data) {
        for (vcl::TRzEdit* e : {v_da.front(), v_a.front()})
            selezione_stato(e, true);
        return;
    }
    // A range enables both sides, a "contains" mode the from edits alone, and a list mode neither,
    // showing the list instead. A group without a list keeps its from edits enabled whatever the
    // mode.
    const bool elenco = v_lista && modo_elenco();
    for (vcl::TRzEdit* e : v_da)
        selezione_stato(e, !elenco);
    for (vcl::TRzEdit* e : v_a)
        selezione_stato(e, modo_intervallo());
    if (v_lista)
        v_lista->setVisible(elenco);
}

void tgruppo_selezione::uscita_da_modo()
{
    // Runs on leaving the mode box, not on each change, so passing through modes with the arrow
    // keys doesn't wipe what was typed. Date groups and groups with the flag off keep their
    // values.
    if (!membro.uscita_modo || membro.tipo == tipo_gruppo::data)
        return;
    if (modo_intervallo()) {
        if (v_lista)
            v_lista->clear();
        return;
    }
    if (v_lista && modo_elenco()) {
        // In list mode the range is opened fully, from empty to the "z" fill, so old bounds don't
        // remain behind the list.
        v_da.front()->set_Text(QString());
        v_a.front()->set_Text(membro.z_elenco);
        return;
    }
    // In the "contains" modes the from edit holds the text to look for and is kept, while the
    // upper bound has no use and is emptied.
    for (vcl::TRzEdit* e : v_a)
        e->set_Text(QString());
    if (v_lista)
        v_lista->clear();
}

void tgruppo_selezione::ingresso_in_modo()
{
    if (membro.ingresso_modo && v_lista && modo_elenco())
        v_lista->setVisible(true);
}

void tgruppo_selezione::ingresso_a()
{
    if (membro.tipo == tipo_gruppo::data) {
        // An upper date that is already valid is kept; otherwise the lower date is proposed, which
        // makes a one-day range.
        if (selezione_senza_data(v_a.front()))
            selezione_data(v_a.front())->set_Date(selezione_data(v_da.front())->Date());
        v_a.front()->selectAll();
        return;
    }
    // Just the first level is tested, but all levels are copied, so a multi-part code is proposed
    // whole. The copied text is then selected, so typing replaces it.
    if (!selezione_vuoto(v_a.front()->Text(), membro.ingresso_a_trim))
        return;
    for (std::size_t i = 0; i < v_a.size(); ++i)
        v_a[i]->set_Text(v_da[i]->Text());
    v_a.front()->selectAll();
}

void tgruppo_selezione::codice_numerico(vcl::TRzEdit* edit, bool trim)
{
    // Empty codes are left empty so that completa can still recognise and fill them. The company
    // setting is asked for last, when the cheaper tests have passed. `trim` decides whether a code
    // of blanks counts as empty.
    if (membro.impostazione_numerica.isEmpty() || selezione_vuoto(edit->Text(), trim) ||
        impostazione_ditta(membro.impostazione_numerica) != QStringLiteral("si"))
        return;
    QString risultato;
    completa_stringa(edit->Text(), membro.larghezza_numerica, false, risultato, QStringLiteral("0"));
    edit->set_Text(risultato);
}

void tgruppo_selezione::uscita_da(vcl::TRzEdit* edit)
{
    if (membro.progressivo) {
        // The lowest order number stands in for text that is no number. A disabled edit is left
        // alone, because its mode doesn't use it.
        if (edit->isEnabled() && !e_numerico(edit->Text()))
            edit->set_Text(QStringLiteral("0"));
        return;
    }
    codice_numerico(edit, membro.numerico_da_trim);
}

void tgruppo_selezione::uscita_lista()
{
    if (!membro.progressivo || v_lista->count() == 0)
        return;
    QStringList voci = v_lista->Items();
    for (QString& v : voci)
        if (!e_numerico(v))
            v = QStringLiteral("0");
    // Replacing the items as a whole can disturb the choice, so its index is saved and put back;
    // the number of items doesn't change, so it still points to the same entry.
    const int scelta = v_lista->ItemIndex();
    v_lista->set_Items(voci);
    v_lista->set_ItemIndex(scelta);
}

void tgruppo_selezione::uscita_a(int livello)
{
    // Numeric completion goes first and skips an empty code; completa then fills that empty code.
    // The reverse order would run the numeric step on the "z" fill.
    codice_numerico(v_a[std::size_t(livello)], membro.numerico_a_trim);
    completa(livello);
}

void tgruppo_selezione::completa(int livello)
{
    // Comes before the test of `controllo`, so order numbers are completed even while the form's
    // checks are off. The level is ignored, since the value is a single edit.
    if (membro.progressivo) {
        vcl::TRzEdit* a = v_a.front();
        if (a->isEnabled() && !e_numerico(a->Text()))
            a->set_Text(QStringLiteral("999999999"));
        return;
    }
    if (!form_->controllo && !membro.completa_sempre)
        return;
    vcl::TRzEdit* a = v_a[std::size_t(livello)];
    if (membro.tipo == tipo_gruppo::data) {
        // An enabled edit without a valid date gets the data module's highest date; if that text
        // doesn't parse, the edit stays empty.
        QDate massima;
        if (a->isEnabled() && selezione_senza_data(a) &&
            vcl::TRzDateTimeEdit::TryTextToDate(ARC->data_massima, massima))
            selezione_data(a)->set_Date(massima);
        return;
    }
    // A disabled upper bound belongs to a mode that doesn't use it, and filling it would undo the
    // emptying done by uscita_da_modo.
    if (!a->isEnabled() || !a->Text().trimmed().isEmpty())
        return;
    // A blank level of a multi-part code opens the range of the levels below it too.
    for (std::size_t i = std::size_t(livello); i < v_a.size(); ++i)
        v_a[i]->set_Text(membro.z_vuoto);
}

// Merges the codes into the list without duplicates and keeps it sorted, then selects the first
// entry; an empty list gets no choice.
void tgruppo_selezione::aggiungi_codici(const QStringList& codici)
{
    QStringList voci = v_lista->Items();
    for (const QString& c : codici)
        if (!voci.contains(c))
            voci << c;
    voci.sort();
    v_lista->set_Items(voci);
    v_lista->set_ItemIndex(voci.isEmpty() ? -1 : 0);
}

void tgruppo_selezione::tasto_lista(int& key, Qt::KeyboardModifiers shift)
{
    // Insert and Delete act just without modifiers, so combinations such as Shift+Insert are not
    // taken over here.
    if (shift != Qt::NoModifier)
        return;
    if (key == Qt::Key_Insert) {
        form_->codice_archivio = form_->chiave_lista(*this);
        // The cast gives both branches of the conditional one pointer type. System archives are
        // read through ARC->arc, the others through the company connection.
        TMyConnection* connessione = membro.sistema ? static_cast<TMyConnection*>(ARC->arc) : ARC->arcdit;
        ARC->apri_lookup_lista(connessione, membro.lista.tabella, membro.lista.visname, form_->codice_archivio,
                               form_->filtro_lista(*this), QString(), QString(), QStringLiteral("si"), QString(),
                               membro.lista.programma, form_->lista_multiselezione);
        // An empty result, as when nothing was picked, leaves the list as it is.
        if (!form_->lista_multiselezione.isEmpty())
            aggiungi_codici(form_->lista_multiselezione);
    } else if (key == Qt::Key_Delete && v_lista->ItemIndex() >= 0) {
        v_lista->removeItem(v_lista->ItemIndex());
    }
}

// ---- the form ----

tselezione::tselezione(QWidget* owner) : TELABORA(owner) {}
tselezione::~tselezione() = default;

tgruppo_selezione* tselezione::gruppo(const QString& campo) const
{
    // Fields are compared exactly, case included.
    for (const auto& g : gruppi)
        if (g->membro.campo == campo)
            return g.get();
    // A misspelt field name in a member is a fault of the program: say which.
    throw vcl::Exception(QStringLiteral("gruppo sconosciuto: ") + campo);
}

void tselezione::CreateComponents()
{
    TELABORA::CreateComponents();
    // The form is named by its program code: the class name without its "T".
    setWindowTitle(titolo_finestra());
    QWidget* contenitore = pannello_parametri;
    // Asked once and kept, so that counting the rows and building the groups work on the same
    // table.
    const std::vector<membro_gruppo> tabella = membri();
    int righe = 0;
    // Finds the fullest column, which sets the height of the box. Three groups in column 0 and one
    // in column 1 give 3 rows and a height of 24 + 3 * 42 = 150.
    for (const membro_gruppo& m : tabella)
        righe = std::max(righe, int(std::count_if(tabella.begin(), tabella.end(), [&](const membro_gruppo& n) {
                             return n.colonna == m.colonna;
                         })));
    const int larghezza_colonna = 440;
    if (!nome_riquadro().isEmpty()) {
        riquadro = vcl::componente<vcl::TRzGroupBox>(
            pannello_parametri, nome_riquadro(),
            {8, 8, 16 + larghezza_colonna * colonne(), 24 + righe * kSelAltezzaRiga});
        riquadro->set_Caption(titolo_riquadro());
        contenitore = riquadro;
    }
    // One running height for each column, so groups stack independently. Each member's `colonna`
    // has to lie below colonne(), since it is used as an index unchecked.
    std::vector<int> y(std::size_t(colonne()), riquadro ? 20 : 8);
    for (const membro_gruppo& m : tabella) {
        int& riga = y[std::size_t(m.colonna)];
        crea_gruppo(contenitore, m, 8 + m.colonna * larghezza_colonna, riga);
        riga += kSelAltezzaRiga;
    }
    if (!nome_casella().isEmpty()) {
        // The check box goes below the box, or without one, below the longest column.
        const int sotto = riquadro ? riquadro->geometry().bottom() + 8 : *std::max_element(y.begin(), y.end());
        v_escludi = vcl::componente<vcl::TRzCheckBox>(pannello_parametri, nome_casella(), {16, sotto, 200, 17});
        v_escludi->set_Caption(titolo_casella());
        v_escludi->set_Hint(hint_casella());
    }
    v_esci->setVisible(false);
}

void tselezione::crea_gruppo(QWidget* contenitore, const membro_gruppo& m, int x, int y)
{
    auto g = std::make_unique<tgruppo_selezione>(this, m);
    // The handlers below capture this raw pointer. It stays valid because `gruppi` owns the object
    // through a unique_ptr: growing the vector moves the owner, not the group.
    tgruppo_selezione* p = g.get();
    const QString nome_etichetta = m.etichetta.isEmpty() ? QStringLiteral("lbl_") + m.campo : m.etichetta;
    p->etichetta = vcl::componente<vcl::TRzLabel>(contenitore, nome_etichetta, {x, y, 300, 14});
    p->etichetta->set_Caption(m.didascalia);
    const int sotto = y + 15;
    // The control names are built from the field, and saved parameter sets find controls by name.
    // Changing a member's `campo` therefore cuts it off from the values already stored.
    p->v_selezione = vcl::componente<trzcombobox_vx>(contenitore, QStringLiteral("v_selezione_") + m.campo,
                                                     {x, sotto, kSelLarghezzaModo, 21});
    p->v_selezione->set_Style(vcl::csDropDownList);
    p->v_selezione->set_Items(!m.modi.isEmpty()                   ? m.modi
                                  : m.tipo == tipo_gruppo::codice ? modi_codice()
                                  : m.tipo == tipo_gruppo::data   ? modi_data()
                                                                  : modi_testo());
    // The first mode is chosen before OnChange is attached. cambio_modo reads the front of v_da
    // and v_a for dates, and both are still empty at this point.
    p->v_selezione->set_ItemIndex(0);
    p->v_selezione->OnChange = [p](QObject*) { p->cambio_modo(); };
    p->v_selezione->OnExit = [p](QObject*) { p->uscita_da_modo(); };
    p->v_selezione->OnEnter = [p](QObject*) { p->ingresso_in_modo(); };
    const int livelli = m.tipo == tipo_gruppo::multiplo ? 4 : 1;
    const int w = selezione_larghezza_edit(m);
    vcl::TPopupMenu* popup = selezione_popup(m.popup);
    // Makes one edit for either side. The hint mentions the function keys under the same condition
    // that attaches the lookup here: a lookup table is named.
    const auto edit = [&](const QString& lato, int livello, int ex, const QString& hint) {
        const QString nome = QStringLiteral("v_") + lato + u'_' + m.campo + selezione_suffisso(m, livello);
        const QRect dove(ex, sotto, w, 21);
        vcl::TRzEdit* e = nullptr;
        if (m.tipo == tipo_gruppo::data)
            e = vcl::componente<trzdatetimeedit_vx>(contenitore, nome, dove);
        else
            e = vcl::componente<trzedit_vx>(contenitore, nome, dove);
        e->set_MaxLength(m.larghezza);
        e->set_Hint(hint);
        if (!m.f4.tabella.isEmpty()) {
            imposta_lookup(e,
                           {m.sistema ? QStringLiteral("arc.arc") : QStringLiteral("arc.arcdit"), m.f4.tabella,
                            m.f4.visname, m.f4.programma, popup});
        }
        return e;
    };
    const QString tasti = m.f4.tabella.isEmpty() ? QString() : QStringLiteral(" [F4 F5 F6]");
    // With x = 8 and edits 90 wide, the from edit starts at 8 + 113 + 5 = 126 and the to edit at
    // 126 + 93 + 5 = 224.
    int ex = x + kSelLarghezzaModo + 5;
    for (int l = 0; l < livelli; ++l, ex += w + 3) {
        vcl::TRzEdit* e = edit(QStringLiteral("da"), l, ex, m.didascalia + QStringLiteral(" inizio selezione") + tasti);
        e->OnExit = [p, e](QObject*) { p->uscita_da(e); };
        p->v_da.push_back(e);
    }
    ex += 5;
    for (int l = 0; l < livelli; ++l, ex += w + 3) {
        vcl::TRzEdit* e = edit(QStringLiteral("a"), l, ex, m.didascalia + QStringLiteral(" fine selezione") + tasti);
        // The level is captured by value, because uscita_a completes from that level downwards.
        e->OnExit = [p, l](QObject*) { p->uscita_a(l); };
        // Just the first to edit proposes the lower bound, since ingresso_a copies all levels at
        // once.
        if (l == 0)
            e->OnEnter = [p](QObject*) { p->ingresso_a(); };
        p->v_a.push_back(e);
    }
    // The list takes the exact place of the first from edit and starts hidden; cambio_modo shows
    // it in the list modes. Other kinds of group leave v_lista null, which is why it is tested
    // before use.
    if (m.tipo == tipo_gruppo::codice) {
        p->v_lista = vcl::componente<trzcombobox_vx>(
            contenitore, QStringLiteral("v_") + m.campo + QStringLiteral("_lista"), p->v_da.front()->geometry());
        p->v_lista->set_Style(vcl::csDropDownList);
        p->v_lista->setMaxVisibleItems(10);
        p->v_lista->set_Hint(m.hint_lista);
        p->v_lista->setVisible(false);
        p->v_lista->OnKeyDown = [p](QObject*, int& key, Qt::KeyboardModifiers shift) { p->tasto_lista(key, shift); };
        p->v_lista->OnExit = [p](QObject*) { p->uscita_lista(); };
    }
    gruppi.push_back(std::move(g));
}

void tselezione::FormCreate()
{
    TELABORA::FormCreate();
    // Starts as true, so closing the form in any way other than confirming reads as leaving
    // without confirmation. Codes picked in an earlier lookup are dropped too.
    tasto_escape = true;
    lista_multiselezione.clear();
}

void tselezione::cambia_tutti_i_modi()
{
    for (const auto& g : gruppi)
        g->cambio_modo();
}

void tselezione::FormShow()
{
    TELABORA::FormShow();
    // Runs before the modes are applied, so modes and values set here are taken into account
    // below. A member can decline the whole step through cambia_modi_alla_mostra.
    mostra_prima_dei_modi();
    if (!cambia_modi_alla_mostra())
        return;
    cambia_tutti_i_modi();
    for (const auto& g : gruppi)
        if (g->v_lista && g->v_lista->count() > 0)
            g->v_lista->set_ItemIndex(0);
}

void tselezione::v_confermaClick(QObject* sender)
{
    // The base goes first: if it throws, the flag stays true and the form stays open. The flag is
    // cleared before Close so that it is right once the form has closed.
    TELABORA::v_confermaClick(sender);
    tasto_escape = false;
    Close();
}

void tselezione::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Esc completes the empty to edits before the base closes the form.
    if (key == Qt::Key_Escape && shift == Qt::NoModifier)
        controlla_campi_in_corso();
    TELABORA::FormKeyDown(key, shift);
}

void tselezione::pannello_parametriExit(QObject* sender)
{
    TELABORA::pannello_parametriExit(sender);
    controlla_campi_in_corso();
}

void tselezione::controlla_campi_in_corso()
{
    // A check that raises must not leave the flag set for the next one.
    const QScopedValueRollback in_corso(controllo_campi_in_corso, true);
    controllo_campi();
}

void tselezione::tool_leggi_parselClick(QObject* sender)
{
    TELABORA::tool_leggi_parselClick(sender);
    // The loaded set may have changed the modes, so each group's enabled edits and visible list
    // are brought in line with them again.
    cambia_tutti_i_modi();
}

void tselezione::controllo_campi()
{
    TELABORA::controllo_campi();
    // Levels go from the first down, so a blank upper level fills those below it before they are
    // looked at.
    for (const auto& g : gruppi)
        for (std::size_t l = 0; l < g->v_a.size(); ++l)
            g->completa(int(l));
}

tgruppo_selezione* tselezione::gruppo_attivo(int* lato) const
{
    // The group is found through the focused edit. `lato` becomes 0 for a from edit and 1 for a to
    // edit, and is left untouched when nothing matches; the mode box and the list don't count.
    QWidget* attivo = QApplication::focusWidget();
    for (const auto& g : gruppi) {
        for (int s = 0; s < 2; ++s) {
            const auto& edits = s == 0 ? g->v_da : g->v_a;
            if (std::find(edits.begin(), edits.end(), attivo) != edits.end()) {
                if (lato)
                    *lato = s;
                return g.get();
            }
        }
    }
    return nullptr;
}

void tselezione::set_codice_archivio()
{
    TELABORA::set_codice_archivio();
    int lato = 0;
    tgruppo_selezione* g = gruppo_attivo(&lato);
    if (!g || g->membro.tipo != tipo_gruppo::multiplo)
        return;
    // For a multi-part code the base's value is replaced by a list with one text for each level of
    // the focused side, so the lookup gets the whole code.
    QVariantList parti;
    for (vcl::TRzEdit* e : lato == 0 ? g->v_da : g->v_a)
        parti << e->Text();
    codice_archivio = parti;
}

void tselezione::get_codice_archivio()
{
    int lato = 0;
    tgruppo_selezione* g = gruppo_attivo(&lato);
    // The way back of set_codice_archivio: the parts go to the levels of the focused side. A null
    // part leaves its edit unchanged, surplus parts are ignored, and a value that isn't a list is
    // left to the base.
    if (g && g->membro.tipo == tipo_gruppo::multiplo && codice_archivio.typeId() == QMetaType::QVariantList) {
        const QVariantList parti = codice_archivio.toList();
        const auto& edits = lato == 0 ? g->v_da : g->v_a;
        for (int i = 0; i < int(edits.size()) && i < parti.size(); ++i)
            if (!parti[i].isNull())
                edits[std::size_t(i)]->set_Text(parti[i].toString());
    }
    // Called last here, whereas set_codice_archivio calls the base first, so the levels are
    // already written when the base takes its turn.
    TELABORA::get_codice_archivio();
}

// The defaults for the list's lookup: tasto_lista passes this filter and the key below, both empty
// strings unless a member form supplies its own.
QVariant tselezione::filtro_lista(const tgruppo_selezione&) const { return QString(); }
QVariant tselezione::chiave_lista(const tgruppo_selezione&) const { return QString(); }

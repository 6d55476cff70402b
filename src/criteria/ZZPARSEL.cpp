/*
 * Turns the values of a form's input controls into one text, keeps that text as a row of table
 * parsel, and puts it back into a form later. Storing goes from testo_parametri through the naming
 * dialog to scrivi; restoring goes from the choice dialog through query_parsel to
 * assegna_testo_parametri, which cuts the text into entries and looks for each name among the
 * widgets of pannello_parametri. Refusals travel in one string that the helpers fill once, so the
 * message names the first offending control. The print model and output travel as two reserved
 * entries beside the controls' own.
 */
#include "ZZPARSEL.h"

#include <QGroupBox>
#include <memory>

#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "NumberEditFormat.h"
#include "QVASSPARSEL.h"
#include "QVIMPPARSEL.h"
#include "TRzCheckBox.h"
#include "TRzDBCheckBox.h"
#include "TRzPageControl.h"
#include "TRzToolButton.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

const QString voce_modello_parsel = QStringLiteral("parsel_modello_stampa");
const QString voce_tipo_parsel = QStringLiteral("parsel_tipo_stampa");

// The output buttons of print forms and the value each one stores.
struct uscita_stampa_parsel {
    // The component name of the tool button on the form; a form may lack it, since every lookup
    // checks for null.
    const char* bottone;
    // The text written in the set, compared literally on restoring, so changing it orphans the
    // sets already stored.
    const char* valore;
};
constexpr uscita_stampa_parsel uscite_stampa_parsel[] = {
    {"v_visualizza", "video"}, {"v_stampa", "stampa"}, {"v_file", "file"}};

QString rifiuto_valore_parsel(const QString& nome)
{
    return QStringLiteral("il campo ") + nome +
        QStringLiteral(" contiene il carattere \";\"\r\ni parametri non possono essere memorizzati");
}

QString rifiuto_elemento_parsel(const QString& nome)
{
    return QStringLiteral("un elemento dell'elenco del campo ") + nome +
        QStringLiteral(" contiene il carattere \";\" o \"|\"\r\ni parametri non possono essere memorizzati");
}

// A combo box's entry: its items, one a line, then "|" and its text.
QString valore_combo_parsel(const trzcombobox_vx* combo, QString& rifiuto)
{
    // Items "A" and "B" with "B" showing become "A\r\nB\r\n|B"; a combo without items and without
    // text becomes "|".
    QString voci;
    for (const QString& voce : combo->Items()) {
        // The first refusal is kept and later ones don't replace it. A "|" inside an item would
        // move the point where assegna_combo_parsel splits items from text.
        if (rifiuto.isEmpty() && (voce.contains(u';') || voce.contains(u'|')))
            rifiuto = rifiuto_elemento_parsel(combo->objectName());
        voci += voce + QStringLiteral("\r\n");
    }
    // The text is checked for ";" but not for "|": restoring splits at the first bar, and no
    // accepted item contains one, so a bar in the text stays part of the text.
    if (rifiuto.isEmpty() && combo->Text().contains(u';'))
        rifiuto = rifiuto_valore_parsel(combo->objectName());
    return voci + u'|' + combo->Text();
}

// The value a control stores; false for a control that stores none.
bool valore_controllo_parsel(QObject* c, QString& valore, QString& rifiuto)
{
    // Combos return here because valore_combo_parsel has already made their checks, and its
    // refusal for an item differs from the one for a plain value.
    if (auto* combo = qobject_cast<trzcombobox_vx*>(c)) {
        valore = valore_combo_parsel(combo, rifiuto);
        return true;
    }
    // The casts are tried in turn and the first that fits supplies the value. A data-bound check
    // box fails the second half of its test and falls through to the final else, so it is not
    // stored.
    if (auto* e = qobject_cast<trzedit_vx*>(c))
        valore = e->Text();
    else if (auto* d = qobject_cast<trzdatetimeedit_vx*>(c))
        valore = d->Text();
    else if (auto* n = qobject_cast<trznumericedit_vx*>(c))
        valore = n->Text();
    else if (qobject_cast<vcl::TRzCheckBox*>(c) && !qobject_cast<vcl::TRzDBCheckBox*>(c))
        valore = qobject_cast<vcl::TRzCheckBox*>(c)->Checked() ? QStringLiteral("si") : QStringLiteral("no");
    else
        return false;
    // A ";" in the value would end the entry early when the text is read back.
    if (rifiuto.isEmpty() && valore.contains(u';'))
        rifiuto = rifiuto_valore_parsel(c->objectName());
    return true;
}

QString voce_parsel(const QString& nome, const QString& valore) { return nome + u'=' + valore + u';'; }

vcl::TRzToolButton* bottone_parsel(const vcl::TForm* form, const char* nome)
{
    // Gives null both when the form has no component of that name and when it has one of another
    // class.
    return qobject_cast<vcl::TRzToolButton*>(form->FindComponent(QLatin1String(nome)));
}

QString voci_stampa_parsel(const vcl::TForm* form, QString& rifiuto)
{
    // A form without v_modello still gets its model entry, with an empty value:
    // "parsel_modello_stampa=;".
    auto* modello = qobject_cast<trzcombobox_vx*>(form->FindComponent(QStringLiteral("v_modello")));
    const QString testo_modello = modello ? modello->Text() : QString();
    if (rifiuto.isEmpty() && testo_modello.contains(u';'))
        rifiuto = rifiuto_valore_parsel(QStringLiteral("v_modello"));
    QString voci = voce_parsel(voce_modello_parsel, testo_modello);
    // The first button found down decides the output and ends the loop, so a set holds at most one
    // output entry, and none when no button is down.
    for (const auto& u : uscite_stampa_parsel) {
        const vcl::TRzToolButton* b = bottone_parsel(form, u.bottone);
        if (b && b->Down()) {
            voci += voce_parsel(voce_tipo_parsel, QLatin1String(u.valore));
            break;
        }
    }
    return voci;
}

// ---- restoring

void assegna_combo_parsel(trzcombobox_vx* combo, const QString& valore)
{
    // A value without a bar is taken as the text alone, and the combo keeps the items it has.
    QString testo = valore;
    const qsizetype barra = valore.indexOf(u'|');
    if (barra >= 0) {
        // Every stored item ends with a line break, so splitting "A\r\nB\r\n" gives "A", "B" and
        // an empty tail, which is dropped. An empty left side also splits into one empty string
        // and so ends as no items.
        QStringList voci = valore.left(barra).split(QStringLiteral("\r\n"));
        if (!voci.isEmpty() && voci.last().isEmpty())
            voci.removeLast();
        combo->set_Items(voci);
        testo = valore.mid(barra + 1).trimmed();
    }
    // A text that is not among the items gives -1, which leaves the combo without a choice.
    combo->set_ItemIndex(int(combo->Items().indexOf(testo)));
    // The handler is called by hand so that whatever depends on the combo follows the restored
    // choice. It receives a null sender, so a handler reachable from here must not use that
    // argument.
    if (combo->OnChange)
        combo->OnChange(nullptr);
}

void assegna_controllo_parsel(QObject* c, const QString& valore)
{
    if (auto* combo = qobject_cast<trzcombobox_vx*>(c)) {
        assegna_combo_parsel(combo, valore);
    } else if (auto* e = qobject_cast<trzedit_vx*>(c)) {
        e->set_Text(valore);
    } else if (auto* d = qobject_cast<trzdatetimeedit_vx*>(c)) {
        // Text that does not parse as a date leaves the control's date as it was.
        QDate data;
        if (vcl::TRzDateTimeEdit::TryTextToDate(valore, data))
            d->set_Date(data);
    } else if (auto* n = qobject_cast<trznumericedit_vx*>(c)) {
        // The edit stores what it shows, thousands separators too.
        double numero = 0;
        // With "." as the thousands separator, "1.234" is read as "1234". Text that is still no
        // number leaves the control's value unchanged.
        if (vcl::TryStrToFloat(QString(valore).remove(vcl::EditThousandSeparator()), numero))
            n->set_Value(numero);
    } else if (auto* b = qobject_cast<vcl::TRzCheckBox*>(c); b && !qobject_cast<vcl::TRzDBCheckBox*>(c)) {
        // Anything other than "si" clears the box, an empty value included.
        b->set_Checked(valore == QStringLiteral("si"));
    }
}

// Declared ahead because the two functions call each other: a container hands over its children,
// and a child that is itself a container is searched in turn.
void assegna_in_contenitore_parsel(QWidget* contenitore, const QString& nome, const QString& valore);

void assegna_figlio_parsel(QWidget* figlio, const QString& nome, const QString& valore)
{
    // Containers are only passed through: their own names are not compared with the entry's name,
    // so an entry can't address a group box or a page.
    if (auto* pagine = qobject_cast<vcl::TRzPageControl*>(figlio)) {
        for (int i = 0; i < pagine->PageCount(); ++i)
            assegna_in_contenitore_parsel(pagine->Pages(i), nome, valore);
    } else if (qobject_cast<QGroupBox*>(figlio) || qobject_cast<vcl::TRzTabSheet*>(figlio)) {
        assegna_in_contenitore_parsel(figlio, nome, valore);
    } else if (figlio->objectName().compare(nome, Qt::CaseInsensitive) == 0) {
        // Names match without regard to case, and the search doesn't stop at a match, so every
        // control of that name reached by the walk gets the value.
        assegna_controllo_parsel(figlio, valore);
    }
}

// Group boxes, page controls and their pages are searched; other
// containers (plain panels) are not.
void assegna_in_contenitore_parsel(QWidget* contenitore, const QString& nome, const QString& valore)
{
    const QList<QWidget*> figli = contenitore->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* figlio : figli)
        assegna_figlio_parsel(figlio, nome, valore);
}

void assegna_stampa_parsel(vcl::TForm* form, const QString& nome, const QString& valore)
{
    // Unlike a parameter combo, the model combo keeps its own items. A stored model that is no
    // longer listed leaves the current choice alone.
    if (nome == voce_modello_parsel) {
        auto* modello = qobject_cast<trzcombobox_vx*>(form->FindComponent(QStringLiteral("v_modello")));
        const int indice = modello ? int(modello->Items().indexOf(valore)) : -1;
        if (indice >= 0)
            modello->set_ItemIndex(indice);
        return;
    }
    // A value that is none of the three outputs, or whose button is missing, changes nothing.
    for (const auto& u : uscite_stampa_parsel)
        if (valore == QLatin1String(u.valore))
            if (vcl::TRzToolButton* b = bottone_parsel(form, u.bottone))
                b->set_Down(true);
}

} // namespace

bool esiste_parsel_visibile(const QString& utn_codice, const QString& prg_codice)
{
    TMyQuery_vx q;
    q.set_Connection(ARC->arc);
    // The user code appears twice in the statement but is one named parameter, set once below. One
    // row is enough, since just the existence matters.
    q.SQL().set_Text(QStringLiteral("select id from parsel where prg_codice = :prg_codice and (utn_codice = "
                                    ":utn_codice or (utn_codice <> :utn_codice and privato = 'no')) limit 1"));
    q.ParamByName(QStringLiteral("prg_codice"))->set_AsString(prg_codice);
    q.ParamByName(QStringLiteral("utn_codice"))->set_AsString(utn_codice);
    q.Open();
    return !q.IsEmpty();
}

// The test goes by class name through Qt's meta-object, so derived classes count too. The names
// are plain strings: renaming either base class would compile and silently turn its forms into
// print forms.
bool form_di_stampa(const vcl::TForm* form) { return !form->inherits("TELABORA") && !form->inherits("TESEGUI"); }

QString testo_parametri(vcl::TForm* form, QString& rifiuto)
{
    // The helpers write a refusal only into an empty string, so one left over from an earlier call
    // would hide the new one.
    rifiuto.clear();
    QString testo;
    QString valore;
    for (QObject* c : form->Components())
        if (valore_controllo_parsel(c, valore, rifiuto))
            testo += voce_parsel(c->objectName(), valore);
    if (form_di_stampa(form))
        testo += voci_stampa_parsel(form, rifiuto);
    // The text comes back whole even after a refusal; the caller has to look at `rifiuto` before
    // using it, as memorizza does.
    return testo;
}

// Takes entries off the front until no ";" is left. From "a=1;b=2;" the first pass finds ";" at 3
// and "=" at 1, assigns "1" to a and leaves "b=2;". A tail without its ";" is ignored.
void assegna_testo_parametri(vcl::TForm* form, const QString& testo)
{
    auto* parametri = qobject_cast<QWidget*>(form->FindComponent(QStringLiteral("pannello_parametri")));
    const bool stampa = form_di_stampa(form);
    QString resto = testo;
    for (qsizetype fine = resto.indexOf(u';'); fine >= 0; fine = resto.indexOf(u';')) {
        // The "=" found may belong to a later entry: in "x;a=1;" it stands at 3, after the ";" at
        // 1, so x is skipped. A value may itself contain "=", since the first one splits.
        const qsizetype uguale = resto.indexOf(u'=');
        // An entry without "=" before its ";" names nothing.
        const bool valida = uguale >= 0 && uguale < fine;
        const QString nome = valida ? resto.left(uguale).trimmed() : QString();
        const QString valore = valida ? resto.mid(uguale + 1, fine - uguale - 1).trimmed() : QString();
        // The entry is removed before the validity test; otherwise skipping an invalid one would
        // find the same ";" again and loop forever.
        resto.remove(0, fine + 1);
        if (!valida)
            continue;
        // In print forms these two names are reserved and don't reach the parameter panel;
        // elsewhere they are looked up like any control name.
        if (stampa && (nome == voce_modello_parsel || nome == voce_tipo_parsel))
            assegna_stampa_parsel(form, nome, valore);
        else if (parametri)
            assegna_in_contenitore_parsel(parametri, nome, valore);
    }
}

// ---------------------------------------------------------------------------

TPARSEL::TPARSEL()
{
    // Both queries are created without an owner, so the destructor has to free them; this is also
    // why the class can't be copied.
    insert_parsel = vcl::query(
        nullptr, QStringLiteral("insert_parsel"), ARC->arc,
        QStringLiteral("insert into parsel (utn_codice, prg_codice, codice, privato, campi_valori) values "
                       "(:utn_codice, :prg_codice, :codice, :privato, :campi_valori)"));
    query_parsel = vcl::query(nullptr, QStringLiteral("query_parsel"), ARC->arc,
                              QStringLiteral("select campi_valori, privato from parsel where utn_codice = "
                                             ":utn_codice and prg_codice = :prg_codice and codice = :codice"));
}

TPARSEL::~TPARSEL()
{
    delete insert_parsel;
    delete query_parsel;
}

void TPARSEL::memorizza(const QString& utn_codice, const QString& prg_codice, vcl::TForm* form)
{
    QString rifiuto;
    // The values are read before the dialog opens, so a form that can't be stored is refused
    // without first asking for a name.
    const QString testo = testo_parametri(form, rifiuto);
    if (!rifiuto.isEmpty()) {
        mostra_messaggio(2, rifiuto);
        return;
    }
    auto dialogo = vcl::create_scoped_form<TIMPPARSEL>(nullptr);
    if (dialogo->esegui_form) {
        dialogo->utn_codice = utn_codice;
        dialogo->prg_codice = prg_codice;
        dialogo->ShowModal();
    }
    // An empty code means there is nothing to store, whether the user gave no name or the dialog
    // was not run.
    if (!dialogo->codice_parsel.isEmpty())
        scrivi(utn_codice, prg_codice, dialogo->codice_parsel, dialogo->privato, testo, dialogo->id_sostituito);
}

void TPARSEL::scrivi(const QString& utn_codice, const QString& prg_codice, const QString& codice,
                     const QString& privato, const QString& testo, int id_sostituito)
{
    TMyConnection* arc = ARC->arc;
    // When the caller already has a transaction open, the delete and insert join it, and
    // committing or rolling back stays with the caller.
    const bool propria = !arc->InTransaction();
    if (propria)
        arc->StartTransaction();
    try {
        // An id of 0 means that no existing row is being replaced.
        if (id_sostituito != 0)
            arc->ExecSQL(QStringLiteral("delete from parsel where id = :id"), {{"id", id_sostituito}});
        insert_parsel->ParamByName(QStringLiteral("utn_codice"))->set_AsString(utn_codice);
        insert_parsel->ParamByName(QStringLiteral("prg_codice"))->set_AsString(prg_codice);
        insert_parsel->ParamByName(QStringLiteral("codice"))->set_AsString(codice);
        insert_parsel->ParamByName(QStringLiteral("privato"))->set_AsString(privato);
        insert_parsel->ParamByName(QStringLiteral("campi_valori"))->set_AsMemo(testo);
        insert_parsel->ExecSQL();
        if (propria)
            arc->Commit();
    } catch (...) {
        // The state is asked again because the failure may already have ended the transaction. A
        // caller's transaction is left for the caller to settle.
        if (propria && arc->InTransaction())
            arc->Rollback();
        // Rethrown in both cases, so a failed store reaches the caller and is not mistaken for
        // success.
        throw;
    }
}

void TPARSEL::assegna(const QString& utn_codice, const QString& prg_codice, vcl::TForm* form)
{
    auto dialogo = vcl::create_scoped_form<TASSPARSEL>(nullptr);
    if (dialogo->esegui_form) {
        dialogo->utn_codice = utn_codice;
        dialogo->prg_codice = prg_codice;
        dialogo->ShowModal();
    }
    if (dialogo->codice_parsel.isEmpty())
        return;
    query_parsel->Close();
    // The owner comes from the dialog and not from the argument, because the chosen set may be
    // another user's public one.
    query_parsel->ParamByName(QStringLiteral("utn_codice"))->set_AsString(dialogo->utn_codice);
    query_parsel->ParamByName(QStringLiteral("prg_codice"))->set_AsString(prg_codice);
    query_parsel->ParamByName(QStringLiteral("codice"))->set_AsString(dialogo->codice_parsel);
    query_parsel->Open();
    // If the row has gone by the time it is read, the form stays as it is.
    if (!query_parsel->IsEmpty())
        assegna_testo_parametri(form, query_parsel->FieldByName(QStringLiteral("campi_valori"))->AsString());
}

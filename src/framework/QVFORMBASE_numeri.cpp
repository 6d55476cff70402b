// The data-screen base's number fields drawn from the counters, the binding
// of a query's parameters by the types of its fields, and the first control
// to focus inside a container.
#include "QVFORMBASE.h"

#include <QGroupBox>
#include <QHash>

#include "DMARC.h"
#include "DateEpoch.h"
#include "FieldConvert.h"
#include "FormatFloat.h"
#include "TMyQuery.h"
#include "TRzNumericEdit.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TWinControl.h"
#include "Variants.h"
#include "mostra_messaggio.h"
#include "trzdbgrid_vx.h"

namespace {

// The conversion drops the fraction, so 12.9 counts as 12 and 0.5 as 0.
qint64 numero_intero(const vcl::TRzNumericEdit* numero) { return qint64(numero->Value()); }

// ---- parameter binding

QVariant elemento_valori(const QVariant& valori, int i, int totale)
{
    // A single parameter takes the value whole, with no list around it. With more, the values go
    // by position, and one that is missing becomes an invalid QVariant, which lega_parametro turns
    // into a cleared parameter.
    if (totale == 1)
        return valori;
    const QVariantList elenco = valori.toList();
    return i < elenco.size() ? elenco.at(i) : QVariant();
}

bool testo_del_valore(const QVariant& valore, QString& testo)
{
    // On false the caller's testo is left as it was.
    if (vcl::VarIsArray(valore) || !valore.canConvert<QString>())
        return false;
    testo = db::variant_text(valore);
    return true;
}

// The value converted straight to a date-time, as the platform's variants do:
// dates and date-times as they are, numbers as days from the epoch.
bool data_del_valore(const QVariant& valore, QDate& data)
{
    switch (valore.typeId()) {
    case QMetaType::QDate: data = valore.toDate(); return data.isValid();
    case QMetaType::QDateTime: data = valore.toDateTime().date(); return data.isValid();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: data = vcl::number_to_date(valore.toDouble()).date(); return data.isValid();
    default: return false;
    }
}

// The type of the field, not that of the value, decides the binding: text, date, or a float for
// every other type. A value that cannot be converted clears the parameter instead of raising an
// error.
void lega_parametro(TParam* parametro, const TField* campo, const QVariant& valore)
{
    QString testo;
    const TFieldType tipo = campo->DataType();
    if (tipo == ftString || tipo == ftWideString) {
        if (testo_del_valore(valore, testo))
            parametro->set_AsString(testo);
        else
            parametro->Clear();
        return;
    }
    if (tipo == ftDate) {
        QDate data;
        // The text form is tried first. Only when it does not parse as a date is the value itself
        // converted, which is how a day number gets through.
        if (testo_del_valore(valore, testo) && db::parse_date(testo.trimmed(), data))
            parametro->set_AsDate(data);
        else if (data_del_valore(valore, data))
            parametro->set_AsDate(data);
        else
            parametro->Clear();
        return;
    }
    double numero = 0;
    if (testo_del_valore(valore, testo) && vcl::TryStrToFloat(testo, numero))
        parametro->set_AsFloat(numero);
    else
        parametro->Clear();
}

// ---- first focus

bool contenitore_di_fuoco(const QWidget* w)
{
    // These are the types assegna_fuoco descends into. A type added here is entered in search of a
    // control and is no longer a final choice itself.
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const vcl::TRzPageControl*>(w) ||
        qobject_cast<const vcl::TRzTabSheet*>(w) || qobject_cast<const vcl::TRzPanel*>(w);
}

// The grid belongs here but not among the containers: it is accepted without a look at its focus
// policy, and the descent stops at it.
bool tipo_con_proprieta(const QWidget* w) { return contenitore_di_fuoco(w) || qobject_cast<const trzdbgrid_vx*>(w); }

// Visible and Enabled as the control's own settings, whatever its parents'.
bool visibile_e_abilitato(const QWidget* w) { return !w->isHidden() && !w->testAttribute(Qt::WA_Disabled); }

// The direct children of a container in their order; a page control's are its pages.
QList<QWidget*> figli_diretti(QWidget* contenitore)
{
    QList<QWidget*> figli;
    if (auto* pagine = qobject_cast<vcl::TRzPageControl*>(contenitore)) {
        for (int i = 0; i < pagine->PageCount(); ++i)
            figli << pagine->Pages(i);
        return figli;
    }
    // Dialogs and popups can be children of the container too, but they are windows of their own
    // and are left out.
    for (QObject* o : contenitore->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            figli << w;
    return figli;
}

// The tab order of each child: a page's index, else its place among its
// siblings in the window's focus chain.
QHash<QWidget*, int> ordini_tabulazione(QWidget* contenitore, const QList<QWidget*>& figli)
{
    QHash<QWidget*, int> ordini;
    if (qobject_cast<vcl::TRzPageControl*>(contenitore)) {
        for (int i = 0; i < figli.size(); ++i)
            ordini.insert(figli.at(i), i);
        return ordini;
    }
    // The focus chain is a ring through the whole window, so the walk ends on coming back to the
    // container. Widgets with another parent are passed over and use up no number.
    int n = 0;
    for (QWidget* w = contenitore->nextInFocusChain(); w && w != contenitore; w = w->nextInFocusChain())
        if (w->parentWidget() == contenitore && !ordini.contains(w))
            ordini.insert(w, n++);
    // Children the chain did not reach are numbered after the others, so each child has an entry
    // and the lookup in primo_da_focalizzare does not fall back to 0, which would mean first.
    for (QWidget* w : figli)
        if (!ordini.contains(w))
            ordini.insert(w, n++);
    return ordini;
}

// Returns the eligible child with the lowest tab order, or null when there is none. Nothing can
// beat order 0, so the loop stops as soon as it is found.
QWidget* primo_da_focalizzare(QWidget* contenitore)
{
    const QList<QWidget*> figli = figli_diretti(contenitore);
    const QHash<QWidget*, int> ordini = ordini_tabulazione(contenitore, figli);
    QWidget* scelto = nullptr;
    int migliore = 9999;
    for (QWidget* figlio : figli) {
        if (scelto && migliore == 0)
            break;
        const int ordine = ordini.value(figlio);
        // Containers and grids need only be visible and enabled. Other widgets must also be known
        // to TWinControl::of and accept focus by the Tab key.
        const bool candidato = tipo_con_proprieta(figlio)
            ? visibile_e_abilitato(figlio)
            : vcl::TWinControl::of(figlio) && (figlio->focusPolicy() & Qt::TabFocus) && visibile_e_abilitato(figlio);
        if (candidato && ordine < migliore) {
            scelto = figlio;
            migliore = ordine;
        }
    }
    return scelto;
}

} // namespace

// ---------------------------------------------------------------------------
// Number fields

void TFORMBASE::progressivo_campo_enter(TMyConnection* connessione, TDataSet* query, const QString& campo,
                                        vcl::TRzNumericEdit* numero, const QString& tipo, const QString& sottotipo,
                                        const QDate& data)
{
    // The number found on entry is kept in variato_importo for progressivo_campo_exit to compare
    // with. A zero asks for a number at once; variato_importo then stays 0, so leaving with 15 in
    // the field still counts as a change and is checked.
    const qint64 valore = numero_intero(numero);
    variato_importo = double(valore);
    if (valore != 0)
        return;
    verifica_numero_campo(connessione, query, 0, campo, numero, tipo, sottotipo, data);
    numero->selectAll();
}

void TFORMBASE::progressivo_campo_exit(TMyConnection* connessione, TDataSet* query, const QString& campo,
                                       vcl::TRzNumericEdit* numero, const QString& tipo, const QString& sottotipo,
                                       const QDate& data)
{
    const qint64 valore = numero_intero(numero);
    // Zero is refused and the focus goes back to the field, so nothing is verified or stored on
    // this path.
    if (valore == 0) {
        mostra_messaggio(0, QStringLiteral("valore non consentito"));
        numero->selectAll();
        assegna_fuoco_controllo(numero);
        return;
    }
    // An unchanged number is not verified a second time.
    if (double(valore) == variato_importo)
        return;
    verifica_numero_campo(connessione, query, double(valore), campo, numero, tipo, sottotipo, data);
    // The control is read again instead of using valore, because verifica_numero_campo may have
    // written another number into it.
    progressivo_cnt = numero->Value();
}

void TFORMBASE::verifica_numero_campo(TMyConnection* connessione, TDataSet* query, double valore, const QString& campo,
                                      vcl::TRzNumericEdit* numero, const QString& tipo, const QString& sottotipo,
                                      const QDate& data)
{
    // The flag valore != 0 separates a number entered by the user from the request made on entry,
    // which passes 0. Without a query the outcome goes to the control. With one it goes to the
    // field, and only while the dataset is being edited, since a field cannot be assigned outside
    // that state.
    ARC->verifica_progressivo(connessione, tipo, sottotipo, data, valore, valore != 0, true);
    if (!query)
        numero->set_Value(valore);
    else if (ARC->dataset_in_modifica(query))
        query->FieldByName(campo)->set_AsFloat(valore);
}

// ---------------------------------------------------------------------------
// Parameter binding

bool TFORMBASE::apri_query_valori(TMyQuery* query, const QStringList& nomi, const QVariant& valori)
{
    // Each name must exist both as a parameter and as a field of the query, the field serving only
    // to give the type. The values are bound before Close and Open, so a query that was already
    // open runs again with them. The result tells whether at least one row came back.
    const int totale = int(nomi.size());
    for (int i = 0; i < totale; ++i)
        lega_parametro(query->ParamByName(nomi[i]), query->FieldByName(nomi[i]), elemento_valori(valori, i, totale));
    query->Close();
    query->Open();
    return !query->IsEmpty();
}

// The names come in the order of the query's parameters, so a list of values matched to them by
// position must follow that order.
QStringList nomi_parametri(const TMyQuery& query)
{
    QStringList nomi;
    for (int i = 0; i < query.ParamCount(); ++i)
        nomi << query.Params(i)->Name();
    return nomi;
}

// ---------------------------------------------------------------------------
// First focus

void TFORMBASE::assegna_fuoco(QWidget* contenitore, QWidget*& componente)
{
    // Goes down one container per turn, for example from a page control to a page and then to an
    // edit. The caller gets the last control found, or null when the innermost container has no
    // eligible child; its siblings are not tried. The focus itself is not moved here.
    for (;;) {
        componente = nullptr;
        // Only the container passed in can be hidden, since those found on the way down were
        // chosen for being visible and enabled.
        if (contenitore->isHidden()) {
            contenitore->setVisible(true);
            ARC->abilita_pannello(contenitore, true);
        }
        componente = primo_da_focalizzare(contenitore);
        if (!componente || !contenitore_di_fuoco(componente))
            return;
        contenitore = componente;
    }
}

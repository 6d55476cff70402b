#include "QVSTAQUERY.h"

#include <QDir>
#include <QFile>

#include "DMARC.h"
#include "FormKit.h"
#include "TField.h"
#include "copia_query.h"
#include "paths.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

const QString staquery_prefisso = QStringLiteral("STAQUERY_");
const QString staquery_estensione = QStringLiteral(".RTM");

} // namespace

TSTAQUERY::TSTAQUERY(QWidget* owner) : TSTAMPA(owner) {}

void TSTAQUERY::CreateComponents()
{
    TSTAMPA::CreateComponents();
    set_Caption(QStringLiteral("STAQUERY"));
    // The opener gives the source its text; this one is never run as such.
    query_staquery = vcl::query(this, QStringLiteral("query_staquery"), ARC->arcdit, QStringLiteral("select 1"));
    // The signature is a picture, never a text to print: the auto-columns
    // leave it out, however the column is declared.
    query->AfterOpen = [this](TDataSet*) {
        if (TField* firma = query->FindField(QStringLiteral("firma")))
            firma->set_Visible(false);
    };
}

void TSTAQUERY::FormShow()
{
    TSTAMPA::FormShow();
    copia_query(*query_staquery, *query);
    prepara_modello_query();
    nome_template = modello_query() + staquery_estensione;
    v_modello->set_Items({nome_template});
    v_modello->set_ItemIndex(0);
    nome_template_show = nome_template;
}

QString TSTAQUERY::modello_query() const
{
    QString modello = codice.toString();
    for (QChar c : {u'/', u'\\'})
        modello.replace(c, u'_');
    return modello;
}

QStringList TSTAQUERY::cartelle_modelli() const
{
    return cartelle_modelli_basi(ARC->cartelle.cartella_base_02, ARC->cartelle.cartella_base_01);
}

QString TSTAQUERY::prepara_modello_query()
{
    const QString file = staquery_prefisso + modello_query() + staquery_estensione;
    const QStringList cartelle = cartelle_modelli();
    for (const QString& cartella : cartelle)
        if (paths::file_exists(cartella + file))
            return cartella + file;
    // Without the standard the copy fails and the run tells the template
    // is missing.
    const QString nuovo = cartelle.last() + file;
    QDir().mkpath(paths::native(cartelle.last()));
    QFile::copy(paths::native(ARC->cartelle.cartella_base_02 + QStringLiteral("report\\") + staquery_prefisso +
                              QStringLiteral("STANDARD") + staquery_estensione),
                paths::native(nuovo));
    return nuovo;
}

void TSTAQUERY::v_confermaClick(QObject* sender)
{
    TSTAMPA::v_confermaClick(sender);
    esegue_stampa();
}

void TSTAQUERY::stampa() { TSTAMPA::stampa(); }

void inizializza_QVSTAQUERY() { vcl::register_form<TSTAQUERY>(QStringLiteral("TSTAQUERY")); }

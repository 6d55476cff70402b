#include "collegamento_archivio.h"

#include <QObject>
#include <QVariant>

#include "TPopupMenu.h"

namespace {

struct nomi_proprieta {
    const char* database;
    const char* tabella;
    const char* nome_lookup;
    const char* programma;
    const char* menu;
};

const nomi_proprieta& nomi(archivio_lookup tipo)
{
    static const nomi_proprieta collegato{"lookcolldatabase", "lookcolltable", "lookcollvisname", "lookcollprogram",
                                          "lookcollpopupmenu"};
    static const nomi_proprieta proprio{"lookupdatabase", "lookuptable", "lookupvisname", nullptr, "lookuppopupmenu"};
    return tipo == archivio_lookup::collegato ? collegato : proprio;
}

} // namespace

void imposta_lookup(QObject* campo, const collegamento_archivio& archivio, archivio_lookup tipo)
{
    const nomi_proprieta& n = nomi(tipo);
    campo->setProperty(n.database, archivio.database);
    campo->setProperty(n.tabella, archivio.tabella);
    campo->setProperty(n.nome_lookup, archivio.nome_lookup);
    if (n.programma)
        campo->setProperty(n.programma, archivio.programma);
    campo->setProperty(n.menu, QVariant::fromValue(archivio.menu));
}

void imposta_lookup_ditta(QObject* campo, const char* tabella, const char* lookup, const char* programma)
{
    imposta_lookup(
        campo, {QStringLiteral("arc.arcdit"), QLatin1String(tabella), QLatin1String(lookup), QLatin1String(programma)});
}

collegamento_archivio collegamento_di(const QObject* campo, archivio_lookup tipo)
{
    const nomi_proprieta& n = nomi(tipo);
    collegamento_archivio a;
    a.database = campo->property(n.database).toString();
    a.tabella = campo->property(n.tabella).toString();
    a.nome_lookup = campo->property(n.nome_lookup).toString();
    if (n.programma)
        a.programma = campo->property(n.programma).toString();
    a.menu = campo->property(n.menu).value<vcl::TPopupMenu*>();
    return a;
}

bool porta_lookup(const QObject* campo)
{
    return campo && campo->property(nomi(archivio_lookup::proprio).tabella).isValid();
}

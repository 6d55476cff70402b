#include "applica_skin.h"

#include <QApplication>
#include <QFile>
#include <QStringDecoder>

#include "DMARC.h"
#include "TSkinController.h"
#include "campo_sessione.h"
#include "paths.h"

namespace {

const QString kStilePredefinito = QStringLiteral("Windows");

// A user setting; the look is no reason to stop a login, so a reading
// error counts as "not set" and is dropped.
bool leggi_impostazione(const QString& campo, QString& valore)
{
    try {
        valore = campo_utente(campo);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The style sheet of the style file, or false when there is none that is
// valid. A name holding a folder is no style of the styles folder.
bool leggi_foglio_stile(const QString& cartella, const QString& nome, QString& foglio)
{
    if (nome.contains(u'/') || nome.contains(u'\\'))
        return false;
    QFile file(paths::native(cartella + nome + QStringLiteral(".qss")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString testo = utf8(file.readAll());
    if (utf8.hasError() || !foglio_stile_valido(testo))
        return false;
    foglio = testo;
    return true;
}

void applica_stile(const QString& cartella, const QString& nome)
{
    auto* applicazione = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!applicazione)
        return;
    QString foglio;
    if (leggi_foglio_stile(cartella, nome, foglio))
        applicazione->setStyleSheet(foglio);
    else if (nome == kStilePredefinito)
        applicazione->setStyleSheet(QString()); // the built-in look needs no file
}

void applica_skin_componenti()
{
    QString skin;
    if (!leggi_impostazione(QStringLiteral("skin_utilizzato_devexpress"), skin))
        return;
    vcl::TSkinController& controllo = vcl::skin_controller();
    controllo.set_SkinName(skin);
    controllo.set_UseSkins(!skin.isEmpty());
}

} // namespace

bool foglio_stile_valido(const QString& testo)
{
    int profondita = 0;
    QChar virgolette;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (!virgolette.isNull()) {
            if (c == u'\\')
                ++i;
            else if (c == virgolette)
                virgolette = QChar();
        } else if (c == u'/' && i + 1 < testo.size() && testo[i + 1] == u'*') {
            const qsizetype fine = testo.indexOf(QStringLiteral("*/"), i + 2);
            if (fine < 0)
                return false;
            i = fine + 1;
        } else if (c == u'"' || c == u'\'') {
            virgolette = c;
        } else if (c == u'{') {
            ++profondita;
        } else if (c == u'}' && --profondita < 0) {
            return false;
        }
    }
    return profondita == 0 && virgolette.isNull();
}

void applica_skin()
{
    if (!ARC)
        return;
    ARC->aspetto.skin_attivo = kStilePredefinito;
    QString scelto;
    if (leggi_impostazione(QStringLiteral("skin_utilizzato"), scelto) && !scelto.isEmpty() &&
        scelto != QStringLiteral("nessuno"))
        ARC->aspetto.skin_attivo = scelto;
    applica_stile(ARC->cartelle.cartella_stili, ARC->aspetto.skin_attivo);
    applica_skin_componenti();
}

// The sales print's attachments of a run: the document type's file, the
// customer's and the rows' articles' files of the kind, the document's own
// files and the plain files of its automatic folder, gathered for every
// document of the run into one list that the user chooses from once.
#include "QVSTAVEN.h"

#include <QDir>

#include "DMARC.h"
#include "FormKit.h"
#include "QVVISALLEGATI.h"
#include "TField.h"
#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "paths.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

namespace {

const QString separatore_allegato = QStringLiteral("   |   ");

} // namespace

QString TSTAVEN::testo_query_allegati_cliente() const
{
    return QStringLiteral("select * from cld where cli_codice = :cli_codice and ") + QLatin1String(tipo_->colonna_cld) +
        QStringLiteral(" = 'si'");
}

QString TSTAVEN::testo_query_allegati_articoli() const
{
    const QString r = tipo_->righe();
    return QStringLiteral("select ") + r + QStringLiteral(".art_codice, ara.riferimento, ara.pathname from ") + r +
        QStringLiteral(" inner join ara on ara.art_codice = ") + r + QStringLiteral(".art_codice where ") + r +
        QStringLiteral(".progressivo = :progressivo and ara.") + QLatin1String(tipo_->colonna_ara) +
        QStringLiteral(" = 'si' and ara.pathname <> '' order by ara.art_codice, ara.riferimento");
}

QString TSTAVEN::testo_query_allegati_dettagli() const
{
    return QStringLiteral("select * from ") + tipo_->tabella("vd") +
        QStringLiteral(" where progressivo = :progressivo order by riga_origine");
}

void TSTAVEN::raccogli_allegati()
{
    if (query->IsEmpty() || !v_stampa_allegati->Checked() || !v_stampa->Down())
        return;
    // 1.
    lista_allegati.clear();
    // 2 to 6 for each document, in print order: in batch mode the documents
    // whose type lets their attachments go without asking.
    int ultimo = 0;
    for (query->First(); !query->Eof(); query->Next()) {
        const int progressivo = query->FieldByName(QStringLiteral("progressivo"))->AsInteger();
        if (progressivo == ultimo)
            continue;
        ultimo = progressivo;
        if (progressivo_passato != 0 || query->FieldText(QStringLiteral("allegati_non_interattivi")) == si)
            allegati_documento(progressivo);
    }
    query->Last();
    // 7: the last document's fields head the choice.
    if (lista_allegati.isEmpty())
        return;
    const auto scelta = vcl::create_scoped_form<TVISALLEGATI>(this);
    scelta->lista = &lista_allegati;
    scelta->cli_codice = query->FieldText(QStringLiteral("cli_codice"));
    scelta->cli_descrizione = nom->Active() ? nom->FieldText(QStringLiteral("descrizione1")) : QString();
    scelta->data_documento = query->FieldByName(QStringLiteral("data_documento"))->AsDate();
    scelta->numero_documento = query->FieldByName(QStringLiteral("numero_documento"))->AsFloat();
    scelta->serie_documento = query->FieldText(QStringLiteral("serie_documento"));
    scelta->ShowModal();
}

void TSTAVEN::allegati_documento(int progressivo)
{
    const QString cli_codice = query->FieldText(QStringLiteral("cli_codice"));
    const auto voce = [this](const QString& etichetta, const QString& percorso) {
        lista_allegati << etichetta + separatore_allegato + percorso;
    };
    // 2.
    const QString allegato = query->FieldText(QStringLiteral("documento_allegato"));
    if (!allegato.isEmpty())
        voce(QStringLiteral("allegato su codice documento"), allegato);
    // 3.
    if (*tipo_->colonna_cld) {
        auto cld = db::query(ARC->arcdit, testo_query_allegati_cliente());
        if (cld->apri({{"cli_codice", cli_codice}}))
            for (; !cld->Eof(); cld->Next())
                voce(QStringLiteral("cliente - ") + cld->FieldText(QStringLiteral("riferimento")),
                     cld->FieldText(QStringLiteral("pathname")));
    }
    // 4: keyed on the document itself, so a batch run finds them too.
    if (*tipo_->colonna_ara && !tipo_documento::per_fornitore(tipo_documento)) {
        auto ara = db::query(ARC->arcdit, testo_query_allegati_articoli());
        if (ara->apri({{"progressivo", progressivo}}))
            for (; !ara->Eof(); ara->Next())
                voce(QStringLiteral("articolo - ") + ara->FieldText(QStringLiteral("art_codice")) +
                         QStringLiteral(" - ") + ara->FieldText(QStringLiteral("riferimento")),
                     ara->FieldText(QStringLiteral("pathname")));
    }
    // 5.
    auto dettagli = db::query(ARC->arcdit, testo_query_allegati_dettagli());
    if (dettagli->apri({{"progressivo", progressivo}}))
        for (; !dettagli->Eof(); dettagli->Next())
            voce(dettagli->FieldText(QStringLiteral("descrizione")), dettagli->FieldText(QStringLiteral("pathname")));
    // 6: the plain files of the document's own automatic folder, by path.
    const QString radice = query->FieldText(QStringLiteral("cartella_allegati_automatici"));
    if (radice.isEmpty())
        return;
    const QString cartella = cartella_allegati_documento(
        radice, query->FieldByName(QStringLiteral("data_documento"))->AsDate(),
        query->FieldByName(QStringLiteral("numero_documento"))->AsFloat(),
        query->FieldText(QStringLiteral("serie_documento")));
    const QDir d(paths::native(cartella));
    for (const QString& file : d.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        lista_allegati << cartella + QStringLiteral("\\") + file;
}

#include "sessione_figlio.h"

#include <QFile>

#include "DMARC.h"
#include "ModuloDiProva.h"
#include "TParams.h"
#include "TestDatabase.h"

namespace prova_stock {

void apri_sessione_figlio(TARC& arc)
{
    arc.sessione.utente_attivo = qEnvironmentVariable("VX_FIGLIO_UTENTE");
    vx_test::collega_al_server_di_prova(arc.arc, qEnvironmentVariable("VX_FIGLIO_ARC"));
    vx_test::collega_al_server_di_prova(arc.arcdit, qEnvironmentVariable("VX_FIGLIO_DITTA"));
    vx_test::collega_al_server_di_prova(arc.arcsor, qEnvironmentVariable("VX_FIGLIO_ORDINAMENTO"));
    for (TMyConnection_vx* c : {arc.arcdit, arc.arcsor})
        c->Connect();
    arc.sessione.ditta_attiva = QStringLiteral("T1");
    for (auto [query, codice] :
         {std::pair{arc.utn, arc.sessione.utente_attivo}, std::pair{arc.dit, arc.sessione.ditta_attiva}}) {
        query->ParamByName(QStringLiteral("codice"))->set_AsString(codice);
        query->Open();
    }
    arc.esercizio.esercizio_attivo = QStringLiteral("2024");
    arc.esercizio.esercizio_chiuso = QStringLiteral("no");
    arc.formati.divisa_di_conto = QStringLiteral("EUR");
    arc.formati.decimali_importo = 2;
    arc.formati.maschera_importo = QStringLiteral("#,##0.00");
    arc.formati.decimali_quantita = 3;
    arc.formati.maschera_quantita = QStringLiteral("#,##0.000");
    arc.sessione.utente_supervisore = true;
}

vx_test::EnvironmentList ambiente_figlio(const vx_test::DatabaseNames& nomi, const QByteArray& utente)
{
    return {{"VX_FIGLIO_UTENTE", utente},
            {"VX_FIGLIO_ARC", nomi.arc.toUtf8()},
            {"VX_FIGLIO_DITTA", nomi.ditta.toUtf8()},
            {"VX_FIGLIO_ORDINAMENTO", nomi.ordinamento.toUtf8()}};
}

void scrivi_file(const QString& file, const QByteArray& testo)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(testo);
}

QByteArray letto_file(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace prova_stock

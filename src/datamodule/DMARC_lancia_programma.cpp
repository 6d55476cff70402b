// The program launcher of the data module: a program code opens a screen,
// starts an external or linked program, runs a saved query or hands the
// program to the suite's main executable.
#include "DMARC.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "ClassRegistry.h"
#include "Exception.h"
#include "SystemUtils.h"
#include "TField.h"
#include "FormKit.h"
#include "TForm.h"
#include "campo_sessione.h"
#include "crea_form_registrata.h"
#include "esegui_file.h"
#include "mostra_messaggio.h"
#include "parametri_predefiniti.h"
#include "paths.h"
#include "programma_esterno.h"
#include "query_vx.h"
#include "intercettazione_programmi.h"
#include "tschermata_lanciabile.h"

namespace {

constexpr int finestra_normale = 1;
constexpr int errore = 0;
constexpr qsizetype programmi_recenti_massimo = 21;

const QString programma_eventi = QStringLiteral("EVENTIUTN");
const QString menu_principale = QStringLiteral("MENUQV");
const QString programma_query = QStringLiteral("ESEQUERY");

// A setting of the active user's row; empty while no user row is open.
void apri_per_codice(TMyQuery_vx* query, const QString& codice)
{
    query->Close();
    query->ParamByName(QStringLiteral("codice"))->set_AsString(codice);
    query->Open();
}

// A shell start may move the current folder: the program's one comes back.
class ripristino_cartella {
public:
    explicit ripristino_cartella(const QString& cartella) : cartella_(cartella) {}
    ~ripristino_cartella()
    {
        if (!cartella_.isEmpty())
            QDir::setCurrent(paths::native(cartella_));
    }
    ripristino_cartella(const ripristino_cartella&) = delete;
    ripristino_cartella& operator=(const ripristino_cartella&) = delete;

private:
    QString cartella_;
};

QString senza_exe(const QString& nome)
{
    return nome.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) ? nome.chopped(4) : nome;
}

// Programs here carry no ".exe": the running file is compared without it.
bool e_programma_principale(const QString& programma_lanciato)
{
    const QString in_esecuzione = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return senza_exe(in_esecuzione)
               .compare(senza_exe(programma_lanciato + QStringLiteral(".exe")), Qt::CaseInsensitive) == 0;
}

// "<tag>valore</tag>": one argument of the program.
QString elemento(const QString& tag, const QString& valore)
{
    return u'<' + tag + u'>' + valore + QStringLiteral("</") + tag + u'>';
}

QStringList intestazione_utente(const QString& utente)
{
    return {elemento(QStringLiteral("utente"), utente), elemento(QStringLiteral("salta_login"), QStringLiteral("si")),
            elemento(QStringLiteral("multi"), QStringLiteral("si"))};
}

// An archive code of pra stands for the program that manages it; outside
// the main program the launch is handed over to it.
QString risolvi_archivio(TARC& modulo, const QString& codice, const QVariant& parametro)
{
    const QString digitato = codice.toUpper();
    apri_per_codice(modulo.query_pra, digitato);
    if (modulo.query_pra->IsEmpty())
        return codice;
    QString risultato = modulo.query_pra->testo("prg_codice").toUpper();
    modulo.passaggio.codice_archivio_lanciato = modulo.query_pra->testo("codice");
    if (!e_programma_principale(modulo.programma.nome_programma))
        modulo.apri_documento(digitato, parametro, risultato);
    return risultato;
}

// A program that could not start is no launch either.
bool avvia_esterno(TARC& modulo, const QString& parametri_esterni)
{
    const QStringList valori = {modulo.arcdit->Server(),       QString::number(modulo.arcdit->Port()),
                                modulo.arc->Database(),        modulo.arcdit->Database(),
                                modulo.sessione.utente_attivo, modulo.sessione.password_utente,
                                modulo.cartelle.cartella_base, modulo.sessione.ditta_attiva};
    const tprogramma_esterno programma = prepara_programma_esterno(modulo.prg->testo("programma_esterno"),
                                                                   parametri_esterni, valori);
    return esegui_file_parametri(programma.file, programma.argomenti, programma.cartella);
}

// A refusal or a failed start opens nothing, so it is no launch.
bool avvia_collegato(TARC& modulo)
{
    const QString programma = modulo.prg->testo("codice");
    if (impostazione_utente(QStringLiteral("modalita_abilitazione_programmi")) == QStringLiteral("disabilita") &&
        modulo.abp->apri({{"utn_codice", modulo.sessione.utente_attivo}, {"prg_codice", programma}})) {
        mostra_messaggio(errore, QStringLiteral("l'utente non è autorizzato ad accedere al programma ") + programma);
        return false;
    }
    return modulo.esegui_programma_collegato(modulo.prg->testo("programma_esterno"));
}

// A screen that is not shown stays until the program ends.
void tieni_fino_alla_fine(vcl::TForm* form)
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, form, [form] { vcl::TForm::Free(form); });
}

bool apri_schermata(TARC& modulo, const QString& codice_lanciato, QVariant parametro, bool modale, bool record_singolo,
                    const QString& programma_chiamante)
{
    const QString codice = codice_lanciato.toUpper();
    modulo.prg->Close();
    // The hourglass while the screen is made, whatever happens.
    const vcl::cursore_temporaneo attesa(Qt::WaitCursor);
    bool gestito = false;
    chiedi_intercetta_programma(codice, parametro, gestito);
    if (!gestito && parametro.typeId() == QMetaType::QString)
        parametro_predefinito(codice, modulo.sessione.utente_attivo, parametro);

    const vcl::RegisteredClass* classe = vcl::FindClass(u't' + codice);
    if (!classe) {
        if (programma_chiamante != menu_principale)
            mostra_messaggio(errore,
                             QStringLiteral("il programma selezionato [") + codice + QStringLiteral("] non esiste"));
        return false;
    }
    const bool modale_effettivo = modale ||
        impostazione_utente(QStringLiteral("esegui_modale")) == QStringLiteral("si");
    // A modal screen stays over its caller; a modeless one is a window of its own.
    vcl::TForm* form = crea_form_registrata(*classe, modale_effettivo ? vcl::modal_owner() : nullptr);
    auto* schermata = dynamic_cast<tschermata_lanciabile*>(form);
    if (schermata) {
        schermata->codice = parametro;
        schermata->record_singolo = record_singolo;
    }
    const bool da_mostrare = !schermata || schermata->esegui_form;
    if (modale_effettivo) {
        const auto modale_in_uso = vcl::scoped(form);
        if (da_mostrare)
            form->ShowModal();
    } else if (da_mostrare) {
        form->set_FreeOnClose(true);
        form->Show();
    } else {
        tieni_fino_alla_fine(form);
    }
    return true;
}

} // namespace

bool TARC::mostra_messaggi_al_lancio(const QString& codice) { return codice.toUpper() != programma_eventi; }

bool TARC::esegui_programma(const QString& codice, const QVariant& parametro, bool modale,
                            const QString& parametri_esterni, const QString& non_usato,
                            const QString& programma_chiamante)
{
    return esegui_programma_registra(codice, parametro, modale, false, parametri_esterni, non_usato,
                                     programma_chiamante);
}

bool TARC::esegui_programma_registra(const QString& codice, const QVariant& parametro, bool modale, bool record_singolo,
                                     const QString& parametri_esterni, const QString& non_usato,
                                     const QString& programma_chiamante)
{
    const QString pulito = codice.trimmed();
    if (pulito.isEmpty())
        vcl::Abort();
    if (!lancia_programma(pulito, parametro, modale, record_singolo, parametri_esterni, non_usato, programma_chiamante))
        return false;
    if (!programmi_recenti.contains(pulito, Qt::CaseInsensitive)) {
        while (programmi_recenti.size() >= programmi_recenti_massimo)
            programmi_recenti.removeFirst();
        programmi_recenti.append(pulito);
    }
    return true;
}

bool TARC::lancia_programma(const QString& codice_lanciato, QVariant parametro, bool modale, bool record_singolo,
                            const QString& parametri_esterni, const QString& non_usato,
                            const QString& programma_chiamante)
{
    if (mostra_messaggi_al_lancio(codice_lanciato))
        mostra_messaggi_ricevuti(false);
    const QString codice = risolvi_archivio(*this, codice_lanciato, parametro);
    if (codice.isEmpty())
        return false;

    apri_per_codice(prg, codice.toUpper());
    const QString tipo = prg->testo("eseguibile_menu");
    const bool speciale = tipo == QStringLiteral("esterno") || tipo == QStringLiteral("collegato") ||
        tipo == QStringLiteral("query");
    if (prg->testo("eseguibile") == QStringLiteral("no") && !speciale) {
        mostra_messaggio(errore, QStringLiteral("il codice digitato non è eseguibile direttamente"));
        return false;
    }
    if (tipo == QStringLiteral("esterno"))
        return avvia_esterno(*this, parametri_esterni);
    if (tipo == QStringLiteral("collegato"))
        return avvia_collegato(*this);
    // A query whose runner is missing opened nothing either.
    if (tipo == QStringLiteral("query"))
        return esegui_programma(programma_query, QVariant(prg->testo("programma_esterno")), true);
    return apri_schermata(*this, codice, parametro, modale, record_singolo, programma_chiamante);
}

void TARC::apri_documento(const QString& codice_digitato, const QVariant& parametro, QString& codice)
{
    static const QStringList per_progressivo = {
        QStringLiteral("GESPRI"),   QStringLiteral("GESFAIV"),  QStringLiteral("GESFADV"), QStringLiteral("GESFAAV"),
        QStringLiteral("GESFATA"),  QStringLiteral("GESFADA"),  QStringLiteral("GESNOCA"), QStringLiteral("GESNOCV"),
        QStringLiteral("GESFAIVP"), QStringLiteral("GESNOCVP"), QStringLiteral("GESDDTA")};
    const QString nome = per_progressivo.contains(codice_digitato) ? QStringLiteral("progressivo_gesven")
                                                                   : QStringLiteral("codice_gesarc");
    const QStringList argomenti = intestazione_utente(sessione.utente_attivo)
        << elemento(QStringLiteral("programma"), codice_digitato) << elemento(nome, parametro.toString());
    const int esito = shellExecuteFile(programma.nome_programma + QStringLiteral(".exe"), argomenti, finestra_normale,
                                       false);
    codice = esito <= 32 ? codice_digitato : QString();
}

bool TARC::esegui_programma_collegato(const QString& file)
{
    const ripristino_cartella ripristino(cartelle.cartella_programma);
    // The linked programs, like the external ones whose built line holds the
    // session values, are outside this system and take the user's password
    // among their arguments, where any local user can read it while they run
    // (/proc/<pid>/cmdline). Their protocol is fixed, so it is kept; no
    // program of this system is given a password so.
    const QStringList argomenti = intestazione_utente(sessione.utente_attivo)
        << elemento(QStringLiteral("password"), sessione.password_utente)
        << splitParameters(passaggio.parametri_programmi_collegati);
    int esito = 0;
    try {
        esito = shellExecuteFile(file, argomenti, finestra_normale, true);
    } catch (const vcl::Exception& e) {
        mostra_messaggio(errore, e.Message());
        return false;
    }
    if (esito <= 32) {
        mostra_messaggio(errore, lastSystemErrorText());
        return false;
    }
    return true;
}

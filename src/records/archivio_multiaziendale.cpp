/*
 * Carries the store or delete of a record over to the linked companies and then starts the linked
 * program. memorizzazione_multiaziendale and cancella_record_multiaziendale are the two ways in,
 * and both look the program up in a fixed list of stored procedures. A match is one CALL on the
 * company connection; otherwise per_ogni_ditta_collegata takes connessione_prd and tabella_prd
 * through the companies one after the other. The caller prepares those two objects and the company
 * list beforehand and passes them in tarchivio_multiaziendale. Deletes work from a copy of the
 * record's values, because the row is gone when the linked companies are reached.
 */
#include "archivio_multiaziendale.h"

#include <QPalette>
#include <QWidget>

#include "DMARC.h"
#include "Exception.h"
#include "TField.h"
#include "TParams.h"
#include "costanti_schermata.h"
#include "esegui_file.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

const QString kRifiutoCancellazioneMulti = QStringLiteral("record non cancellato perchè il controllo integrità "
                                                          "referenziale\rsulle ditte collegate è fallito\r");

// The defaults describe the common entry: an insert procedure that takes codice, and no delete
// procedure. An empty cancellazione makes procedura_multiaziendale pass over the entry when it
// looks for a delete.
tprocedura_multiaziendale voce_multiaziendale(const char* programma,
                                              QStringList inserimento = {QStringLiteral("codice")},
                                              QStringList cancellazione = {}, bool risposta_decide = false)
{
    return {QLatin1String(programma), std::move(inserimento), std::move(cancellazione), risposta_decide};
}

std::vector<tprocedura_multiaziendale> elenco_procedure_multiaziendali()
{
    // The order of the names in these lists is the order of the arguments in the CALL, so it must
    // match the parameters of the stored procedure.
    const QStringList codice{QStringLiteral("codice")};
    const QStringList nmd{QStringLiteral("nom_codice"), QStringLiteral("data_fine")};
    const QStringList tvf{QStringLiteral("tva_codice"), QStringLiteral("data")};
    const QStringList pca{QStringLiteral("cli_codice"), QStringLiteral("ts1_codice"),  QStringLiteral("art_codice"),
                          QStringLiteral("ts3_codice"), QStringLiteral("data_inizio"), QStringLiteral("data_fine")};
    const QStringList tpc{QStringLiteral("codice_01"), QStringLiteral("codice_02"), QStringLiteral("codice_03"),
                          QStringLiteral("codice_04")};
    const QStringList bar{QStringLiteral("art_codice"), QStringLiteral("codice_barre")};
    const QStringList nml{QStringLiteral("nom_codice"), QStringLiteral("ind_codice"), QStringLiteral("descrizione")};
    // Programs must be written in lower case here: the search lowers the codes it is given but not
    // these. Only the first four entries let the answer of the delete procedure refuse; gespca,
    // gesbar and gesnml have a delete procedure whose answer is not read.
    return {voce_multiaziendale("gesart", codice, codice, true),
            voce_multiaziendale("gesnom", codice, codice, true),
            voce_multiaziendale("gesnmd", nmd, nmd, true),
            voce_multiaziendale("gestvf", tvf, tvf, true),
            voce_multiaziendale("gestco"),
            voce_multiaziendale("gestiv"),
            voce_multiaziendale("gestna"),
            voce_multiaziendale("gestva"),
            voce_multiaziendale("gestum"),
            voce_multiaziendale("gestub"),
            voce_multiaziendale("gestca"),
            voce_multiaziendale("gestaq"),
            voce_multiaziendale("gestcm"),
            voce_multiaziendale("gestgm"),
            voce_multiaziendale("gests3"),
            voce_multiaziendale("gestp2"),
            voce_multiaziendale("gestsa"),
            voce_multiaziendale("gestin"),
            voce_multiaziendale("gestaa"),
            voce_multiaziendale("gestmr"),
            voce_multiaziendale("gesfrn"),
            voce_multiaziendale("gestcf"),
            voce_multiaziendale("gestla"),
            voce_multiaziendale("gests2"),
            voce_multiaziendale("gescli"),
            voce_multiaziendale("gestba"),
            voce_multiaziendale("gestpa"),
            voce_multiaziendale("gestcc"),
            voce_multiaziendale("gestlv"),
            voce_multiaziendale("gests1"),
            voce_multiaziendale("gestzo"),
            voce_multiaziendale("gestsc"),
            voce_multiaziendale("gestsp"),
            voce_multiaziendale("gestpo"),
            voce_multiaziendale("gestag"),
            voce_multiaziendale("gestp1"),
            voce_multiaziendale("gestpf"),
            voce_multiaziendale("gestst"),
            voce_multiaziendale("gestar"),
            voce_multiaziendale("gestcg"),
            voce_multiaziendale("gespca", pca, pca),
            voce_multiaziendale("gestpc", tpc),
            voce_multiaziendale("gesbar", bar, bar),
            voce_multiaziendale("gesgen"),
            voce_multiaziendale("gesnml", nml, nml)};
}

// Drops the first three letters: "gesart" gives "ART", hence P_INS_ART_MULTI and P_CANC_ART_MULTI.
QString archivio_della_procedura(const QString& programma) { return programma.mid(3).toUpper(); }

// One value for each name, in the order of campi. chiamata_procedura must be given the same list,
// so that placeholders and values line up.
QVariantList valori_argomenti_procedura(const TDataSet* tabella, const QStringList& campi)
{
    QVariantList valori;
    for (const QString& campo : campi)
        valori << tabella->FieldByName(campo)->Value();
    return valori;
}

// Case is ignored because the names looked up come from SQL parameters and from a configured list,
// which may be written differently from the field. The pointer leads into valori and holds only
// while that vector is unchanged.
const tvalore_campo* campo_salvato(const tvalori_record& valori, const QString& nome)
{
    for (const tvalore_campo& c : valori)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool archivio_articoli_multi(const tarchivio_multiaziendale& a)
{
    return a.programma.toLower() == QStringLiteral("gesart") || a.pra_codice.toLower() == QStringLiteral("gesart");
}

// The linked company's record: the parameters of tabella_prd from the values.
void apri_record_collegato(TMyQuery* tabella_prd, const tvalori_record& valori)
{
    // The query is closed and opened again for each company, so the row is read through the
    // connection just made and not left over from the company before.
    tabella_prd->Close();
    for (int i = 0; i < tabella_prd->ParamCount(); ++i) {
        const tvalore_campo* c = campo_salvato(valori, tabella_prd->Params(i)->Name());
        // A parameter that has no field of the same name is set to an empty QVariant.
        tabella_prd->Params(i)->set_Value(c ? c->valore : QVariant());
    }
    tabella_prd->Open();
}

// Copies the fields into the linked record; gives the names that failed.
QStringList copia_campi_collegati(const TDataSet* tabella, TDataSet* tabella_prd)
{
    QStringList non_copiati;
    for (int i = 0; i < tabella->FieldCount(); ++i) {
        const TField* origine = tabella->Fields(i);
        // The id is left to each database, so it is neither copied nor listed among the failed
        // fields.
        if (origine->FieldName().compare(QStringLiteral("id"), Qt::CaseInsensitive) == 0)
            continue;
        TField* destinazione = tabella_prd->FindField(origine->FieldName());
        // A field missing in the linked table and one that refuses the value both fall through to
        // the list below; the loop goes on, so one bad field does not hold back the others.
        try {
            if (destinazione) {
                destinazione->set_Value(origine->Value());
                continue;
            }
        } catch (const vcl::Exception&) {
        }
        non_copiati << origine->FieldName();
    }
    return non_copiati;
}

// One company's step: connect, run `passo`, and whatever happened leave the
// connection closed with nothing open on it. A failure is the company's
// alone: it is reported and the next company goes on.
void per_ogni_ditta_collegata(const tarchivio_multiaziendale& a, const std::function<void(const QString& ditta)>& passo)
{
    const QString server = a.tabella->Connection()->Server();
    for (const QString& ditta : a.ditte) {
        try {
            // The database name is "arc_" plus the company in lower case: "ABC" gives "arc_abc".
            // The server is the one of the local company connection.
            a.modulo->controlla_connessione_ditta(a.connessione_prd, QStringLiteral("arc_") + ditta.toLower(),
                                                  a.utente_attivo, server);
            // controlla_connessione_ditta has reported a failed connection.
            if (a.connessione_prd->Connected())
                passo(ditta);
        } catch (const vcl::EAbort&) {
            // An abort stops the whole round, not just this company, so it is caught ahead of the
            // general exception and thrown again. The throw skips the closing lines after the try,
            // which is why the connection is closed here too.
            chiudi_connessione_prd(a.connessione_prd);
            throw;
        } catch (const vcl::Exception& e) {
            mostra_messaggio(
                0, QStringLiteral("la ditta ") + ditta + QStringLiteral(" non è stata aggiornata:\r\n") + e.Message());
        }
        // Reached after a success, a reported failure or a failed connection alike, so the next
        // company starts with nothing open.
        a.tabella_prd->Close();
        chiudi_connessione_prd(a.connessione_prd);
    }
}

void copia_nelle_ditte(const tarchivio_multiaziendale& a)
{
    // These values only fill the parameters that find the linked row; the data to copy is read
    // from a.tabella itself, which must still stand on the stored record.
    const tvalori_record valori = valori_record(a.tabella);
    per_ogni_ditta_collegata(a, [&](const QString& ditta) {
        apri_record_collegato(a.tabella_prd, valori);
        if (a.tabella_prd->IsEmpty())
            a.tabella_prd->Append();
        else
            a.tabella_prd->Edit();
        const QStringList non_copiati = copia_campi_collegati(a.tabella, a.tabella_prd);
        // The record is stored even when some fields could not be copied; the warning with their
        // names follows once the Post has succeeded.
        a.tabella_prd->Post();
        if (!non_copiati.isEmpty())
            mostra_messaggio(200,
                             QStringLiteral("nella ditta ") + ditta +
                                 QStringLiteral(" non sono stati copiati i campi: ") +
                                 non_copiati.join(QStringLiteral(", ")));
    });
}

// The values come from the caller because a.tabella no longer holds the deleted record. A company
// without the row is passed over in silence.
void cancella_nelle_ditte(const tarchivio_multiaziendale& a, const tvalori_record& valori)
{
    per_ogni_ditta_collegata(a, [&](const QString&) {
        apri_record_collegato(a.tabella_prd, valori);
        if (!a.tabella_prd->IsEmpty())
            a.tabella_prd->Delete();
    });
}

// The delete procedure and the local delete as one unit of work: a
// transaction of its own, or a savepoint inside the caller's.
class ttransazione_cancellazione {
public:
    // Whether the transaction is its own is settled once, before StartTransaction; asked later,
    // InTransaction would be true in both cases.
    explicit ttransazione_cancellazione(TMyConnection* c) : connessione_(c), propria_(!c->InTransaction())
    {
        if (propria_)
            connessione_->StartTransaction();
        else
            connessione_->ExecSQL(QStringLiteral("savepoint vx_cancellazione_multiaziendale"));
    }
    ~ttransazione_cancellazione()
    {
        // Still open here means that an exception left the block before conferma or annulla. A
        // second exception must not leave the destructor, since during unwinding it would end the
        // program.
        if (aperta_)
            try {
                annulla();
            } catch (const vcl::Exception&) {
                // The error that brought us here is the one to report.
            }
    }
    // Not copyable: a copy would roll back the same unit a second time from its own destructor.
    ttransazione_cancellazione(const ttransazione_cancellazione&) = delete;
    ttransazione_cancellazione& operator=(const ttransazione_cancellazione&) = delete;

    void conferma()
    {
        aperta_ = false;
        // Only a transaction started here is committed. Releasing the savepoint keeps the changes
        // pending, and the caller's transaction still decides whether they last.
        if (propria_)
            connessione_->Commit();
        else
            connessione_->ExecSQL(QStringLiteral("release savepoint vx_cancellazione_multiaziendale"));
    }
    void annulla()
    {
        // Cleared first, so the destructor does not undo the unit again.
        aperta_ = false;
        // A savepoint ends together with its transaction, so when the caller's transaction is
        // already over there is nothing to go back to.
        if (propria_)
            connessione_->Rollback();
        else if (connessione_->InTransaction())
            connessione_->ExecSQL(QStringLiteral("rollback to savepoint vx_cancellazione_multiaziendale"));
    }

private:
    TMyConnection* connessione_;
    // True when this object started the transaction and so has to end it.
    bool propria_;
    // True until conferma or annulla is called.
    bool aperta_ = true;
};

// The delete procedure, whose answer may refuse, and the local delete as
// one unit of work.
void cancella_con_procedura(const tarchivio_multiaziendale& a, const tprocedura_multiaziendale& procedura,
                            TMyQuery* query_delete_multi, const std::function<void()>& cancella_locale)
{
    // Opened before the procedure runs, so an exception from the CALL, from the reading of the
    // answer or from the local delete undoes everything done since.
    ttransazione_cancellazione transazione(a.tabella->Connection());
    // The arguments are read from the current record, so this has to come before cancella_locale
    // removes it.
    a.tabella->Connection()->ExecSQL(chiamata_procedura(procedura.nome_cancellazione(), procedura.campi_cancellazione),
                                     valori_argomenti_procedura(a.tabella, procedura.campi_cancellazione));
    if (procedura.risposta_decide) {
        // Closed and opened again so that the answer read belongs to this CALL and not to an
        // earlier one.
        query_delete_multi->Close();
        query_delete_multi->Open();
        const QString risposta = query_delete_multi->FieldByName(QStringLiteral("prosegui"))->AsString();
        query_delete_multi->Close();
        // Only the exact text "si" goes on; an empty answer or "SI" refuses. The procedure's
        // changes are undone before the message appears, and Abort then leaves without a further
        // message, so neither the local delete nor the linked program runs.
        if (risposta != QStringLiteral("si")) {
            transazione.annulla();
            mostra_messaggio(0, kRifiutoCancellazioneMulti + risposta);
            vcl::Abort();
        }
    }
    cancella_locale();
    transazione.conferma();
}

} // namespace

QString tprocedura_multiaziendale::nome_inserimento() const
{
    return QStringLiteral("P_INS_") + archivio_della_procedura(programma) + QStringLiteral("_MULTI");
}

QString tprocedura_multiaziendale::nome_cancellazione() const
{
    // The empty name stands for "no delete procedure", the same condition by which
    // procedura_multiaziendale skips the entry.
    if (campi_cancellazione.isEmpty())
        return {};
    return QStringLiteral("P_CANC_") + archivio_della_procedura(programma) + QStringLiteral("_MULTI");
}

const std::vector<tprocedura_multiaziendale>& procedure_multiaziendali()
{
    // Built at the first call and kept until the program ends, so the pointers given by
    // procedura_multiaziendale stay valid.
    static const std::vector<tprocedura_multiaziendale> elenco = elenco_procedure_multiaziendali();
    return elenco;
}

const tprocedura_multiaziendale* procedura_multiaziendale(const QString& programma, const QString& pra_codice,
                                                          bool cancellazione)
{
    const QString p = programma.toLower();
    const QString pra = pra_codice.toLower();
    // Both codes are tried on each entry in a single pass, so the order of the list decides and
    // not the program code: "gestpc" with pra_codice "gesart" gives the gesart entry, which comes
    // first.
    for (const tprocedura_multiaziendale& v : procedure_multiaziendali()) {
        if (cancellazione && v.campi_cancellazione.isEmpty())
            continue;
        if (v.programma == p || v.programma == pra)
            return &v;
    }
    return nullptr;
}

// For P_CANC_BAR_MULTI with art_codice and codice_barre the text is "CALL P_CANC_BAR_MULTI
// (:art_codice, :codice_barre)". The procedure name goes into the text as it is, while values are
// left to the parameters.
QString chiamata_procedura(const QString& procedura, const QStringList& campi)
{
    QStringList parametri;
    for (const QString& campo : campi)
        parametri << u':' + campo;
    return QStringLiteral("CALL ") + procedura + QStringLiteral(" (") + parametri.join(QStringLiteral(", ")) + u')';
}

bool archivio_multiaziendale_previsto(const QString& archivi_multiaziendali, const QString& tipo_programma,
                                      bool tabella_su_ditta, const QString& ignora_tabelle_multiaziendali)
{
    static const QStringList tipi{tipi_programma::gesarc, tipi_programma::gesgri, tipi_programma::gesgrd,
                                  tipi_programma::gestree};
    // Both switches are compared exactly: anything but "si" in the first or "no" in the last, an
    // empty string included, keeps the screen out.
    return archivi_multiaziendali == QStringLiteral("si") && tipi.contains(tipo_programma) && tabella_su_ditta &&
        ignora_tabelle_multiaziendali == QStringLiteral("no");
}

TMyQuery_vx* crea_query_prd(QObject* owner, TMyConnection* sistema)
{
    // The parameters are left unset; ditte_collegate fills them before each opening.
    return vcl::query(owner, QStringLiteral("query_prd"), sistema,
                      QStringLiteral("select dit_codice from prd\n"
                                     "where (prg_codice = :prg_codice or prg_codice = :pra_codice)\n"
                                     "and dit_codice <> :dit_codice and attivo = 'si'"));
}

QStringList ditte_collegate(TMyQuery* query_prd, const QString& programma, const QString& pra_codice,
                            const QString& ditta_attiva)
{
    // Closed before the parameters change, so that Open runs the query with the new ones. The
    // names are copied into the list, and the query is free again on return.
    query_prd->Close();
    query_prd->ParamByName(QStringLiteral("prg_codice"))->set_AsString(programma);
    query_prd->ParamByName(QStringLiteral("pra_codice"))->set_AsString(pra_codice);
    query_prd->ParamByName(QStringLiteral("dit_codice"))->set_AsString(ditta_attiva);
    query_prd->Open();
    QStringList ditte;
    for (query_prd->First(); !query_prd->Eof(); query_prd->Next())
        ditte << query_prd->FieldByName(QStringLiteral("dit_codice"))->AsString();
    query_prd->Close();
    return ditte;
}

TMyConnection_vx* crea_connessione_prd(QObject* owner, const TMyConnection* ditta, const QString& utente)
{
    auto* c = new TMyConnection_vx(owner);
    c->setObjectName(QStringLiteral("connessione_prd"));
    c->set_Server(ditta->Server());
    c->set_Port(ditta->Port());
    c->set_Password(ditta->Password());
    c->set_Username(utente);
    // The suffix exists only on the _vx connection type; with a plain TMyConnection the new one
    // keeps its own.
    if (const auto* vx = qobject_cast<const TMyConnection_vx*>(ditta))
        c->set_suffisso(vx->suffisso());
    return c;
}

TMyQuery_vx* crea_tabella_prd(QObject* owner, TMyConnection* connessione_prd, const TMyQuery* tabella)
{
    // The same text brings the same parameter names, which apri_record_collegato fills from the
    // record's fields.
    auto* q = vcl::query(owner, QStringLiteral("tabella_prd"), connessione_prd, tabella->SQL().Text());
    return q;
}

void segna_form_multiaziendale(QWidget* form)
{
    // Meant to be called once for a form: each call appends the mark again.
    form->setWindowTitle(form->windowTitle() + QStringLiteral("  (MULTI)"));
    QPalette p = form->palette();
    p.setColor(QPalette::Window, Qt::red);
    form->setPalette(p);
    // Without this a form used as a child widget would not paint the palette's background colour.
    form->setAutoFillBackground(true);
}

void chiudi_connessione_prd(TMyConnection* connessione_prd)
{
    // The rollback comes before the disconnect so that a half-done change is dropped explicitly;
    // InTransaction is asked only on a live connection.
    if (connessione_prd->Connected() && connessione_prd->InTransaction())
        connessione_prd->Rollback();
    connessione_prd->Disconnect();
}

tvalori_record valori_record(const TDataSet* tabella)
{
    // Values and texts are copied, so the result outlives a delete or a move of the data set. The
    // value serves as a query parameter, the text as an argument of the linked program.
    tvalori_record valori;
    for (int i = 0; i < tabella->FieldCount(); ++i)
        valori.push_back(
            {tabella->Fields(i)->FieldName(), tabella->Fields(i)->Value(), tabella->Fields(i)->AsString()});
    return valori;
}

void memorizzazione_multiaziendale(const tarchivio_multiaziendale& a, bool esisteva)
{
    // Failures in the linked companies are reported inside and not passed on, so the linked
    // program starts after them too; an abort does pass and stops it.
    propaga_nelle_ditte(a);
    esegui_programma_collegato(a.collegato, a.utente_attivo, a.ditta_attiva,
                               esisteva ? QStringLiteral("aggiornamento") : QStringLiteral("inserimento"),
                               valori_record(a.tabella));
}

void propaga_nelle_ditte(const tarchivio_multiaziendale& a)
{
    if (!a.connessione_prd)
        return;
    // With false, entries that have no delete procedure are found as well.
    const tprocedura_multiaziendale* procedura = procedura_multiaziendale(a.programma, a.pra_codice, false);
    if (!procedura) {
        copia_nelle_ditte(a);
        return;
    }
    try {
        // One CALL on the local company connection replaces the round of the companies: a.ditte,
        // connessione_prd and tabella_prd are not used on this path.
        a.tabella->Connection()->ExecSQL(
            chiamata_procedura(procedura->nome_inserimento(), procedura->campi_inserimento),
            valori_argomenti_procedura(a.tabella, procedura->campi_inserimento));
    } catch (const vcl::EAbort&) {
        throw;
    } catch (const vcl::Exception& e) {
        // The record is stored here; only the linked companies missed it.
        mostra_messaggio(0, QStringLiteral("errore nell'aggiornamento delle ditte collegate:\r\n") + e.Message());
    }
}

void cancella_record_multiaziendale(const tarchivio_multiaziendale& a, bool propaga, TMyQuery* query_delete_multi,
                                    const std::function<void()>& cancella_locale)
{
    // Taken before anything is deleted, because both the linked companies and the linked program
    // need the values afterwards.
    const tvalori_record valori = valori_record(a.tabella);
    // Without a second connection the delete is purely local, and the delete procedure is not
    // called either.
    propaga = propaga && a.connessione_prd;
    const tprocedura_multiaziendale* procedura = propaga ? procedura_multiaziendale(a.programma, a.pra_codice, true)
                                                         : nullptr;
    if (procedura)
        cancella_con_procedura(a, *procedura, query_delete_multi, cancella_locale);
    else
        cancella_locale();
    // Having a procedure does not rule out the row by row delete: "gesbar" runs P_CANC_BAR_MULTI
    // and then this step, while "gesart" stops at its procedure. This comes after conferma, so a
    // company that fails here does not bring the local record back.
    if (propaga && !archivio_articoli_multi(a))
        cancella_nelle_ditte(a, valori);
    esegui_programma_collegato(a.collegato, a.utente_attivo, a.ditta_attiva, QStringLiteral("cancellazione"), valori);
}

void esegui_programma_collegato(const tprogramma_collegato& collegato, const QString& utente, const QString& ditta,
                                const QString& azione, const tvalori_record& valori)
{
    if (collegato.programma.isEmpty())
        return;
    QStringList argomenti{utente, ditta, azione};
    for (int n = 1;; ++n) {
        QString nome;
        // nome is new in each round, so it stays empty when no element is put into it, and that
        // ends the loop. Elements are counted from 1.
        ARC->estrai_elemento(n, collegato.parametri, u';', nome);
        if (nome.isEmpty())
            break;
        // With parametri "codice;xyz" and no field xyz, the program gets user, company, action and
        // the text of codice. A skipped name leaves no empty argument, so the values after it move
        // up one place.
        if (const tvalore_campo* c = campo_salvato(valori, nome))
            argomenti << c->testo;
    }
    esegui_file_parametri(collegato.programma, argomenti, QString());
}

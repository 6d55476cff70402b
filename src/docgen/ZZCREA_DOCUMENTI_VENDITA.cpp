/*
 * Sets up the sales document engine: it builds the helper objects, prepares the statements the
 * document steps run, and reports messages and errors for them. The constructor fixes the order:
 * statements first, then the work tables, then the log, and the import last, so that it finds all
 * of them ready. Messages go through one reporter that picks log or screen, and an error also
 * raises the flag in the shared result. Two free functions at the end install and remove the maker
 * that hands the engine out as a row generator.
 */
#include "ZZCREA_DOCUMENTI_VENDITA.h"

#include "DMARC.h"
#include "TextFile.h"
#include "ZZCERCA_PREZZO.h"
#include "ZZDICINT.h"
#include "ZZMOVMAG.h"
#include "ZZPROVV.h"
#include "ZZSPESCO.h"
#include "ZZTOTVEN.h"
#include "RunTimeErrors.h"
#include "ausili_prezzi.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

#include <QDateTime>
#include <utility>

namespace {

// The job-order movement of a row, every column bound from the parameter of
// its name.
constexpr const char* colonne_cmm_docven[] = {
    "progressivo",
    "cms_codice",
    "tipologia",
    "data_registrazione",
    "descrizione",
    "importo",
    "doc_progressivo_origine",
    "doc_riga_origine",
    "documento_origine",
    "art_codice",
    "cfg_tipo",
    "cfg_codice",
    "numero_documento",
    "serie_documento",
    "data_documento",
    "costo_ricavo",
    "quantita",
    "doc_riga_dettaglio_origine",
};

// Builds the column list and the parameter list in one loop over the same array, so the two cannot
// fall out of step. A column added to the array reaches both, and its parameter then has to be
// bound as well.
std::unique_ptr<TMyQuery_vx> inserimento_cmm_docven(TMyConnection* connessione)
{
    QStringList righe{QStringLiteral("insert into cmm (")};
    QStringList valori{QStringLiteral(") values (")};
    // The last index gets no comma: with the 18 columns listed it is 17, so entries 0 to 16 are
    // followed by one.
    const qsizetype ultima = std::size(colonne_cmm_docven) - 1;
    for (qsizetype i = 0; i <= ultima; ++i) {
        const QString separatore = i < ultima ? QStringLiteral(",") : QString();
        righe << QLatin1String(colonne_cmm_docven[i]) + separatore;
        valori << u':' + QLatin1String(colonne_cmm_docven[i]) + separatore;
    }
    auto query = db::query(connessione, QString());
    // The order of the parts matters: the second list opens with the parenthesis that closes the
    // column names, and the final piece closes the values.
    query->SQL().AddStrings(righe + valori + QStringList{QStringLiteral(")")});
    return query;
}

const QString kRegistroImportazioneDocven = QStringLiteral("log_importazione_documenti.txt");

} // namespace

// The global ARC must be set up beforehand, with its company in place, since the initialisers
// dereference both.
tdocven::tdocven(TMyConnection_vx* arcsor, TMyConnection_vx* arcdit, const QString& modalita, bool analisi,
                 bool importa)
    : f_arcsor(arcsor), f_arcdit(arcdit), f_modalita(modalita), analisi_art_cli(analisi),
      dicint(std::make_unique<TDICINT>(QStringLiteral("C"))), spesco(std::make_unique<tspesco>(arcdit, *ARC->dit)),
      totven(std::make_unique<TTOTVEN>()), cerca_prezzi(std::make_unique<TCERCA_PREZZO>(ARC->arc, arcdit)),
      provv(std::make_unique<TPROVV>()), movmag(std::make_unique<TMOVMAG>(arcdit, QString()))
{
    crea_query();
    if (analisi_art_cli)
        apri_tabelle_analisi();
    // With any other mode no log is opened here, so messages go to the screen.
    if (f_modalita == QLatin1String("file")) {
        avvia_registro();
        // The import runs inside the constructor: an exception leaving it means the caller gets no
        // engine, and the members already built are released.
        if (importa)
            importa_file();
    }
}

// Defined here and not in the header because the unique_ptr members hold types the header only
// declares, and deleting them needs the full types.
tdocven::~tdocven() = default;

void tdocven::crea_query()
{
    dit = db::query(ARC->arc, QStringLiteral("select codice from dit where lower(codice) = lower(:codice)"));
    // The left join keeps a document kind that has no matching tmo row; its two linked codes are
    // then null.
    tdo = db::query(f_arcdit,
                    QStringLiteral("select tdo.*, tmo.tmo_codice_collegato, tmo.tma_codice_collegato from tdo left "
                                   "join tmo on tmo.codice = tdo.tmo_codice where tdo.codice = :codice"));
    // These statements exist from now on but have no text yet, so they must be given one before
    // they are opened.
    for (auto* q : {&cli, &ind, &esiste_testata, &esiste_testata_riferimento, &testata, &righe, &ultima_riga})
        *q = db::query(f_arcdit, QString());
    tmo = db::query(f_arcdit, QStringLiteral("select id from tmo where codice = :codice"));
    tma = db::query(f_arcdit, QStringLiteral("select id from tma where codice = :codice"));
    tsm_codice = db::query(f_arcdit, QStringLiteral("select id from tsm where codice = :codice"));
    tpa = db::query(f_arcdit, QStringLiteral("select * from tpa where codice = :codice"));
    // Matches a percentage or its complement to 100: for 10 it finds rows holding 10 and also rows
    // holding 90, since 100 - 90 = 10.
    tsm = db::query(f_arcdit,
                    QStringLiteral("select * from tsm where percentuale_totale = :percentuale_totale or "
                                   "100 - percentuale_totale = :percentuale_totale"));
    art = db::query(f_arcdit, QStringLiteral("select * from art where codice = :codice"));
    memo_art = std::make_unique<memo_aperture>([this] { return db::query(f_arcdit, QString()); });
    memo_cli = std::make_unique<memo_aperture>([this] { return db::query(f_arcdit, QString()); });
    // The inner join leaves out a component whose article is not on file; sequenza decides the
    // order of the others.
    kit = db::query(f_arcdit,
                    QStringLiteral("select kit.*, art.descrizione1 art_descrizione1, art.descrizione2 "
                                   "art_descrizione2, art.tum_codice, art.tiv_codice_vendite tiv_codice from kit inner "
                                   "join art on art.codice = kit.art_codice_componente where kit.art_codice = "
                                   ":art_codice order by kit.sequenza"));
    // Each account falls back on its own: where the row specific to the document kind is absent or
    // has a null column, that column comes from the general cpv row.
    cpv = db::query(f_arcdit,
                    QStringLiteral("select coalesce(cpvtdo.gen_codice, cpv.gen_codice) gen_codice, "
                                   "coalesce(cpvtdo.gen_codice_omaggi, cpv.gen_codice_omaggi) gen_codice_omaggi, "
                                   "coalesce(cpvtdo.gen_codice_sconti, cpv.gen_codice_sconti) gen_codice_sconti from "
                                   "cpv left join cpvtdo on cpvtdo.id_cpv = cpv.id and cpvtdo.tdo_codice = :tdo_codice "
                                   "where cpv.tcc_codice = :tcc_codice and cpv.tca_codice = :tca_codice"));
    tag = db::query(f_arcdit, QStringLiteral("select * from tag where codice = :codice"));
    // A left join: a nominative whose legal nation is not on file is still
    // the stored one, to be updated and not inserted again.
    nuovo_nom = db::query(f_arcdit,
                          QStringLiteral("select nom.*, tna.intra, tna.codice_iso from nom left join tna on "
                                         "tna.codice = nom.tna_codice_legale where nom.codice = :codice"));
    // The select joins two tables, so the one that edits are written to is named explicitly.
    nuovo_nom->set_UpdatingTable(QStringLiteral("nom"));
    // The tests for empty text keep a nominative without a tax id from matching every other one
    // without it. Ordering by code makes the first match the lowest code.
    nom_piva_cfisc = db::query(f_arcdit,
                               QStringLiteral("select codice from nom where (codice_fiscale = :codice_fiscale and "
                                              "codice_fiscale <> '') or (partita_iva = :partita_iva and partita_iva "
                                              "<> '') order by codice"));
    nuovo_cli = db::query(f_arcdit, QStringLiteral("select * from cli where cli.codice = :codice"));
    nuovo_art = db::query(f_arcdit, QStringLiteral("select * from art where art.codice = :codice"));
    tpo = db::query(f_arcdit, QStringLiteral("select addebito from tpo where tpo.codice = :codice"));
    tsp = db::query(f_arcdit, QStringLiteral("select tipo from tsp where tsp.codice = :codice"));
    tna = db::query(f_arcdit, QStringLiteral("select codice from tna where codice_iso = :codice_iso"));
    tna_iso = db::query(f_arcdit, QStringLiteral("select codice_iso from tna where codice = :codice"));
    cmm = inserimento_cmm_docven(f_arcdit);
}

// The reference points into the engine and must not outlive it. A known name whose pointer is
// still null raises just like an unknown one, as "tabella" does without the analysis option.
TMyQuery_vx& tdocven::query(std::string_view nome) const
{
    // Maps names to member pointers; a statement left out of this table, such as intra_nom, cannot
    // be reached by name.
    static constexpr std::pair<std::string_view, std::unique_ptr<TMyQuery_vx> tdocven::*> query_per_nome[] = {
        {"dit", &tdocven::dit},
        {"tdo", &tdocven::tdo},
        {"cli", &tdocven::cli},
        {"ind", &tdocven::ind},
        {"tmo", &tdocven::tmo},
        {"tma", &tdocven::tma},
        {"tsm_codice", &tdocven::tsm_codice},
        {"tpa", &tdocven::tpa},
        {"tsm", &tdocven::tsm},
        {"art", &tdocven::art},
        {"kit", &tdocven::kit},
        {"cpv", &tdocven::cpv},
        {"tag", &tdocven::tag},
        {"esiste_testata", &tdocven::esiste_testata},
        {"esiste_testata_riferimento", &tdocven::esiste_testata_riferimento},
        {"testata", &tdocven::testata},
        {"righe", &tdocven::righe},
        {"ultima_riga", &tdocven::ultima_riga},
        {"nuovo_nom", &tdocven::nuovo_nom},
        {"nom_piva_cfisc", &tdocven::nom_piva_cfisc},
        {"nuovo_cli", &tdocven::nuovo_cli},
        {"nuovo_art", &tdocven::nuovo_art},
        {"tpo", &tdocven::tpo},
        {"tsp", &tdocven::tsp},
        {"tna", &tdocven::tna},
        {"tna_iso", &tdocven::tna_iso},
        {"cmm", &tdocven::cmm},
        {"tabella", &tdocven::tabella},
        {"tabella_righe", &tdocven::tabella_righe},
    };
    for (const auto& [nome_query, query] : query_per_nome)
        if (nome_query == nome && this->*query)
            return *(this->*query);
    // A string_view need not end with a null character, so its length is passed along.
    throw vcl::EAssertionFailed(
        QStringLiteral("query [%1] non preparata").arg(QLatin1String(nome.data(), qsizetype(nome.size()))));
}

// The user's rows of the two work tables are emptied; each is then open on
// them, ready for the rows of this run.
void tdocven::apri_tabelle_analisi()
{
    const QString utente = ARC->sessione.utente_attivo;
    // The table names are joined into the SQL text but come only from these two literals; the user
    // code is bound as a parameter.
    for (auto [query, nome] : {std::pair{&tabella, "tabella"}, std::pair{&tabella_righe, "tabella_righe"}}) {
        const QString tabella_lavoro = QLatin1String(nome);
        f_arcsor->ExecSQL(QStringLiteral("delete from ") + tabella_lavoro +
                              QStringLiteral(" where utn_codice = :utn_codice"),
                          {utente});
        *query = db::query(f_arcsor,
                           QStringLiteral("select * from ") + tabella_lavoro +
                               QStringLiteral(" where utn_codice = :utn_codice"));
        (*query)->apri({{"utn_codice", utente}});
    }
}

// The import's log, appended to, starts with the time of this run.
void tdocven::avvia_registro()
{
    // Leaving here keeps file_log null, which is what sends later messages to the screen even in
    // file mode.
    if (ARC->archivio.modalita_registro != QLatin1String("si"))
        return;
    // Folder and name are simply joined, so the folder text must bring its own trailing separator.
    file_log = std::make_unique<vcl::TextFileWriter>(
        ARC->cartelle.cartella_documenti_ditta + kRegistroImportazioneDocven, true);
    file_log->WriteLn(QStringLiteral("---"));
    file_log->WriteLn(QStringLiteral("trasferimento del: ") +
                      ARC->data_ora_corrente().toString(QStringLiteral("dd/MM/yyyy hh.mm.ss")));
    file_log->Flush();
}

// The presence of the log decides the route; when it is open, `tipo` is dropped and only the text
// is kept.
void tdocven::segnala_messaggio(int tipo, const QString& testo)
{
    if (!file_log) {
        mostra_messaggio(tipo, testo);
        return;
    }
    file_log->WriteLn(testo);
    // Flushed at each message, so lines already reported do not wait in the buffer if the run
    // stops early.
    file_log->Flush();
}

void tdocven::segnala_errore(const QString& testo)
{
    segnala_messaggio(200, testo);
    // Set after reporting and not reset here, so a single error marks the whole life of the
    // engine's result.
    f_esito.errore = true;
}

void tdocven::assegna_indirizzo_testata()
{
    // The address columns carry the same names in the lookup record and in the header, so one list
    // serves both. Call this before another lookup replaces the record found.
    for (const char* colonna :
         {"descrizione1", "descrizione2", "via", "via_01", "cap", "citta", "tna_codice", "provincia"})
        scrivi_campo(*testata, colonna, ARC->dataset_ricerca->testo(colonna));
}

void inizializza_ZZCREA_DOCUMENTI_VENDITA()
{
    // The empty mode and the false flag give an engine without log, import or work tables, so the
    // `importa` default of true has no effect here.
    imposta_creatore_generatore_righe_vendita([](TMyConnection_vx* ordinamento, TMyConnection_vx* documento) {
        return std::unique_ptr<generatore_righe_vendita>(
            std::make_unique<tdocven>(ordinamento, documento, QString(), false));
    });
}

// Replaces the maker with an empty one.
void finalizza_ZZCREA_DOCUMENTI_VENDITA() { imposta_creatore_generatore_righe_vendita({}); }

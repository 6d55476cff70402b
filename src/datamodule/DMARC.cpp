/*
 * Builds the central data module that the rest of the program reaches through the global ARC, and
 * defines the rounding, number, text and document-number routines that go with it. The constructor
 * makes the connections first, then the queries and the stored procedure bound to them, then
 * memory tables and menus, and only then publishes ARC and runs the connection setup. Everything
 * created here is a QObject child of the module and goes away with it, so the shared connection
 * settings are cleared of its pointers both on destruction and on a failed start. Most of the free
 * routines work on their arguments alone; rounding an amount also reads the module's formats and
 * raises when there is no module.
 */
#include "DMARC.h"
#include "foglio_elettronico.h"

#include "TImageList.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TSaveDialog.h"

#include "Exception.h"
#include "FormatFloat.h"
#include "RunTimeErrors.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TDataSet.h"
#include "TMyStoredProc.h"
#include "TVirtualTable.h"
#include "ZZARROTONDAMENTO.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "aggiornamenti_numerati.h"
#include "query_vx.h"
#include "scelta_ditta_esercizio.h"

#include <QWidget>
#include <cmath>

TARC* ARC = nullptr;

namespace {

// The shared connection settings must not point at connections that are gone.
void dimentica_connessioni(const TARC& modulo)
{
    // Only pointers equal to one of this module's three connections are cleared; a setting that
    // points at some other connection is left alone.
    tparametri_connessione& p = parametri_connessione;
    for (TMyConnection_vx** c :
         {&p.connessione_arc, &p.connessione_arcsor, &p.connessione_arcdit, &p.connessione_registro})
        if (*c && (*c == modulo.arc || *c == modulo.arcdit || *c == modulo.arcsor))
            *c = nullptr;
}

TMyConnection_vx* nuova_connessione(QObject* owner, const char* nome)
{
    auto* c = new TMyConnection_vx(owner);
    c->setObjectName(QLatin1String(nome));
    c->set_Server(QStringLiteral("localhost"));
    c->set_Port(3309);
    c->set_Username(QStringLiteral("root"));
    return c;
}

// A query given no lines is left without SQL, and its text must be set before it is opened. The
// owner deletes it.
TMyQuery_vx* nuova_query(QObject* owner, const char* nome, TMyConnection_vx* connessione,
                         std::initializer_list<const char*> righe = {})
{
    auto* q = vcl::query(owner, QLatin1String(nome), connessione);
    QStringList testo;
    for (const char* riga : righe)
        testo << QString::fromUtf8(riga);
    if (!testo.isEmpty())
        q->SQL().AddStrings(testo);
    return q;
}

} // namespace

TARC::TARC(QObject* owner) : QObject(owner)
{
    // A second module is refused before anything is built, so the first one and the shared
    // settings stay as they were.
    if (ARC)
        throw vcl::Exception(QStringLiteral("il modulo dati centrale esiste già"));
    setObjectName(QStringLiteral("ARC"));
    // The connections must exist before the queries, which receive the connection pointer when
    // they are built.
    crea_connessioni();
    crea_query_condivise();
    crea_tabelle_memoria();
    programma.aggiornamento_programma = ultimo_aggiornamento_numerato;
    // A reconnect of the company connection keeps the company's variables.
    arcdit->AfterConnect = [this](TMyConnection* c) { imposta_variabili_ditta(c, *this); };
    // Does nothing when there is no application object, so it can be called from a process that
    // has not created one.
    termina_programma = [] {
        if (vcl::TApplication* applicazione = vcl::Application())
            applicazione->Terminate();
    };
    crea_menu_archivi();
    crea_menu_preferiti();
    crea_stili();
    ARC = this;
    // The bootstrap may show the suite login, which works on this module.
    try {
        imposta_connessioni(arc, arcsor, arcdit, QString(), QString());
    } catch (...) {
        // A constructor that throws never reaches ~TARC, yet the QObject base still deletes the
        // connections as its children. The shared settings and ARC are therefore cleared by hand
        // here, or they would point at freed objects.
        dimentica_connessioni(*this);
        ARC = nullptr;
        throw;
    }
    // A workstation's own vx.cfg makes it a touch terminal.
    aspetto.modalita_touch = parametri_connessione.modalita_touch == QStringLiteral("si");
}

TARC::~TARC()
{
    svuota_filtri_selezioni();
    // Runs while the connections are still alive: they are deleted later, by the QObject base, and
    // the settings must have let go of them by then.
    dimentica_connessioni(*this);
    if (ARC == this)
        ARC = nullptr;
}

void TARC::crea_connessioni()
{
    arc = nuova_connessione(this, "arc");
    arcdit = nuova_connessione(this, "arcdit");
    arcsor = nuova_connessione(this, "arcsor");
    // Only the company connection gets a database name here; the setup run at the end of the
    // constructor works on all three.
    arcdit->set_Database(nome_database_ditta(QStringLiteral("demo")));
}

namespace {

// The session's own queries, on the program database.
void crea_query_sessione(TARC& m)
{
    // The left joins keep the program's row when it has no pgp, prw or direct program. The direct
    // program's description needs an alias because it comes from the same table, and so the same
    // column name, as the program's own.
    m.prg = nuova_query(
        &m, "prg", m.arc,
        {"select prg.*, pgp.*, prw.codice_accesso, prg_diretto.descrizione prg_descrizione_diretto", "from prg",
         "left join pgp on pgp.prg_codice = prg.codice", "left join prw on prw.prg_codice = prg.codice",
         "left join prg prg_diretto on prg_diretto.codice = pgp.prg_codice_diretto", "where prg.codice = :codice"});
    m.query_pra = nuova_query(&m, "query_pra", m.arc, {"select * from pra", "where codice = :codice"});
    m.abp = nuova_query(&m, "abp", m.arc,
                        {"select * from abp", "where utn_codice = :utn_codice and prg_codice = :prg_codice"});
    m.utn = nuova_query(&m, "utn", m.arc, {"select * from utn", "where codice = :codice"});
    // The numbered tables are joined from the left, so a company with no row in one of them is
    // still found, with nulls in that table's columns.
    m.dit = nuova_query(&m, "dit", m.arc,
                        {"select * from dit", "left join dit05 on dit05.codice = dit.codice",
                         "left join dit04 on dit04.codice = dit.codice", "left join dit03 on dit03.codice = dit.codice",
                         "left join dit02 on dit02.codice = dit.codice", "left join dit01 on dit01.codice = dit.codice",
                         "where dit.codice = :codice"});
    // One recipient's unread replies, oldest first, each with its message. Both tables have a
    // descrizione, hence the two aliases.
    m.msg = nuova_query(&m, "msg", m.arc,
                        {"select msg_risp.*, msg.descrizione m_descrizione, msg_risp.descrizione mr_descrizione,",
                         "msg.modulo_documento, msg.tipo_documento, msg.progressivo_documento", "from msg_risp",
                         "inner join msg on msg.id = msg_risp.id_msg",
                         "where msg_risp.utn_codice_destinatario = :utente and msg_risp.letto = 'no'",
                         "order by msg_risp.data_ora_creazione"});
    // The select joins two tables, so the one that edits are written to has to be named; the
    // columns of msg are there to be read only.
    m.msg->set_UpdatingTable(QStringLiteral("msg_risp"));
    m.acp = nuova_query(&m, "acp", m.arc,
                        {"insert into acp (dit_codice, utn_codice, prg_codice, data_ora, accesso)",
                         "values (:dit_codice, :utn_codice, :prg_codice, :data_ora, :accesso)"});
    // A favourite shows the pgp description unless that is null or blank, then the one of prg. Its
    // image is the program's own when not zero, otherwise that of its parent in the mnu row with
    // the lowest id. A null image, as when prg has no row, also takes the parent's, because null
    // <> 0 is not true in SQL.
    m.prf_gruppo = nuova_query(
        &m, "prf_gruppo", m.arc,
        {"select prf.sequenza, prf.descrizione, prf.prg_codice, prf.id, prf.utn_codice,",
         "case when pgp.descrizione is null or pgp.descrizione = '' then prg.descrizione",
         "else pgp.descrizione end prg_descrizione,", "case when prg.immagine_menu <> 0 then prg.immagine_menu",
         "else (select padre.immagine_menu from mnu", "inner join prg padre on padre.codice = mnu.prg_codice_padre",
         "where mnu.prg_codice_figlio = prf.prg_codice order by mnu.id limit 1) end immagine_menu", "from prf",
         "left join prg on prg.codice = prf.prg_codice", "left join pgp on pgp.prg_codice = prf.prg_codice",
         "where prf.utn_codice = :utn_codice", "order by prf.sequenza"});
    m.prf_gruppo->set_UpdatingTable(QStringLiteral("prf"));
    m.lin = nuova_query(&m, "lin", m.arc, {"select * from lin", "where codice = 'LIN'"});
    m.tips = nuova_query(&m, "tips", m.arc, {"select * from tips", "where utn_codice = :utn_codice"});
    // The schema column is lowered before the comparison, so the parameter should be passed in
    // lower case to match under any collation.
    m.esiste_trigger_mysql = nuova_query(&m, "esiste_trigger_mysql", m.arc,
                                         {"select LOWER(trigger_name) trigger_name", "from INFORMATION_SCHEMA.triggers",
                                          "where lower(trigger_schema) = :trigger_schema",
                                          "and trigger_name = 'T_ART_AD'"});
    m.query_ri = nuova_query(&m, "query_ri", m.arc);
    m.collegamenti_archivio_arc = nuova_query(&m, "collegamenti_archivio_arc", m.arc);
}

// The stored procedure that hands out the program's generated values.
void crea_generatore(TARC& m)
{
    // The parameters are declared by hand: two input strings and an integer output, from which the
    // generated value is read after the call. Their names and order have to follow the
    // procedure's.
    m.prs_generatore = new TMyStoredProc(&m);
    m.prs_generatore->setObjectName(QStringLiteral("prs_generatore"));
    m.prs_generatore->set_Connection(m.arc);
    m.prs_generatore->set_StoredProcName(QStringLiteral("P_OTTIENI_VALORE_GENERATORE"));
    m.prs_generatore->Params().Add(QStringLiteral("i_codice"))->set_DataType(ftWideString);
    m.prs_generatore->Params().Add(QStringLiteral("i_codice_ditta"))->set_DataType(ftWideString);
    m.prs_generatore->Params().Add(QStringLiteral("o_valore"), ptOutput)->set_DataType(ftInteger);
}

// The company database's counters and shared lookups.
void crea_query_numerazione(TARC& m)
{
    m.assnum_cnt = nuova_query(&m, "assnum_cnt", m.arcdit,
                               {"select * from cnt", "where anno = :anno and tipo = :tipo and sottotipo = :sottotipo"});
    // Pessimistic locking takes the counter's row when editing starts rather than when it is
    // posted, so two users cannot both edit from the same number.
    m.assnum_cnt->set_LockMode(lmPessimistic);
    // A row another user creates meanwhile is locked, not a duplicate error.
    m.cnt_crea = nuova_query(&m, "cnt_crea", m.arcdit,
                             {"insert into cnt (anno, tipo, sottotipo) values (:anno, :tipo, :sottotipo)",
                              "on duplicate key update anno = anno"});
    // The row lock of "for update" lasts until the transaction ends, so this has to run inside
    // one: with autocommit the lock would be gone before the number is written back.
    m.cnt_blocca = nuova_query(&m, "cnt_blocca", m.arcdit,
                               {"select progressivo, data_aggiornamento from cnt",
                                "where anno = :anno and tipo = :tipo and sottotipo = :sottotipo for update"});
    // Lock, read and move on in one round trip: the lock is held for as
    // short a time as the caller's transaction allows.
    m.cnt_successivo = nuova_query(&m, "cnt_successivo", m.arcdit,
                                   {"select progressivo, data_aggiornamento from cnt",
                                    "where anno = :anno and tipo = :tipo and sottotipo = :sottotipo for update;",
                                    "update cnt set progressivo = coalesce(round(progressivo), 0) + 1,",
                                    "data_aggiornamento = :data_aggiornamento",
                                    "where anno = :anno and tipo = :tipo and sottotipo = :sottotipo"});
    m.cnt_scrivi = nuova_query(&m, "cnt_scrivi", m.arcdit,
                               {"update cnt set progressivo = :progressivo, data_aggiornamento = :data_aggiornamento",
                                "where anno = :anno and tipo = :tipo and sottotipo = :sottotipo"});
    m.esistenza_numerazione = nuova_query(&m, "esistenza_numerazione", m.arcdit);
    // Finds the rows of the given user together with those that belong to no user, stored either
    // as null or as an empty string. The table name is compared in lower case.
    m.pit = nuova_query(&m, "pit", m.arcdit,
                        {"select * from pit", "where lower(tabella) = :tabella and id_archivio = :id_archivio",
                         "and (utn_codice = :utn_codice or coalesce(utn_codice, '') = '')"});
    m.query_mag_esercizio = nuova_query(
        &m, "query_mag_esercizio", m.arcdit,
        {"select f_esistenza(:art_codice, :tma_codice, :ese_codice, :data_inizio, :data_bilancio) esistenza"});
    // Two statements in one run. The sources carry their schema name because the query runs on the
    // company connection, where an unqualified name means a company table. Both use "select *", so
    // source and target must have the same columns in the same order.
    m.imp_gen = nuova_query(&m, "imp_gen", m.arcdit,
                            {"insert into tpc select * from arc.imptpc;", "insert into gen select * from arc.impgen"});
    m.collegamenti_archivio = nuova_query(&m, "collegamenti_archivio", m.arcdit);
}

} // namespace

void TARC::crea_query_condivise()
{
    crea_query_sessione(*this);
    crea_generatore(*this);
    crea_query_numerazione(*this);

    // The search datasets have no text of their own; there is one for each database because a
    // query is tied to its connection.
    dataset_ricerca = nuova_query(this, "dataset_ricerca", arcdit);
    dataset_ricerca_arc = nuova_query(this, "dataset_ricerca_arc", arc);
}

void TARC::crea_tabelle_memoria()
{
    sor_xls = new TVirtualTable(this);
    sor_xls->setObjectName(QStringLiteral("sor_xls"));
    SaveDialog = new vcl::TSaveDialog(this);
    SaveDialog->setObjectName(QStringLiteral("SaveDialog"));

    lettore = new TVirtualTable(this);
    lettore->setObjectName(QStringLiteral("lettore"));
    // The structure is declared once here, and the index keeps the rows in article-code order
    // whatever the order they are added in.
    lettore->FieldDefs().Add(QStringLiteral("art_codice"), ftString, 50);
    lettore->FieldDefs().Add(QStringLiteral("art_descrizione"), ftString, 80);
    lettore->FieldDefs().Add(QStringLiteral("quantita"), ftFloat);
    lettore->FieldDefs().Add(QStringLiteral("quantita_documento"), ftFloat);
    lettore->set_IndexFieldNames(QStringLiteral("art_codice"));

    foglio_calcolo = new foglio_elettronico(this);
    foglio_calcolo->setObjectName(QStringLiteral("foglio_calcolo"));
}

void TARC::crea_menu_archivi()
{
    immagine_16 = new vcl::TImageList(this, 16, 16);
    immagine_16->setObjectName(QStringLiteral("immagine_16"));
    immagine_24 = new vcl::TImageList(this, 24, 24);
    immagine_24->setObjectName(QStringLiteral("immagine_24"));
    cxImageList1 = new vcl::TImageList(this, 16, 16);
    cxImageList1->setObjectName(QStringLiteral("cxImageList1"));

    // Each call builds a separate menu with the same eight entries, "-" being a separator line.
    // The items get no object name and the caption "Dall'utente :" occurs twice, so the caption
    // alone does not identify an item.
    const auto menu = [this](const char* nome) {
        auto* m = new vcl::TPopupMenu(this);
        m->setObjectName(QLatin1String(nome));
        for (const char* voce : {"Tabella:", "-", "Record creato :", "Dall'utente :", "Ultimo aggiornamento eseguito :",
                                 "Dall'utente :", "-", "Documenti collegati"}) {
            auto* item = new vcl::TMenuItem(m);
            item->set_Caption(QString::fromUtf8(voce));
            m->Items()->Add(item);
        }
        return m;
    };
    pop_arc = menu("pop_arc");
    pop_arc_art = menu("pop_arc_art");
    pop_arc_cli = menu("pop_arc_cli");
    pop_arc_frn = menu("pop_arc_frn");
    pop_arc_gen = menu("pop_arc_gen");
    pop_arc_cms = menu("pop_arc_cms");
    pop_arc_cen = menu("pop_arc_cen");
    pop_arc_nom = menu("pop_arc_nom");
    pop_arc_csp = menu("pop_arc_csp");
}

// True for the menus tied to one kind of archive; the general pop_arc and a null pointer give
// false. A new specific menu has to be added to this list as well as to crea_menu_archivi.
bool TARC::menu_archivio_specifico(const vcl::TPopupMenu* menu) const
{
    for (const vcl::TPopupMenu* m :
         {pop_arc_art, pop_arc_cli, pop_arc_frn, pop_arc_gen, pop_arc_cms, pop_arc_cen, pop_arc_nom, pop_arc_csp})
        if (menu && menu == m)
            return true;
    return false;
}

namespace {

// The data module the session-dependent routines read.
const TARC& modulo_dati()
{
    // Raises instead of dereferencing null, so a routine that depends on the session fails with a
    // readable message when called before the module exists.
    if (!ARC)
        throw vcl::Exception(QStringLiteral("il modulo dati centrale non è stato creato"));
    return *ARC;
}

// Lengths of the text routines are 16-bit counts.
void controlla_lunghezza(int lunghezza)
{
    if (lunghezza < 0 || lunghezza > 65535)
        throw vcl::ERangeError();
}

} // namespace

// ---------------------------------------------------------------------------
// Rounding and number formats

namespace {

// Relative error every entry point allows the rounding core.
constexpr double errore_relativo_massimo = 5.481726184209375e-16;

// Digits of a whole number, without separators; -0 is written as 0.
QString cifre_intero(double valore) { return QString::number(valore + 0.0, 'f', 0); }

// `testo` preceded by `riempimento` once for each character missing to
// `lunghezza`; digits that do not fit are a range error.
QString riempi_davanti(const QString& testo, int lunghezza, const QString& riempimento)
{
    // Cutting digits off would silently give another number, so a text that is too long raises.
    // "1250" to 8 characters with "0" becomes "00001250".
    if (testo.size() > lunghezza)
        throw vcl::ERangeError();
    return riempimento.repeated(lunghezza - testo.size()) + testo;
}

// Numbers written without a decimal point are scaled by at most 10000. The fixed-width formatters
// return an empty text for other counts of decimals, they do not raise.
bool decimali_scalabili(int decimali) { return decimali >= 0 && decimali <= 4; }

int potenza_dieci(int decimali)
{
    int p = 1;
    for (int i = 0; i < decimali; ++i)
        p *= 10;
    return p;
}

// The number pattern of 0..6 decimals: "0", "0.0", "0.00" ...; empty otherwise.
QString sezione_decimali(int decimali)
{
    if (decimali < 0 || decimali > 6)
        return QString();
    return decimali == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimali, u'0');
}

} // namespace

// Rounds to the given decimals in the way that tipo selects; a tipo other than 0, 1 or 2 returns
// the value unrounded. Type 1, the one arrotonda uses, passes the core a different mode for
// positive and for negative values, and returns zero without calling it.
double arrotonda_tipo(quint16 decimali, qint16 tipo, double valore)
{
    switch (tipo) {
    case 0: return double(DecimalRound(decimali, 8, errore_relativo_massimo, valore));
    case 1:
        if (valore == 0)
            return 0;
        return double(DecimalRound(decimali, valore > 0 ? 2 : 3, errore_relativo_massimo, valore));
    case 2: return double(DecimalRound(decimali, 9, errore_relativo_massimo, valore));
    default: return valore;
    }
}

double arrotonda(quint16 decimali, double valore) { return arrotonda_tipo(decimali, 1, valore); }

// Takes the number of decimals from the module's formats, so the module must exist before an
// amount is rounded.
double arrotonda_importo(double valore) { return arrotonda(quint16(modulo_dati().formati.decimali_importo), valore); }

void formatta_numero_riempito(int lunghezza, int decimali, const QString& riempimento, QString& testo, double valore)
{
    if (!decimali_scalabili(decimali)) {
        testo.clear();
        return;
    }
    // The decimals are kept as digits with no separator: 12.5 with 2 decimals and length 8 is
    // scaled to 1250 and written "00001250". The reader of the field must know the number of
    // decimals. Rounding comes after scaling, so that it falls on the last digit written.
    const double scalato = valore * potenza_dieci(decimali);
    testo = riempi_davanti(cifre_intero(arrotonda(0, scalato)), lunghezza, riempimento);
}

void formatta_numero_zeri(int lunghezza, int decimali, QString& testo, double valore)
{
    formatta_numero_riempito(lunghezza, decimali, QStringLiteral("0"), testo, valore);
}

void formatta_intero_zeri(int valore, int lunghezza, int decimali, QString& testo)
{
    if (!decimali_scalabili(decimali)) {
        testo.clear();
        return;
    }
    // Works in integers throughout, so the scaling has to be checked: 125 with 2 decimals becomes
    // 12500, while 300000 with 4 would need 3000000000, more than an int holds, and raises.
    int scalato = 0;
    if (__builtin_mul_overflow(valore, potenza_dieci(decimali), &scalato))
        throw vcl::EIntOverflow();
    testo = riempi_davanti(QString::number(scalato), lunghezza, QStringLiteral("0"));
}

// The mask has three sections, for positive, negative and zero values, with a leading comma for
// the thousands separators: 2 decimals give ",0.00;-,0.00;0.00". Outside 0 to 6 decimals the mask
// is empty.
void maschera_numero(int decimali, QString& maschera)
{
    const QString s = sezione_decimali(decimali);
    maschera = s.isEmpty() ? QString() : u',' + s + QStringLiteral(";-,") + s + u';' + s;
}

void maschera_numero_vuoto(int decimali, QString& maschera)
{
    const QString s = sezione_decimali(decimali);
    // The zero section is a lone "#", which prints no digit for zero, so a zero value shows as an
    // empty field.
    maschera = s.isEmpty() ? QString() : u',' + s + QStringLiteral(";-,") + s + QStringLiteral(";#");
}

void TARC::formatta_numero_punto(int decimali, double valore, QString& testo) const
{
    const QString s = sezione_decimali(decimali);
    if (s.isEmpty()) {
        testo.clear();
        return;
    }
    // The mask asks for no thousands separators, so the only comma that can appear is the decimal
    // one of the regional settings, and turning it into a point is unambiguous: 1234.5 with 2
    // decimals gives "1234.50" everywhere.
    testo = vcl::FormatFloat(s + QStringLiteral(";-") + s + u';' + s, arrotonda(quint16(decimali), valore));
    testo.replace(u',', u'.');
}

// ---------------------------------------------------------------------------
// Text and control utilities

insieme_caratteri crea_insieme_caratteri(const QString& caratteri)
{
    // Characters above U+00FF are left out of the set without an error, and mantieni_caratteri
    // drops them from the text too: the euro sign, U+20AC, is never kept even when listed.
    insieme_caratteri insieme;
    for (const QChar c : caratteri)
        if (c.unicode() <= 0xFF)
            insieme.set(c.unicode());
    return insieme;
}

// Tests the characters, not the form of the number: "1.234,50" passes, but so do "-" and "1-2", so
// a true result does not promise that a conversion will succeed. Empty text and text with spaces
// give false.
bool e_numerico(const QString& testo)
{
    if (testo.isEmpty())
        return false;
    for (const QChar c : testo) {
        const bool cifra = c >= u'0' && c <= u'9';
        if (!cifra && c != u'+' && c != u'-' && c != u',' && c != u'.')
            return false;
    }
    return true;
}

// Pads on the right or cuts to the length: "AB" to 5 with "0" gives "AB000", "ABCDEF" to 4 gives
// "ABCD". The filler is repeated once per missing character, so it should be a single character
// for the result to have the exact length.
void riempi_stringa(const QString& testo, int lunghezza, const QString& riempimento, QString& risultato)
{
    controlla_lunghezza(lunghezza);
    if (testo.size() < lunghezza)
        risultato = testo + riempimento.repeated(lunghezza - testo.size());
    else
        risultato = testo.left(lunghezza);
}

// The counterpart of riempi_stringa that pads on the left: "AB" to 5 gives three spaces and "AB".
// An empty filler means a space. A longer text still loses its end, not its beginning.
void completa_stringa(const QString& testo, int lunghezza, bool /*flag*/, QString& risultato,
                      const QString& riempimento)
{
    controlla_lunghezza(lunghezza);
    if (testo.size() < lunghezza) {
        const QString fill = riempimento.isEmpty() ? QStringLiteral(" ") : riempimento;
        risultato = fill.repeated(lunghezza - testo.size()) + testo;
    } else {
        risultato = testo.left(lunghezza);
    }
}

void sostituisci_testo(const QString& testo, const QString& cerca, const QString& sostituisci, QString& risultato,
                       bool tutte)
{
    risultato = testo;
    if (cerca.isEmpty())
        return;
    // A replacement holding the searched text would be found again without
    // end: such a replacement gets one left-to-right pass instead.
    if (tutte || sostituisci.contains(cerca)) {
        risultato.replace(cerca, sostituisci);
        return;
    }
    // Each search starts again from the beginning, so occurrences formed by a replacement are
    // replaced as well. Two spaces replaced by one turn a run of four into a single space here,
    // while the one pass made with tutte leaves two.
    for (qsizetype i = risultato.indexOf(cerca); i >= 0; i = risultato.indexOf(cerca))
        risultato.replace(i, cerca.size(), sostituisci);
}

void mantieni_caratteri(const QString& testo, const insieme_caratteri& insieme, QString& risultato)
{
    // The result is cleared before the text is read, so the two arguments must not be the same
    // string.
    risultato.clear();
    for (const QChar c : testo)
        if (c.unicode() <= 0xFF && insieme.test(c.unicode()))
            risultato += c;
}

namespace {

// Named entities of U+00A1..U+00FF (HTML 4.01, Latin-1).
constexpr const char* entita_latin1[] = {
    "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",   "laquo",
    "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",
    "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute",
    "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",
    "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute",
    "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash",
    "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
// html_carattere finds a name by subtracting 0xA1 from the code, U+00E9 being entry 72, "eacute".
// The check catches a missing or extra entry, though not two entries swapped.
static_assert(std::size(entita_latin1) == 0xFF - 0xA1 + 1);

// The HTML text of one character. One pass per character gives the same
// text as the replacements one after the other ("&" first, line breaks
// last), since no replacement produces a character a later one changes.
QString html_carattere(QChar c)
{
    switch (c.unicode()) {
    case u'&': return QStringLiteral("&amp;");
    case u'"': return QStringLiteral("&quot;");
    case u'<': return QStringLiteral("&lt;");
    case u'>': return QStringLiteral("&gt;");
    case u' ': return QStringLiteral("&nbsp;");
    // Only the carriage return becomes a break; a line feed passes through unchanged, so a "\r\n"
    // pair gives one break and not two.
    case u'\r': return QStringLiteral("<br>");
    default: break;
    }
    if (c.unicode() >= 0xA1 && c.unicode() <= 0xFF)
        return u'&' + QLatin1String(entita_latin1[c.unicode() - 0xA1]) + u';';
    return QString(c);
}

} // namespace

void TARC::codifica_html(const QString& testo, QString& risultato) const
{
    // The body is built apart and assigned at the end, so the same string can be passed as text
    // and result.
    QString corpo;
    corpo.reserve(testo.size());
    for (const QChar c : testo)
        corpo += html_carattere(c);
    risultato = QStringLiteral("<div><font color=#000000 face=arial>") + corpo + QStringLiteral("</font></div>");
}

// Returns 1 when the focus was requested and 0 when the control is null, hidden, disabled or in a
// window not yet shown. Callers can therefore try it on a control without testing its state first.
int assegna_fuoco_controllo(QWidget* controllo)
{
    if (!controllo)
        return 0;
    QWidget* finestra = controllo->window();
    if (!finestra->isVisible() || !controllo->isVisible() || !controllo->isEnabled())
        return 0;
    controllo->setFocus();
    return 1;
}

// ---------------------------------------------------------------------------
// Text, number and document-number routines

void TARC::estrai_elemento(int n, const QString& testo, QChar separatore, QString& elemento) const
{
    elemento.clear();
    QString resto = testo;
    int contatore = 0;
    for (qsizetype i = resto.indexOf(separatore); i >= 0; i = resto.indexOf(separatore)) {
        if (++contatore == n) {
            elemento = vcl::Trim(resto.left(i));
            return;
        }
        resto.remove(0, i + 1);
    }
    const QString ultimo = vcl::Trim(resto);
    if (!ultimo.isEmpty() && n == contatore + 1)
        elemento = ultimo;
}

namespace {

// A double holds every whole number of 15 digits exactly. The digits after these are not lost:
// serie_documento_da_alfa puts them at the start of the series.
constexpr int cifre_numero_documento = 15;

QString cifre_di(const QString& testo)
{
    QString cifre;
    for (const QChar c : testo)
        if (c >= u'0' && c <= u'9')
            cifre += c;
    return cifre;
}

bool separatore_documento(QChar c) { return c == u'/' || c == u'\\' || c == u'-' || c == u'_'; }

} // namespace

// Joins all the digits of the text, so "FT-12/34" gives 1234. When there are none, or they amount
// to zero, today's date as yyyyMMdd stands in, so a text that is not empty never yields 0. An
// empty text returns 0 and leaves the dataset untouched. The dataset may be null when only the
// value is wanted.
double TARC::numero_documento_da_alfa(TDataSet* dataset, const QString& nome_campo, const QString& numero_alfa) const
{
    if (numero_alfa.isEmpty())
        return 0;
    const QString cifre = cifre_di(numero_alfa).left(cifre_numero_documento);
    double numero = cifre.isEmpty() ? 0 : cifre.toDouble();
    if (numero == 0)
        numero = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toDouble();
    if (dataset && dataset_in_modifica(dataset))
        dataset->FieldByName(nome_campo)->set_AsFloat(numero);
    return numero;
}

void TARC::serie_documento_da_alfa(TDataSet* dataset, const QString& nome_campo, const QString& numero_alfa,
                                   QString& serie) const
{
    serie.clear();
    if (numero_alfa.isEmpty())
        return;
    // The series is the digits beyond the fifteenth followed by the characters that are neither
    // digits nor separators. "12/A" gives "A"; "12345678901234567/A" gives "67A", its first 15
    // digits being the number.
    serie = vcl::Trim(cifre_di(numero_alfa).mid(cifre_numero_documento));
    for (const QChar c : numero_alfa)
        if (!(c >= u'0' && c <= u'9') && !separatore_documento(c))
            serie += c;
    if (dataset && dataset_in_modifica(dataset))
        dataset->FieldByName(nome_campo)->set_AsString(serie);
}

// More than a test: a dataset that is only being browsed is put into edit, and the answer says
// whether that worked. The document routines write the field but do not post, so saving or
// cancelling is left to their caller.
bool TARC::dataset_in_modifica(TDataSet* dataset) const
{
    if (!dataset->editing())
        dataset->Edit();
    return dataset->editing();
}

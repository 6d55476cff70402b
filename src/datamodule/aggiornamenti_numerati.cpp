/*
 * Builds in memory the list of numbered database updates; an entry holds a number, the section it
 * belongs to and its SQL statements in order. Small helpers turn short column, key and menu
 * descriptions into ALTER TABLE, CREATE TABLE and REPLACE statements, and costruisci strings their
 * results together by ascending number. The list is made at the first call of
 * aggiornamenti_numerati and the same object is handed out from then on. Nothing here touches a
 * database, so a mistake in a text shows only when its statement is run. One number may own
 * several entries, in one section or in several.
 */
#include "aggiornamenti_numerati.h"

namespace {

using S = sezione_aggiornamento;

// Adds the quotes and nothing else: a single quote inside the text would end the SQL literal
// early, so callers pass text without one. Backslash sequences go through untouched, which lookup
// relies on for its line breaks.
QString q(const QString& s) { return u'\'' + s + u'\''; }

// "name TYPE": NULL with the default of its kind unless the text names one.
QString definizione(const QString& colonna)
{
    // A default already written is kept. "tipo VARCHAR(08) DEFAULT 'uscita'" has no " NULL" and
    // becomes "tipo VARCHAR(08) NULL DEFAULT 'uscita'"; "note MEDIUMTEXT DEFAULT NULL" already
    // contains " NULL" and is returned as it stands. These tests are case-sensitive, so the
    // keywords must be written in capitals.
    if (colonna.contains(QStringLiteral(" DEFAULT ")) || colonna.contains(QStringLiteral("NOT NULL")))
        return colonna.contains(QStringLiteral(" NULL"))
            ? colonna
            : QString(colonna).replace(QStringLiteral(" DEFAULT "), QStringLiteral(" NULL DEFAULT "));
    // Everything after the first space counts as the type, put in capitals for the comparison
    // only. "porta INT(10)" ends as "porta INT(10) NULL DEFAULT '0'"; the INT prefix takes INTEGER
    // as well.
    const QString tipo = colonna.section(u' ', 1).toUpper();
    if (tipo.startsWith(QStringLiteral("VARCHAR")))
        return colonna + QStringLiteral(" NULL DEFAULT ''");
    if (tipo.startsWith(QStringLiteral("INT")) || tipo.startsWith(QStringLiteral("DECIMAL")))
        return colonna + QStringLiteral(" NULL DEFAULT '0'");
    // Other types, such as a bare DATE, get NULL, since neither an empty text nor a zero would
    // suit them.
    return colonna + QStringLiteral(" NULL DEFAULT NULL");
}

// One add statement per column, "name TYPE DEFAULT x" as written.
QStringList aggiungi(const QString& tabella, const QStringList& colonne)
{
    // Columns do not pass through definizione here, unlike in crea_tabella: the text goes into the
    // statement unchanged, so a default that is wanted has to be spelled out by the caller.
    QStringList r;
    for (const QString& c : colonne)
        r << QStringLiteral("ALTER TABLE ") + tabella + QStringLiteral(" add ") + c + u';';
    return r;
}

QStringList aggiungi_a_tabelle(const QStringList& tabelle, const QStringList& colonne)
{
    // Goes table by table: six tables with two columns give twelve statements, both columns of the
    // first table before those of the second.
    QStringList r;
    for (const QString& t : tabelle)
        r << aggiungi(t, colonne);
    return r;
}

// "tabella.colonna" widened to 80 characters.
QStringList allarga(const QStringList& campi)
{
    QStringList r;
    for (const QString& campo : campi) {
        // "abm.modello" gives "ALTER TABLE abm CHANGE COLUMN modello modello VARCHAR(80) NULL
        // DEFAULT '';". CHANGE COLUMN wants the old and the new name, hence the repetition, and it
        // replaces the whole definition, so a default left out here would be lost from the column.
        const QString tabella = campo.section(u'.', 0, 0), colonna = campo.section(u'.', 1);
        r << QStringLiteral("ALTER TABLE ") + tabella + QStringLiteral(" CHANGE COLUMN ") + colonna + u' ' + colonna +
                QStringLiteral(" VARCHAR(80) NULL DEFAULT '';");
    }
    return r;
}

QString colonne_standard(bool senza_larghezza)
{
    // The flag affects only id and id_origine. The text returned has no comma at either end,
    // because crea_tabella puts one before each piece it appends.
    const QString intero = senza_larghezza ? QStringLiteral("INT") : QStringLiteral("INT(10)");
    return QStringLiteral("id ") + intero +
        QStringLiteral(" NOT NULL AUTO_INCREMENT, utente_creazione VARCHAR(8) NULL DEFAULT '', "
                       "data_ora_creazione DATETIME NULL DEFAULT NULL, utente VARCHAR(8) NULL DEFAULT '', "
                       "data_ora DATETIME NULL DEFAULT NULL, id_origine ") +
        intero + QStringLiteral(" NULL DEFAULT '0'");
}

struct chiave {
    QString tipo; // "UNIQUE INDEX" or "INDEX"
    QString nome;
    // Comma-separated names, copied between the parentheses of the key as they are, for example
    // "progressivo, riga".
    QString colonne;
};

// A company table: the standard leading columns, its own, its keys, comment.
QString crea_tabella(const QString& tabella, const QStringList& colonne, const std::vector<chiave>& chiavi,
                     const QString& commento, bool btree = false, bool intero_senza_larghezza = false,
                     bool motore = false)
{
    // The pieces follow the order CREATE TABLE requires: columns, then keys, then, after the
    // closing parenthesis, the table options. Only the table's own columns go through definizione;
    // the standard ones already carry their defaults.
    QString s = QStringLiteral("CREATE TABLE ") + tabella + QStringLiteral(" (") +
        colonne_standard(intero_senza_larghezza);
    for (const QString& c : colonne)
        s += QStringLiteral(", ") + definizione(c);
    // MySQL accepts an AUTO_INCREMENT column only if it is a key, so this clause belongs with the
    // id column from colonne_standard.
    s += QStringLiteral(", PRIMARY KEY (id)");
    // The btree flag applies to the keys passed in, not to the primary key above.
    for (const chiave& k : chiavi)
        s += QStringLiteral(", ") + k.tipo + u' ' + k.nome + QStringLiteral(" (") + k.colonne + u')' +
            (btree ? QStringLiteral(" USING BTREE") : QString());
    s += u')';
    if (!commento.isEmpty())
        s += QStringLiteral(" COMMENT=") + q(commento);
    if (motore)
        s += QStringLiteral(" ENGINE=InnoDB");
    return s + u';';
}

QStringList serie(const QString& modello, int da, int a)
{
    // Both ends are included and the number is padded to two digits: 1 to 12 gives importo_01 to
    // importo_12 in importi_mensili. The model must contain %1; an end below the start gives an
    // empty list.
    QStringList r;
    for (int i = da; i <= a; ++i)
        r << modello.arg(i, 2, 10, QChar(u'0'));
    return r;
}

// ---- Program, menu and lookup rows of arc
// Table names in lower case: servers on case-sensitive file systems tell
// "PRG" from "prg".

const QString kColonnePrg = QStringLiteral(
    "codice, DESCRIZIONE, ESEGUIBILE_MENU, UTENTE, DATA_ORA, MODULO, RECORD_STANDARD, PROGRAMMA_ESTERNO, LEVEL_CODE, "
    "PROGRAMMA_STAMPA, STAMPA_PARAMETRI_SELEZIONE, IMMAGINE_MENU, UTENTE_CREAZIONE, DATA_ORA_CREAZIONE, ESEGUIBILE, "
    "MODULO_TIRSEN, testo_query, descrizione_cinese");

QString programma(const QString& codice, const QString& descrizione, const QString& menu, const QString& modulo,
                  const QString& stampa, const QString& eseguibile)
{
    // The 19 values match by position the 18 names in kColonnePrg plus versione_easy, so a column
    // added to that constant needs a value here and in programma_fatcmsf too. REPLACE deletes a
    // row with the same unique key before inserting, so columns not listed fall back to their
    // defaults rather than keeping old values.
    return QStringLiteral("REPLACE INTO prg (") + kColonnePrg + QStringLiteral(", versione_easy) VALUES (") +
        QStringList{q(codice),
                    q(descrizione),
                    q(menu),
                    q("VXDEV"),
                    q("2021-09-13 11:56:39"),
                    q(modulo),
                    q("si"),
                    q(""),
                    q("0"),
                    q(stampa),
                    q("no"),
                    QStringLiteral("0"),
                    q("VXDEV"),
                    q("2021-09-10 17:07:02"),
                    q(eseguibile),
                    q(""),
                    QStringLiteral("NULL"),
                    q(""),
                    q("no")}
            .join(QStringLiteral(", ")) +
        QStringLiteral(");");
}

QString menu(const QString& padre, const QString& sequenza, const QString& figlio, bool con_autori = false)
{
    // The sequence is written without quotes, so it must be the text of a number; "05" is stored
    // as 5 in a numeric column. The short form leaves the author and date columns to the table's
    // defaults, while the long form below fills them with fixed values.
    if (!con_autori)
        return QStringLiteral("REPLACE INTO mnu (prg_codice_padre, SEQUENZA, prg_codice_figlio, RECORD_STANDARD, "
                              "DESCRIZIONE, data_inizio, data_fine) VALUES (") +
            q(padre) + QStringLiteral(", ") + sequenza + QStringLiteral(", ") + q(figlio) +
            QStringLiteral(", 'si', '', NULL, NULL);");
    return QStringLiteral(
               "REPLACE INTO mnu (prg_codice_padre, SEQUENZA, prg_codice_figlio, RECORD_STANDARD, "
               "DESCRIZIONE, data_inizio, data_fine, UTENTE, DATA_ORA, UTENTE_CREAZIONE, DATA_ORA_CREAZIONE) "
               "VALUES (") +
        q(padre) + QStringLiteral(", ") + sequenza + QStringLiteral(", ") + q(figlio) +
        QStringLiteral(", 'si', '', NULL, NULL, 'VXDEV', '2021-10-20 04:34:46', 'VXDEV', '2021-10-20 04:34:41');");
}

// Filled by position in lookup_2021 and in the loop of number 19. Nearly all members are QString,
// so two swapped values, or a member moved, would still compile and put text in the wrong column
// of vis.
struct definizione_lookup {
    QString codice, descrizione, larghezze, tabella;
    // The entries carry no commas; lookup adds them.
    QStringList colonne_extra; // "expr alias" after codice and descrizione
    QString join;
    QString autore, data_ora, data_ora_creazione;
};

QString lookup(const definizione_lookup& v)
{
    // Puts the stored query together line by line. The comma after descrizione appears only if
    // extra columns follow, and the last extra column gets none: for carcre the list ends
    // "carcre.tba_codice banca," and "tba.descrizione descrizione_banca", just before "from
    // carcre". The extra columns and the join may hold no single quote, as the whole text is
    // passed to q.
    const QString t = v.tabella;
    QStringList sql{QStringLiteral("select"), t + QStringLiteral(".codice codice,"),
                    t + QStringLiteral(".descrizione descrizione") +
                        (v.colonne_extra.isEmpty() ? QString() : QStringLiteral(","))};
    for (int i = 0; i < v.colonne_extra.size(); ++i)
        sql << v.colonne_extra[i] + (i + 1 < v.colonne_extra.size() ? QStringLiteral(",") : QString());
    sql << QStringLiteral("from ") + t;
    if (!v.join.isEmpty())
        sql << v.join;
    sql << QStringLiteral("where lower(") + t + QStringLiteral(".codice)")
        << QStringLiteral("order by ") + t + QStringLiteral(".codice");
    // The 36 values below follow this column list by position, with the caller's values between
    // fixed ones. The query lines are joined with a backslash escape, not with real line ends: the
    // server turns it into carriage return and line feed when it reads the literal. larghezze has
    // one number for each selected column, as in "50;400;" for two and "120;260;60;300;" for the
    // four of carcre.
    return QStringLiteral(
               "REPLACE INTO vis (codice, utn_codice, DESCRIZIONE, TESTO_SQL, CAMPI, UTENTE, CODICE_INIZIO_SELEZIONE, "
               "FILTRO_01, FILTRO_02, FILTRO_03, CAMPO_01, CAMPO_02, CAMPO_03, campo_ordinamento_secondario, "
               "ordinamento, "
               "OPERAZIONE_FILTRO_01, OPERAZIONE_FILTRO_02, OPERAZIONE_FILTRO_03, RECORD_STANDARD, OPERAZIONE_01, "
               "OPERAZIONE_02, OPERAZIONE_03, OPERATORE_02, OPERATORE_03, TIPO_FILTRO, tipo_ordinamento, "
               "ricerca_dinamica, "
               "maiuscolo_minuscolo, query_personalizzata, layout_dx, filtro_dx, LARGHEZZA_COLONNE, CODICE_RITORNO, "
               "UTENTE_CREAZIONE, DATA_ORA, DATA_ORA_CREAZIONE) VALUES (") +
        q(v.codice) + QStringLiteral(", 'VELM', ") + q(v.descrizione) + QStringLiteral(", ") +
        q(sql.join(QStringLiteral("\\r\\n"))) +
        QStringLiteral(", NULL, 'VXDEV', '', '', '', '', '', '', '', '', '', 'no', 'no', 'no', 'si', '=', '=', '=', "
                       "'and', 'and', 'standard', 'ascendente', 'no', 'no', 'no', NULL, NULL, ") +
        q(v.larghezze) + QStringLiteral(", ") + q(t + QStringLiteral(".codice")) + QStringLiteral(", ") + q(v.autore) +
        QStringLiteral(", ") + q(v.data_ora) + QStringLiteral(", ") + q(v.data_ora_creazione) + QStringLiteral(");");
}

QString lookup_2021(const QString& codice, const QString& descrizione, const QString& larghezze, const QString& tabella,
                    const QStringList& extra = {}, const QString& join = QString())
{
    // The first date goes to DATA_ORA and the second, earlier one to DATA_ORA_CREAZIONE; both have
    // the same type, so the compiler would not notice a swap.
    return lookup({codice, descrizione, larghezze, tabella, extra, join, QStringLiteral("VXDEV"),
                   QStringLiteral("2021-10-29 16:43:41"), QStringLiteral("2021-10-29 16:41:28")});
}

// The print query of the scheduled job invoicing.
QString programma_fatcmsf()
{
    // Starts from the rows of arc_ordinamento.tabella that belong to @utn_codice, whose two
    // integer fields pick an instalment by progressivo and riga. The payment code falls back in
    // steps: the instalment's own, else the header's, else the customer's; a NULL fails the <> ''
    // test and so moves on like an empty text. The left join on nom keeps customers that have no
    // grouping code. The inner joins drop an instalment without its header, job or customer.
    const QString query = QStringLiteral(
        "select nom.codice nom_codice, concat(trim(nom.descrizione1), ' ', nom.descrizione2) nom_descrizione, "
        "nom.citta nom_citta, cli.codice cli_codice, concat(trim(cli.descrizione1), ' ', cli.descrizione2) "
        "cli_descrizione, cli.citta cli_citta, cmsfr.data_fattura, cmsfr.importo, cmsfr.note note_riga, "
        "cmsft.cms_codice, cmsft.tdo_codice, cmsft.note, cmsft.percentuale_ecobonus, cmsfr.riga, cmsfr.progressivo, "
        "cmsfr.gen_codice, case when trim(cmsfr.tpa_codice) <> '' then cmsfr.tpa_codice when trim(cmsft.tpa_codice) "
        "<> '' then cmsft.tpa_codice else cli.tpa_codice end tpa_codice, (select max(r.riga) from cmsfr r where "
        "r.progressivo = cmsfr.progressivo) righe, (select min(cmt.tipologia) from cmt where cmt.cms_codice = "
        "cms.codice) cmt_codice, t.campo_alfa tiv_codice, cmsft.codice_cup, cmsft.codice_cig from "
        "arc_ordinamento.tabella t inner join cmsfr on cmsfr.progressivo = t.campo_intero and cmsfr.riga = "
        "t.campo_intero_01 inner join cmsft on cmsft.progressivo = cmsfr.progressivo inner join cms on cms.codice = "
        "cmsft.cms_codice inner join cli on cli.codice = cms.cli_codice left join nom on nom.codice = "
        "cli.nom_codice_raggruppamento where t.utn_codice = @utn_codice order by nom_codice, cli_codice, "
        "cmsfr.data_fattura");
    // Its literals in double quotes; the query's own quotes stay single.
    return QStringLiteral("REPLACE INTO prg (") + kColonnePrg +
        QStringLiteral(", programma_braq, versione_easy) VALUES (") +
        QStringLiteral("\"FATCMSF\", \"Fatturazione programmata commesse\", \"programma\", \"VXDEV\", "
                       "\"2023-03-15 23:39:22\", \"7\", \"si\", \"\", \"0\", \"si\", \"no\", 0, \"root\", "
                       "\"2021-06-29 12:17:51\", \"si\", \"\", \"") +
        query + QStringLiteral("\", \"\", \"no\", \"no\");");
}

// ---- The company tables

QString tabella_cnfart()
{
    // The code and six groups of three make 19 columns of its own, after the standard ones. The
    // bare INT(10) and VARCHAR texts get their defaults from definizione.
    QStringList colonne{QStringLiteral("codice VARCHAR(4)")};
    for (int i = 1; i <= 6; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
        colonne << QStringLiteral("descrizione_") + n + QStringLiteral(" VARCHAR(40)")
                << QStringLiteral("inizio_") + n + QStringLiteral(" INT(10)")
                << QStringLiteral("caratteri_") + n + QStringLiteral(" INT(10)");
    }
    return crea_tabella(QStringLiteral("cnfart"), colonne, {{"UNIQUE INDEX", "CNFART_CODICE", "codice"}},
                        QStringLiteral("Configurazione codice alternativo articolo"));
}

QString tabella_cnfart_segmento(int i)
{
    // For 1 this makes table cnfart_01 with key CNFART_01_CODICE. The lookups of number 19 build
    // the same table name with the same two-digit padding, so the two must change together.
    const QString n = QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
    return crea_tabella(QStringLiteral("cnfart_") + n,
                        {QStringLiteral("codice VARCHAR(10)"), QStringLiteral("descrizione VARCHAR(40)")},
                        {{"UNIQUE INDEX", QStringLiteral("CNFART_") + n + QStringLiteral("_CODICE"), "codice"}},
                        QStringLiteral("Configurazione codice alternativo articolo ") + n);
}

// An index of a sales header named as the schema names it: table + "_" + suffix.
QString indice_testata(const QString& tabella, const char* suffisso, const char* colonne)
{
    // For "bvt" and "RIFERIMENTO" the index is named BVT_RIFERIMENTO; the table name itself stays
    // in lower case in the statement.
    return QStringLiteral("ALTER TABLE ") + tabella + QStringLiteral(" add INDEX ") + tabella.toUpper() +
        QLatin1Char('_') + QLatin1String(suffisso) + QStringLiteral(" (") + QLatin1String(colonne) +
        QStringLiteral(");");
}

// The model has a default but no NULL, so definizione makes it "importo_01 DECIMAL(18,6) NULL
// DEFAULT '0.000000'" when prefin is created.
QStringList importi_mensili() { return serie(QStringLiteral("importo_%1 DECIMAL(18,6) DEFAULT '0.000000'"), 1, 12); }

std::vector<lotto_aggiornamento> costruisci()
{
    std::vector<lotto_aggiornamento> l;
    // Entries are appended in the order of the calls, so the numbers ascend only because the calls
    // below do; nothing sorts them. What goes into one call also matters: its statements form a
    // single batch, while separate calls under the same number stay separate batches.
    const auto lotto = [&l](int n, S s, const QStringList& righe) { l.push_back({n, s, righe}); };
    const auto una = [&lotto](int n, S s, const QString& riga) { lotto(n, s, QStringList{riga}); };
    // The two texts describe the same column, since MySQL takes a column as nullable unless told
    // otherwise. They differ only in wording, which aggiungi passes on unchanged.
    const QString dec0 = QStringLiteral("DECIMAL(18,6) DEFAULT '0'");
    const QString decn0 = QStringLiteral("DECIMAL(18,6) NULL DEFAULT '0'");

    una(1, S::arc, programma("RICUTNDB", "Ricreazione utenti database da tabella UTN", "programma", "0", "no", "si"));
    una(1, S::arc, menu("ASISTEMA", "230", "RICUTNDB"));

    lotto(2, S::arc,
          allarga({"abm.modello", "dit.marchio_percorso", "gridfg.modello", "prp.template", "prpfc.template",
                   "utp.template"}));
    lotto(2, S::ditta,
          allarga({"cli.template_stacasrapp", "tda.marchio_percorso", "tdo.template", "tdo.marchio_percorso",
                   "top.template"}));
    lotto(2, S::ditta, aggiungi("top", {"scarico_diretto VARCHAR(02) DEFAULT 'no'"}));

    una(3, S::arc, programma("GESTCOBAN", "Gestione tabella causali ABI", "programma", "2", "no", "si"));
    // Stores the lookup's query as text only, so it can come before the tcoban table that the
    // company section of this number creates.
    una(3, S::arc, lookup_2021("TCOBAN", "causali ABI", "50;400;", "tcoban"));
    lotto(3, S::arc_ordinamento,
          aggiungi("bilver", {"saldo_precedente_secondo " + dec0, "saldo_precedente_terzo " + dec0}));
    lotto(3, S::ditta, aggiungi("tba", {"colonna_codice_abi INTEGER DEFAULT '0'", "note MEDIUMTEXT DEFAULT NULL"}));
    una(3, S::ditta,
        crea_tabella("tcoban",
                     {"codice VARCHAR(4)", "descrizione VARCHAR(40)", "tco_codice VARCHAR(4)", "gen_codice VARCHAR(8)"},
                     {{"UNIQUE INDEX", "TCOBAN_CODICE", "codice"}}, "Tabella causali ABI", true));
    lotto(3, S::ditta, aggiungi("tba", {"gen_codice_spese_insoluti VARCHAR(8) DEFAULT ''"}));
    // The two lists are joined with +, so the column of tts and the two of tng make one batch of
    // three statements.
    lotto(3, S::ditta,
          aggiungi("tts", {"collegamento_pos VARCHAR(02) DEFAULT 'no'"}) +
              aggiungi("tng", {"file_output_pos VARCHAR(120) DEFAULT ''", "file_input_pos VARCHAR(120) DEFAULT ''"}));

    una(4, S::arc, programma("RILDIFF", "Rilevazione differenza cambi", "programma", "2", "no", "si"));
    una(4, S::arc, menu("GCONTAB", "60", "RILDIFF"));
    lotto(4, S::ditta, aggiungi("tng", {"timeout_pos INTEGER DEFAULT '0'"}));

    una(5, S::arc, programma("BILPER", "Stampa bilancio di verifica per mese", "programma", "2", "si", "si"));
    una(5, S::arc, menu("SCONTAB", "25", "BILPER"));
    una(5, S::arc, programma("GESCARCRE", "Gestione carte di credito", "programma", "28", "no", "si"));
    // The join is needed because the second extra column reads the bank's description from tba;
    // being a left join, it still lists a card whose bank code has no match.
    una(5, S::arc,
        lookup_2021("CARCRE", "carte di credito", "120;260;60;300;", "carcre",
                    {"carcre.tba_codice banca", "tba.descrizione descrizione_banca"},
                    "left join tba on tba.codice = carcre.tba_codice"));
    una(5, S::arc, programma("IMPTBAMOVCC", "Importazione movimenti carte di credito", "programma", "28", "no", "si"));
    lotto(5, S::arc_ordinamento, aggiungi("parpri", {"pnr_importo_tva " + dec0, "par_importo_tva " + dec0}));
    lotto(5, S::ditta, aggiungi("tpe", {"percentuale_iva_scorporo DECIMAL(18,2) DEFAULT '0'"}));
    // The three trailing flags are, in order, USING BTREE on the key, INT without a width for id
    // and id_origine, and the InnoDB engine clause.
    una(5, S::ditta,
        crea_tabella("carcre",
                     {"codice VARCHAR(20)", "descrizione VARCHAR(40)", "tba_codice VARCHAR(4)",
                      "tco_codice_primanota VARCHAR(4)", "gen_codice_primanota VARCHAR(8)",
                      "tco_codice_scadenze VARCHAR(4)", "gen_codice VARCHAR(8)", "tco_codice VARCHAR(4)"},
                     {{"UNIQUE INDEX", "CARCRE_CODICE", "codice"}}, "Carte di credito", true, true, true));
    lotto(5, S::ditta,
          aggiungi("tba",
                   {"colonna_cc_data INT DEFAULT '0'", "colonna_cc_categoria INT DEFAULT '0'",
                    "colonna_cc_esercente INT DEFAULT '0'", "colonna_cc_importo INT DEFAULT '0'"}));

    una(6, S::arc, programma("QUADRATURACC", "Quadratura carte di credito", "programma", "28", "si", "si"));
    lotto(6, S::arc, aggiungi("pgp", {"prg_codice_programma_stampa VARCHAR(20) DEFAULT ''"}));

    lotto(7, S::arc, aggiungi("dit02", {"autofatture_automatiche VARCHAR(02) DEFAULT 'no'"}));
    una(7, S::arc, programma("PREFIN", "Previsioni finanziarie per cashflow", "programma", "2", "si", "si"));
    una(7, S::arc, menu("CCONTAB", "12", "PREFIN"));
    // The list is explicitly a QStringList so that the twelve monthly amounts can be appended with
    // +, giving 15 columns of its own. The key is a plain INDEX, so the same year and description
    // may occur in more than one row.
    una(7, S::ditta,
        crea_tabella("prefin",
                     QStringList{"anno INT(10)", "descrizione VARCHAR(40)", "tipo VARCHAR(08) DEFAULT 'uscita'"} +
                         importi_mensili(),
                     {{"INDEX", "PREFIN_CODICE", "anno, descrizione"}}, "Previsioni Finanziarie"));
    lotto(7, S::ditta, aggiungi("tco", {"art_descrizione_autofattura VARCHAR(02) DEFAULT 'no'"}));

    // Written out by hand because crea_tabella would add the user, date and id_origine columns,
    // which this work table does without. The texts here bypass definizione, so NULL and default
    // are given in full.
    una(8, S::arc_ordinamento,
        QStringLiteral(
            "CREATE TABLE ordpcli (id INTEGER NOT NULL AUTO_INCREMENT, utn_codice VARCHAR(08) NULL DEFAULT '', "
            "data_consegna DATE NULL DEFAULT NULL, cli_codice VARCHAR(08) NULL DEFAULT '', cli_descrizione "
            "VARCHAR(72) NULL DEFAULT '', quantita DECIMAL(18,6) NULL DEFAULT '0', selezionato VARCHAR(02) NULL "
            "DEFAULT 'no', art_codice VARCHAR(50) NULL DEFAULT '', ovr_progressivo INTEGER NULL DEFAULT '0', "
            "ovr_riga INTEGER NULL DEFAULT '0', PRIMARY KEY (id), INDEX ART_CODICE (UTN_CODICE, ART_CODICE, ID));"));

    una(9, S::ditta, QStringLiteral("ALTER TABLE fvt add INDEX FVT_PNR_PROGRESSIVO (pnr_progressivo, id);"));
    // Six tables by two columns: twelve statements in one batch.
    lotto(9, S::ditta,
          aggiungi_a_tabelle({"bvr", "cvr", "dvr", "fvr", "ovr", "pvr"},
                             {"peso_netto_unitario " + dec0, "paese_origine VARCHAR(02) DEFAULT ''"}));

    una(10, S::ditta,
        crea_tabella("tmodula",
                     {"codice VARCHAR(4)", "autenticazione VARCHAR(2) DEFAULT '1'", "server VARCHAR(40)",
                      "porta INT(10)", "username VARCHAR(40)", "password VARCHAR(40)", "tma_codice VARCHAR(4)",
                      "data_esportazione DATETIME DEFAULT NULL"},
                     {{"UNIQUE INDEX", "A44_MODULA_CODICE", "codice"}}, "Tabella parametri Modula"));
    lotto(10, S::ditta, aggiungi("tub", {"modula VARCHAR(02) NULL DEFAULT 'no'"}));

    lotto(11, S::arc, aggiungi("prt", {"fronte_retro VARCHAR(02) DEFAULT 'no'"}));
    lotto(11, S::arc, aggiungi("qvx", {"email_assistenza VARCHAR(160) DEFAULT ''"}));
    lotto(11, S::ditta, aggiungi("rmr", {"quantita_entrate " + decn0, "quantita_uscite " + decn0}));
    lotto(11, S::ditta,
          aggiungi("tba",
                   {"anno_riconciliazione_attivo INTEGER NULL DEFAULT '0'",
                    "periodo_riconciliazione_attivo INTEGER NULL DEFAULT '0'"}));
    lotto(11, S::ditta, aggiungi("tdo", {"campo_extra_primanota VARCHAR(40) NULL DEFAULT ''"}));

    una(12, S::ditta,
        crea_tabella("modulat",
                     {"progressivo INT(10)", "data_registrazione DATE DEFAULT NULL", "descrizione VARCHAR(80)",
                      "tipo_operazione VARCHAR(2) DEFAULT 'V'", "esecuzione_sospesa VARCHAR(2) DEFAULT 'si'",
                      "situazione VARCHAR(20) DEFAULT 'inserito'"},
                     {{"UNIQUE INDEX", "MODULAT_CODICE", "progressivo"}}, "Testata missione Modula"));
    una(12, S::ditta,
        crea_tabella("modular",
                     {"progressivo INT(10)", "riga INT(10)", "art_codice VARCHAR(50)",
                      "quantita DECIMAL(18,6) DEFAULT '0.000000'"},
                     {{"UNIQUE INDEX", "MODULAR_CODICE", "progressivo, riga"}}, "Righe missione Modula"));

    lotto(13, S::ditta, aggiungi("tpe", {"tipo_ritenuta VARCHAR(10) NULL DEFAULT 'acconto'"}));

    // Renames the lookup by its code. Run again once the old code is gone, it matches no row and
    // changes nothing. The table carries its schema name, unlike in the REPLACE statements.
    una(14, S::arc, QStringLiteral("UPDATE arc.vis SET codice = 'MACINT' WHERE codice = 'MACCHINTP';"));
    lotto(14, S::ditta, aggiungi("pat", {"cambio_origine " + decn0}));
    lotto(14, S::ditta, aggiungi("tpe", {"tipologia_non_imponibile VARCHAR(02) NULL DEFAULT ''"}));
    lotto(14, S::ditta, aggiungi("cen", {"obsoleto VARCHAR(02) NULL DEFAULT 'no'"}));
    // Twelve tables by two columns make one batch of 24 statements, ordered table by table.
    lotto(14, S::ditta,
          aggiungi_a_tabelle({"bvr", "cvr", "dvr", "fvr", "ovr", "pvr", "dar", "far", "oar", "rar", "opr", "mmr"},
                             {"quantita_modula " + decn0, "quantita_modula_input " + decn0}));
    una(14, S::ditta,
        crea_tabella("magmodula",
                     {"art_codice VARCHAR(50)", "esistenza DECIMAL(18,6) DEFAULT '0.000000'",
                      "capacita_limite DECIMAL(18,6) DEFAULT '0.000000'",
                      "capacita_massima DECIMAL(18,6) DEFAULT '0.000000'"},
                     {{"UNIQUE INDEX", "MAGMODULA_CODICE", "art_codice"}}, "Situazione deposito Modula"));

    // The unique key covers the pair, so an article may appear under several machines but only
    // once under each.
    una(15, S::ditta,
        crea_tabella("mactinart",
                     {"mactin_codice VARCHAR(4)", "art_codice VARCHAR(50)", "quantita DECIMAL(18,6) DEFAULT '0.000000'",
                      "note MEDIUMTEXT DEFAULT NULL"},
                     {{"UNIQUE INDEX", "MACTINART_CODICE", "mactin_codice, art_codice"}},
                     "Articoli per manutenzione macchinari"));
    lotto(15, S::ditta, aggiungi("tpe", {"gen_codice_inps VARCHAR(08) NULL DEFAULT ''"}));
    // Shared by pnt and the four tables below, so that the two contribution columns have the same
    // definition in all five.
    const QStringList contributi{"importo_contributi_ditta " + decn0, "importo_contributi_lavoratore " + decn0};
    lotto(15, S::ditta, aggiungi("pnt", contributi));
    lotto(15, S::ditta, aggiungi_a_tabelle({"dat", "fat", "oat", "rat"}, contributi));

    // Number 16 changes nothing.

    lotto(17, S::arc, aggiungi("dit", {"codice_lotto_numerico VARCHAR(02) DEFAULT 'no'"}));
    lotto(17, S::arc_ordinamento,
          aggiungi("indmag", {"data_inizio DATE DEFAULT NULL", "uscite " + decn0, "esistenza " + decn0}));
    // Drop and add sit in one ALTER TABLE, so the new index can take the old one's name and, if
    // the statement fails, the old index remains. The statement also fails if there is no index of
    // that name to drop.
    una(17, S::ditta,
        QStringLiteral("ALTER TABLE tbamov DROP INDEX TBAMOV_CODICE_CONTROLLO, ADD INDEX TBAMOV_CODICE_CONTROLLO "
                       "(tba_codice, data_contabile, data_valuta, data_creazione, numero_progressivo, "
                       "progressivo_movimento, id);"));

    lotto(18, S::arc, aggiungi("dit01", {"cnfart VARCHAR(02) DEFAULT 'no'"}));
    // Three tables in a single batch: two columns for tdocf, then one each for cli and frn.
    lotto(18, S::ditta,
          aggiungi("tdocf",
                   {"cash_flow_scadenze_documenti_vendita VARCHAR(02) NULL DEFAULT 'no'",
                    "cash_flow_scadenze_documenti_acquisto VARCHAR(02) NULL DEFAULT 'no'"}) +
              aggiungi("cli", {"codice_docfin VARCHAR(04) NULL DEFAULT ''"}) +
              aggiungi("frn", {"codice_docfin VARCHAR(04) NULL DEFAULT ''"}));

    // One batch with two statements: the submenu's own row, of kind "menu" and with "no" as its
    // last value, then its first child.
    lotto(19, S::arc,
          {programma("GCNFART", "Configurazione codice alternativo", "menu", "1", "no", "no"),
           menu("GCNFART", "10", "GESCNFART01", true)});
    una(19, S::arc, menu("GART", "12", "GCNFART", true));
    una(19, S::arc, menu("GCNFART", "05", "GESCNFART", true));
    // The sequence is the number times ten: 2 gives "20" and GESCNFART02, 6 gives "60" and
    // GESCNFART06. With "05" for GESCNFART and "10" for GESCNFART01 above, the submenu runs in
    // numeric order and leaves gaps for later entries.
    for (int i = 2; i <= 6; ++i)
        una(19, S::arc,
            menu("GCNFART", QString::number(i * 10), QStringLiteral("GESCNFART%1").arg(i, 2, 10, QChar(u'0')), true));
    una(19, S::arc,
        programma("GESCNFART", "Parametri configurazione codice alternativo", "programma", "0", "no", "si"));
    // Builds the program codes that the menu rows above point to, so the two-digit padding has to
    // be the same in both places.
    for (int i = 1; i <= 6; ++i)
        una(19, S::arc,
            programma(QStringLiteral("GESCNFART%1").arg(i, 2, 10, QChar(u'0')),
                      QStringLiteral("Configurazione codice alternativo %1").arg(i, 2, 10, QChar(u'0')), "programma",
                      "0", "no", "si"));
    // Calls lookup directly because these rows carry another author and other dates than the fixed
    // ones in lookup_2021. For 1 the code is CNFART_01 and the table cnfart_01, with no extra
    // columns and no join.
    for (int i = 1; i <= 6; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
        una(19, S::arc,
            lookup({QStringLiteral("CNFART_") + n,
                    QStringLiteral("configurazione articolo ") + n,
                    QStringLiteral("90;400;"),
                    QStringLiteral("cnfart_") + n,
                    {},
                    QString(),
                    QStringLiteral("root"),
                    QStringLiteral("2023-03-12 21:04:05"),
                    QStringLiteral("2023-03-12 21:00:56")}));
    }
    // The query reads codice_cup and codice_cig from cmsft, which the last batch of this number
    // adds. Here it is only stored as text, so the order does no harm, but the columns must be
    // there by the time the query is run.
    una(19, S::arc, programma_fatcmsf());
    una(19, S::ditta, tabella_cnfart());
    // A batch for each of the six tables that the CNFART_01 to CNFART_06 lookups read.
    for (int i = 1; i <= 6; ++i)
        una(19, S::ditta, tabella_cnfart_segmento(i));
    lotto(19, S::ditta,
          aggiungi("cmsft", {"codice_cup VARCHAR(20) NULL DEFAULT ''", "codice_cig VARCHAR(20) NULL DEFAULT ''"}));

    // The sales print's work table: the subtotal flag is a "si"/"no" text,
    // which an older numeric column refused.
    una(20, S::arc_ordinamento,
        QStringLiteral("ALTER TABLE staven MODIFY COLUMN totale_progressivo VARCHAR(2) DEFAULT '';"));

    // The used-number checks of the sales headers read by number and series,
    // then the year of the date, and the import's duplicate check by the
    // customer's reference; without these each check scans the table.
    // One batch an index, so that one already there does not stop the rest.
    for (const char* tabella : {"bvt", "cvt", "dvt", "fvt", "ovt", "pvt"}) {
        // Six tables with two indexes make twelve batches. For "bvt" the first is
        // BVT_NUMERO_DOCUMENTO. Number and series lead its columns because MySQL can use an index
        // only from its leftmost columns on; with the date in front, a search by number alone
        // could not use it.
        const QString t = QLatin1String(tabella);
        una(20, S::ditta,
            indice_testata(t, "NUMERO_DOCUMENTO", "numero_documento, serie_documento, data_documento, id"));
        una(20, S::ditta, indice_testata(t, "RIFERIMENTO", "riferimento, id"));
    }

    // The produced PDFs' paths: 255 characters refused a deep folder's file
    // after it had been written; 768 is the most a unique key of the
    // server's four-byte characters holds.
    una(21, S::arc_ordinamento,
        QStringLiteral("ALTER TABLE documento_pdf MODIFY COLUMN pathname VARCHAR(768) NOT NULL DEFAULT '';"));
    return l;
}

} // namespace

const std::vector<lotto_aggiornamento>& aggiornamenti_numerati()
{
    // The first call builds the list, and C++ guarantees a single construction even if several
    // threads arrive together. The reference stays valid until the static is destroyed at program
    // exit. costruisci reads kColonnePrg, itself set up at program start, so the initialiser of a
    // global in another unit must not make the first call.
    static const std::vector<lotto_aggiornamento> lotti = costruisci();
    return lotti;
}

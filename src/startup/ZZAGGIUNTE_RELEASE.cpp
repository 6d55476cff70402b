/*
 * Lists the tables, columns, indexes and data corrections a release adds to each kind of database,
 * and applies them to a connection. Small builder functions turn each addition into a taggiunta,
 * the lists are built once, and applica_voce passes each entry to the function for its kind.
 * Entries run strictly in list order, so a table must come before its columns, and columns before
 * the indexes or corrections that use them. The lists are applied from the start at every run, so
 * each entry must bear being applied again.
 */
#include "ZZAGGIUNTE_RELEASE.h"

#include "ZZDEFINIZIONE_TABELLE.h"

namespace {

using lista_voci = std::vector<taggiunta>;

const QString kNo = QStringLiteral("no");

// An empty default means that none was named. "fronte_retro" with d_boleano gets "no",
// "articoli_esposti" keeps its "tutti", and "email_assistenza" stays with an empty default.
taggiunta voce_campo(const QString& tabella, const QString& nome, const QString& dominio,
                     const QString& predefinito = {})
{
    // Every flag column says "no" unless the entry names another default.
    const QString valore = predefinito.isEmpty() && dominio == QStringLiteral("d_boleano") ? kNo : predefinito;
    return {tipo_aggiunta::campo, tabella, nome, dominio, valore, false};
}

// A table entry has no field of its own for the description, so it travels in nome; applica_voce
// reads it from there.
taggiunta voce_tabella(const QString& tabella, const QString& descrizione)
{
    return {tipo_aggiunta::tabella, tabella, descrizione, {}, {}, false};
}

// The column list, separated by commas, travels in dominio, which an index does not otherwise
// need.
taggiunta voce_indice(const QString& tabella, const QString& nome, const QString& campi, bool univoco)
{
    return {tipo_aggiunta::indice, tabella, nome, campi, {}, univoco};
}

// The same columns on each table in turn.
void su_tabelle(lista_voci& l, const QStringList& tabelle, const QStringList& colonne, const QString& dominio)
{
    // Table by table: five tables and two columns give ten entries. No default can be passed here,
    // so flags get "no" and other columns an empty default; a column with another default needs
    // its own voce_campo.
    for (const QString& t : tabelle)
        for (const QString& c : colonne)
            l.push_back(voce_campo(t, c, dominio));
}

// A table with its columns ({name, domain[, default]}) and its "codice" index.
void nuova_tabella(lista_voci& l, const QString& nome, const QString& descrizione,
                   const std::vector<QStringList>& colonne, const QString& campi_indice, bool univoco)
{
    // The order is fixed: the table must exist before columns are added, and the index needs its
    // columns.
    l.push_back(voce_tabella(nome, descrizione));
    for (const QStringList& c : colonne)
        l.push_back(voce_campo(nome, c[0], c[1], c.value(2)));
    l.push_back(voce_indice(nome, QStringLiteral("codice"), campi_indice, univoco));
}

// Pads with a zero on the left: 3 gives "03" and 12 stays "12". The result becomes part of column
// and table names, so another format would create new ones beside those already in a database.
QString due_cifre(int n) { return QString::number(n).rightJustified(2, u'0'); }

lista_voci lista_sistema()
{
    // Only columns, so these tables must already exist in the system database. "cnfart" is a flag
    // on dit01 here; the table of the same name belongs to the ditta list.
    return {
        voce_campo("qvx", "configurazione_server", "d_stringa_40"),
        voce_campo("dit01", "etiart_velocizzato", "d_boleano"),
        voce_campo("utnb2bdit", "articoli_esposti", "d_stringa_40", "tutti"),
        voce_campo("pgp", "prg_codice_programma_stampa", "d_stringa_20"),
        voce_campo("dit02", "autofatture_automatiche", "d_boleano"),
        voce_campo("prt", "fronte_retro", "d_boleano"),
        voce_campo("qvx", "email_assistenza", "d_stringa_160"),
        voce_campo("dit", "codice_lotto_numerico", "d_boleano"),
        voce_campo("dit01", "cnfart", "d_boleano"),
    };
}

lista_voci lista_ordinamento()
{
    lista_voci l{
        voce_campo("schcon", "data_competenza", "d_data"),
        voce_campo("bilver", "saldo_precedente_secondo", "d_numerico"),
        voce_campo("bilver", "saldo_precedente_terzo", "d_numerico"),
        voce_campo("parpri", "pnr_importo_tva", "d_numerico"),
        voce_campo("parpri", "par_importo_tva", "d_numerico"),
    };
    // The index is not unique, so the same article can appear on several rows, for instance from
    // different order lines.
    nuova_tabella(l, "ordpcli", "Creazione ordini produzione da ordini clienti",
                  {{"data_consegna", "d_data"},
                   {"cli_codice", "d_stringa_08"},
                   {"cli_descrizione", "d_stringa_80"},
                   {"quantita", "d_numerico"},
                   {"selezionato", "d_boleano"},
                   {"art_codice", "d_stringa_50"},
                   {"art_descrizione", "d_stringa_120"},
                   {"ovr_progressivo", "d_intero"},
                   {"ovr_riga", "d_intero"}},
                  "art_codice", false);
    su_tabelle(l, {"indmag"}, {"data_inizio"}, "d_data");
    su_tabelle(l, {"indmag"}, {"uscite", "esistenza"}, "d_numerico");
    return l;
}

// Fills empty accrual dates in cem, cmm and cmd. The first statement gives cem rows that come from
// "primanota contabilita" the date of their pnt row; rows without a match stay null, and the last
// statement gives them the registration date. Were the last one run first, the first would find no
// null rows left. An entry registered in January with a December date in pnt so gets December.
// Each statement touches null dates only, so a second run leaves filled rows alone. The subquery
// must find at most one pnt row for each cem row.
const QString kCorrezioneCompetenza = QStringLiteral(
    "update cem set data_competenza = (select data_competenza_bilancio from pnt\n"
    "where cem.documento_origine = 'primanota contabilita'\n"
    "and pnt.data_competenza_bilancio is not null\n"
    "and pnt.progressivo = cem.doc_progressivo_origine)\n"
    "where data_competenza is null;\n"
    "update cmm set data_competenza = data_registrazione\n"
    "where data_competenza is null;\n"
    "update cmd set data_competenza = data_registrazione\n"
    "where data_competenza is null;\n"
    "update cem set data_competenza = data_registrazione\n"
    "where data_competenza is null;");

void ditta_fino_alle_carte(lista_voci& l)
{
    l.push_back(voce_campo("liv", "importo_utilizzo_mese_precedente", "d_numerico"));
    l.push_back(voce_campo("tda", "approntamento_automatico_interattivo", "d_boleano"));
    // One flag on each of the four tables, with "no" as its default.
    su_tabelle(l, {"dat", "fat", "oat", "rat"}, {"approntamento"}, "d_boleano");
    // Must stay ahead of the correction below, which reads and fills this column. This list adds
    // it to cem only; cmm and cmd must already have it.
    l.push_back(voce_campo("cem", "data_competenza", "d_data"));
    // For a correction the SQL text travels in nome, and the table name stays empty because the
    // statements name their own tables.
    l.push_back({tipo_aggiunta::correzione_dati, {}, kCorrezioneCompetenza, {}, {}, false});
    l.push_back(voce_campo("ntr", "doc_riga_origine", "d_intero"));
    l.push_back(
        voce_campo("tb2b", "etichetta_titolo", "d_stringa_80", "VX_B2B Ecommerce Business to Business per Velmora"));
    l.push_back(voce_campo("tb2b", "mail_notifica", "d_stringa_80"));
    l.push_back(voce_campo("top", "scarico_diretto", "d_boleano"));
    l.push_back(voce_campo("tba", "colonna_codice_abi", "d_intero"));
    l.push_back(voce_campo("tba", "note", "d_memo"));
    // The unique index allows each codice once.
    nuova_tabella(l, "tcoban", "Tabella causali ABI",
                  {{"codice", "d_stringa_04"},
                   {"descrizione", "d_stringa_40"},
                   {"tco_codice", "d_stringa_04"},
                   {"gen_codice", "d_stringa_08"}},
                  "codice", true);
    l.push_back(voce_campo("tba", "gen_codice_spese_insoluti", "d_stringa_08"));
    l.push_back(voce_campo("tts", "collegamento_pos", "d_boleano"));
    l.push_back(voce_campo("tng", "file_output_pos", "d_stringa_120"));
    l.push_back(voce_campo("tng", "file_input_pos", "d_stringa_120"));
    l.push_back(voce_campo("tng", "timeout_pos", "d_intero"));
    l.push_back(voce_campo("tpe", "percentuale_iva_scorporo", "d_numerico"));
    // An existing table is left as it is: dropping it first would empty it
    // at every run.
    nuova_tabella(l, "carcre", "Carte di credito",
                  {{"codice", "d_stringa_20"},
                   {"descrizione", "d_stringa_40"},
                   {"tba_codice", "d_stringa_04"},
                   {"tco_codice_primanota", "d_stringa_04"},
                   {"gen_codice_primanota", "d_stringa_08"},
                   {"tco_codice_scadenze", "d_stringa_04"},
                   {"tco_codice", "d_stringa_04"},
                   {"gen_codice", "d_stringa_08"}},
                  "codice", true);
    su_tabelle(l, {"tba"}, {"colonna_cc_data", "colonna_cc_categoria", "colonna_cc_esercente", "colonna_cc_importo"},
               "d_intero");
}

void ditta_fino_a_modula(lista_voci& l)
{
    // The third element is the default, so a forecast row is an "uscita" unless it says otherwise.
    std::vector<QStringList> previsioni{
        {"anno", "d_intero"}, {"descrizione", "d_stringa_40"}, {"tipo", "d_stringa_08", "uscita"}};
    // Adds importo_01 to importo_12, one for each month, which makes 15 columns with the three
    // above.
    for (int mese = 1; mese <= 12; ++mese)
        previsioni.push_back({QStringLiteral("importo_") + due_cifre(mese), QStringLiteral("d_numerico")});
    // Not unique: one year may hold two forecasts with the same description.
    nuova_tabella(l, "prefin", "Previsioni Finanziarie", previsioni, "anno,descrizione", false);
    l.push_back(voce_campo("tco", "art_descrizione_autofattura", "d_boleano"));
    l.push_back(voce_indice("fvt", "pnr_progressivo", "pnr_progressivo", false));
    // Used twice in this function: for weight and origin just below, and for the Modula quantities
    // at the end. A table added here gets both sets of columns.
    const QStringList righe_vendita{"bvr", "cvr", "dvr", "fvr", "ovr", "pvr"};
    for (const QString& t : righe_vendita) {
        l.push_back(voce_campo(t, "peso_netto_unitario", "d_numerico"));
        l.push_back(voce_campo(t, "paese_origine", "d_stringa_02"));
    }
    nuova_tabella(l, "tmodula", "Tabella parametri Modula",
                  {{"codice", "d_stringa_04"},
                   {"autenticazione", "d_stringa_02"},
                   {"sever", "d_stringa_40"},
                   {"porta", "d_intero"},
                   {"user_name", "d_stringa_40"},
                   {"password", "d_stringa_40"},
                   {"tma_codice", "d_stringa_04"},
                   {"data_esportazione", "d_data"}},
                  "codice", true);
    l.push_back(voce_campo("tub", "modula", "d_boleano"));
    // The defaults describe a new mission: suspended and "inserito". esecuzione_sospesa is a
    // two-character text and not d_boleano, so voce_campo would not supply a default for it; "si"
    // has to be written out.
    nuova_tabella(l, "modulat", "Testata missione Modula",
                  {{"progressivo", "d_intero"},
                   {"data_registrazione", "d_data"},
                   {"descrizione", "d_stringa_80"},
                   {"tipo_operazione", "d_stringa_02", "V"},
                   {"esecuzione_sospesa", "d_stringa_02", "si"},
                   {"situazione", "d_stringa_20", "inserito"}},
                  "progressivo", true);
    // The rows belong to a modulat header through progressivo, and riga tells them apart within
    // it; the unique index covers the pair, so riga can start again for each mission.
    nuova_tabella(
        l, "modular", "Righe missione Modula",
        {{"progressivo", "d_intero"}, {"riga", "d_intero"}, {"art_codice", "d_stringa_50"}, {"quantita", "d_numerico"}},
        "progressivo,riga", true);
    su_tabelle(l, {"rmr"}, {"quantita_entrate", "quantita_uscite"}, "d_numerico");
    su_tabelle(l, {"tba"}, {"anno_riconciliazione_attivo", "periodo_riconciliazione_attivo"}, "d_numerico");
    l.push_back(voce_campo("tdo", "campo_extra_primanota", "d_stringa_40"));
    // Six sales tables and six others with two columns each: 24 entries.
    su_tabelle(l, righe_vendita + QStringList{"dar", "far", "oar", "rar", "opr", "mmr"},
               {"quantita_modula", "quantita_modula_input"}, "d_numerico");
}

void ditta_fino_alla_fine(lista_voci& l)
{
    l.push_back(voce_campo("tpe", "tipo_ritenuta", "d_stringa_10", "acconto"));
    l.push_back(voce_campo("pat", "cambio_origine", "d_numerico"));
    l.push_back(voce_campo("cen", "obsoleto", "d_boleano"));
    nuova_tabella(l, "magmodula", "Situazione deposito Modula",
                  {{"art_codice", "d_stringa_50"},
                   {"esistenza", "d_numerico"},
                   {"capacita_limite", "d_numerico"},
                   {"capacita_massima", "d_numerico"}},
                  "art_codice", true);
    // An article can appear only once for the same mactin_codice, but may be listed under several
    // of them.
    nuova_tabella(l, "mactinart", "Articoli per manutenzione macchinari",
                  {{"mactin_codice", "d_stringa_04"},
                   {"art_codice", "d_stringa_50"},
                   {"quantita", "d_numerico"},
                   {"note", "d_memo"}},
                  "mactin_codice,art_codice", true);
    l.push_back(voce_campo("tpe", "gen_codice_inps", "d_stringa_08"));
    su_tabelle(l, {"pnt", "dat", "fat", "oat", "rat"}, {"importo_contributi_ditta", "importo_contributi_lavoratore"},
               "d_numerico");
    // MySQL compares index names without regard to case, so "codice_controllo" and
    // "CODICE_CONTROLLO" are the same name. The old index has to go first, or the one with the new
    // column list could not be created under it.
    l.push_back({tipo_aggiunta::cancella_indice, "tbamov", "codice_controllo", {}, {}, false});
    l.push_back(voce_indice("tbamov", "CODICE_CONTROLLO",
                            "tba_codice, data_contabile, data_valuta, data_creazione, numero_progressivo, "
                            "progressivo_movimento",
                            false));
    su_tabelle(l, {"tdocf"}, {"cash_flow_scadenze_documenti_vendita", "cash_flow_scadenze_documenti_acquisto"},
               "d_boleano");
    su_tabelle(l, {"cli", "frn"}, {"codice_docfin"}, "d_stringa_04");
    // One code column and three for each of six segments, 19 in all, from descrizione_01 to
    // caratteri_06.
    std::vector<QStringList> configurazione{{"codice", "d_stringa_04"}};
    for (int segmento = 1; segmento <= 6; ++segmento) {
        const QString n = due_cifre(segmento);
        configurazione.push_back({QStringLiteral("descrizione_") + n, QStringLiteral("d_stringa_40")});
        configurazione.push_back({QStringLiteral("inizio_") + n, QStringLiteral("d_intero")});
        configurazione.push_back({QStringLiteral("caratteri_") + n, QStringLiteral("d_intero")});
    }
    nuova_tabella(l, "cnfart", "Configurazione codice articolo", configurazione, "codice", true);
    // One table for each segment, cnfart_01 to cnfart_06, numbered like the columns above. Both
    // loops must run to the same limit, or a segment would have columns without a table or the
    // reverse.
    for (int segmento = 1; segmento <= 6; ++segmento) {
        const QString n = due_cifre(segmento);
        nuova_tabella(l, QStringLiteral("cnfart_") + n, QStringLiteral("Configurazione codice articolo ") + n,
                      {{"codice", "d_stringa_10"}, {"descrizione", "d_stringa_40"}}, "codice", true);
    }
    su_tabelle(l, {"cmsft"}, {"codice_cup", "codice_cig"}, "d_stringa_20");
}

// The three parts append to the same list, so the order of these calls is also the order in which
// the additions are applied.
lista_voci lista_ditta()
{
    lista_voci l;
    ditta_fino_alle_carte(l);
    ditta_fino_a_modula(l);
    ditta_fino_alla_fine(l);
    return l;
}

// Reads the fields according to the kind of entry: nome is a column, a description, an index name
// or a whole SQL text, and dominio is a domain or an index's column list. A builder that fills a
// field differently must be changed together with its case here.
void applica_voce(QLabel* etichetta, TMyConnection_vx* connessione, const taggiunta& a)
{
    // There is no default branch: a kind added to tipo_aggiunta without a case here would be
    // passed over silently.
    switch (a.tipo) {
    case tipo_aggiunta::campo:
        // kNo goes along with every column, text and number columns included, apart from the
        // column's own default.
        aggiungi_campo(etichetta, connessione, a.tabella, a.nome, a.dominio, a.predefinito, kNo);
        break;
    case tipo_aggiunta::tabella: crea_tabella(etichetta, connessione, a.tabella, a.nome); break;
    case tipo_aggiunta::cancella_tabella: cancella_tabella(etichetta, connessione, a.tabella); break;
    case tipo_aggiunta::indice: crea_indice(etichetta, connessione, a.tabella, a.nome, a.dominio, a.univoco); break;
    case tipo_aggiunta::cancella_indice: cancella_indice(etichetta, connessione, a.tabella, a.nome); break;
    case tipo_aggiunta::correzione_dati: esegui_istruzione(connessione, a.nome); break;
    }
}

} // namespace

const std::vector<taggiunta>& aggiunte_release(tipo_database tipo)
{
    // The first call builds all three lists, whichever one was asked for. They are constant and
    // live until the program ends, so the returned reference stays valid.
    static const lista_voci sistema = lista_sistema();
    static const lista_voci ordinamento = lista_ordinamento();
    static const lista_voci ditta = lista_ditta();
    switch (tipo) {
    case tipo_database::sistema: return sistema;
    case tipo_database::ordinamento: return ordinamento;
    // Leaves the switch for the return below it, which also answers for any value that has no
    // case.
    case tipo_database::ditta: break;
    }
    return ditta;
}

void applica_aggiunte_release(QLabel* etichetta, TMyConnection_vx* connessione, tipo_database tipo)
{
    // Nothing is caught here: if an entry raises, the ones before it stay applied and the rest are
    // not tried. The next run begins again at the first entry.
    for (const taggiunta& a : aggiunte_release(tipo))
        applica_voce(etichetta, connessione, a);
}

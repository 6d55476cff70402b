// TETIART: the run's label table etiart. Each row is one printed line of up
// to three labels (_01 to _03); the lines are numbered in `codice`. The line
// being filled is kept in memory and written by one prepared insert.
#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>

#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVETIART.h"
#include "SqlIdentifier.h"
#include "TField.h"
#include "TParams.h"
#include "TRzCheckBox.h"
#include "ZZLIBRERIE_aperture.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tacquisizione_lettore.h"
#include "tschermata_lanciabile.h"

namespace {

// The type matters mostly for slots left unset: scrivi_riga writes an empty string for text and a
// typed null for numbers and dates.
enum class tipo_colonna_etiart { testo, numero, data };

struct colonna_etiart {
    const char* nome; // "%1" stands for the slot, else the slot follows
    tipo_colonna_etiart tipo;
};

constexpr auto colonna_testo_etiart = tipo_colonna_etiart::testo;
constexpr auto colonna_numero_etiart = tipo_colonna_etiart::numero;
constexpr auto colonna_data_etiart = tipo_colonna_etiart::data;

// The single source for the insert's columns, its parameters and the values bound to them. A new
// column has to be added here and in the table etiart: a value stored by metti under a name not
// listed here is kept in memory but not written. The 39 entries, repeated for three slots, give
// 117 of the insert's 119 columns.
const colonna_etiart colonne_etiart[] = {
    {"codice", colonna_testo_etiart},
    {"codice_articolo_cliente", colonna_testo_etiart},
    {"lot_codice", colonna_testo_etiart},
    {"descrizione1", colonna_testo_etiart},
    {"descrizione2", colonna_testo_etiart},
    {"codice_alternativo", colonna_testo_etiart},
    {"codice_barre", colonna_testo_etiart},
    {"tipo_barcode", colonna_testo_etiart},
    {"quantita_collo", colonna_numero_etiart},
    {"prezzo", colonna_numero_etiart},
    {"tsm_codice", colonna_testo_etiart},
    {"tsm_descrizione", colonna_testo_etiart},
    {"note", colonna_testo_etiart},
    {"tmr_descrizione", colonna_testo_etiart},
    {"prezzo_%1_costo", colonna_testo_etiart},
    {"tub_codice", colonna_testo_etiart},
    {"tub_descrizione", colonna_testo_etiart},
    {"tiv_codice", colonna_testo_etiart},
    {"data_inizio", colonna_data_etiart},
    {"prezzo_iva", colonna_numero_etiart},
    {"cms_codice", colonna_testo_etiart},
    {"data_consegna", colonna_data_etiart},
    {"riferimento", colonna_testo_etiart},
    {"nostro_riferimento", colonna_testo_etiart},
    {"riferimento_origine", colonna_testo_etiart},
    {"nostro_riferimento_origine", colonna_testo_etiart},
    {"nom_descrizione", colonna_testo_etiart},
    {"via_destinazione", colonna_testo_etiart},
    {"citta_destinazione", colonna_testo_etiart},
    {"quantita", colonna_numero_etiart},
    {"modulo", colonna_testo_etiart},
    {"tipo_documento", colonna_testo_etiart},
    {"progressivo", colonna_numero_etiart},
    {"promozioni", colonna_testo_etiart},
    {"data_validita_promozioni", colonna_data_etiart},
    {"tsm_descrizione_promozioni", colonna_testo_etiart},
    {"prezzo_promozioni", colonna_numero_etiart},
    {"prezzo_promozioni_iva", colonna_numero_etiart},
    {"data_scadenza", colonna_data_etiart},
};

// Pads to two digits in base 10, so slot 1 is "01".
QString slot_etiart(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// With slot 2, "prezzo" becomes "prezzo_02", while "prezzo_%1_costo" becomes "prezzo_02_costo".
// Both scrivi_riga and metti use this function, so the names under which values are stored and
// looked up agree.
QString colonna_slot_etiart(const char* nome, int n)
{
    const QString testo_nome = QLatin1String(nome);
    return testo_nome.contains(QLatin1String("%1")) ? testo_nome.arg(slot_etiart(n))
                                                    : testo_nome + u'_' + slot_etiart(n);
}

// The sales documents' families: rows, header and where the origin's two
// references come from (the order or quote the row came from, the order
// itself, the quote's own header).
enum class origine_riferimenti_etiart { documento_origine, proprio, preventivo };

// Table names here go straight into the SQL text, so they must remain constants of the program.
struct famiglia_vendita_etiart {
    const char* tipo; // nullptr: any other kind
    const char* righe;
    const char* testata;
    origine_riferimenti_etiart origine;
};

// The search stops at the first match and the entry with no kind matches everything, so it has to
// stay last. It takes the invoices, whose kinds, such as "fattura immediata" and "fattura
// accompagnatoria", share the same tables.
const famiglia_vendita_etiart famiglie_vendita_etiart[] = {
    {"bolla", "bvr", "bvt", origine_riferimenti_etiart::documento_origine},
    {"corrispettivo", "cvr", "cvt", origine_riferimenti_etiart::documento_origine},
    {"ddt", "dvr", "dvt", origine_riferimenti_etiart::documento_origine},
    {"ordine", "ovr", "ovt", origine_riferimenti_etiart::proprio},
    {"preventivo", "pvr", "pvt", origine_riferimenti_etiart::preventivo},
    {nullptr, "fvr", "fvt", origine_riferimenti_etiart::documento_origine},
};

// The last return is a fallback for the function's form: as long as the table ends with the entry
// without a kind, the loop has already returned.
const famiglia_vendita_etiart& famiglia_vendita_di_etiart(const QString& tipo_documento)
{
    for (const famiglia_vendita_etiart& f : famiglie_vendita_etiart)
        if (!f.tipo || tipo_documento == QLatin1String(f.tipo))
            return f;
    return famiglie_vendita_etiart[std::size(famiglie_vendita_etiart) - 1];
}

// "Our reference" of a header: its own, else its number as text.
QString nostro_riferimento_etiart(const QString& alias)
{
    // A null reference fails the comparison just as an empty one does, so both fall to the number.
    // The cast makes both branches text.
    return QStringLiteral("case when %1.nostro_riferimento <> '' then %1.nostro_riferimento else "
                          "cast(%1.numero_documento as char(9)) end")
        .arg(alias);
}

// The tables and aliases come from the family table, the values are bound.
QString testo_documento_vendita(const famiglia_vendita_etiart& f)
{
    // The joins stay empty for orders and quotes, which find their references in the header
    // itself.
    QString riferimento_origine, nostro_origine, unioni;
    switch (f.origine) {
    case origine_riferimenti_etiart::documento_origine:
        // A row comes from an order or from a quote, not both, so at most one of o and q is
        // present and coalesce picks it. A row with no origin gives an empty string.
        riferimento_origine = QStringLiteral("coalesce(o.riferimento, q.riferimento, '')");
        // Whether the origin exists is tested on its progressivo, because an origin with an empty
        // reference must still yield its document number.
        nostro_origine = QStringLiteral("case when o.progressivo is not null then %1 when q.progressivo is not null "
                                        "then %2 else '' end")
                             .arg(nostro_riferimento_etiart(QStringLiteral("o")),
                                  nostro_riferimento_etiart(QStringLiteral("q")));
        // The row's origin text is part of each join condition. Order 15 and quote 15 can both
        // exist, and without that condition a row from one would also pick up the other.
        unioni = QStringLiteral(" left join ovt o on o.progressivo = r.doc_progressivo_origine and "
                                "r.documento_origine = 'ordine ven' left join pvt q on q.progressivo = "
                                "r.doc_progressivo_origine and r.documento_origine = 'preventivo ven'");
        break;
    case origine_riferimenti_etiart::proprio:
        riferimento_origine = QStringLiteral("h.riferimento");
        nostro_origine = nostro_riferimento_etiart(QStringLiteral("h"));
        break;
    case origine_riferimenti_etiart::preventivo:
        riferimento_origine = QStringLiteral("h.riferimento_origine");
        nostro_origine = nostro_riferimento_etiart(QStringLiteral("h"));
        break;
    }
    // The header and the customer are inner joins, so a row lacking either returns nothing and the
    // label keeps the article's data. The customer's article code is optional and therefore a left
    // join. All placeholders are filled by one call to arg, so a percent sign inside an inserted
    // piece is not taken for a placeholder.
    return QStringLiteral("select r.cms_codice, r.data_consegna, r.descrizione1 art_descrizione1, r.descrizione2 "
                          "art_descrizione2, r.quantita, nom.descrizione1 nom_descrizione, "
                          "arcl.codice_articolo_cliente, h.riferimento, h.via, h.citta, h.note, %1 "
                          "nostro_riferimento, %2 riferimento_origine, %3 nostro_riferimento_origine from %4 r "
                          "inner join %5 h on h.progressivo = r.progressivo inner join nom on nom.codice = "
                          "h.cli_codice left join arcl on arcl.cli_codice = h.cli_codice and arcl.art_codice = "
                          "r.art_codice%6 where r.progressivo = :progressivo and r.riga = :riga")
        .arg(nostro_riferimento_etiart(QStringLiteral("h")), riferimento_origine, nostro_origine,
             QLatin1String(f.righe), QLatin1String(f.testata), unioni);
}

// The list name is concatenated into SQL and cannot be bound as a parameter, so it has to pass
// this test first.
bool identificatore_etiart(const QString& nome) { return db::is_identifier(nome, db::identifier::plain); }

// These texts are compared with what modo() returns, so a change in wording on one side must be
// made on the other.
const QString modo_manuale_etiart = QStringLiteral("manuale");
const QString modo_automatica_etiart = QStringLiteral("automatica");
const QString modo_vendite_etiart = QStringLiteral("documenti di vendita");
const QString modo_movimenti_etiart = QStringLiteral("movimenti magazzino");
const QString modo_giacenza_etiart = QStringLiteral("giacenza deposito");
const QString modo_lettore_etiart = QStringLiteral("lettore");

} // namespace

// One row per article with all that a label may show. Price list, VAT rate, barcode, discount and
// promotion are left joins, so an article lacking one of them is still found. The caller binds
// five parameters: the price list, the two ends of its validity, the article and today's date.
QString testo_articolo_etiart()
{
    // The purchase price is the latest non-zero one from a deposit marked as owned. Missing
    // discount percentages count as 100, which leaves a price unchanged. A promotion qualifies
    // only with customer and group codes all empty, and if several are valid today the lowest id
    // wins.
    return QStringLiteral(
        "select art.codice art_codice, art.descrizione1 art_descrizione1, art.descrizione2 "
        "art_descrizione2, art.quantita_collo, art.codice_alternativo art_codice_alternativo, "
        "art.tub_codice, art.tiv_codice_vendite, art.codice_articolo_etichette, tiv.percentuale, "
        "tub.descrizione tub_descrizione, lsv.prezzo, lsv.tsm_codice, lsv.data_inizio, bar.codice_barre, "
        "tsm.descrizione tsm_descrizione, tmr.descrizione tmr_descrizione, (select mag.prezzo_carico "
        "from mag inner join tma on tma.codice = mag.tma_codice where mag.art_codice = art.codice and "
        "tma.proprieta = 'si' and mag.prezzo_carico <> 0 order by mag.data_carico desc limit 1) "
        "prezzo_carico, coalesce(tsm.percentuale_totale, 100) tsm_percentuale_totale, pca.id pca_id, pca.prezzo "
        "pca_prezzo, pca.data_fine pca_data_fine, pca.operazione pca_operazione, tsmp.descrizione "
        "pca_tsm_descrizione, coalesce(tsmp.percentuale_totale, 100) pca_percentuale_totale "
        "from art left join tiv on tiv.codice = art.tiv_codice_vendite left join tub on "
        "tub.codice = art.tub_codice left join lsv on lsv.art_codice = art.codice and lsv.tlv_codice = "
        ":tlv_codice and lsv.data_inizio <= :data_inizio and lsv.data_fine >= :data_fine left join bar "
        "on bar.art_codice = art.codice and bar.codice_interno = 'si' left join tsm on tsm.codice = "
        "lsv.tsm_codice left join tmr on tmr.codice = art.tmr_codice left join pca on pca.id = (select p.id from "
        "pca p where p.art_codice = art.codice and p.cli_codice = '' and p.ind_codice = '' and p.ts1_codice = '' "
        "and p.ts3_codice = '' and p.data_inizio <= :oggi and p.data_fine >= :oggi order by p.id limit 1) left "
        "join tsm tsmp on tsmp.codice = pca.tsm_codice where art.codice = :art_codice limit 1");
}

// If digits 0 to 9 were coded as A to J and the comma as K, "12,50" would become "BCKFA". Other
// characters pass unchanged. An empty code for 0 switches the coding off, and the text is returned
// as it is.
QString codifica_costo(const QString& testo, const QString (&caratteri)[11])
{
    if (caratteri[0].isEmpty())
        return testo;
    QString codice;
    for (const QChar c : testo) {
        // isDigit also accepts digits of other scripts, whose distance from '0' would fall outside
        // the array, so the test is limited to ASCII.
        if (c.isDigit() && c.unicode() < 128)
            codice += caratteri[c.unicode() - '0'];
        else if (c == u',')
            codice += caratteri[10];
        else
            codice += c;
    }
    return codice;
}

// Everything one run needs, made anew by prepara_stato_etichette so nothing of an earlier run
// remains.
struct TETIART::stato_etichette {
    std::unique_ptr<TMyQuery_vx> articolo, arcl, scadenza, inserisci;
    // One prepared query for each family of sales documents, keyed by its row table, so rows of
    // the same family reuse it.
    std::map<QString, std::unique_ptr<TMyQuery_vx>> documenti;
    // Points into the map above and owns nothing. It must be reset whenever the source moves to
    // another row.
    TMyQuery_vx* documento = nullptr; // the sales row of the source row, when found
    // The line being filled: its values by column, and whether it is open.
    QHash<QString, QVariant> riga;
    bool riga_aperta = false;
    // Set at the first label actually made, so the blank starting lines are written once, and not
    // at all in a run without labels.
    bool inizio_scritto = false;
    // Indexes 0 to 9 hold the codes of the digits and 10 that of the comma, as codifica_costo
    // expects.
    QString caratteri[11];
    // The second flag has a meaning only when the first is true; both stay false when no price
    // list is chosen or found.
    bool listino = false, listino_iva_inclusa = false;
    double decimali = 2;
    QString modo;
    // The source row's document, for the document and stock modes.
    bool con_documento = false;
    QString modulo, tipo_documento;
    int progressivo = 0;
    // "lettore": the first article read, for the extra label.
    QString primo_letto;
};

// Made and destroyed here, where the labels' state is a whole type.
TETIART::TETIART(QWidget* owner) : TSTAMPA(owner) {}

TETIART::~TETIART() = default;

// Cuts a count to whole labels that fit 16 bits: 2.9 gives 2, 0.9 gives 0, and 70000 gives 65535
// after a message. A row can thus never ask for a negative number.
quint16 TETIART::numero_etichette(double numero, const QString& art_codice)
{
    // Written as a negation so that a value that is not a number also ends here, since every
    // comparison with it is false.
    if (!(numero >= 1))
        return 0;
    const double intero = std::trunc(numero);
    if (intero > 65535) {
        mostra_messaggio(200, QStringLiteral("numero etichette ridotto a 65535 per l'articolo ") + art_codice);
        return 65535;
    }
    return static_cast<quint16>(intero);
}

// The name is put in capitals before the suffix is tested, so "abc.rtm" becomes "ABC.RTM" and does
// not get a second suffix. An empty name is passed on untouched.
void TETIART::esegue_stampa()
{
    // An article's own model is named as in its record; the print base
    // looks for its files by the model's name in capitals with ".RTM".
    nome_template = nome_template.trimmed().toUpper();
    if (!nome_template.isEmpty() && !nome_template.endsWith(QStringLiteral(".RTM")))
        nome_template += QStringLiteral(".RTM");
    TSTAMPA::esegue_stampa();
}

// The order is fixed: the table is filled first, then the print query is built, and the ordering
// is added last because it depends on that query's text. If filling is refused, nothing is
// printed.
void TETIART::stampa()
{
    if (!riempi_etichette())
        return;
    costruisci_query_stampa();
    if (const QString ordine = ordine_etiart(query_stampa->SQL().Text(), v_ordinamento->Text()); !ordine.isEmpty())
        query_stampa->SQL().Add(ordine);
    TSTAMPA::stampa();
}

// Runs one filling from start to end: state, empty table, queries, source, labels, closing. It
// returns false only for an unusable list name, and that check comes before the user's table is
// emptied. A run that finds no articles still returns true.
bool TETIART::riempi_etichette()
{
    // A list prepared by another program takes precedence over the mode on the screen, which is
    // why the mode tests below also ask for this flag to be false.
    const bool preparata = !tabella_ordinamento_gestioni.isEmpty();
    const QString m = modo();
    const bool documenti = preparata || m == modo_vendite_etiart || m == QLatin1String("documenti di acquisto") ||
        m == modo_movimenti_etiart;
    const QString lista = lista_etichette(preparata);
    // The list name goes into the source's text: a plain identifier only.
    if ((documenti || m == modo_giacenza_etiart) && !identificatore_etiart(lista)) {
        mostra_messaggio(0, QStringLiteral("nome lista etichette non valido: ") + lista);
        return false;
    }

    // The state has to exist before the queries are prepared, as they are stored in it.
    prepara_stato_etichette(m);
    svuota_etiart();
    prepara_query_etichette();

    // The source: what the labels come from, and whose first row gets the
    // extra label.
    const std::unique_ptr<TMyQuery_vx> fonte = fonte_etichette(m, lista, documenti);
    // In manual mode the source serves just for this first code; the labels themselves come from
    // the screen's rows.
    QString primo = apri_fonte_etichette(fonte.get());

    if (m == modo_lettore_etiart && !preparata) {
        acquisisci_da_lettore();
        // The reader has no source query, so the first code is known only once the reading is
        // over.
        primo = etichette_->primo_letto;
    } else if (m == modo_manuale_etiart && !preparata) {
        compila_manuali();
    } else if (fonte) {
        compila_da_fonte(*fonte, m, preparata);
    }
    chiudi_etichette(primo);
    return true;
}

// A prepared list has a name by definition, so the default applies to the other case: etiartmo,
// the table filled by the document label list.
QString TETIART::lista_etichette(bool preparata) const
{
    QString lista = preparata ? tabella_ordinamento_gestioni : tabella_ordinamento;
    if (lista.isEmpty())
        lista = QStringLiteral("etiartmo");
    return lista;
}

void TETIART::prepara_stato_etichette(const QString& m)
{
    // Replacing the object also releases the queries of the previous run and drops any line it had
    // left open.
    etichette_ = std::make_unique<stato_etichette>();
    stato_etichette& s = *etichette_;
    s.modo = m;
    s.decimali = ARC->formati.decimali_prezzo_ven;
    for (int i = 0; i < 10; ++i)
        s.caratteri[i] = impostazione_ditta(QStringLiteral("etiart_carattere_%1").arg(i));
    s.caratteri[10] = impostazione_ditta(QStringLiteral("etiart_carattere_virgola"));
    // The price list counts as chosen only if its code is not blank and its record is found. The
    // question about VAT is asked after that, when the record is known to be open.
    tlv->apri({{"codice", v_tlv_codice->Text()}});
    s.listino = tlv->Active() && !tlv->Eof() && !v_tlv_codice->Text().trimmed().isEmpty();
    s.listino_iva_inclusa = s.listino && listino_con_iva();
}

// The user's table emptied and the first label at the chosen column.
void TETIART::svuota_etiart()
{
    ARC->svuota_tabella_utente(QStringLiteral("etiart"));
    // apri_riga increments before use, so the first line of the run gets number 1.
    autoinc = 0;
    const int colonna = static_cast<int>(std::trunc(v_colonna_inizio->Value()));
    // Keeps the starting column within the sheet: with 3 columns, 0 becomes 1 and 5 becomes 3. A
    // column count of 0 is treated as 1, so the limits given to clamp stay in order. Starting at
    // column 2 leaves slot _01 of the first label line unset and therefore blank.
    posizione = static_cast<unsigned short>(std::clamp(colonna, 1, int(std::max<unsigned short>(colonne, 1))));
}

// Column names and parameters are joined from the same list, so they cannot get out of step. All
// three slots are always in the insert, even when the sheet has fewer columns, and the unused ones
// are written as empty or null.
void TETIART::prepara_query_etichette()
{
    stato_etichette& s = *etichette_;
    QStringList nomi{QStringLiteral("utn_codice"), QStringLiteral("codice")};
    for (int n = 1; n <= 3; ++n)
        for (const colonna_etiart& c : colonne_etiart)
            nomi << colonna_slot_etiart(c.nome, n);
    s.inserisci = db::query(ARC->arcsor,
                            QStringLiteral("insert into etiart (") + nomi.join(QStringLiteral(", ")) +
                                QStringLiteral(") values (:") + nomi.join(QStringLiteral(", :")) + u')');
    s.articolo = db::query(ARC->arcdit, testo_articolo_etiart());
    s.arcl = db::query(ARC->arcdit,
                       QStringLiteral("select codice_articolo_cliente from arcl where cli_codice = "
                                      ":cli_codice and art_codice = :art_codice limit 1"));
    // The earliest end date is taken, and only for articles that also have a row in art23.
    s.scadenza = db::query(ARC->arcdit,
                           QStringLiteral("select fls.data_fine from fls inner join art23 on "
                                          "art23.art_codice = fls.art_codice where fls.art_codice "
                                          "= :art_codice order by data_fine limit 1"));
}

// The result is not yet opened, and it is null for modes without a source, such as the reader. The
// callers must therefore test it.
std::unique_ptr<TMyQuery_vx> TETIART::fonte_etichette(const QString& m, const QString& lista, bool documenti)
{
    std::unique_ptr<TMyQuery_vx> fonte;
    if (documenti || m == modo_giacenza_etiart) {
        // The list name has passed the identifier test in riempi_etichette before it is joined
        // here. Sorting by row and then id keeps the document's order, and keeps batches of one
        // row in the order they were written.
        fonte = db::query(ARC->arcsor,
                          QStringLiteral("select * from ") + lista +
                              QStringLiteral(" where utn_codice = :utn_codice order by riga, id"));
        fonte->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    } else if (m == modo_manuale_etiart) {
        fonte = db::query(ARC->arcdit, QStringLiteral("select codice from art where art.codice = :art_codice"));
        fonte->ParamByName(QStringLiteral("art_codice"))->set_AsString(v_art_codice[0]->Text());
    } else if (m == modo_automatica_etiart) {
        fonte = db::query(ARC->arcdit, QStringLiteral("select codice from art\nwhere 1=1"));
        applica_selezione(art_escludi_obsoleti, fonte.get(), false, criteri_art);
        // Added after the selection, because the ordering must close the statement and further
        // conditions could not follow it.
        fonte->SQL().Add(QStringLiteral("order by codice"));
    }
    return fonte;
}

// The source opened; the code of its first row.
QString TETIART::apri_fonte_etichette(TMyQuery_vx* fonte)
{
    // An empty code is the answer both for no source and for a source without rows;
    // chiudi_etichette then makes no extra label. The query is left on its first row, from where
    // compila_da_fonte goes on without opening it again.
    QString primo;
    if (fonte) {
        fonte->Open();
        if (!fonte->Eof())
            primo = fonte->FieldByName(QStringLiteral("codice"))->AsString();
    }
    return primo;
}

void TETIART::compila_manuali()
{
    for (int i = 0; i < righe_manuali; ++i) {
        const QString codice = v_art_codice[i]->Text();
        // A blank code is skipped from the second row on. The first row goes through even when
        // blank, so labels can be made from just a typed note and barcode.
        if (i > 0 && codice.trimmed().isEmpty())
            continue;
        compila_etichette(codice, v_note[i]->Text(), v_codice_barre[i]->Text(), v_tipo_barcode[i]->Text(),
                          numero_etichette(v_numero[i]->Value(), codice), QString());
    }
}

void TETIART::compila_da_fonte(TMyQuery_vx& fonte, const QString& m, bool preparata)
{
    stato_etichette& s = *etichette_;
    for (; !fonte.Eof(); fonte.Next())
        compila_riga_fonte(fonte, m, preparata);
    // The extra label is made after this loop. Without the reset it would carry the document of
    // the last row.
    s.con_documento = false;
    s.documento = nullptr;
}

// Chooses how much of a source row is used. The automatic source selects the code alone, so it
// returns before other fields are read. Stock quantities add the number of labels, and the
// remaining lists also bring the document and the batch.
void TETIART::compila_riga_fonte(TMyQuery_vx& fonte, const QString& m, bool preparata)
{
    stato_etichette& s = *etichette_;
    const auto campo = [&fonte](const char* nome) { return fonte.FieldByName(QLatin1String(nome)); };
    const QString codice = campo("codice")->AsString();
    if (m == modo_automatica_etiart && !preparata) {
        compila_etichette(codice, QString(), QString(), QString(), 1, QString());
        return;
    }
    // Read after the automatic case has returned, since that source has no such field.
    const quint16 numero = numero_etichette(campo("etichette")->AsFloat(), codice);
    if (m == modo_giacenza_etiart && !preparata) {
        compila_etichette(codice, QString(), QString(), QString(), numero, QString());
        return;
    }
    s.con_documento = true;
    s.modulo = campo("modulo")->AsString();
    s.tipo_documento = campo("tipo_documento")->AsString();
    s.progressivo = campo("progressivo")->AsInteger();
    // Cleared for each row, so a row whose document is not looked up does not inherit the previous
    // one's.
    s.documento = nullptr;
    // Both the mode and the row's own area must be sales, because a list can hold rows whose
    // numbers belong to purchase or stock documents.
    if (m == modo_vendite_etiart && s.modulo == QLatin1String("vendite"))
        documento_vendita(s.tipo_documento, s.progressivo, campo("riga")->AsInteger());
    compila_etichette(codice, QString(), QString(), QString(), numero, campo("lot_codice")->AsString());
}

// The extra label, and the last line even when not full.
void TETIART::chiudi_etichette(const QString& primo)
{
    // The extra label goes through the normal path and can open a new line, so the check for an
    // open line has to come after it.
    if (impostazione_ditta(QStringLiteral("etichetta_extra")) == TFORMBASE::si && !primo.isEmpty())
        compila_etichette(primo, QString(), QString(), QString(), 1, QString());
    if (etichette_->riga_aperta)
        scrivi_riga();
}

// Looks up the document row behind a list row and leaves it open for metti_documento_slot, which
// reads it for each label of that row.
void TETIART::documento_vendita(const QString& tipo_documento, int progressivo, int riga)
{
    stato_etichette& s = *etichette_;
    const famiglia_vendita_etiart& f = famiglia_vendita_di_etiart(tipo_documento);
    // Taken by reference: the map creates an empty entry on first use, and the query made below is
    // stored directly in it.
    std::unique_ptr<TMyQuery_vx>& q = s.documenti[QLatin1String(f.righe)];
    if (!q)
        q = db::query(ARC->arcdit, testo_documento_vendita(f));
    q->Close();
    q->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    q->ParamByName(QStringLiteral("riga"))->set_AsInteger(riga);
    q->Open();
    // When the row no longer exists the pointer is null, and the labels are made from the
    // article's data alone.
    s.documento = q->Eof() ? nullptr : q.get();
}

void TETIART::acquisisci_da_lettore()
{
    // Without a run in progress there would be no state to write labels to, and without the
    // reader's screen nothing to show.
    if (!etichette_ || !acquisizione_lettore_disponibile())
        return;
    auto form = crea_acquisizione_lettore(nullptr);
    auto* lettore = acquisizione_lettore(form.get());
    // The screen can declare that it must not be run; the labels are then given up with no message
    // here.
    if (auto* l = dynamic_cast<tschermata_lanciabile*>(form.get()); l && !l->esegui_form)
        return;
    // No definition is asked for by code: one that happens to be coded as
    // the program must still go through the chooser.
    for (QStringList* lista : {&lettore->lista_art_codice, &lettore->lista_codice_originale, &lettore->lista_quantita,
                               &lettore->lista_prezzo, &lettore->lista_codice_lotto, &lettore->lista_data_scadenza})
        lista->clear();
    form->ShowModal();
    // Closing the screen without confirming discards what was read, and primo_letto stays empty,
    // so no extra label follows.
    if (!lettore->conferma)
        return;
    QString primo;
    for (int i = 0; i < lettore->lista_art_codice.size(); ++i) {
        const QString codice = lettore->lista_art_codice[i].trimmed();
        // An unknown code is reported and skipped, while the rest of the reading goes on. It is
        // also not a candidate for the first article.
        if (!ARC->esiste_record(ARC->arcdit, QStringLiteral("art"), QStringLiteral("codice"), codice)) {
            mostra_messaggio(0,
                             QStringLiteral("il codice  ") + codice +
                                 QStringLiteral("  non è presente nell'anagrafica articoli") + u'\r' +
                                 QStringLiteral("l'etichetta non verrà stampata"));
            continue;
        }
        if (primo.isEmpty())
            primo = codice;
        // value(i) returns an empty string when the quantity list is shorter than the article
        // list. That, like text that is not a number, counts as 0 and makes no labels.
        const double quantita = vcl::StrToFloatDef(lettore->lista_quantita.value(i).trimmed(), 0);
        compila_etichette(codice, QString(), QString(), QString(), numero_etichette(quantita, codice), QString());
    }
    // The extra label goes to the first article read.
    etichette_->primo_letto = primo;
}

// Only one line is held in memory, so an open line must have been written before this is called or
// its labels are lost.
void TETIART::apri_riga()
{
    stato_etichette& s = *etichette_;
    s.riga.clear();
    // The line number has no slot suffix, so this key does not clash with the article codes kept
    // as "codice_01" to "codice_03".
    s.riga.insert(QStringLiteral("codice"), ++autoinc);
    s.riga_aperta = true;
}

// Goes through every column of every slot, not just those filled, because the prepared insert is
// reused and a skipped parameter would keep the value of the previous line.
void TETIART::scrivi_riga()
{
    stato_etichette& s = *etichette_;
    TMyQuery_vx* q = s.inserisci.get();
    q->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    q->ParamByName(QStringLiteral("codice"))->set_AsInteger(s.riga.value(QStringLiteral("codice")).toInt());
    for (int n = 1; n <= 3; ++n)
        for (const colonna_etiart& c : colonne_etiart) {
            const QString nome = colonna_slot_etiart(c.nome, n);
            TParam* p = q->ParamByName(nome);
            const auto v = s.riga.constFind(nome);
            if (v != s.riga.constEnd() && !v->isNull()) {
                p->set_Value(*v);
            } else if (c.tipo == colonna_testo_etiart) {
                p->set_AsString(QString());
            } else {
                // An unset number or date stays null.
                p->set_DataType(c.tipo == colonna_data_etiart ? ftDate : ftFloat);
                // The data type is declared first because a null value alone does not tell the
                // parameter what kind of column it is for.
                p->set_Value(QVariant());
            }
        }
    q->ExecSQL();
    // The values stay in the hash until apri_riga clears it; this flag alone says that there is
    // nothing left to write.
    s.riga_aperta = false;
}

// The blank lines and empty first slots before the first label of a run.
void TETIART::inizio_stampa()
{
    stato_etichette& s = *etichette_;
    // The flag is raised at once, since this must happen a single time per run.
    s.inizio_scritto = true;
    const int vuote = static_cast<int>(std::trunc(v_riga_inizio->Value())) - 1;
    for (int i = 0; i < vuote; ++i) {
        apri_riga();
        scrivi_riga();
    }
}

// Reads the article once and then makes the requested number of equal labels, moving from slot to
// slot. An article that is not found does not stop it: the labels are made with the values passed
// in.
void TETIART::compila_etichette(const QString& art_codice, const QString& note, const QString& codice_barre,
                                const QString& tipo_barcode, quint16 numero, const QString& lotto)
{
    // Labels are written only inside a run, which prepares the table.
    if (!etichette_)
        return;
    stato_etichette& s = *etichette_;
    TMyQuery_vx* a = s.articolo.get();
    a->Close();
    a->ParamByName(QStringLiteral("tlv_codice"))->set_AsString(v_tlv_codice->Text());
    // The same day is bound to both ends, so the query finds the price valid on the reference
    // date. Promotions use the current date, bound below as oggi.
    a->ParamByName(QStringLiteral("data_inizio"))->set_AsDate(v_data_riferimento->Date());
    a->ParamByName(QStringLiteral("data_fine"))->set_AsDate(v_data_riferimento->Date());
    a->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    a->ParamByName(QStringLiteral("oggi"))->set_AsDate(ARC->data_ora_corrente().date());
    a->Open();
    // With a count of 0 the loop does nothing, so no line is opened and the blank starting lines
    // wait for the first real label.
    for (int i = 0; i < numero; ++i) {
        if (!s.inizio_scritto)
            inizio_stampa();
        // A line is opened only when a label needs it, so a run that ends on a full line leaves no
        // empty one behind.
        if (!s.riga_aperta)
            apri_riga();
        slot_etichetta(art_codice, note, codice_barre, tipo_barcode, lotto);
        // With 3 columns, a start at column 2 and 4 labels, the first two fill slots 2 and 3 and
        // the line is written. The other two go to slots 1 and 2 of the next line, which stays
        // open for the following article or for chiudi_etichette.
        if (posizione >= colonne) {
            scrivi_riga();
            posizione = 1;
        } else {
            ++posizione;
        }
    }
}

// The slot being filled: the article read for it and its column.
struct TETIART::slot_corrente {
    stato_etichette& s;
    TMyQuery_vx* a;
    // When false the query has no current record, so fields may be read only through the two
    // helpers below or after testing this.
    bool trovato;
    int n;
    // The price the slot shows and the VAT factor of the article's rate.
    double prezzo = 0, fattore = 1;

    // Returns an empty text for a missing article, which lets the label be composed by the same
    // steps in both cases.
    QString testo_art(const char* nome) const
    {
        return trovato ? a->FieldByName(QLatin1String(nome))->AsString() : QString();
    }
    double numero_art(const char* nome) const { return trovato ? a->FieldByName(QLatin1String(nome))->AsFloat() : 0.0; }
    // Inserting under a name already present replaces its value, so the later step wins. The
    // document step relies on this to override the article's descriptions.
    void metti(const char* nome, const QVariant& valore) const { s.riga.insert(colonna_slot_etiart(nome, n), valore); }
};

void TETIART::slot_etichetta(const QString& art_codice, const QString& note, const QString& codice_barre,
                             const QString& tipo_barcode, const QString& lotto)
{
    // The steps below depend on their order. The document must follow the article and its data in
    // order to replace them, and the promotion needs the price and the VAT factor left in sl by
    // the price step.
    stato_etichette& s = *etichette_;
    TMyQuery_vx* a = s.articolo.get();
    slot_corrente sl{s, a, !a->Eof(), posizione};
    metti_articolo_slot(sl, art_codice, codice_barre, tipo_barcode, lotto);
    metti_prezzo_slot(sl);
    metti_dati_slot(sl, note);
    metti_documento_slot(sl);
    // The promotion of no customer by the article's own code: promotions
    // know no label codes.
    if (v_promozioni->Checked() && sl.trovato && !a->FieldByName(QStringLiteral("pca_id"))->IsNull())
        metti_promozione_slot(sl);
    // The expiry date is looked up in the stock movements mode only; elsewhere the column stays
    // null.
    if (s.modo == modo_movimenti_etiart && s.scadenza->apri({{"art_codice", art_codice}}))
        sl.metti("data_scadenza", s.scadenza->FieldByName(QStringLiteral("data_fine"))->AsDateTime().date());
}

void TETIART::metti_articolo_slot(const slot_corrente& sl, const QString& art_codice, const QString& codice_barre,
                                  const QString& tipo_barcode, const QString& lotto)
{
    const stato_etichette& s = sl.s;
    const QString codice_etichette = sl.testo_art("codice_articolo_etichette");
    // An article can have a separate code for labels, and when present it is shown in place of its
    // own. If the article is not found, both are empty.
    const QString codice = codice_etichette.isEmpty() ? sl.testo_art("art_codice") : codice_etichette;
    sl.metti("codice", codice);
    // Asked only when a customer was passed in. A sales document row may replace this value later
    // with its own customer's code.
    if (!cli_codice_passato.isEmpty() && s.arcl->apri({{"cli_codice", cli_codice_passato}, {"art_codice", art_codice}}))
        sl.metti("codice_articolo_cliente", s.arcl->FieldByName(QStringLiteral("codice_articolo_cliente"))->AsString());
    sl.metti("lot_codice", lotto);
    sl.metti("descrizione1", sl.testo_art("art_descrizione1"));
    sl.metti("descrizione2", sl.testo_art("art_descrizione2"));
    sl.metti("codice_alternativo", sl.testo_art("art_codice_alternativo"));
    // A typed barcode comes first. Next is the article's internal barcode, unless the setting
    // codice_articolo_etiart asks for the article code. The code shown on the label is the last
    // resort, so an article without a barcode still gets one from its code.
    QString barre = codice_barre;
    if (barre.isEmpty()) {
        const QString interno = sl.testo_art("codice_barre");
        barre = !interno.isEmpty() && codice_articolo_etiart != TFORMBASE::si ? interno : codice;
    }
    sl.metti("codice_barre", barre);
    sl.metti("tipo_barcode", tipo_barcode);
    sl.metti("quantita_collo", sl.numero_art("quantita_collo"));
}

// The list price as "con iva" asks, and the other way round.
void TETIART::metti_prezzo_slot(slot_corrente& sl)
{
    const stato_etichette& s = sl.s;
    const double prezzo = sl.numero_art("prezzo");
    const double aliquota = sl.numero_art("percentuale");
    // A missing rate is not the same as a rate of 0: without one the price is left alone, as there
    // is nothing to convert with.
    const bool con_aliquota = sl.trovato && !sl.a->FieldByName(QStringLiteral("percentuale"))->IsNull();
    sl.fattore = 1 + aliquota / 100;
    const double fattore = sl.fattore;
    double prezzo_slot = prezzo;
    // At 22 percent the factor is 1.22. A list price of 12.20 with VAT becomes 10.00 when prices
    // without VAT are asked for, and 10.00 without VAT becomes 12.20 in the opposite case. If list
    // and request agree, the price is used unrounded.
    if (s.listino && con_aliquota) {
        if (s.listino_iva_inclusa && !v_con_iva->Checked())
            prezzo_slot = arrotonda(s.decimali, prezzo / fattore);
        else if (!s.listino_iva_inclusa && v_con_iva->Checked())
            prezzo_slot = arrotonda(s.decimali, prezzo * fattore);
    }
    sl.metti("prezzo", prezzo_slot);
    // Computed from the list price and not from the slot's, so it does not depend on the "con iva"
    // choice.
    if (s.listino)
        sl.metti("prezzo_iva", arrotonda(s.decimali, s.listino_iva_inclusa ? prezzo / fattore : prezzo * fattore));
    // Kept for metti_promozione_slot, which starts from this price when the promotion has none of
    // its own.
    sl.prezzo = prezzo_slot;
}

void TETIART::metti_dati_slot(const slot_corrente& sl, const QString& note)
{
    const stato_etichette& s = sl.s;
    sl.metti("tsm_codice", sl.testo_art("tsm_codice"));
    sl.metti("tsm_descrizione", sl.testo_art("tsm_descrizione"));
    sl.metti("note", note);
    sl.metti("tmr_descrizione", sl.testo_art("tmr_descrizione"));
    // The cost is coded once, here: a later label of the line leaves it.
    const double costo = prezzo_costo != 0 ? prezzo_costo : sl.numero_art("prezzo_carico");
    // Points are taken out as thousands separators, so "1.234,50" reaches the coding as "1234,50"
    // and just digits and the comma are turned into characters.
    const QString costo_testo = vcl::FormatFloat(formato_display, costo).remove(u'.');
    sl.metti("prezzo_%1_costo", codifica_costo(costo_testo, s.caratteri));
    sl.metti("tub_codice", sl.testo_art("tub_codice"));
    sl.metti("tub_descrizione", sl.testo_art("tub_descrizione"));
    sl.metti("tiv_codice", sl.testo_art("tiv_codice_vendite"));
    // A missing start date is not stored, so scrivi_riga writes a null.
    if (sl.trovato && !sl.a->FieldByName(QStringLiteral("data_inizio"))->IsNull())
        sl.metti("data_inizio", sl.a->FieldByName(QStringLiteral("data_inizio"))->AsDateTime().date());
}

// The document row's columns, when the label comes from one.
void TETIART::metti_documento_slot(const slot_corrente& sl)
{
    const stato_etichette& s = sl.s;
    if (s.documento) {
        const auto doc = [&s](const char* nome) { return s.documento->FieldByName(QLatin1String(nome)); };
        // Each pair is the label column and the field of the document query. The copy is made even
        // when the field is empty, so a blank description or note in the document also blanks the
        // one already in the slot.
        for (const auto& [colonna, campo] :
             {std::pair{"descrizione1", "art_descrizione1"}, std::pair{"descrizione2", "art_descrizione2"},
              std::pair{"codice_articolo_cliente", "codice_articolo_cliente"}, std::pair{"cms_codice", "cms_codice"},
              std::pair{"riferimento", "riferimento"}, std::pair{"nostro_riferimento", "nostro_riferimento"},
              std::pair{"riferimento_origine", "riferimento_origine"},
              std::pair{"nostro_riferimento_origine", "nostro_riferimento_origine"},
              std::pair{"nom_descrizione", "nom_descrizione"}, std::pair{"via_destinazione", "via"},
              std::pair{"citta_destinazione", "citta"}, std::pair{"note", "note"}})
            sl.metti(colonna, doc(campo)->AsString());
        if (!doc("data_consegna")->IsNull())
            sl.metti("data_consegna", doc("data_consegna")->AsDateTime().date());
        sl.metti("quantita", doc("quantita")->AsFloat());
    }
    // Separate from the block above because purchase and stock rows have a document to name but no
    // sales row to read.
    if (s.con_documento) {
        sl.metti("modulo", s.modulo);
        sl.metti("tipo_documento", s.tipo_documento);
        sl.metti("progressivo", s.progressivo);
    }
}

// Relies on the caller having checked that the article exists and has a promotion, and on the
// price step having filled sl.
void TETIART::metti_promozione_slot(const slot_corrente& sl)
{
    const stato_etichette& s = sl.s;
    sl.metti("promozioni", QStringLiteral("si"));
    if (!sl.a->FieldByName(QStringLiteral("pca_data_fine"))->IsNull())
        sl.metti("data_validita_promozioni", sl.a->FieldByName(QStringLiteral("pca_data_fine"))->AsDateTime().date());
    sl.metti("tsm_descrizione_promozioni", sl.testo_art("pca_tsm_descrizione"));
    const double prezzo_promozione = sl.numero_art("pca_prezzo");
    // A promotion may set its own price; with 0 it works on the price already shown in the slot.
    const double base = prezzo_promozione != 0 ? prezzo_promozione : sl.prezzo;
    // This is the percentage still to be paid: 80 means a discount of 20, and 100 means none.
    const double sconto = sl.numero_art("pca_percentuale_totale");
    // With "somma" the list discount and the promotion's both apply: on a base of 100, percentages
    // of 90 and 80 give 100 * 90 * 80 / 10000 = 72. Otherwise the promotion replaces the list
    // discount and the result is 80.
    const double promozionale = sl.testo_art("pca_operazione") == QLatin1String("somma")
        ? base * sl.numero_art("tsm_percentuale_totale") * sconto / 10000
        : base * sconto / 100;
    // Rounded before the VAT factor is applied, so the second price follows from the first as
    // printed.
    const double arrotondato = arrotonda(s.decimali, promozionale);
    sl.metti("prezzo_promozioni", arrotondato);
    sl.metti("prezzo_promozioni_iva", arrotonda(s.decimali, arrotondato * sl.fattore));
}

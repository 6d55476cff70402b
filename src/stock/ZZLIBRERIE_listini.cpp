/*
 * Carries the price of a document row into the price lists. The kind of update comes from the data
 * or from a window; it leads to a supplier list, a purchase list or the standard cost. The first
 * two share one writing routine, driven by a description of the table, and a new purchase price
 * can then reprice the sales lists. Rows are valid from a start date, so whoever adds or changes a
 * dated list row also has the neighbouring periods adjusted. The data object is both input and
 * output, and returns the key written.
 */
#include "ZZLIBRERIE_listini.h"

#include <QVariantList>

#include "DMARC.h"
#include "FormKit.h"
#include "QVCRELISF.h"
#include "TField.h"
#include "TParams.h"
#include "ZZLSVCOL.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

const QString listini_si = QStringLiteral("si");

// A supplier list or a purchase list: its table, the two key columns with
// their values, and the texts that differ between them.
struct listino_acquisto_riga {
    QString tabella;
    QString campo_01, valore_01, campo_02, valore_02;
    // The supplier's list is its rows for no category: they alone are read,
    // and their periods alone are closed.
    QString condizione;
    // Further key columns named to the period closing with empty values, the counterpart there of
    // `condizione`. Both stay empty for a table without them.
    QString campo_03, campo_04;
    // Asked before a row that starts on the very same date is overwritten.
    QString domanda;
    // True for a table whose rows carry a `progressivo` to be drawn on insert.
    bool con_progressivo = false;
};

// The key part of a statement, with each parameter named after its column: `frn_codice` and
// `art_codice` give " where frn_codice = :frn_codice and art_codice = :art_codice", then the fixed
// condition. Callers append further " and ..." terms, so the text must remain open to them.
QString listini_condizione_chiave(const listino_acquisto_riga& l)
{
    return QStringLiteral(" where %1 = :%1 and %2 = :%2").arg(l.campo_01, l.campo_02) + l.condizione;
}

void listini_chiudi_periodi(const QString& tabella, const QString& campo_01, const QString& valore_01,
                            const QString& campo_02, const QString& valore_02, const QDate& data,
                            const QString& campo_03 = QString(), const QString& campo_04 = QString())
{
    // The third and fourth columns go with empty values, which limits the closing to the rows read
    // through `condizione`.
    ARC->aggiorna_validita(tabella, QStringLiteral("A"), campo_01, valore_01, campo_02, valore_02, campo_03, QString(),
                           campo_04, QString(), QString(), QString(), data);
}

// Prices are compared at six decimals, so differences from floating point arithmetic do not count
// as a new price: 1.2345671 and 1.2345674 are equal here.
bool listini_stesso_prezzo(double a, double b) { return arrotonda(6, a) == arrotonda(6, b); }

// The row valid at the date compared, overwritten on request or added, the
// periods closed; false when nothing was written.
bool listini_scrivi_acquisto(const listino_acquisto_riga& l, dati_listini_documento& d)
{
    TARC& modulo = *ARC;
    // The latest start not after the date wins: with rows from January, March and June, a date in
    // April reads the March row.
    const auto valida = db::query(modulo.arcdit,
                                  QStringLiteral("select * from ") + l.tabella + listini_condizione_chiave(l) +
                                      QStringLiteral(" and data_inizio <= :data_inizio order "
                                                     "by data_inizio desc limit 1"));
    valida->ParamByName(l.campo_01)->set_AsString(l.valore_01);
    valida->ParamByName(l.campo_02)->set_AsString(l.valore_02);
    valida->ParamByName(QStringLiteral("data_inizio"))->set_AsDate(d.data_listino);
    const bool trovata = modulo.riapri_query(valida.get());
    // Price and discount code must both match for the row to be left alone; the same price with
    // another discount is a change to be written.
    if (trovata && listini_stesso_prezzo(valida->numero("prezzo"), d.prezzo) &&
        valida->testo("tsm_codice") == d.tsm_codice)
        return false;
    // A row starting on this date is the only one that can be overwritten. One that started
    // earlier keeps its price for its own period, and a new row is added after it.
    if (trovata && valida->FieldByName(QStringLiteral("data_inizio"))->AsDate() == d.data_listino) {
        if (mostra_messaggio(304, l.domanda) != 1)
            return false;
        // The values are given without names, so their order must follow the placeholders: price,
        // discount, the two keys, the date.
        modulo.arcdit->ExecSQL(QStringLiteral("update ") + l.tabella +
                                   QStringLiteral(" set prezzo = :prezzo, tsm_codice = :tsm_codice") +
                                   listini_condizione_chiave(l) + QStringLiteral(" and data_inizio = :data_inizio"),
                               {d.prezzo, d.tsm_codice, l.valore_01, l.valore_02, d.data_listino});
    } else {
        // Columns and values are parallel lists; whatever is added to one must be added to the
        // other at the same place.
        QString colonne = QStringLiteral("%1, %2, data_inizio, prezzo, tsm_codice").arg(l.campo_01, l.campo_02);
        QVariantList valori{l.valore_01, l.valore_02, d.data_listino, d.prezzo, d.tsm_codice};
        if (l.con_progressivo) {
            colonne.prepend(QStringLiteral("progressivo, "));
            // The counter takes its name from the table, so "fls" draws from FLS_PROGRESSIVO.
            valori.prepend(
                modulo.prossimo_progressivo(modulo.arcdit, l.tabella.toUpper() + QStringLiteral("_PROGRESSIVO")));
        }
        // One placeholder for each value: a supplier row with its number has six, from :v0 to :v5.
        QStringList segnaposti;
        for (qsizetype i = 0; i < valori.size(); ++i)
            segnaposti << QStringLiteral(":v%1").arg(i);
        modulo.arcdit->ExecSQL(QStringLiteral("insert into ") + l.tabella + QStringLiteral(" (") + colonne +
                                   QStringLiteral(") values (") + segnaposti.join(QStringLiteral(", ")) +
                                   QStringLiteral(")"),
                               valori);
    }
    // Done after the update as well as after the insert, since both leave a row starting on this
    // date.
    listini_chiudi_periodi(l.tabella, l.campo_01, l.valore_01, l.campo_02, l.valore_02, d.data_listino, l.campo_03,
                           l.campo_04);
    // The key of the row written, set on success alone; after a false return it still holds what
    // the caller had put there.
    d.codice_archivio = QVariantList{l.valore_01, l.valore_02, d.data_listino};
    return true;
}

listino_acquisto_riga listini_fornitore(const dati_listini_documento& d)
{
    // The initialisers follow the order of the fields in the struct; the texts are adjacent
    // strings, so swapping two of them would compile unnoticed.
    return {QStringLiteral("fls"),
            QStringLiteral("frn_codice"),
            d.frn_codice,
            QStringLiteral("art_codice"),
            d.art_codice,
            QStringLiteral(" and ts2_codice = '' and ts3_codice = ''"),
            QStringLiteral("ts2_codice"),
            QStringLiteral("ts3_codice"),
            QStringLiteral("il listino fornitore [") + d.frn_codice + QStringLiteral("] dell'articolo [") +
                d.art_codice + QStringLiteral("] esiste già in data odierna\r\nlo si vuole sovrascrivere?"),
            true};
}

// The purchase list has no category columns and no number of its own, hence the empty texts and
// the final false.
listino_acquisto_riga listini_acquisti(const dati_listini_documento& d, const QString& tla_codice)
{
    return {QStringLiteral("lsa"),
            QStringLiteral("art_codice"),
            d.art_codice,
            QStringLiteral("tla_codice"),
            tla_codice,
            QString(),
            QString(),
            QString(),
            QStringLiteral("il listino acquisti [") + tla_codice + QStringLiteral("]  dell'articolo [") + d.art_codice +
                QStringLiteral("] esiste già in data odierna\r\nlo si vuole sovrascrivere?"),
            false};
}

// The standard cost: the article's row of the company's list valid at the
// date, added when missing, takes the cost.
void listini_costo_standard(const dati_listini_documento& d)
{
    // The list code is needed to add a row, so without it the update ends with a message and
    // nothing is written.
    const QString listino = impostazione_ditta(QStringLiteral("tla_codice_costo_standard"));
    if (listino.isEmpty()) {
        mostra_messaggio(200,
                         QStringLiteral("per l'aggiornamento del costo standard\r\nmanca il codice listino "
                                        "corrispondente in anagrafica ditta"));
        return;
    }
    TARC& modulo = *ARC;
    // The settings sheet of the system database, as the cloud rewrite names it.
    const auto lsa = db::query(
        modulo.arcdit,
        QStringLiteral("select * from lsa where lsa.art_codice = :art_codice and lsa.tla_codice = "
                       "(select tla_codice_costo_standard from arc.dit05 where codice = @dit_codice) "
                       "and :data between lsa.data_inizio and lsa.data_fine"));
    // Names the table that the edits of this dataset are written to.
    lsa->set_UpdatingTable(QStringLiteral("lsa"));
    // No row is valid at the date: one is added with its keys and start alone, and the code below,
    // working on the same dataset, gives it the cost.
    if (!lsa->apri({{"art_codice", d.art_codice}, {"data", d.data_listino}})) {
        lsa->Append();
        scrivi_campo(*lsa, "art_codice", d.art_codice);
        scrivi_campo(*lsa, "tla_codice", listino);
        scrivi_campo(*lsa, "data_inizio", d.data_listino);
        lsa->Post();
        listini_chiudi_periodi(QStringLiteral("lsa"), QStringLiteral("art_codice"), d.art_codice,
                               QStringLiteral("tla_codice"), listino, d.data_listino);
    }
    // An unchanged cost leaves the row untouched.
    if (listini_stesso_prezzo(lsa->numero("prezzo"), d.costo))
        return;
    // A row already in force is changed in place, even if it started before the date: no new
    // period is opened for a standard cost.
    lsa->Edit();
    scrivi_campo(*lsa, "prezzo", d.costo);
    lsa->Post();
}

// The sales lists that follow a new purchase price.
class listini_vendita_documento {
public:
    // The data are kept by reference, so they must outlive the object.
    listini_vendita_documento(const dati_listini_documento& d, const QString& tla_codice);
    void aggiorna();

private:
    // Fills the currency, VAT inclusion and rates that the other methods use, and so has to run
    // first.
    void leggi_acquisto();
    double costo_netto() const;
    void prezza_listino(const TMyQuery_vx& listino, double costo);
    // The row of the list starting on the date, made when missing.
    void riga_del_giorno(const QString& tlv_codice);
    // Leaves `lsv` open on the row just saved, ready for the linked lists.
    void rileggi_e_chiudi(const QString& tlv_codice);

    const dati_listini_documento& d;
    QString tla_codice;
    QString tva_codice, iva_inclusa_acquisto;
    double percentuale_vendite = 0, percentuale_acquisti = 0;
    TLSVCOL collegati;
    // The article's row in the list being priced; shared by the methods below and reopened for
    // each list.
    std::unique_ptr<TMyQuery_vx> lsv;
};

listini_vendita_documento::listini_vendita_documento(const dati_listini_documento& dati, const QString& listino)
    : d(dati), tla_codice(listino)
{
    // Prepared once without opening it; the three parameters are given at each `apri`.
    lsv = db::query(ARC->arcdit,
                    QStringLiteral("select * from lsv where art_codice = :art_codice and tlv_codice "
                                   "= :tlv_codice and data_inizio = :data_inizio"));
}

void listini_vendita_documento::leggi_acquisto()
{
    TARC& modulo = *ARC;
    const auto tla = db::query(modulo.arcdit,
                               QStringLiteral("select tva_codice, iva_inclusa from tla where codice = :codice"));
    tla->apri({{"codice", tla_codice}});
    tva_codice = tla->testo("tva_codice");
    iva_inclusa_acquisto = tla->testo("iva_inclusa");
    // The left joins keep the article's row even when one of its two VAT codes has no record.
    const auto aliquote = db::query(
        modulo.arcdit,
        QStringLiteral("select v.percentuale percentuale_vendite, a.percentuale percentuale_acquisti "
                       "from art left join tiv v on v.codice = art.tiv_codice_vendite left join tiv a "
                       "on a.codice = art.tiv_codice_acquisti where art.codice = :codice"));
    aliquote->apri({{"codice", d.art_codice}});
    percentuale_vendite = aliquote->numero("percentuale_vendite");
    percentuale_acquisti = aliquote->numero("percentuale_acquisti");
}

double listini_vendita_documento::costo_netto() const
{
    // Only an explicit "no" takes the discounts off; any other value, an empty one included,
    // starts from the gross cost.
    if (d.usa_prezzo_lordo_listini_vendita != QLatin1String("no"))
        return d.costo;
    const QString decimali = impostazione_ditta(QStringLiteral("decimali_max_prezzo"));
    const TARC& modulo = *ARC;
    // Each factor is the percentage left after a discount, hence the division by 10000: 90 and 95
    // on a cost of 200 give 90 * 200 * 95 / 10000 = 171. The result is rounded to the company's
    // decimals, 3 when the setting is empty.
    return arrotonda(quint16(decimali.isEmpty() ? 3 : decimali.toUInt()),
                     modulo.percentuale_totale_sconto(d.tsm_codice) * d.costo *
                         modulo.percentuale_totale_sconto(d.tsm_codice_art) / 10000);
}

void listini_vendita_documento::aggiorna()
{
    // Before everything else, because `tva_codice` selects the lists below.
    leggi_acquisto();
    const double costo = costo_netto();
    // Joined with the article's subgroup and group: an article whose
    // subgroup or group does not exist updates no list.
    const auto listini = db::query(
        ARC->arcdit,
        QStringLiteral("select tlv.codice, tlv.iva_inclusa, tva.decimali_prezzo, tlv.trl_codice, ts3.trl_codice "
                       "ts3_trl_codice, tgm.trl_codice tgm_trl_codice from tlv inner join tva on tva.codice = "
                       "tlv.tva_codice inner join art on art.codice = :art_codice inner join ts3 on ts3.codice = "
                       "art.ts3_codice inner join tgm on tgm.codice = art.tgm_codice where tlv.tva_codice = "
                       ":tva_codice and tlv.obsoleto = 'no' and tlv.aggiornamento_automatico = 'si' and "
                       "(tlv.trl_codice <> '' or ts3.trl_codice <> '' or tgm.trl_codice <> '')"));
    listini->apri({{"art_codice", d.art_codice}, {"tva_codice", tva_codice}});
    for (listini->First(); !listini->Eof(); listini->Next())
        prezza_listino(*listini, costo);
}

void listini_vendita_documento::rileggi_e_chiudi(const QString& tlv_codice)
{
    // Read again after the Post, so that the dataset holds the row as stored.
    lsv->apri({{"art_codice", d.art_codice}, {"tlv_codice", tlv_codice}, {"data_inizio", d.data_listino}});
    listini_chiudi_periodi(QStringLiteral("lsv"), QStringLiteral("art_codice"), d.art_codice,
                           QStringLiteral("tlv_codice"), tlv_codice, d.data_listino);
}

void listini_vendita_documento::riga_del_giorno(const QString& tlv_codice)
{
    // When the row exists, `lsv` is already open on it and nothing is created.
    if (lsv->apri({{"art_codice", d.art_codice}, {"tlv_codice", tlv_codice}, {"data_inizio", d.data_listino}}))
        return;
    lsv->Append();
    scrivi_campo(*lsv, "art_codice", d.art_codice);
    scrivi_campo(*lsv, "tlv_codice", tlv_codice);
    scrivi_campo(*lsv, "data_inizio", d.data_listino);
    lsv->Post();
    rileggi_e_chiudi(tlv_codice);
    // A newly made row is passed to the linked lists at once, before it is priced;
    // `prezza_listino` passes it on again with its price.
    collegati.crea_listini_collegati(*lsv);
}

void listini_vendita_documento::prezza_listino(const TMyQuery_vx& listino, double costo)
{
    const QString tlv_codice = listino.testo("codice");
    // First of all, since the Edit further down needs `lsv` to be on the row of the date.
    riga_del_giorno(tlv_codice);
    // The markup works on a price without VAT: a cost of 122 with purchase VAT at 22 becomes 122 /
    // 1.22 = 100.
    double base = iva_inclusa_acquisto == listini_si ? costo / (1 + percentuale_acquisti / 100) : costo;
    QString trl_codice = listino.testo("trl_codice");
    // The list's own markup prevails, then the subgroup's, then the group's. The query guarantees
    // that at least one is filled in.
    for (const char* ripiego : {"ts3_trl_codice", "tgm_trl_codice"})
        if (trl_codice.isEmpty())
            trl_codice = listino.testo(ripiego);
    TARC& modulo = *ARC;
    // A code may be filled in and still have no `trl` record; the price is then left to the user.
    if (modulo.esiste_record(modulo.arcdit, QStringLiteral("trl"), QStringLiteral("codice"), trl_codice)) {
        const auto decimali = quint16(listino.numero("decimali_prezzo"));
        base = modulo.ricarico_per_fascia(trl_codice, decimali, base, false);
        // Sales VAT is added after the markup and rounded to the currency's decimals: 150 at 22
        // becomes 183. The rate used is the sales one, which may differ from the purchase rate
        // removed above.
        if (listino.testo("iva_inclusa") == listini_si)
            base = arrotonda(decimali, base * (1 + percentuale_vendite / 100));
        lsv->Edit();
        scrivi_campo(*lsv, "prezzo", base);
        lsv->Post();
        rileggi_e_chiudi(tlv_codice);
    } else {
        // Priced by hand; the row is read again afterwards, so that the
        // linked lists follow the price the user gave.
        modulo.esegui_programma(QStringLiteral("GESLSV"), QVariantList{d.art_codice, tlv_codice, d.data_listino}, true);
        lsv->apri({{"art_codice", d.art_codice}, {"tlv_codice", tlv_codice}, {"data_inizio", d.data_listino}});
    }
    // If the reading after the manual step finds no row, there is no price for the linked lists to
    // follow.
    if (!lsv->IsEmpty())
        collegati.crea_listini_collegati(*lsv);
}

// The kind of update and its purchase list; false when nothing is to be updated.
bool listini_scegli_aggiornamento(dati_listini_documento& d, QString& tipo, QString& tla_codice)
{
    const QString& scelta = d.aggiorna_listini_acquisti;
    // Starts from the proposed list, which the window may replace; `d.tla_codice` itself is not
    // changed.
    tla_codice = d.tla_codice;
    // "nessuno" means that no kind was fixed beforehand, so the user is asked. The window may also
    // decline to run, and then nothing is updated.
    if (scelta == QLatin1String("nessuno")) {
        const auto finestra = vcl::create_scoped_form<TCRELISF>(vcl::modal_owner());
        if (!finestra->esegui_form)
            return false;
        finestra->tla_codice = d.tla_codice;
        finestra->ShowModal();
        tipo = finestra->tipo_aggiornamento;
        tla_codice = finestra->tla_codice;
    } else if (scelta == QLatin1String("listino fornitori")) {
        tipo = QStringLiteral("fls");
    } else if (scelta == QLatin1String("listino acquisti")) {
        tipo = QStringLiteral("lsa");
    } else if (scelta == QLatin1String("costo standard")) {
        tipo = QStringLiteral("standard");
    }
    // Empty when the window gave no kind or when the choice is none of the texts above; `d` is
    // left as it was.
    if (tipo.isEmpty())
        return false;
    d.tipo_aggiornamento = tipo;
    return true;
}

} // namespace

// True means that a supplier or purchase list row was written and `codice_archivio` holds its key.
bool aggiorna_listini_documento(dati_listini_documento& dati)
{
    QString tipo, tla_codice;
    if (!listini_scegli_aggiornamento(dati, tipo, tla_codice))
        return false;
    // The standard cost writes no key and moves no sales list, so it returns false even when the
    // cost was updated.
    if (tipo == QLatin1String("standard")) {
        listini_costo_standard(dati);
        return false;
    }
    // Any kind other than "fls" is written as a purchase list, with the code chosen in the window
    // if one was shown.
    const bool scritto = tipo == QLatin1String("fls")
        ? listini_scrivi_acquisto(listini_fornitore(dati), dati)
        : listini_scrivi_acquisto(listini_acquisti(dati, tla_codice), dati);
    // The sales lists start from the proposed list's currency and VAT
    // inclusion, also after a supplier list.
    if (scritto && dati.aggiorna_listini_vendita == listini_si)
        listini_vendita_documento(dati, dati.tla_codice).aggiorna();
    return scritto;
}

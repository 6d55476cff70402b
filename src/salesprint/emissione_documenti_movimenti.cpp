// The sales print's emission of a document row: the main, linked and
// bill-of-materials stock movements through TMOVMAG, the row's location
// movements moved onto the main movement, the linked row's lots and the
// postings of each movement row. A row kept out of the stock gets no
// movement row and so none of the postings that would point at it.
#include "emissione_documenti.h"

#include "DMARC.h"
#include "QVSTAVEN.h"
#include "TField.h"
#include "TMyQuery.h"
#include "ZZMOVMAG.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// The first that is not empty.
QString primo_pieno(std::initializer_list<QString> valori)
{
    // The order of the list is the priority; when all are empty the result is empty too.
    for (const QString& v : valori)
        if (!v.isEmpty())
            return v;
    return {};
}

// The movement's document kind of a sales kind.
QString tipo_documento_movimento(const QString& tipo)
{
    if (tipo == QLatin1String("ddt fornitori"))
        return QStringLiteral("ddt");
    // Matches by prefix, so "fattura accompagnatoria" also becomes "fattura". The full sales kind
    // is not lost: testata_movimento stores it separately as the movement's origin.
    if (tipo.startsWith(QLatin1String("fattura")))
        return QStringLiteral("fattura");
    return tipo;
}

} // namespace

QStringList temissione_documenti::ricerca_emissione(const QString& tabella, const QString& colonne,
                                                    const QString& codice)
{
    // The columns are part of the key because the same tmo code is asked for different sets of
    // them; with table and code alone, a request for "esistenza" could get the bill-of-materials
    // codes.
    const QString chiave = tabella + u'|' + colonne + u'|' + codice;
    if (const auto trovata = ricerche_emissione_.constFind(chiave); trovata != ricerche_emissione_.cend())
        return *trovata;
    // A code not found is remembered as an empty list, so it is searched once as well. Callers
    // must read with value(i), which gives an empty text beyond the end, and not by index.
    QStringList r;
    // The search result sits in a dataset shared with the other lookups, so its values are copied
    // out before anything else can search. They follow the order of the requested columns.
    if (!codice.isEmpty() && ARC->cerca_record(ARC->arcdit, tabella, QStringLiteral("codice"), colonne, codice))
        for (int i = 0; i < ARC->dataset_ricerca->FieldCount(); ++i)
            r << ARC->dataset_ricerca->Fields(i)->AsString();
    ricerche_emissione_.insert(chiave, r);
    return r;
}

temissione_documenti::prezzo_movimento temissione_documenti::prezzo_riga_movimento(const riga_prezzo_movimento& r)
{
    // Works in two steps: first the figures are brought to net of VAT, then the price is restated
    // for the base unit from the net amount. The second step therefore needs the first one's
    // result.
    prezzo_movimento p;
    if (!r.listino_con_iva) {
        p.prezzo = r.prezzo;
        p.importo = r.importo;
        p.importo_euro = r.importo_euro;
    } else {
        // The price has no VAT figure stored beside it, so the rate is used. The amounts subtract
        // the VAT stored on the row: 122.00 with 22.00 of VAT gives 100.00, with no second
        // rounding of the rate.
        p.prezzo = TARC::scorporo_iva(r.decimali_scorporo, r.prezzo, r.percentuale_iva);
        p.importo = arrotonda_importo(r.importo - r.importo_iva);
        p.importo_euro = arrotonda_importo(r.importo_euro - r.importo_iva_euro);
    }
    // A row in another unit: the price of the base unit.
    if (r.quantita_base != r.quantita)
        p.prezzo = r.quantita_base == 0 ? 0 : arrotonda(quint16(r.decimali_valuta), p.importo / r.quantita_base);
    // With 2 boxes holding 12 base pieces, a net amount of 100.00 and 2 decimals, the price
    // becomes 100 / 12 = 8.33. The amount stays 100.00, and a base quantity of zero gives price 0
    // instead of a division by zero.
    return p;
}

// Handles one printed record: main movement, then linked, then bill of materials. All three pass
// through the screen's single TMOVMAG, so each one fills the header fields again before writing
// its rows, and the postings after a row rely on the fields that row left there.
void temissione_documenti::movimenti_record()
{
    if (s_.query_stampa->testo("tipo_articolo") != QLatin1String("fiscale"))
        return;
    // A text that is not a number reads as 0 and, like row 0, gives no movement.
    const int riga = s_.query_stampa->FieldText(QStringLiteral("riga")).toInt();
    if (riga == 0 ||
        !s_.righe->apri({{"progressivo", s_.query_stampa->FieldByName(QStringLiteral("progressivo"))->AsLargeInt()},
                         {"riga", riga}}) ||
        s_.righe->testo("art_codice").isEmpty())
        return;
    // The rows of a kind without this column always move stock.
    const TField* fuori = s_.righe->FindField(QStringLiteral("no_magazzino"));
    const bool magazzino = !fuori || fuori->AsString() != s_.si;
    const QString art_codice = s_.righe->testo("art_codice");
    // Stock moves in the base unit: a row of 2 boxes of 6 pieces moves 12.
    const double quantita = s_.righe->numero("tum_quantita_base");
    const QDate data = s_.testata->FieldByName(QStringLiteral("data_documento"))->AsDate();
    const bool principale = !s_.testata->testo("tmo_codice").isEmpty();
    if (principale) {
        // Called for every row, but the header is written only while the number is still zero. It
        // runs even for a row kept out of stock, so such a document can have a movement header
        // with no rows.
        testata_movimento(movimento_documento::principale, s_.progressivo_mmt == 0);
        if (magazzino) {
            // The location step comes second because it reads the kind and the row number that
            // this call leaves in the screen's movmag.
            riga_movimento(movimento_documento::principale, art_codice, quantita);
            ubicazioni_riga_principale();
        }
    }
    const bool distinta = principale && !tmo_codice_dsb_.isEmpty();
    // Read ahead of the linked movement, because whether the article has components also decides
    // if it moves there.
    const std::vector<componente_distinta> componenti = distinta ? componenti_articolo(art_codice, data)
                                                                 : std::vector<componente_distinta>();
    if (!s_.testata->testo("tmo_codice_collegato").isEmpty()) {
        testata_movimento(movimento_documento::collegato, s_.progressivo_mmt_collegato == 0);
        // With a bill-of-materials kind only a kit moves on the linked kind.
        if (magazzino && (!distinta || !componenti.empty())) {
            // Must precede the lots, which take the article, the deposit and the new row number
            // from it.
            riga_movimento(movimento_documento::collegato, art_codice, quantita);
            lotti_riga_collegata();
            s_.crea_movimenti_ubicazioni_documento();
            s_.crea_movimenti_commesse_documento();
        }
    }
    if (!distinta)
        return;
    // The bill-of-materials header is written at the document's first stock article, even if that
    // article has no components.
    testata_movimento(movimento_documento::distinta, s_.progressivo_mmt_dsb == 0);
    if (!magazzino)
        return;
    // The component's quantity is per base unit of the parent and is rounded to the component's
    // own decimals: 3 kits at 0.3333 with 2 decimals move 1.00.
    for (const componente_distinta& c : componenti) {
        riga_movimento(movimento_documento::distinta, c.art_codice,
                       arrotonda(quint16(c.decimali), quantita * c.quantita));
        s_.crea_movimenti_commesse_documento();
        s_.crea_movimenti_lotti_documento();
        s_.crea_movimenti_ubicazioni_documento();
    }
}

void temissione_documenti::testata_movimento(movimento_documento tipo, bool scrivi)
{
    const auto t = [this](const char* c) { return s_.testata->testo(c); };
    TMOVMAG& m = *s_.movmag;
    // Only the main movement sets these two. Cleared first, they cannot pass from the main
    // movement to the linked or bill-of-materials one written next for the same row.
    m.movmag_tmo_codice_collegato.clear();
    m.movmag_tma_codice_collegato.clear();
    switch (tipo) {
    case movimento_documento::principale:
        m.movmag_tmo_codice = t("tmo_codice");
        m.movmag_tma_codice = t("tma_codice");
        m.movmag_tmo_codice_collegato = t("tmo_codice_collegato");
        m.movmag_tma_codice_collegato = t("tma_codice_collegato");
        break;
    case movimento_documento::collegato:
        m.movmag_tmo_codice = t("tmo_codice_collegato");
        m.movmag_tma_codice = t("tma_codice_collegato");
        break;
    case movimento_documento::distinta:
        m.movmag_tmo_codice = tmo_codice_dsb_;
        // The deposit falls back in steps: the bill-of-materials kind's own, then the document's
        // linked one, then its main one.
        m.movmag_tma_codice = primo_pieno({tma_codice_dsb_, t("tma_codice_collegato"), t("tma_codice")});
        break;
    }
    const QDate data = s_.testata->FieldByName(QStringLiteral("data_documento"))->AsDate();
    m.movmag_data_registrazione = data;
    m.movmag_numero_documento = s_.testata->numero("numero_documento");
    m.movmag_serie_documento = t("serie_documento");
    m.movmag_data_documento = data;
    m.movmag_cfg_tipo = tipo_documento::per_fornitore(s_.tipo_documento) ? QStringLiteral("F") : QStringLiteral("C");
    m.movmag_cfg_codice = t("cli_codice");
    m.movmag_ese_codice = ARC->esercizio.esercizio_attivo;
    m.movmag_tva_codice = t("tva_codice");
    m.movmag_cambio = s_.testata->numero("cambio");
    m.movmag_tipo_documento = tipo_documento_movimento(s_.tipo_documento);
    // The same text, such as "ddt ven", is the key under which the document's location and lot
    // rows are searched; a change here has to be made in those searches too.
    m.movmag_documento_origine = s_.tipo_documento + QStringLiteral(" ven");
    m.movmag_doc_progressivo_origine = s_.testata->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    // The record is shared, so links left by an earlier use are reset before this movement is
    // written.
    m.movmag_progressivo_collegato = m.movmag_opt_progressivo = m.movmag_olt_progressivo =
        m.movmag_progressivo_collegato_dsb = m.movmag_doc_riga_origine = m.movmag_doc_riga_dettaglio_origine =
            m.movmag_doc_riga_dettaglio_ult_origine = 0;
    m.movmag_descrizione.clear();
    m.movmag_cms_codice = t("cms_codice");
    m.movmag_tipologia = t("tipologia");
    // For the later rows of a document only the fields are refreshed; the number and the row
    // counter already kept stay as they are.
    if (!scrivi)
        return;
    m.crea_mmt();
    // A reference to the screen's own number, so the assignment after crea_mmt is what makes it
    // non-zero and stops a second header.
    double& progressivo = tipo == movimento_documento::principale ? s_.progressivo_mmt
        : tipo == movimento_documento::collegato                  ? s_.progressivo_mmt_collegato
                                                                  : s_.progressivo_mmt_dsb;
    int& riga = tipo == movimento_documento::principale ? riga_mmt_
        : tipo == movimento_documento::collegato        ? riga_mmt_collegato_
                                                        : riga_mmt_dsb_;
    progressivo = m.movmag_progressivo_mmt;
    // The row counter starts from the value crea_mmt leaves, and riga_movimento adds one before
    // each row.
    riga = m.movmag_riga_mmr;
}

// Needs testata_movimento called just before for the same movement: the components take their
// deposit from its header fields.
void temissione_documenti::riga_movimento(movimento_documento tipo, const QString& art_codice, double quantita)
{
    const auto r = [this](const char* c) { return s_.righe->testo(c); };
    const auto n = [this](const char* c) { return s_.righe->numero(c); };
    TMOVMAG& m = *s_.movmag;
    const bool distinta = tipo == movimento_documento::distinta;
    // Each movement has its own counter, so its rows stay consecutive even though the three are
    // written in turn for each document row.
    int& riga = tipo == movimento_documento::principale ? riga_mmt_
        : tipo == movimento_documento::collegato        ? riga_mmt_collegato_
                                                        : riga_mmt_dsb_;
    m.movmag_progressivo = int(tipo == movimento_documento::principale      ? s_.progressivo_mmt
                                   : tipo == movimento_documento::collegato ? s_.progressivo_mmt_collegato
                                                                            : s_.progressivo_mmt_dsb);
    m.movmag_riga = ++riga;
    m.movmag_art_codice = art_codice;
    // The main row uses its deposit as it stands, a component uses the movement header's, and a
    // linked row uses its own linked deposit or, if empty, the document's.
    m.movmag_tma_codice_mmr = tipo == movimento_documento::principale ? r("tma_codice")
        : distinta                                                    ? m.movmag_tma_codice
                   : primo_pieno({r("tma_codice_collegato"), s_.testata->testo("tma_codice_collegato")});
    m.movmag_quantita = quantita;
    m.movmag_tsm_codice = distinta ? QString() : r("tsm_codice");
    m.movmag_tsm_codice_art = distinta ? QString() : r("tsm_codice_art");
    m.movmag_importo_sconto = distinta ? 0 : n("importo_sconto");
    // Stays at zero for components, which move quantity without value; the value is carried by the
    // parent article's rows.
    prezzo_movimento p;
    if (!distinta) {
        riga_prezzo_movimento d;
        d.listino_con_iva = s_.testata->testo("listino_con_iva") == s_.si;
        // The rate is looked up only for prices that include VAT. A VAT code not found gives an
        // empty text, which converts to 0.
        if (d.listino_con_iva)
            d.percentuale_iva = ricerca_emissione(QStringLiteral("tiv"), QStringLiteral("percentuale"), r("tiv_codice"))
                                    .value(0)
                                    .toDouble();
        d.prezzo = n("prezzo");
        d.importo = n("importo");
        d.importo_euro = n("importo_euro");
        d.importo_iva = n("importo_iva");
        d.importo_iva_euro = n("importo_iva_euro");
        d.quantita = n("quantita");
        d.quantita_base = n("tum_quantita_base");
        d.decimali_scorporo = ARC->formati.decimali_prezzo_ven;
        const QString tva = s_.testata->testo("tva_codice");
        // The decimals of a currency are asked for once per pass and then taken from the hash.
        auto decimali = decimali_valuta_emissione_.find(tva);
        if (decimali == decimali_valuta_emissione_.end())
            decimali = decimali_valuta_emissione_.insert(tva, ARC->decimali_prezzo_valuta(tva));
        d.decimali_valuta = *decimali;
        p = prezzo_riga_movimento(d);
    }
    m.movmag_prezzo = p.prezzo;
    m.movmag_importo = p.importo;
    m.movmag_importo_euro = p.importo_euro;
    m.movmag_tipo_movimento = r("tipo_movimento");
    m.movmag_importo_spese = m.movmag_importo_spese_euro = 0;
    m.movmag_descrizione_mmr.clear();
    m.movmag_opt_tipo_articolo.clear();
    m.movmag_olt_tipo_articolo.clear();
    // Components also carry the document row they come from, so several movement rows can point to
    // the same one.
    m.movmag_mmr_doc_riga_origine = s_.righe->FieldByName(QStringLiteral("riga"))->AsInteger();
    m.movmag_cms_codice_righe = r("cms_codice");
    m.movmag_tipologia_righe = r("tipologia");
    m.movmag_punto_vendita = r("punto_vendita");
    // Comes last because it writes the row from the fields set above.
    m.crea_mmr(false, 0);
}

void temissione_documenti::ubicazioni_riga_principale()
{
    // The key of the location rows as the document saved them, before they are moved.
    const QVariantList origine{s_.tipo_documento + QStringLiteral(" ven"),
                               s_.righe->FieldByName(QStringLiteral("progressivo"))->AsLargeInt(),
                               s_.righe->FieldByName(QStringLiteral("riga"))->AsInteger()};
    // A row without location movements of its own has them created by the screen; otherwise the
    // existing ones are moved, so the same quantity is not recorded twice.
    if (!righe_con_ubicazioni_.contains(origine[2].toInt())) {
        s_.crea_movimenti_ubicazioni_documento();
        return;
    }
    // A kind that neither adds nor takes stock gives no location kind.
    const QString esistenza =
        ricerca_emissione(QStringLiteral("tmo"), QStringLiteral("esistenza"), s_.movmag->movmag_tmo_codice).value(0);
    tipo_movimento_ubicazioni_ = esistenza == QLatin1String("incrementa") ? QStringLiteral("carico")
        : esistenza == QLatin1String("decrementa")                        ? QStringLiteral("scarico")
                                                                          : QString();
    // Changes the origin of the existing rows from the document row to the movement row just
    // written. Afterwards they no longer match the document's key, which is why the set was read
    // before the first row.
    ARC->arcdit->ExecSQL(QStringLiteral("update ubm set tipo_movimento = :tipo_movimento, documento_origine = "
                                        "'movimenti magazzino', doc_progressivo_origine = :progressivo, "
                                        "doc_riga_origine = :riga where documento_origine = :documento_origine "
                                        "and doc_progressivo_origine = :doc_progressivo_origine and "
                                        "doc_riga_origine = :doc_riga_origine"),
                         {{"tipo_movimento", tipo_movimento_ubicazioni_},
                          {"progressivo", int(s_.progressivo_mmt)},
                          {"riga", s_.movmag->movmag_riga},
                          {"documento_origine", origine[0]},
                          {"doc_progressivo_origine", origine[1]},
                          {"doc_riga_origine", origine[2]}});
}

void temissione_documenti::leggi_ubicazioni_documento(double progressivo)
{
    // Row numbers repeat between documents, so row 1 of the previous one would otherwise count as
    // having locations here.
    righe_con_ubicazioni_.clear();
    if (ubm_->apri({{"documento_origine", s_.tipo_documento + QStringLiteral(" ven")},
                    {"doc_progressivo_origine", qint64(progressivo)}}))
        for (ubm_->First(); !ubm_->Eof(); ubm_->Next())
            righe_con_ubicazioni_.insert(ubm_->Fields(0)->AsInteger());
    ubm_->Close();
}

void temissione_documenti::lotti_riga_collegata()
{
    const TMOVMAG& m = *s_.movmag;
    // The movmag still describes the linked movement, so this is the linked kind, whose stock
    // effect can differ from the main one's.
    const QStringList tmo = ricerca_emissione(QStringLiteral("tmo"), QStringLiteral("lotti, esistenza, descrizione"),
                                              m.movmag_tmo_codice);
    // Lots are written only when both the kind and the article handle them. The article search
    // must stay ahead of the test on its result, which reads the shared search dataset.
    if (tmo.value(0) != s_.si ||
        !ARC->cerca_record(ARC->arcdit, QStringLiteral("art"), QStringLiteral("codice"), QStringLiteral("lotti"),
                           m.movmag_art_codice) ||
        ARC->dataset_ricerca->FieldText(QStringLiteral("lotti")) != s_.si)
        return;
    if (!ltm_collegato_->apri(
            {{"documento_origine", s_.tipo_documento + QStringLiteral(" ven")},
             {"doc_progressivo_origine", s_.query_stampa->FieldByName(QStringLiteral("progressivo"))->AsLargeInt()},
             {"doc_riga_origine", s_.query_stampa->FieldText(QStringLiteral("riga")).toInt()}}))
        return;
    // The document's lots are copied, not moved: the originals keep their origin, and each copy
    // gets a new number, the linked deposit and the linked kind's stock effect, with the quantity
    // unchanged.
    for (ltm_collegato_->First(); !ltm_collegato_->Eof(); ltm_collegato_->Next())
        ARC->arcdit->ExecSQL(
            QStringLiteral("insert into ltm (progressivo, art_codice, lotto, quantita, tma_codice, "
                           "doc_progressivo_origine, data_registrazione, esistenza, descrizione, documento_origine, "
                           "doc_riga_origine, cfg_tipo, cfg_codice, data_documento, serie_documento, "
                           "numero_documento) values (:progressivo, :art_codice, :lotto, :quantita, :tma_codice, "
                           ":doc_progressivo_origine, :data_registrazione, :esistenza, :descrizione, "
                           "'movimenti magazzino', :doc_riga_origine, :cfg_tipo, :cfg_codice, :data_documento, "
                           ":serie_documento, :numero_documento)"),
            {{"progressivo", ARC->prossimo_progressivo(ARC->arcdit, QStringLiteral("LTM_PROGRESSIVO"))},
             {"art_codice", ltm_collegato_->testo("art_codice")},
             {"lotto", ltm_collegato_->testo("lotto")},
             {"quantita", ltm_collegato_->numero("quantita")},
             {"tma_codice", m.movmag_tma_codice_mmr},
             {"doc_progressivo_origine", int(s_.progressivo_mmt_collegato)},
             {"data_registrazione", m.movmag_data_registrazione},
             {"esistenza", tmo.value(1)},
             {"descrizione", tmo.value(2)},
             {"doc_riga_origine", riga_mmt_collegato_},
             {"cfg_tipo", m.movmag_cfg_tipo},
             {"cfg_codice", m.movmag_cfg_codice},
             {"data_documento", m.movmag_data_documento},
             {"serie_documento", m.movmag_serie_documento},
             {"numero_documento", m.movmag_numero_documento}});
    ltm_collegato_->Close();
}

std::vector<temissione_documenti::componente_distinta> temissione_documenti::componenti_articolo(
    const QString& art_codice, const QDate& data)
{
    std::vector<componente_distinta> r;
    // The document date is bound to both ends and both are inclusive, so a component that ends on
    // that very day still counts. Only direct components are read; one that is itself a kit is not
    // opened further.
    if (!dsb_->apri({{"art_codice", art_codice}, {"data_inizio", data}, {"data_fine", data}}))
        return r;
    for (dsb_->First(); !dsb_->Eof(); dsb_->Next()) {
        const TField* decimali = dsb_->FieldByName(QStringLiteral("decimali"));
        // A component without a unit has null decimals and gets 4. The null test keeps that case
        // apart from a unit that really has 0 decimals.
        r.push_back({dsb_->testo("art_codice_figlio"), dsb_->numero("quantita"),
                     decimali->IsNull() ? 4 : decimali->AsInteger()});
    }
    dsb_->Close();
    // An empty result means the article is not a kit at that date, and movimenti_record then
    // leaves it out of the linked movement when a bill-of-materials kind is set.
    return r;
}

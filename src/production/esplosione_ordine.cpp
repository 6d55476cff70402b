// Rows are saved one by one, so every refusal is checked before the first
// one is written.
#include "esplosione_ordine.h"

#include <QHash>
#include <QScopeGuard>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVGESORDP.h"
#include "QVVISEQU.h"
#include "TField.h"
#include "TMyTable.h"
#include "TRzToolButton.h"
#include "ZZCALFAS.h"
#include "ZZLIBRERIE_sequenza.h"
#include "ZZPARSING.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "registrazione_ordine.h"

namespace {

const QString& si = TFORMBASE::si;

// The explosion kinds are told apart by their full text: the header's "tipo_esplosione" is
// compared with these strings, so a change of wording must be made on both sides.
const QString tutti_i_livelli = QStringLiteral("tutti i livelli fino alle materie prime");
const QString ordini_semilavorati = QStringLiteral("generazione ordini per tutti i semilavorati");
// An article with this "tipo_articolo" is a phantom: its components go into the order in its
// place, and its cycle is added to the order's phases.
const QString livello_distinta = QStringLiteral("livello distinta");
// Joins the ancestor codes in the work row's single text field. Readers split on it and skip empty
// parts, so an empty field gives an empty list and not one blank ancestor.
const QString separatore_antenati = QStringLiteral("\n");
// What the explosion reads of an article, with whether its bill is valid.
const QString colonne_articolo = QStringLiteral(
    "art.tipo_articolo, art.materia_prima, art.tum_codice, art.tum_codice_dsb, art.operazione_coefficiente_dsb, "
    "art.tum_coefficiente_dsb, art.tcn_codice, exists(select 1 from dsb d where d.art_codice_padre = art.codice "
    "and (d.data_inizio is null or d.data_inizio <= :data) and (d.data_fine is null or d.data_fine >= :data)) "
    "con_distinta");

bool parte_di_nome(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Every whole occurrence of `nome` in `testo` replaced by `valore`: one
// touched by a letter, digit or "_" is part of a longer name.
QString sostituisci_nome(QString testo, const QString& nome, const QString& valore)
{
    // An empty name would match at every position without moving forward, and the loop below would
    // not end. The constructor of stato makes such names from pieces without "=".
    if (nome.isEmpty())
        return testo;
    qsizetype da = 0;
    while ((da = testo.indexOf(nome, da)) >= 0) {
        const qsizetype fine = da + nome.size();
        // With name "L" and value "10", "L*LA" becomes "10*LA": the first L has "*" after it, the
        // second is followed by a letter and stays.
        const bool isolato = (da == 0 || !parte_di_nome(testo[da - 1])) &&
            (fine >= testo.size() || !parte_di_nome(testo[fine]));
        if (!isolato) {
            da = fine;
            continue;
        }
        testo.replace(da, nome.size(), valore);
        // The search goes on after the inserted value, so a value that contains the name is not
        // replaced again without end.
        da += valore.size();
    }
    return testo;
}

// The decimal sign is a point whatever the locale, as in the formula text it is joined to; 15
// digits keep 0.1 as "0.1".
QString testo_quantita(double quantita) { return QString::number(quantita, 'g', 15); }

} // namespace

// What one explosion keeps: the order's values, the formula variables, the
// article data read once, the phantoms whose cycles follow, and its queries.
struct tesplosione_ordine::stato {
    // The defaults also stand for an article that was not found: no type, no bill, no conversion
    // unit.
    struct articolo {
        QString tipo_articolo, materia_prima, tum_codice, tum_codice_dsb, operazione, tcn_codice;
        double coefficiente = 0;
        bool distinta = false;
    };
    QString modo, finito, fornitore;
    QDate data;
    bool assegna_costo = false, equivalenti = false;
    // Parallel lists: valori[i] is the value of the variable nomi[i].
    QStringList nomi, valori;
    // The ancestors of the phantom that esplodi_livello_distinta expands.
    QStringList antenati_livello;
    // In order of completion, an inner phantom before the one that holds it. A phantom reached by
    // two paths is listed twice.
    QStringList fantasmi;
    QHash<QString, articolo> articoli;
    // The work rows by sequence and article, and by article, so that a
    // bill of thousands of lines finds its rows without a scan.
    QHash<QString, TBookmark> per_chiave, per_articolo;
    // The deposits of the finished article's lines, by component.
    QHash<QString, QString> depositi_linea;
    // One object for each query, opened again with new parameters at each use. Opening one
    // replaces the rows it held, so a loop over its rows must not reach code that opens it again.
    std::unique_ptr<TMyQuery_vx> linee, varianti, equ, art, mag, tma, frn, opr;

    // The separator keeps the two parts distinct: sequence 1 with article "23" and sequence 12
    // with article "3" would otherwise both read "123".
    static QString chiave(int sequenza, const QString& articolo)
    {
        return QString::number(sequenza) + u'\x1f' + articolo;
    }
    // The article's data as a query row holds them.
    void ricorda(const QString& codice, const TMyQuery_vx& riga);

    explicit stato(const TGESORDP& f);
    articolo dati(const QString& codice);
};

// The row must come from a query that selects colonne_articolo, because the fields are read by
// those names. Both the bill lines and the single-article query do.
void tesplosione_ordine::stato::ricorda(const QString& codice, const TMyQuery_vx& riga)
{
    if (articoli.contains(codice))
        return;
    articolo a;
    a.tipo_articolo = riga.testo("tipo_articolo");
    a.materia_prima = riga.testo("materia_prima");
    a.tum_codice = riga.testo("tum_codice");
    a.tum_codice_dsb = riga.testo("tum_codice_dsb");
    a.operazione = riga.testo("operazione_coefficiente_dsb");
    a.tcn_codice = riga.testo("tcn_codice");
    a.coefficiente = riga.numero("tum_coefficiente_dsb");
    a.distinta = riga.numero("con_distinta") != 0;
    articoli.insert(codice, a);
}

// Asks the database only for an article that no bill line has brought in yet. A missing article is
// stored too, with the defaults, so it is not looked up again. The result is a copy and stays good
// when later calls add to the hash.
tesplosione_ordine::stato::articolo tesplosione_ordine::stato::dati(const QString& codice)
{
    if (!articoli.contains(codice)) {
        if (art->apri({{"codice", codice}, {"data", data}}))
            ricorda(codice, *art);
        else
            articoli.insert(codice, articolo());
    }
    return articoli.value(codice);
}

// Reads the header values and the company settings once and builds the queries; their parameters
// are given later, at each apri.
tesplosione_ordine::stato::stato(const TGESORDP& f)
    : modo(f.campo("tipo_esplosione")), finito(f.campo("art_codice")), fornitore(f.campo("frn_codice")),
      data(f.data_ordine()), assegna_costo(impostazione_ditta(QStringLiteral("assegna_costo_gesordp")) == si),
      equivalenti(impostazione_ditta(QStringLiteral("utilizzo_equivalenti")) == si)
{
    // Pieces up to each ";", "," read as the decimal point.
    const QStringList pezzi = f.campo("formula").split(u';');
    // "L=10;H=2,5;" splits into three pieces and the last, after the final ";", is not read: L is
    // 10 and H is 2.5.
    for (qsizetype i = 0; i + 1 < pezzi.size(); ++i) {
        const QString pezzo = pezzi[i].trimmed().replace(u',', u'.');
        const qsizetype uguale = pezzo.indexOf(u'=');
        // Without "=" the index is -1: the name becomes empty and the whole piece becomes the
        // value, which sostituisci_nome then passes over.
        nomi << pezzo.left(qMax<qsizetype>(uguale, 0)).trimmed();
        valori << pezzo.mid(uguale + 1).trimmed();
    }
    // The article columns travel with each line, so a component's type and bill are known without
    // a query of its own. The id breaks ties between lines of the same sequence and keeps the
    // order stable.
    linee = db::query(ARC->arcdit,
                      QStringLiteral("select dsb.id, dsb.art_codice_figlio, dsb.sequenza, dsb.quantita, dsb.prezzo, "
                                     "dsb.descrizione, dsb.formula, dsb.tma_codice, %1 from dsb left join art on "
                                     "art.codice = dsb.art_codice_figlio where dsb.art_codice_padre = :padre and "
                                     "(dsb.data_inizio is null or dsb.data_inizio <= :data) and (dsb.data_fine "
                                     "is null or dsb.data_fine >= :data) order by dsb.sequenza, dsb.id")
                          .arg(colonne_articolo));
    varianti = db::query(ARC->arcdit,
                         QStringLiteral("select art_codice, quantita from dsbv where id_dsb = :id and "
                                        "tvr_codice = :tvr order by sequenza, id"));
    // Only the existence of an equivalent matters here; the choice itself is made in the window.
    equ = db::query(ARC->arcdit, QStringLiteral("select id from equ where art_codice = :codice limit 1"));
    art = db::query(ARC->arcdit, QStringLiteral("select %1 from art where art.codice = :codice").arg(colonne_articolo));
    mag = db::query(ARC->arcdit,
                    QStringLiteral("select esistenza, approntato from mag where art_codice = :art and "
                                   "tma_codice = :tma"));
    tma = db::query(ARC->arcdit, QStringLiteral("select ignora_articoli_produzione from tma where codice = :codice"));
    frn = db::query(ARC->arcdit, QStringLiteral("select tma_codice_conto_terzi from frn where codice = :codice"));
    opr = db::query(ARC->arcdit,
                    QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, semilavorato, "
                                   "costo_unitario, tma_codice, formula, note, quantita_approntata, "
                                   "assistenza_tecnica, sequenza_dsb) values (:progressivo, :riga, :art_codice, "
                                   ":quantita, :semilavorato, :costo_unitario, :tma_codice, :formula, :note, "
                                   ":quantita_approntata, :assistenza_tecnica, :sequenza_dsb)"));
}

tesplosione_ordine::tesplosione_ordine(TGESORDP& ordine) : f(ordine) {}

// Defined here, where TMyTable is a complete type: the unique_ptr members could not delete it from
// the header, which only declares it.
tesplosione_ordine::~tesplosione_ordine() = default;

// The table object is made at the first call and then kept, so its rows outlast the explosion that
// wrote them.
void tesplosione_ordine::apri_semilavorati()
{
    if (!gesordp_semilavorati) {
        gesordp_semilavorati = std::make_unique<TMyTable>();
        gesordp_semilavorati->setObjectName(QStringLiteral("gesordp_semilavorati"));
    }
    ARC->apri_tabella_utente(QStringLiteral("gesordp_semilavorati"), *gesordp_semilavorati,
                             QStringLiteral("utn_codice,art_codice"));
}

// Starts from one work row, the finished article with the order's quantity, and replaces rows by
// their components until none is left to expand. Then come the checks, the phantoms' cycles and
// the component rows, in that order, so that a refused row or cycle stops the work before the
// first phase or component is written.
void tesplosione_ordine::esplodi_distinta()
{
    if (f.campo("tipo_esplosione").isEmpty() || f.campo("tipo_esplosione") == QLatin1String("nessuno"))
        return;
    stato e(f);
    if (!gesordp) {
        gesordp = std::make_unique<TMyTable>();
        gesordp->setObjectName(QStringLiteral("gesordp"));
        // Only the id is read back of a new work row.
        gesordp->Options().ReadBackInsert = false;
    }
    ARC->apri_tabella_utente(QStringLiteral("gesordp"), *gesordp, QStringLiteral("utn_codice,sequenza,art_codice"));
    apri_semilavorati();
    // esplodi_livello_distinta takes no state parameter and reaches the running one through this
    // pointer. The guard below is destroyed before `e`, so the pointer is cleared while its target
    // still exists, also when an exception leaves the method.
    in_corso = &e;
    const auto fine = qScopeGuard([this] {
        in_corso = nullptr;
        f.esplosione = false;
        gesordp->Close();
    });

    // The first row has no ancestors; espandi_prima_riga adds the article itself before its
    // components are looked at.
    gesordp->Append();
    gesordp->FieldByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    gesordp->FieldByName(QStringLiteral("art_codice"))->set_AsString(e.finito);
    gesordp->FieldByName(QStringLiteral("quantita"))->set_AsFloat(f.numero("quantita"));
    salva_riga_lavoro(e);

    // Each pass expands one row, until a pass finds none.
    bool espansa = true;
    // For 10 pieces of A, with 2 B in A and 3 C in B, exploding all levels gives A 10, then B 20,
    // then C 60. An article without valid lines is deleted and leaves nothing, hence the test for
    // an empty table. Cycles in the bills cannot keep the loop going, because controlla_antenati
    // refuses them.
    while (espansa && !gesordp->IsEmpty())
        espansa = espandi_prima_riga(e);
    // Read again in the index's order: sequence, then article.
    gesordp->Close();
    gesordp->Open();
    controlla_righe_esplose(e);
    // Every phantom is checked in a loop of its own, because genera_ciclo already writes phases:
    // checking as it goes would leave the first cycles written when a later one is refused.
    for (const QString& fantasma : e.fantasmi)
        controlla_ciclo(fantasma);
    for (const QString& fantasma : e.fantasmi)
        genera_ciclo(fantasma, true);
    // The flag is up while the component rows are written. scrivi_righe_esplose lowers it at its
    // end, and the guard does so if a write throws.
    f.esplosione = true;
    scrivi_righe_esplose(e);
}

// Stops after one expansion because the work rows have changed under the scan; the caller starts
// again from the first row. The finished article is expanded in every kind, except when all levels
// are asked and it is raw material. Other rows are expanded only for all levels.
bool tesplosione_ordine::espandi_prima_riga(stato& e)
{
    const bool tutti = e.modo == tutti_i_livelli;
    for (gesordp->First(); !gesordp->Eof(); gesordp->Next()) {
        const QString articolo = gesordp->FieldByName(QStringLiteral("art_codice"))->AsString();
        const auto a = e.dati(articolo);
        // A phantom's row was expanded by its own level already.
        const bool da_espandere = articolo == e.finito
            ? !(tutti && a.materia_prima == si)
            : tutti && a.distinta && a.materia_prima != si && a.tipo_articolo != livello_distinta;
        // When orders for the semi-finished are asked, only the finished article is expanded, in
        // the first pass. The second pass therefore meets each component row once and registers it
        // once.
        if (!da_espandere) {
            // What becomes a semi-finished row: no raw material, no phantom.
            if (e.modo == ordini_semilavorati && a.distinta && a.materia_prima != si &&
                a.tipo_articolo != livello_distinta)
                registra_semilavorato(e, articolo);
            continue;
        }
        // The expansion moves the cursor over other rows, so the place of this one is kept to come
        // back and delete it.
        const TBookmark espansa = gesordp->GetBookmark();
        QStringList antenati =
            gesordp->FieldByName(QStringLiteral("antenati"))->AsString().split(separatore_antenati, Qt::SkipEmptyParts);
        // The components get the row's ancestors plus the row's own article, so a component equal
        // to its direct parent is refused as well.
        antenati << articolo;
        espandi_riga(e, articolo, gesordp->FieldByName(QStringLiteral("quantita"))->AsFloat(), antenati);
        // Nothing is lost with the deletion: a component equal to this article would have been
        // refused, so no quantity was added to this row meanwhile. If another parent reaches the
        // article later, it gets a new row and a new expansion.
        if (gesordp->BookmarkValid(espansa)) {
            gesordp->GotoBookmark(espansa);
            cancella_riga_lavoro(e);
        }
        return true;
    }
    return false;
}

// Reads the current work row and leaves the cursor of "gesordp" where it is, since the caller is
// scanning it. The order's number and finished article tie the row to its order.
void tesplosione_ordine::registra_semilavorato(stato& e, const QString& articolo)
{
    const double quantita = gesordp->FieldByName(QStringLiteral("quantita"))->AsFloat();
    gesordp_semilavorati->Append();
    scrivi_campo(*gesordp_semilavorati, "utn_codice", ARC->sessione.utente_attivo);
    scrivi_campo(*gesordp_semilavorati, "art_codice", articolo);
    scrivi_campo(*gesordp_semilavorati, "quantita", quantita);
    scrivi_campo(*gesordp_semilavorati, "progressivo_finito", f.numero("progressivo"));
    scrivi_campo(*gesordp_semilavorati, "art_codice_finito", e.finito);
    gesordp_semilavorati->Post();
}

// On success the cursor stands on the found row; otherwise it has not moved. A null sequence
// searches by article alone.
bool tesplosione_ordine::trova_riga_lavoro(stato& e, const QString& articolo, const QVariant& sequenza)
{
    const auto& indice = sequenza.isNull() ? e.per_articolo : e.per_chiave;
    const auto trovata = indice.constFind(sequenza.isNull() ? articolo : e.chiave(sequenza.toInt(), articolo));
    // A bookmark whose row is gone counts as not found, and the caller then appends a new row.
    if (trovata == indice.constEnd() || !gesordp->BookmarkValid(*trovata))
        return false;
    gesordp->GotoBookmark(*trovata);
    return true;
}

void tesplosione_ordine::salva_riga_lavoro(stato& e)
{
    // The state is read before Post, which ends the insert. Only new rows are indexed: an edit
    // changes neither sequence nor article, so the stored bookmarks still hold.
    const bool nuova = gesordp->State() == dsInsert;
    gesordp->Post();
    if (!nuova)
        return;
    const QString articolo = gesordp->FieldByName(QStringLiteral("art_codice"))->AsString();
    const TBookmark segno = gesordp->GetBookmark();
    e.per_chiave.insert(e.chiave(gesordp->FieldByName(QStringLiteral("sequenza"))->AsInteger(), articolo), segno);
    // The first row saved for an article stays the one a search without sequence finds.
    if (!e.per_articolo.contains(articolo))
        e.per_articolo.insert(articolo, segno);
}

// The keys and the bookmark are taken before Delete, which moves the cursor off the row. The
// Locate further down moves it again, so callers must not count on the position afterwards.
void tesplosione_ordine::cancella_riga_lavoro(stato& e)
{
    const QString articolo = gesordp->FieldByName(QStringLiteral("art_codice"))->AsString();
    const TBookmark segno = gesordp->GetBookmark();
    e.per_chiave.remove(e.chiave(gesordp->FieldByName(QStringLiteral("sequenza"))->AsInteger(), articolo));
    gesordp->Delete();
    // Only when the by-article index pointed to this very row does it need another one; a
    // different row of the article stays indexed.
    if (e.per_articolo.value(articolo) == segno) {
        e.per_articolo.remove(articolo);
        // Another row of the article, in the table's order.
        if (gesordp->Locate(QStringLiteral("art_codice"), articolo))
            e.per_articolo.insert(articolo, gesordp->GetBookmark());
    }
}

void tesplosione_ordine::riga_lavoro(stato& e, const QString& articolo, const QVariant& sequenza,
                                     const QStringList& antenati)
{
    // A null sequence gives 0 on a new row. The zero quantity is the start for the sums of
    // valori_linea.
    if (!trova_riga_lavoro(e, articolo, sequenza)) {
        gesordp->Append();
        gesordp->FieldByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
        gesordp->FieldByName(QStringLiteral("sequenza"))->set_AsInteger(sequenza.toInt());
        gesordp->FieldByName(QStringLiteral("art_codice"))->set_AsString(articolo);
        gesordp->FieldByName(QStringLiteral("quantita"))->set_AsFloat(0);
    }
    // The row's ancestors are those of every parent that reached it.
    QStringList tutti =
        gesordp->FieldByName(QStringLiteral("antenati"))->AsString().split(separatore_antenati, Qt::SkipEmptyParts);
    // The count before the merge tells whether an ancestor was added. If C was reached through A
    // and B and now comes through A and D, its list becomes A, B, D.
    const qsizetype prima = tutti.size();
    for (const QString& a : antenati)
        if (!tutti.contains(a))
            tutti << a;
    // A row just appended is already in insert; calling Edit is for one that was found. The caller
    // must then end the change with salva_riga_lavoro or scarta_valori_linea.
    if (gesordp->State() != dsInsert)
        gesordp->Edit();
    // Written only when a new ancestor came: the text is most of an update.
    if (tutti.size() != prima)
        gesordp->FieldByName(QStringLiteral("antenati"))->set_AsString(tutti.join(separatore_antenati));
}

// Both ways take the table out of edit before the phantom's own lines move the cursor. The zero
// quantity later keeps the row out of the order, through riga_da_scrivere.
void tesplosione_ordine::scarta_valori_linea(stato& e)
{
    // A new phantom row is kept with quantity 0; an old one as it was.
    if (gesordp->State() == dsInsert)
        salva_riga_lavoro(e);
    else
        gesordp->Cancel();
}

// Needs the work row in edit or insert. Quantities of several lines add up, rounded to 4 decimals
// at each step, while cost and note are those of the last line that reached the row.
void tesplosione_ordine::valori_linea(stato& e, const linea_distinta& linea, const QString& articolo, double quantita)
{
    gesordp->FieldByName(QStringLiteral("quantita"))
        ->set_AsFloat(arrotonda(4, gesordp->FieldByName(QStringLiteral("quantita"))->AsFloat() + quantita));
    double costo = linea.prezzo;
    // The line's own price comes first. A price of 0 is filled from the component's cost only if
    // the setting asks for it and the order has no supplier; otherwise the cost stays 0.
    if (costo == 0 && e.assegna_costo && e.fornitore.isEmpty())
        costo = f.costo_componente(articolo);
    gesordp->FieldByName(QStringLiteral("costo_unitario"))->set_AsFloat(costo);
    gesordp->FieldByName(QStringLiteral("note"))->set_AsString(linea.descrizione);
}

// Copies the lines into a vector because a phantom among them calls this method again on the same
// query while the caller is still going through its lines.
std::vector<tesplosione_ordine::linea_distinta> tesplosione_ordine::linee_distinta(stato& e, const QString& padre)
{
    std::vector<linea_distinta> linee;
    if (e.linee->apri({{"padre", padre}, {"data", e.data}}))
        for (e.linee->First(); !e.linee->Eof(); e.linee->Next()) {
            const QString figlio = e.linee->testo("art_codice_figlio");
            e.ricorda(figlio, *e.linee);
            const QString deposito = e.linee->testo("tma_codice");
            // Only lines of the finished article give a deposit, and for a component on several
            // lines the first one with a deposit wins.
            if (padre == e.finito && !deposito.isEmpty() && !e.depositi_linea.contains(figlio))
                e.depositi_linea.insert(figlio, deposito);
            linee.push_back({int(e.linee->numero("id")), int(e.linee->numero("sequenza")),
                             e.linee->testo("art_codice_figlio"), e.linee->testo("formula"),
                             e.linee->testo("descrizione"), e.linee->numero("quantita"), e.linee->numero("prezzo")});
        }
    return linee;
}

// For A containing B containing A, the expansion of B holds the ancestors A and B, so its
// component A is refused. This check is what bounds both the passes of esplodi_distinta and the
// recursion through phantoms.
void tesplosione_ordine::controlla_antenati(const QStringList& antenati, const QString& componente)
{
    if (antenati.contains(componente))
        throw vcl::Exception(QStringLiteral("la distinta base dell'articolo [%1] contiene se stessa").arg(componente));
}

QString tesplosione_ordine::equivalente_scelto(stato& e, const QString& componente, int sequenza)
{
    // No window opens if the setting is off, if the component already has a row at this sequence,
    // or if it has no equivalents. The cheap tests stand before the query.
    if (!e.equivalenti || trova_riga_lavoro(e, componente, sequenza) || !e.equ->apri({{"codice", componente}}))
        return componente;
    auto finestra = vcl::create_scoped_form<TVISEQU>(&f);
    // The window's code goes in as the component and comes out as the choice; an empty one keeps
    // the component.
    finestra->codice = componente;
    finestra->ShowModal();
    const QString scelto = finestra->codice.toString();
    return scelto.isEmpty() ? componente : scelto;
}

// With L=10 and H=2.5, "L*H" becomes "10*2.5" and gives 25. The names are replaced one after the
// other in the header's order, so a value that holds a later name has that replaced too.
double tesplosione_ordine::moltiplicatore_formula(const stato& e, const QString& formula)
{
    QString testo = formula;
    for (qsizetype v = 0; v < e.nomi.size(); ++v)
        testo = sostituisci_nome(testo, e.nomi[v], e.valori[v]);
    return double(calcola_formula(testo));
}

void tesplosione_ordine::espandi_riga(stato& e, const QString& articolo, double quantita, const QStringList& antenati)
{
    const bool tutti = e.modo == tutti_i_livelli;
    for (const linea_distinta& l : linee_distinta(e, articolo)) {
        // With all levels, sequence 0 gathers a component from every bill into one row. In the
        // other kinds each line sequence keeps a row of its own.
        const int sequenza = tutti ? 0 : l.sequenza;
        std::vector<std::pair<QString, double>> candidati;
        // If the order has a variant and the line has rows for it, those take the place of the
        // line's component and quantity; otherwise the line's own are used.
        if (!f.tvr_codice.isEmpty() && e.varianti->apri({{"id", l.id}, {"tvr", f.tvr_codice}}))
            for (e.varianti->First(); !e.varianti->Eof(); e.varianti->Next())
                candidati.emplace_back(e.varianti->testo("art_codice"), e.varianti->numero("quantita"));
        if (candidati.empty())
            candidati.emplace_back(l.figlio, l.quantita);
        for (const auto& [candidato, per_unita] : candidati) {
            // A zero quantity leaves the component out altogether, so a variant row with 0 removes
            // the line for that variant.
            if (per_unita == 0)
                continue;
            // The equivalent is chosen first, so that the ancestor check and the work row concern
            // the article really used.
            const QString componente = equivalente_scelto(e, candidato, sequenza);
            controlla_antenati(antenati, componente);
            riga_lavoro(e, componente, sequenza, antenati);
            // The header's variables apply only to the finished article's own lines; on lower
            // levels the multiplier is 1.
            const double moltiplicatore = articolo == e.finito && !e.nomi.isEmpty() && !l.formula.isEmpty()
                ? moltiplicatore_formula(e, l.formula)
                : 1;
            if (e.dati(componente).tipo_articolo == livello_distinta) {
                scarta_valori_linea(e);
                // The ancestors are handed over in the state, because esplodi_livello_distinta has
                // no parameter for them. That method adds the phantom itself.
                e.antenati_livello = antenati;
                esplodi_livello_distinta(componente, arrotonda(4, moltiplicatore * quantita * per_unita));
                continue;
            }
            // Only a text for the row, such as "2 * L*H" with the names left as they are; the
            // number is worked out separately below.
            if (!l.formula.isEmpty())
                gesordp->FieldByName(QStringLiteral("formula"))
                    ->set_AsString(testo_quantita(per_unita) + QStringLiteral(" * ") + l.formula);
            // With 2 for each piece, 10 pieces and a multiplier of 25, this line adds 500.
            valori_linea(e, l, componente, per_unita * quantita * moltiplicatore);
            salva_riga_lavoro(e);
        }
    }
}

// Goes down through nested phantoms by recursion, while ordinary components become work rows that
// the passes of espandi_prima_riga may expand later. Neither variants nor equivalents are looked
// at here, and formulas are copied as text without changing the quantity.
void tesplosione_ordine::esplodi_livello_distinta(const QString& articolo, double quantita)
{
    stato* e = in_corso;
    if (!e)
        return;
    // Copied at once, since a nested phantom overwrites the shared list.
    QStringList antenati = e->antenati_livello;
    antenati << articolo;
    for (const linea_distinta& l : linee_distinta(*e, articolo)) {
        controlla_antenati(antenati, l.figlio);
        // The null sequence adds the component to a row it already has, whatever its sequence, and
        // opens one at sequence 0 only if it has none.
        riga_lavoro(*e, l.figlio, QVariant(), antenati);
        if (e->dati(l.figlio).tipo_articolo == livello_distinta) {
            scarta_valori_linea(*e);
            e->antenati_livello = antenati;
            // 20 pieces of this phantom with 0.5 of the inner one pass 10 pieces down.
            esplodi_livello_distinta(l.figlio, arrotonda(4, quantita * l.quantita));
            continue;
        }
        if (!l.formula.isEmpty())
            gesordp->FieldByName(QStringLiteral("formula"))
                ->set_AsString(testo_quantita(l.quantita) + QStringLiteral(" * ") + l.formula);
        valori_linea(*e, l, l.figlio, l.quantita * quantita);
        salva_riga_lavoro(*e);
    }
    // Appended once the expansion is through, after the checks of every row.
    e->fantasmi << articolo;
}

// Decides both which rows are checked and which are written; the two loops must use the same test,
// or a row could be written unchecked.
bool tesplosione_ordine::riga_da_scrivere(stato& e)
{
    if (gesordp->FieldByName(QStringLiteral("quantita"))->AsFloat() == 0)
        return false;
    return e.fornitore.isEmpty() ||
        e.dati(gesordp->FieldByName(QStringLiteral("art_codice"))->AsString()).tipo_articolo ==
        QLatin1String("fiscale");
}

void tesplosione_ordine::controlla_righe_esplose(stato& e)
{
    for (gesordp->First(); !gesordp->Eof(); gesordp->Next()) {
        if (!riga_da_scrivere(e))
            continue;
        const QString articolo = gesordp->FieldByName(QStringLiteral("art_codice"))->AsString();
        const auto a = e.dati(articolo);
        // A coefficient matters only when the article has a bill unit. Under "*" it multiplies and
        // 0 is accepted; under any other operation it divides.
        if (!a.tum_codice_dsb.isEmpty() && a.operazione != QLatin1String("*") && a.coefficiente == 0)
            throw vcl::Exception(QStringLiteral("coefficiente di conversione a zero per l'articolo %1").arg(articolo));
    }
}

void tesplosione_ordine::scrivi_righe_esplose(stato& e)
{
    int riga = 0;
    // The number grows only for rows that are written, so they are numbered from 1 without gaps.
    for (gesordp->First(); !gesordp->Eof(); gesordp->Next())
        if (riga_da_scrivere(e))
            scrivi_riga_esplosa(e, ++riga);
    // The rows were inserted by a separate statement, so the screen's table must read them again
    // to show them.
    f.tabella_righe->Refresh();
    f.esplosione = false;
    if (f.tool_f2)
        ARC->disabilita_campo(f.tool_f2);
}

// Without a supplier, or with one that is not found or has no deposit of its own, the order's or
// the bill line's deposit stands.
QString tesplosione_ordine::deposito_riga_esplosa(stato& e, const QString& articolo)
{
    QString deposito = f.campo("tma_codice_materie_prime");
    if (e.depositi_linea.contains(articolo))
        deposito = e.depositi_linea.value(articolo);
    if (e.fornitore.isEmpty() || !e.frn->apri({{"codice", e.fornitore}}))
        return deposito;
    const QString terzi = e.frn->testo("tma_codice_conto_terzi");
    if (terzi.isEmpty())
        return deposito;
    // A deposit marked to ignore production articles is kept even when the supplier has its own;
    // one that is not found counts as unmarked.
    const bool ignora = e.tma->apri({{"codice", deposito}}) && e.tma->testo("ignora_articoli_produzione") == si;
    return ignora ? deposito : terzi;
}

void tesplosione_ordine::scrivi_riga_esplosa(stato& e, int riga)
{
    const auto lavoro = [this](const char* nome) { return gesordp->FieldByName(QLatin1String(nome)); };
    const QString articolo = lavoro("art_codice")->AsString();
    const auto a = e.dati(articolo);
    const QString deposito = deposito_riga_esplosa(e, articolo);
    double quantita = lavoro("quantita")->AsFloat();
    // Brings the quantity from the bill's unit to the article's. With 500 and a coefficient of
    // 0.2, "*" gives 100 and any other operation gives 2500, rounded to the decimals of the
    // article's unit. controlla_righe_esplose has already refused a zero divisor.
    if (!a.tum_codice_dsb.isEmpty())
        quantita = arrotonda(ARC->decimali_unita(a.tum_codice),
                             a.operazione == QLatin1String("*") ? quantita * a.coefficiente
                                                                : quantita / a.coefficiente);
    // With all levels no row is marked semi-finished, because the bills have been followed down
    // already.
    const QString semilavorato = e.modo != tutti_i_livelli && a.distinta && a.materia_prima != si
        ? si
        : QStringLiteral("no");
    // What is free of the deposit's stock, never below 0 nor above the row.
    double approntata = 0;
    // With 30 in stock and 12 set aside, 18 are free: a row of 25 gets 18 and a row of 10 gets 10.
    // With the setting off or no stock record it stays 0.
    if (impostazione_ditta(QStringLiteral("assegnazione_produzione")) == si &&
        e.mag->apri({{"art", articolo}, {"tma", deposito}}))
        approntata = qBound(0.0, e.mag->numero("esistenza") - e.mag->numero("approntato"), quantita);
    const QString note = lavoro("note")->AsString();
    const int progressivo = int(f.numero("progressivo"));
    // The insert is shared by all rows, so every parameter is set each time; one left out could
    // carry over the previous row's value.
    for (const auto& [nome, valore] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"progressivo", progressivo},
             {"riga", riga},
             {"art_codice", articolo},
             {"quantita", quantita},
             {"semilavorato", semilavorato},
             {"costo_unitario", lavoro("costo_unitario")->AsFloat()},
             {"tma_codice", deposito},
             {"formula", lavoro("formula")->AsString()},
             {"note", note},
             {"quantita_approntata", approntata},
             {"assistenza_tecnica", a.tcn_codice.isEmpty() ? QStringLiteral("no") : si},
             {"sequenza_dsb", lavoro("sequenza")->AsInteger()}})
        e.opr->ParamByName(QLatin1String(nome))->set_Value(valore);
    e.opr->ExecSQL();
    // Called after the insert for each row, semi-finished or not, with the flag as its first
    // argument. The quantity passed is the converted one.
    f.registrazione_ordine->crea_ordine_semilavorato(semilavorato, f.campo("top_codice"), riga, quantita, note,
                                                     articolo);
}

// Looks for the phases that genera_ciclo would divide by zero, and names the first by sequence in
// the message.
void tesplosione_ordine::controlla_ciclo(const QString& articolo)
{
    auto cla = db::query(ARC->arcdit,
                         QStringLiteral("select cla.fas_codice from cla join fas on fas.codice = cla.fas_codice where "
                                        "cla.art_codice = :art and fas.tipo_operazione = 'singola' and cla.operatore "
                                        "<> '*' and cla.quantita = 0 order by cla.sequenza limit 1"));
    if (cla->apri({{"art", articolo}}))
        throw vcl::Exception(QStringLiteral("quantità del ciclo a zero per la fase %1 dell'articolo %2")
                                 .arg(cla->testo("fas_codice"), articolo));
}

void tesplosione_ordine::genera_ciclo(const QString& articolo, bool accoda)
{
    // Checked here too, because the method can be called without going through esplodi_distinta.
    // It comes before the first insert, so a refused cycle leaves no phases behind.
    controlla_ciclo(articolo);
    auto cla = db::query(ARC->arcdit,
                         QStringLiteral("select cla.sequenza, cla.fas_codice, cla.frn_codice, cla.note, cla.quantita, "
                                        "cla.quantita_attrezzaggio, cla.quantita_fine_attrezzaggio, cla.operatore, "
                                        "fas.tipo_operazione, fas.mac_codice from cla left join fas on fas.codice = "
                                        "cla.fas_codice where cla.art_codice = :art order by cla.sequenza, cla.id"));
    // An article without a cycle is no error: nothing is written and no message appears.
    if (!cla->apri({{"art", articolo}}))
        return;
    auto opc = db::query(ARC->arcdit,
                         QStringLiteral("insert into opc (progressivo, sequenza, fas_codice, frn_codice, "
                                        "quantita_attrezzaggio, quantita, quantita_fine_attrezzaggio, tipo_operazione, "
                                        "costo_totale, note, mac_codice) values (:progressivo, :sequenza, :fas_codice, "
                                        ":frn_codice, :quantita_attrezzaggio, :quantita, :quantita_fine_attrezzaggio, "
                                        ":tipo_operazione, :costo_totale, :note, :mac_codice)"));
    const int progressivo = int(f.numero("progressivo"));
    const double quantita_ordine = f.numero("quantita");
    // The supplier is stored on the phase only with this header flag, but the cost below is worked
    // out with it in either case.
    const bool con_fornitore = f.campo("avanzamento_fasi") == si;
    for (cla->First(); !cla->Eof(); cla->Next()) {
        QString sequenza = QString::number(int(cla->numero("sequenza")));
        if (accoda)
            prossima_sequenza_opc(progressivo, sequenza);
        const QString tipo = cla->testo("tipo_operazione");
        const double quantita_ciclo = cla->numero("quantita");
        // For an order of 100 and a cycle quantity of 4, a "singola" phase gets 400 with operator
        // "*" and 25 with another, while "ignora" gets 0. Other kinds keep the cycle's 4.
        double quantita = quantita_ciclo;
        if (tipo == QLatin1String("singola"))
            quantita = cla->testo("operatore") == QLatin1String("*") ? quantita_ciclo * quantita_ordine
                                                                     : quantita_ordine / quantita_ciclo;
        else if (tipo == QLatin1String("ignora"))
            quantita = 0;
        const QString fase = cla->testo("fas_codice");
        const QString macchina = cla->testo("mac_codice");
        const double attrezzaggio = cla->numero("quantita_attrezzaggio");
        const double fine_attrezzaggio = cla->numero("quantita_fine_attrezzaggio");
        // Uses the phase quantity just worked out, not the cycle's, so it must come after the
        // cases above.
        const double costo = f.calfas->calcola_costo(cla->testo("frn_codice"), f.campo("art_codice"),
                                                     f.campo("art_codice_finito"), fase, macchina, f.data_ordine(),
                                                     quantita, attrezzaggio, fine_attrezzaggio);
        for (const auto& [nome, valore] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"progressivo", progressivo},
                 {"sequenza", sequenza},
                 {"fas_codice", fase},
                 {"frn_codice", con_fornitore ? cla->testo("frn_codice") : QString()},
                 {"quantita_attrezzaggio", attrezzaggio},
                 {"quantita", quantita},
                 {"quantita_fine_attrezzaggio", fine_attrezzaggio},
                 {"tipo_operazione", tipo},
                 {"costo_totale", costo},
                 {"note", cla->testo("note")},
                 {"mac_codice", macchina}})
            opc->ParamByName(QLatin1String(nome))->set_Value(valore);
        opc->ExecSQL();
    }
    // Cycles appended for phantoms stay silent, so an explosion with many of them does not stop at
    // a message for each.
    if (!accoda)
        mostra_messaggio(100,
                         QStringLiteral("è stato generato il ciclo di lavorazione\rper la gestione utilizzare "
                                        "il bottone apposito"));
}

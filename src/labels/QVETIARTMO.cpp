/*
 * Loads one document's article rows into the user's rows of etiartmo and lets the label counts be
 * changed in a grid. Leaving the number field drives the load: the header is opened, the work
 * table emptied, and a row written for each article row or for each of its batches. Control then
 * passes from the parameter panel, which locks itself, to the grid and the buttons. Document
 * tables are read through ARC->arcdit, while the work table is reached through ARC->arcsor. The
 * caller must set tipo_documento before the form is shown, since it decides which kinds are
 * offered.
 */
#include "QVETIARTMO.h"

#include <QDate>
#include <cmath>

#include "AlignControls.h"
#include "DMARC.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "TColumn.h"
#include "TControlLook.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The tables are named here, never by a caller.
const fonte_etiartmo fonti_etiartmo[] = {
    {"magazzino", "magazzino", "mmt", "tmo", "tmo_codice", "cfg_codice", "mmr", "MMT", "MMT"},
    {"acquisti", "ddt", "dat", "tda", "tda_codice", "frn_codice", "dar", "DAT", "DATDDT"},
    {"acquisti", "fattura", "fat", "tda", "tda_codice", "frn_codice", "far", "FAT", "FATFAT"},
    {"acquisti", "ordine", "oat", "tda", "tda_codice", "frn_codice", "oar", "OAT", "OATORD"},
    {"vendite", "ddt", "dvt", "tdo", "tdo_codice", "cli_codice", "dvr", "DVT", "DVTDDT"},
    {"vendite", "bolla", "bvt", "tdo", "tdo_codice", "cli_codice", "bvr", "BVT", "BVTBOL"},
    {"vendite", "fattura immediata", "fvt", "tdo", "tdo_codice", "cli_codice", "fvr", "FVT", "FVTFAI"},
    {"vendite", "fattura accompagnatoria", "fvt", "tdo", "tdo_codice", "cli_codice", "fvr", "FVT", "FVTFAA"},
    {"vendite", "corrispettivo", "cvt", "tdo", "tdo_codice", "cli_codice", "cvr", "CVT", "CVTCOR"},
    {"vendite", "ordine", "ovt", "tdo", "tdo_codice", "cli_codice", "ovr", "OVT", "OVTORD"},
};

// These must stay equal to the area names in the table above, because the code compares
// tipo_documento with both.
const QString area_magazzino = QStringLiteral("magazzino");
const QString area_vendite = QStringLiteral("vendite");

// A null or invalid date becomes an empty string, so the header line shows a gap instead of a
// made-up date.
QString data_etiartmo(const TField* campo)
{
    const QDate d = campo->AsDateTime().date();
    return campo->IsNull() || !d.isValid() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Position and size are fixed except for x. At 120 wide, a button at 8 ends at 128, so the next
// one at 134 leaves a gap of 6.
vcl::TRzBitBtn* bottone_etiartmo(QWidget* padre, const char* nome, int x, const QString& testo)
{
    return vcl::componente<vcl::TRzBitBtn>(padre, QLatin1String(nome), QRect(x, 6, 120, 26), testo);
}

// A batch is tied to its document row by three values together: the origin text, the document
// number and the row number. The order by id gives the batches a stable sequence in the list.
std::unique_ptr<TMyQuery_vx> etiartmo_query_lotti()
{
    return db::query(ARC->arcdit,
                     QStringLiteral("select lotto, quantita from ltm where documento_origine = :origine "
                                    "and doc_progressivo_origine = :progressivo and doc_riga_origine = "
                                    ":riga order by id"));
}

// Prepared once per document and executed for each label row, so scrivi_etichetta must set every
// parameter each time or a value of the previous row would be carried over. The id is not among
// the columns, so the table has to supply it.
std::unique_ptr<TMyQuery_vx> etiartmo_query_scrittura()
{
    return db::query(
        ARC->arcsor,
        QStringLiteral("insert into etiartmo (utn_codice, riga, codice, art_descrizione1, art_descrizione2, "
                       "art_tum_codice, quantita, colli, confezioni, etichette, tmr_descrizione, lot_codice, modulo, "
                       "tipo_documento, progressivo) values (:utn_codice, :riga, :codice, :descrizione1, "
                       ":descrizione2, :tum_codice, :quantita, :colli, :confezioni, :etichette, :tmr_descrizione, "
                       ":lot_codice, :modulo, :tipo_documento, :progressivo)"));
}

} // namespace

TETIARTMO::TETIARTMO(QWidget* owner) : TGESGRD(owner) {}

// The base builds first because the grid, the page, the queries and tabella used below belong to
// it. ARC is tested for null here, so the form can be built without an open archive.
void TETIARTMO::CreateComponents()
{
    TGESGRD::CreateComponents();
    set_Caption(QStringLiteral("etichette da documento"));
    pannello_parametri = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_parametri"), {0, 0, 800, 90});
    pannello_parametri->set_Align(vcl::alTop);
    pannello_parametri->OnEnter = [this](QObject* s) { pannello_parametriEnter(s); };
    pannello_parametri->OnExit = [this](QObject* s) { pannello_parametriExit(s); };
    QWidget* p = pannello_parametri;
    vcl::componente<vcl::TRzLabel>(p, QStringLiteral("lbl_tipo_documento"), QRect(8, 10, 110, 20),
                                   QStringLiteral("documento"));
    v_tipo_documento = vcl::componente<trzcombobox_vx>(p, QStringLiteral("v_tipo_documento"), {120, 8, 190, 24});
    v_tipo_documento->set_Style(vcl::csDropDownList);
    // Each kind has its own header table, so leaving the combo rebuilds the header query before a
    // number is looked up.
    v_tipo_documento->OnExit = [this](QObject*) { carica_tipo_documento(); };
    vcl::componente<vcl::TRzLabel>(p, QStringLiteral("lbl_progressivo"), QRect(320, 10, 80, 20),
                                   QStringLiteral("progressivo"));
    v_progressivo = vcl::componente<trznumericedit_vx>(p, QStringLiteral("v_progressivo"), {400, 8, 90, 24});
    v_progressivo->OnExit = [this](QObject* s) { v_progressivoExit(s); };
    v_testata = vcl::componente<trzedit_vx>(p, QStringLiteral("v_testata"), {8, 36, 780, 24});
    v_testata->set_ReadOnly(true);
    // Display-only fields take no focus, which keeps Tab moving between the fields that accept
    // input.
    v_testata->setFocusPolicy(Qt::NoFocus);
    v_nom_descrizione1 = vcl::componente<trzedit_vx>(p, QStringLiteral("v_nom_descrizione1"), {8, 62, 400, 24});
    v_nom_descrizione1->set_ReadOnly(true);
    v_nom_descrizione1->setFocusPolicy(Qt::NoFocus);

    pannello_bottoni = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_bottoni"), {0, 0, 800, 38});
    pannello_bottoni->set_Align(vcl::alBottom);
    v_conferma = bottone_etiartmo(pannello_bottoni, "v_conferma", 8, QStringLiteral("conferma"));
    v_annulla = bottone_etiartmo(pannello_bottoni, "v_annulla", 134, QStringLiteral("annulla"));
    v_etichetta_singola = bottone_etiartmo(pannello_bottoni, "v_etichetta_singola", 290,
                                           QStringLiteral("etichetta singola"));
    v_azzera_eti = bottone_etiartmo(pannello_bottoni, "v_azzera_eti", 416, QStringLiteral("azzera etichette"));
    vcl::componente<vcl::TRzLabel>(pannello_bottoni, QStringLiteral("lbl_totale_etichette"), QRect(560, 10, 100, 20),
                                   QStringLiteral("totale etichette"));
    v_totale_etichette = vcl::componente<trznumericedit_vx>(pannello_bottoni, QStringLiteral("v_totale_etichette"),
                                                            {660, 8, 80, 24});
    v_totale_etichette->set_ReadOnly(true);
    v_totale_etichette->setFocusPolicy(Qt::NoFocus);
    // Stays disabled until pannello_parametriExit, so a list cannot be confirmed before the
    // parameters have been left.
    v_conferma->setEnabled(false);
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_annulla->OnClick = [this](QObject* s) { v_annullaClick(s); };
    v_etichetta_singola->OnClick = [this](QObject* s) { v_etichetta_singolaClick(s); };
    v_azzera_eti->OnClick = [this](QObject* s) { v_azzera_etiClick(s); };

    // The first member of each tuple must be a column of etiartmo, since the grid binds by that
    // name.
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"codice", "codice articolo", 140}, std::tuple{"art_descrizione1", "descrizione", 260},
          std::tuple{"art_tum_codice", "u.m.", 40}, std::tuple{"colli", "colli", 60},
          std::tuple{"confezioni", "confezioni", 70}, std::tuple{"quantita", "quantità", 80},
          std::tuple{"etichette", "etichette", 70}, std::tuple{"lot_codice", "lotto", 120}}) {
        vcl::TColumn* colonna = v_griglia->Columns()->Add(QLatin1String(campo), QLatin1String(titolo), larghezza);
        if (QLatin1String(campo) == QLatin1String("quantita"))
            colonna->set_DisplayFormat(ARC ? ARC->formati.maschera_quantita : QString());
    }
    vcl::componente<vcl::TRzLabel>(tab_pagina1, QStringLiteral("lbl_etichette"), QRect(8, 10, 100, 20),
                                   QStringLiteral("etichette"));
    v_etichette = vcl::componente_dati<trzdbnumericedit_vx>(tab_pagina1, QStringLiteral("v_etichette"), tabella_ds,
                                                            QStringLiteral("etichette"), {110, 8, 80, 24});
    // This takes the place of the handler the base may have set, so the base's method is called
    // first and the batch check follows on the same row.
    query_codice->AfterScroll = [this](TDataSet* d) {
        query_codiceAfterScroll(d);
        query_codiceScroll();
    };
    TMyConnection* lavoro = ARC ? ARC->arcsor : nullptr;
    tabella->set_Connection(lavoro);
    query_codice->set_Connection(lavoro);
    // Each work row by its own id: the batches of one document row share
    // their row number.
    tabella->SQL().set_Text(QStringLiteral("select * from etiartmo where id = :id"));
    tabella_tablename = QStringLiteral("etiartmo");
    // The header is on the document connection, unlike the two queries above, which work on the
    // user's table.
    testata = vcl::query(this, QStringLiteral("testata"), ARC ? ARC->arcdit : nullptr);
}

// The :utn_codice parameter left open here is bound in esegui_query_codice. The id comes last in
// the sort because batches of one document row share both article code and row number, and only
// the id separates them.
void TETIARTMO::imposta_archivio()
{
    TGESGRD::imposta_archivio();
    testo_query_codice = QStringLiteral("select * from etiartmo where utn_codice = :utn_codice");
    ordinamento = QStringLiteral("codice");
    secondo_campo_ordinamento = QStringLiteral("riga");
    terzo_campo_ordinamento = QStringLiteral("id");
    // Rows come from the loaded document, so the user may change them but not add new ones.
    no_inserimento_record = true;
}

void TETIARTMO::imposta_schermata()
{
    TGESGRD::imposta_schermata();
    ARC->svuota_tabella_utente(QStringLiteral("etiartmo"));
}

// The kinds are offered in the order of the source table and the first is preselected: for
// "acquisti" the list is ddt, fattura, ordine, with ddt chosen. An area not in the table gives an
// empty list, and fonte() then returns nullptr. The flag tasto_esc is set again here so that each
// showing starts as not confirmed.
void TETIARTMO::FormShow()
{
    TGESGRD::FormShow();
    tasto_esc = true;
    QStringList tipi;
    for (const fonte_etiartmo& f : fonti_etiartmo)
        if (tipo_documento == QLatin1String(f.area))
            tipi << QLatin1String(f.tipo);
    v_tipo_documento->set_Items(tipi);
    v_tipo_documento->set_ItemIndex(0);
    // One kind only: Tab goes straight to the number.
    const bool un_tipo = tipo_documento == area_magazzino;
    v_tipo_documento->setFocusPolicy(un_tipo ? Qt::ClickFocus : Qt::StrongFocus);
    // Called directly because the combo's OnExit has not run yet, and the preselected kind needs
    // its header query too.
    carica_tipo_documento();
    aggiorna_totale();
    // The grid and its fields wait until the parameter panel is left, when pannello_parametriExit
    // enables them.
    pannello_codice->setEnabled(false);
    pannello_campi->setEnabled(false);
    if (un_tipo)
        v_progressivo->setFocus(Qt::OtherFocusReason);
    else
        v_tipo_documento->setFocus(Qt::OtherFocusReason);
}

// Area and kind must both match, because "ddt" and "ordine" occur under purchases and under sales
// with different tables. The pointer refers to the constant table, so it stays valid and must not
// be freed.
const fonte_etiartmo* TETIARTMO::fonte() const
{
    const QString tipo = v_tipo_documento->Text();
    for (const fonte_etiartmo& f : fonti_etiartmo)
        if (tipo_documento == QLatin1String(f.area) && tipo == QLatin1String(f.tipo))
            return &f;
    return nullptr;
}

void TETIARTMO::carica_tipo_documento()
{
    const fonte_etiartmo* f = fonte();
    // Closed before its text changes, and also when no source matches, so no header of the
    // previous kind remains open.
    testata->Close();
    if (!f)
        return;
    const QString t = QLatin1String(f->testata);
    QString sql = QStringLiteral("select h.*, tt.descrizione tipo_descrizione, tt.stampa_lotto_etichette, "
                                 "nom.descrizione1 nom_descrizione1");
    if (tipo_documento == area_magazzino)
        sql += QStringLiteral(", tma.descrizione tma_descrizione");
    sql += QStringLiteral(" from %1 h left join %2 tt on tt.codice = h.%3 left join nom on nom.codice = h.%4")
               .arg(t, QLatin1String(f->tabella_tipo), QLatin1String(f->campo_tipo),
                    QLatin1String(f->campo_intestatario));
    if (tipo_documento == area_magazzino)
        sql += QStringLiteral(" left join tma on tma.codice = h.tma_codice");
    testata->SQL().set_Text(sql + QStringLiteral(" where h.progressivo = :progressivo"));
    // The link is copied, changed and put back, so its other settings survive the change of kind.
    collegamento_archivio archivio = v_progressivo->collegamento();
    archivio.tabella = QLatin1String(f->lookup_tabella);
    archivio.nome_lookup = QLatin1String(f->lookup_nome);
    v_progressivo->imposta_collegamento(archivio);
}

// Reads the current record of testata, so it may be called only after a successful apri. In the
// branch for purchases and sales it also needs fonte() to be non-null, which both callers have
// checked.
void TETIARTMO::mostra_testata()
{
    const auto testo = [this](const char* campo) { return testata->FieldByName(QLatin1String(campo))->AsString(); };
    const auto data = [this](const char* campo) { return data_etiartmo(testata->FieldByName(QLatin1String(campo))); };
    if (tipo_documento == area_magazzino)
        v_testata->set_Text(QStringLiteral("movimento: ") + testo("tmo_codice") + u' ' + testo("tipo_descrizione") +
                            QStringLiteral(" del ") + data("data_registrazione") + QStringLiteral("  deposito: ") +
                            testo("tma_codice") + u' ' + testo("tma_descrizione") + QStringLiteral("  ") +
                            testo("tipo_documento") + u' ' + testo("numero_documento") + QStringLiteral("  ") +
                            data("data_documento"));
    else
        v_testata->set_Text(v_tipo_documento->Text().trimmed() + QStringLiteral(": ") + testo(fonte()->campo_tipo) +
                            u' ' + testo("tipo_descrizione") + QStringLiteral("  ") + testo("numero_documento") +
                            QStringLiteral("  del ") + data("data_documento"));
    v_nom_descrizione1->set_Text(testo("nom_descrizione1"));
}

// Loading is tied to the parameter part being active, so leaving the field in another state does
// not empty and refill the list.
void TETIARTMO::v_progressivoExit(QObject*)
{
    if (parte_attiva == parte::parametri)
        carica_documento();
}

// The document being loaded, and the row of it being written.
struct TETIARTMO::carico_documento {
    // Zero-based defaults matter for purchases and stock movements, which have no package counts
    // to read.
    int progressivo = 0;
    bool vendite = false, per_lotto = false;
    QString origine;
    // Owned by this structure, so all three queries are released when carica_documento ends,
    // including when an exception leaves it.
    std::unique_ptr<TMyQuery_vx> righe, lotti, scrivi;
    double colli = 0, confezioni = 0;
    bool singola = false;
};

// The header is checked before anything is deleted, so a wrong number leaves the current list as
// it was. The flags and the origin text are then worked out once for the whole document and shared
// by its rows.
void TETIARTMO::carica_documento()
{
    const fonte_etiartmo* f = fonte();
    // The field holds a floating value, so decimals are cut: 12.9 looks for document 12.
    const int progressivo = static_cast<int>(std::trunc(v_progressivo->Value()));
    if (!f || !testata->apri({{"progressivo", progressivo}}))
        rifiuta_progressivo();
    mostra_testata();
    // One document per opening: leaving the number again loads it afresh.
    ARC->svuota_tabella_utente(QStringLiteral("etiartmo"));
    carico_documento c;
    c.progressivo = progressivo;
    c.vendite = tipo_documento == area_vendite;
    // Printing by batch is a property of the document type, read through the join on the type
    // table, and not of the single article.
    c.per_lotto = testata->FieldByName(QStringLiteral("stampa_lotto_etichette"))->AsString() == TFORMBASE::si;
    c.origine = origine_lotti(c.vendite);
    c.righe = apri_righe(*f, progressivo, c.vendite);
    c.lotti = etiartmo_query_lotti();
    c.scrivi = etiartmo_query_scrittura();
    for (; !c.righe->Eof(); c.righe->Next())
        carica_riga(c);
    // The rows were inserted by a separate query, so the grid has to be read again to show them.
    esegui_query_codice();
}

// Ends with Abort, and carica_documento relies on that: the lines after the call use the source
// pointer and the header record, which are not valid here.
void TETIARTMO::rifiuta_progressivo()
{
    mostra_messaggio(1, QStringLiteral("progressivo"));
    v_progressivo->set_ReadOnly(false);
    v_progressivo->setFocus(Qt::OtherFocusReason);
    vcl::Abort();
}

// The result must match documento_origine in the batch table letter by letter. A sales header
// whose tipo_documento is "ddt" gives "ddt ven", a purchase one "ddt acq". Stock movements use one
// fixed text.
QString TETIARTMO::origine_lotti(bool vendite) const
{
    if (tipo_documento == area_magazzino)
        return QStringLiteral("movimenti magazzino");
    return testata->FieldByName(QStringLiteral("tipo_documento"))->AsString() +
        (vendite ? QStringLiteral(" ven") : QStringLiteral(" acq"));
}

// Package counts are selected for sales alone; otherwise the placeholder becomes empty and the
// column list stays valid, because the comma is part of the inserted text. Rows without an article
// code, such as pure text rows, are left out, while a row whose code is missing from art is kept
// by the left join. The query comes back open on its first row.
std::unique_ptr<TMyQuery_vx> TETIARTMO::apri_righe(const fonte_etiartmo& f, int progressivo, bool vendite)
{
    auto righe = db::query(
        ARC->arcdit,
        QStringLiteral("select r.riga, r.art_codice, r.quantita, %1 art.descrizione1, art.descrizione2, "
                       "art.tum_codice, art.etichetta_singola, tmr.descrizione tmr_descrizione from %2 r "
                       "left join art on art.codice = r.art_codice left join tmr on tmr.codice = "
                       "art.tmr_codice where r.progressivo = :progressivo and r.art_codice <> '' "
                       "order by r.riga")
            .arg(vendite ? QStringLiteral("r.numero_colli, r.numero_confezioni,") : QString(), QLatin1String(f.righe)));
    righe->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    righe->Open();
    return righe;
}

// A row of 10 with batches of 6 and 4 gives two list rows, with quantities 6 and 4. If printing is
// not by batch, or no batch is registered, one row carries the full 10 and an empty batch code.
void TETIARTMO::carica_riga(carico_documento& c)
{
    const auto campo = [&c](const char* nome) { return c.righe->FieldByName(QLatin1String(nome)); };
    // These two fields exist in the query only for sales, so they must not be asked for otherwise.
    c.colli = c.vendite ? campo("numero_colli")->AsFloat() : 0;
    c.confezioni = c.vendite ? campo("numero_confezioni")->AsFloat() : 0;
    c.singola = campo("etichetta_singola")->AsString() == TFORMBASE::si;
    bool scritte = false;
    if (c.per_lotto) {
        TMyQuery_vx* lotti = c.lotti.get();
        // The same query serves each row, so it is closed before new parameters are bound and then
        // opened again.
        lotti->Close();
        lotti->ParamByName(QStringLiteral("origine"))->set_AsString(c.origine);
        lotti->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(c.progressivo);
        lotti->ParamByName(QStringLiteral("riga"))->set_AsInteger(campo("riga")->AsInteger());
        lotti->Open();
        for (; !lotti->Eof(); lotti->Next()) {
            scrivi_etichetta(c, lotti->FieldByName(QStringLiteral("quantita"))->AsFloat(),
                             lotti->FieldByName(QStringLiteral("lotto"))->AsString());
            scritte = true;
        }
    }
    if (!scritte)
        scrivi_etichetta(c, campo("quantita")->AsFloat(), QString());
}

// Outside sales, the label count is the whole part of the quantity: 12.7 gives 12. In sales, a
// non-zero package count wins, then a single label for articles marked so, then the whole
// quantity. With quantity 12, 3 packages give 3 labels; no packages give 1 or 12, depending on the
// article's mark.
void TETIARTMO::scrivi_etichetta(const carico_documento& c, double quantita, const QString& lotto)
{
    const auto campo = [&c](const char* nome) { return c.righe->FieldByName(QLatin1String(nome)); };
    const double intera = std::trunc(quantita);
    double etichette = intera;
    if (c.vendite)
        etichette = c.confezioni != 0 ? c.confezioni : c.singola ? 1 : intera;
    const auto valore = [&c](const char* nome) { return c.scrivi->ParamByName(QLatin1String(nome)); };
    valore("utn_codice")->set_AsString(ARC->sessione.utente_attivo);
    valore("riga")->set_AsInteger(campo("riga")->AsInteger());
    valore("codice")->set_AsString(campo("art_codice")->AsString());
    valore("descrizione1")->set_AsString(campo("descrizione1")->AsString());
    valore("descrizione2")->set_AsString(campo("descrizione2")->AsString());
    valore("tum_codice")->set_AsString(campo("tum_codice")->AsString());
    // The stored quantity is the truncated one, so the list shows 12 for a document quantity of
    // 12.7.
    valore("quantita")->set_AsFloat(intera);
    valore("colli")->set_AsFloat(c.colli);
    valore("confezioni")->set_AsFloat(c.confezioni);
    valore("etichette")->set_AsInteger(static_cast<int>(etichette));
    valore("tmr_descrizione")->set_AsString(campo("tmr_descrizione")->AsString());
    valore("lot_codice")->set_AsString(lotto);
    // Area, kind and number are kept on each row because the label program reads them back to find
    // the document row again.
    valore("modulo")->set_AsString(tipo_documento);
    valore("tipo_documento")->set_AsString(v_tipo_documento->Text());
    valore("progressivo")->set_AsInteger(c.progressivo);
    c.scrivi->ExecSQL();
}

// ---------------------------------------------------------------------------
// Panels, grid and buttons

void TETIARTMO::pannello_parametriEnter(QObject*)
{
    // This value decides how v_progressivoExit and esci behave while the focus is in this panel.
    parte_attiva = parte::parametri;
    // No row is edited before its document is loaded.
    pannello_codice->setEnabled(false);
    pannello_campi->setEnabled(false);
}

// Hands over from choosing the document to editing its rows. The total is computed here because
// the load itself does not refresh it.
void TETIARTMO::pannello_parametriExit(QObject*)
{
    aggiorna_totale();
    // A screen loads one document.
    pannello_parametri->setEnabled(false);
    pannello_codice->setEnabled(true);
    pannello_campi->setEnabled(true);
    if (query_codice->Active())
        query_codice->First();
    // Called directly so that the label field gets the right state even when the query is closed
    // or already on its first row.
    query_codiceScroll();
    v_conferma->setEnabled(true);
}

void TETIARTMO::query_codiceScroll()
{
    // A batch's labels follow its quantity: only the two buttons change them.
    const bool lotto = query_codice->Active() && !query_codice->IsEmpty() &&
        !query_codice->FieldByName(QStringLiteral("lot_codice"))->AsString().isEmpty();
    v_etichette->set_ReadOnly(lotto);
    v_etichette->set_Color(lotto ? vcl::clBtnFace() : QColor(Qt::white));
}

// The sum is taken from the table and not from the grid, so it also covers rows written by the
// separate insert and update queries. With no rows, coalesce turns the null sum into 0.
void TETIARTMO::aggiorna_totale()
{
    auto somma = db::query(ARC->arcsor,
                           QStringLiteral("select coalesce(sum(etichette), 0) totale from etiartmo where "
                                          "utn_codice = :utn_codice"));
    somma->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    somma->Open();
    v_totale_etichette->set_Value(somma->FieldByName(QStringLiteral("totale"))->AsFloat());
}

// Writes one count on all of the user's rows, batches included. The update bypasses the grid's
// dataset, so the grid is read again before the total is refreshed.
void TETIARTMO::imposta_etichette(int etichette)
{
    auto scrivi = db::query(
        ARC->arcsor, QStringLiteral("update etiartmo set etichette = :etichette where utn_codice = :utn_codice"));
    scrivi->ParamByName(QStringLiteral("etichette"))->set_AsInteger(etichette);
    scrivi->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    scrivi->ExecSQL();
    esegui_query_codice();
    aggiorna_totale();
}

void TETIARTMO::v_etichetta_singolaClick(QObject*) { imposta_etichette(1); }

// Zero keeps the rows in the list but prints nothing for them, as numero_etichette returns 0 for a
// count below 1.
void TETIARTMO::v_azzera_etiClick(QObject*) { imposta_etichette(0); }

void TETIARTMO::v_confermaClick(QObject*)
{
    // Set before closing, so the caller finds the answer ready when the form returns.
    tasto_esc = false;
    Close();
}

// Leaves tasto_esc at the true set by FormShow, which is how the caller recognises a cancelled
// list.
void TETIARTMO::v_annullaClick(QObject*) { Close(); }

// While the document is still being chosen there is no row to step back from, so the form closes
// at once; after that the base decides.
void TETIARTMO::esci()
{
    if (parte_attiva == parte::parametri) {
        Close();
        return;
    }
    TGESGRD::esci();
}

// Handles the lookup on the document number and leaves other controls, or a missing source, to the
// base. The choice previews just the header; the rows are loaded when the field is left.
void TETIARTMO::visualizza_collegato(bool obbligatorio)
{
    const fonte_etiartmo* f = fonte();
    if (controllo_attivo() != v_progressivo || !f) {
        TGESGRD::visualizza_collegato(obbligatorio);
        return;
    }
    QVariant valore = v_progressivo->Text();
    // The stock movements' lookup has no kind to filter on.
    const QVariant filtro = tipo_documento == area_magazzino ? QVariant() : QVariant(v_tipo_documento->Text());
    ARC->apri_lookup(ARC->arcdit, QLatin1String(f->lookup_tabella), QLatin1String(f->lookup_nome), valore, filtro,
                     QVariant(), QVariant(), QString(), QString(), QString());
    // The lookup receives valore and the choice is read back from it. Empty or non-numeric text
    // converts to 0, and then field and header stay as they are.
    const int scelto = valore.toInt();
    if (scelto == 0)
        return;
    v_progressivo->set_Value(scelto);
    if (testata->apri({{"progressivo", scelto}}))
        mostra_testata();
}

// ---------------------------------------------------------------------------
// Hooks

void TETIARTMO::esegui_query_codice()
{
    if (TParam* p = query_codice->FindParam(QStringLiteral("utn_codice")))
        p->set_AsString(ARC->sessione.utente_attivo);
    TGESGRD::esegui_query_codice();
}

// In this table the column codice holds the article, which can repeat, while tabella selects by
// id. The id therefore replaces whatever the base assigned, with 0 standing for an empty list.
void TETIARTMO::assegna_codice()
{
    TGESGRD::assegna_codice();
    codice = query_codice->IsEmpty() ? 0 : query_codice->FieldByName(QStringLiteral("id"))->AsInteger();
}

// The base finishes the save first, so the sum already contains the changed count.
void TETIARTMO::after_post()
{
    TGESGRD::after_post();
    aggiorna_totale();
}

// The deleted row must be gone from the table before the sum is read, hence the base call first.
void TETIARTMO::after_delete()
{
    TGESGRD::after_delete();
    aggiorna_totale();
}

// The registered name is the one by which other programs ask for the form, so it has to stay the
// same as the class they request.
void inizializza_QVETIARTMO() { vcl::register_form<TETIARTMO>(QStringLiteral("TETIARTMO")); }

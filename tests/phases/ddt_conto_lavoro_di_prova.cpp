/*
 * Sets up the company database that the delivery-note tests run on, and the helpers that script
 * the windows and read the results. SetUp adds its rows to what the base fixture leaves and keeps
 * the production order's number in ordine_cl, which the purchase order row and componenti() then
 * bind. The two atteso_ helpers register handlers with the driver, so a test calls them before the
 * action that opens the window. The handlers run later, while that window is up, and reach the
 * tables through admin(). The remaining helpers change a setting or return rows as text, in row
 * order.
 */
#include "ddt_conto_lavoro_di_prova.h"

#include "DMARC.h"
#include "ModalResult.h"
#include "QVDDTCLAV.h"
#include "TField.h"
#include "query_vx.h"

namespace prova_ddtcl {

namespace {

QString dcl(const char* testo) { return QString::fromUtf8(testo); }

} // namespace

void DbDdtContoLavoro::SetUp()
{
    DbContoLavoro::SetUp();
    registra_classe<TGESDDTFCL>(dcl("TGESDDTF"));
    programma(dcl("DDTCLAV"), dcl("materiali da spedire al terzista"));
    for (const char* d : {"MAG", "TER", "MP", "PF1"})
        produzione->deposito(dcl(d));
    // SCL names CCL and deposit TER as its linked movement; CCL has empty links, so the chain ends
    // there.
    esegui_ditta(dcl("insert into tmo (codice, esistenza, tmo_codice_collegato, tma_codice_collegato) values "
                     "('SCL', 'decrementa', 'CCL', 'TER'), ('CCL', 'incrementa', '', '')"));
    esegui_ditta(dcl("insert into tdo (codice, descrizione, tipo_documento, tmo_codice, tma_codice) values "
                     "('DCL', 'ddt conto lavoro', 'ddt fornitori', 'SCL', 'MAG')"));
    esegui_ditta(dcl("insert into tcd (codice, note) values ('AP1', 'inizio lavorazione'), "
                     "('CH1', 'fine lavorazione')"));
    // An update, so the OCL row has to be there already from the base set-up; with no such row
    // nothing would be written.
    esegui_ditta(dcl("update tda set tdo_codice_presso_terzi = 'DCL', tcd_codice_apertura_presso_ter = 'AP1', "
                     "tcd_codice_chiusura_presso_ter = 'CH1' where codice = 'OCL'"));
    esegui_ditta(dcl("insert into tub (codice, ubicazione_unica) values ('U1', 'si')"));
    for (const auto& [codice, descrizione] :
         {std::pair{"C1", "vite"}, std::pair{"C2", "dado"}, std::pair{"C3", "rondella"}})
        produzione->articolo(dcl(codice),
                             {{dcl("descrizione1"), dcl(descrizione)},
                              {dcl("descrizione2"), dcl("zincata")},
                              {dcl("tipo_articolo"), dcl("fiscale")},
                              {dcl("tub_codice"), dcl("U1")}});
    // Each component names MAG as its deposit while the order's header says MP, so a test can tell
    // which of the two was used.
    const auto componente = [](const char* art, double quantita) {
        return vx_test::Campi{
            {dcl("art_codice"), dcl(art)}, {dcl("quantita"), quantita}, {dcl("tma_codice"), dcl("MAG")}};
    };
    ordine_cl = produzione->ordine(dcl("SL"), 10,
                                   {{dcl("frn_codice"), dcl("F1")},
                                    {dcl("numero_documento"), 15},
                                    {dcl("data_documento"), QDate(2024, 6, 1)},
                                    {dcl("tma_codice_materie_prime"), dcl("MP")},
                                    {dcl("tma_codice_finiti"), dcl("PF1")},
                                    {dcl("cms_codice"), dcl("J1")},
                                    {dcl("tipologia"), dcl("T1")}},
                                   {componente("C1", 10), componente("C2", 20), componente("C3", 5)});
    esegui_ditta(dcl("insert into oat (progressivo, numero_documento, serie_documento, data_documento, frn_codice, "
                     "tda_codice, situazione, descrizione1, via, cap, citta, provincia, tna_codice, tsp_codice, "
                     "tpo_codice) values (70, 7, 'A', '2024-05-02', 'F1', 'OCL', 'inserito', 'Reparto forni', "
                     "'via Roma 1', '23900', 'Lecco', 'LC', 'IT', 'TS1', 'PO1')"));
    // Has to follow the creation of the order: ordine_cl is bound as the origin that ties row 10
    // of purchase order 70 to it.
    esegui_ditta(dcl("insert into oar (progressivo, riga, art_codice, descrizione1, descrizione2, documento_origine, "
                     "doc_progressivo_origine, doc_riga_origine) values (70, 10, 'SL', 'telaio', 'saldato', "
                     "'produzione', :p, 0)"),
                 {ordine_cl});
}

// `aperti` is held by reference until the window opens, so the list must outlive that moment.
void DbDdtContoLavoro::atteso_ddt(QList<ddt_aperto>& aperti)
{
    driver->handle_form(dcl("GESDDTFCL"), [this, &aperti](QWidget* w) {
        ddt_aperto a;
        a.progressivo = dynamic_cast<vx_test::TLANCIATOCL*>(w)->codice.toInt();
        // Counted through admin() and not through the session under test, so a note still in an
        // open transaction gives 0 and confermato stays false.
        a.confermato = admin().scalar(QStringLiteral("select count(*) from `%1`.dvt where progressivo = %2")
                                          .arg(names().ditta)
                                          .arg(a.progressivo)) == QLatin1String("1");
        aperti << a;
        return int(vcl::mrOk);
    });
}

// The choices and `evasione` are copied into the handler, so temporaries will do; `visto` may be
// null, otherwise it must live until the dialog has run.
void DbDdtContoLavoro::atteso_dialogo(const QList<std::pair<int, double>>& scelte, const QString& evasione,
                                      dialogo_visto* visto)
{
    driver->handle_form(dcl("DDTCLAV"), [this, scelte, evasione, visto](QWidget* w) {
        auto* d = dynamic_cast<TDDTCLAV*>(w);
        if (visto)
            *visto = {d->progressivo, d->tma_codice_controllo,
                      d->tdo ? d->tdo->FieldByName(dcl("codice"))->AsString() : QString()};
        // Quantities go straight into the order's rows: {2, 7.5} sets ddtclav_quantita to 7.5 on
        // row 2. Rows not listed keep what they hold.
        for (const auto& [riga, quantita] : scelte)
            admin().exec(
                QStringLiteral("update `%1`.opr set ddtclav_quantita = %2 where progressivo = %3 and riga = %4")
                    .arg(names().ditta)
                    .arg(quantita)
                    .arg(d->progressivo)
                    .arg(riga));
        d->evasione = evasione;
        return int(vcl::mrOk);
    });
}

void DbDdtContoLavoro::impostazione(const QString& tabella, const QString& colonna, const QString& valore)
{
    // Table and column names cannot be bound, so they are put into the text; the value is bound.
    esegui_arc(QStringLiteral("update %1 set %2 = :v where codice = 'T1'").arg(tabella, colonna), {valore});
    riapri();
}

QStringList DbDdtContoLavoro::righe_ddt(int progressivo)
{
    // The casts to double drop a decimal column's trailing zeros, so that ten compares as "10".
    return righe(dcl("select art_codice, cast(quantita as double), documento_origine, doc_progressivo_origine, "
                     "doc_riga_origine, "
                     "no_impegnato, riga_ddt, note from dvr where progressivo = :p order by riga"),
                 {progressivo});
}

QStringList DbDdtContoLavoro::componenti()
{
    return righe(dcl("select riga, cast(quantita_spedita as double), cast(ddtclav_quantita as double) from opr where "
                     "progressivo = :p "
                     "order by riga"),
                 {ordine_cl});
}

} // namespace prova_ddtcl

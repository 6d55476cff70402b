// The production-order screen's stock displays: the finished article's and
// the current component's stock in their deposit, over the firm's own
// deposits and in the principal deposit; the deposit and total displays
// follow their queries through data sources the screen may detach, and
// all six are read again when an article is left, the rows scroll or the
// header changes state.
#include "QVGESORDP.h"

#include "DMARC.h"
#include "FormatFloat.h"
#include "TDataSource.h"
#include "TField.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// Without a group by, the sum returns one row even if the article has no stock records, and
// coalesce makes it 0 instead of null. A blank display therefore means that the query was not run,
// not that stock is missing. The same text serves the principal deposit, with another tma_codice.
const char* const testo_mag_deposito = "select coalesce(sum(esistenza), 0) esistenza from mag where art_codice = "
                                       ":art_codice and tma_codice = :tma_codice";
// The total counts just the deposits marked as the firm's own: 10 in an own deposit and 5 in one
// that is not give 10.
const char* const testo_mag_totale = "select coalesce(sum(mag.esistenza), 0) esistenza from mag inner join tma on "
                                     "tma.codice = mag.tma_codice where mag.art_codice = :art_codice and "
                                     "tma.proprieta = 'si'";

QString testo_esistenza(const TDataSet* q)
{
    // A null, closed or empty query gives a blank text, which is how a display is cleared.
    if (!q || !q->Active() || q->IsEmpty())
        return QString();
    return vcl::FormatFloat(ARC->formati.maschera_quantita, q->FieldByName(QStringLiteral("esistenza"))->AsFloat());
}

} // namespace

void TGESORDP::crea_esistenze()
{
    // The queries are created before the sources, because assegna_dataset at the end attaches the
    // one to the other.
    mag_deposito_finito = vcl::query(this, "mag_deposito_finito", ARC->arcdit, testo_mag_deposito);
    mag_totale_finito = vcl::query(this, "mag_totale_finito", ARC->arcdit, testo_mag_totale);
    mag_principale_finito = vcl::query(this, "mag_principale_finito", ARC->arcdit, testo_mag_deposito);
    mag_deposito_materia_prima = vcl::query(this, "mag_deposito_materia_prima", ARC->arcdit, testo_mag_deposito);
    mag_totale_materia_prima = vcl::query(this, "mag_totale_materia_prima", ARC->arcdit, testo_mag_totale);
    mag_principale_materia_prima = vcl::query(this, "mag_principale_materia_prima", ARC->arcdit, testo_mag_deposito);
    const auto sorgente = [this](TDataSource*& ds, const char* nome, trzedit_vx* display) {
        ds = new TDataSource(this);
        ds->setObjectName(QLatin1String(nome));
        // display is captured by value: the handler outlives this lambda's call, and a reference
        // to the parameter would dangle.
        ds->OnDataChange = [display](TDataSource* s, TField*) {
            // Detaching tells too: the display keeps what it showed.
            if (s->DataSet())
                display->set_Text(testo_esistenza(s->DataSet()));
        };
    };
    sorgente(mag_deposito_finito_ds, "mag_deposito_finito_ds", v_esistenza_deposito_finito);
    sorgente(mag_totale_finito_ds, "mag_totale_finito_ds", v_esistenza_totale_finito);
    sorgente(mag_deposito_materia_prima_ds, "mag_deposito_materia_prima_ds", v_esistenza_deposito_materia_prima);
    sorgente(mag_totale_materia_prima_ds, "mag_totale_materia_prima_ds", v_esistenza_totale_materia_prima);
    assegna_dataset();
}

void TGESORDP::assegna_dataset()
{
    TGESDOC::assegna_dataset();
    // Needs the four sources to exist, so crea_esistenze must have run first. Attaching a source
    // makes its display follow the query again.
    mag_deposito_finito_ds->set_DataSet(mag_deposito_finito);
    mag_totale_finito_ds->set_DataSet(mag_totale_finito);
    mag_deposito_materia_prima_ds->set_DataSet(mag_deposito_materia_prima);
    mag_totale_materia_prima_ds->set_DataSet(mag_totale_materia_prima);
}

void TGESORDP::annulla_dataset()
{
    TGESDOC::annulla_dataset();
    // The sources are detached but the queries stay as they are, so stock can still be read
    // without touching these four displays. assegna_dataset is the counterpart that restores them.
    for (TDataSource* ds :
         {mag_deposito_finito_ds, mag_totale_finito_ds, mag_deposito_materia_prima_ds, mag_totale_materia_prima_ds})
        ds->set_DataSet(nullptr);
}

QString TGESORDP::deposito_principale()
{
    QString deposito;
    // The order type's principal deposit comes first. The firm's setting is used when the type
    // cannot be read or leaves the field empty.
    if (leggi_tipo())
        deposito = top->FieldByName(QStringLiteral("tma_codice_principale"))->AsString();
    return deposito.isEmpty() ? impostazione_ditta(QStringLiteral("tma_codice_principale")) : deposito;
}

void TGESORDP::leggi_esistenze(bool finito, const QString& articolo, const QString& deposito)
{
    // One line per display: deposit, total and principal. The principal line has no source, and
    // its deposit is not looked up when there is no article.
    const struct {
        TMyQuery_vx* q;
        bool totale;
        TDataSource* ds;
        trzedit_vx* display;
        QString tma;
    } esistenze[] = {
        {finito ? mag_deposito_finito : mag_deposito_materia_prima, false,
         finito ? mag_deposito_finito_ds : mag_deposito_materia_prima_ds,
         finito ? v_esistenza_deposito_finito : v_esistenza_deposito_materia_prima, deposito},
        {finito ? mag_totale_finito : mag_totale_materia_prima, true,
         finito ? mag_totale_finito_ds : mag_totale_materia_prima_ds,
         finito ? v_esistenza_totale_finito : v_esistenza_totale_materia_prima, QString()},
        {finito ? mag_principale_finito : mag_principale_materia_prima, false, nullptr,
         finito ? v_esistenza_principale_finito : v_esistenza_principale_materia_prima,
         articolo.isEmpty() ? QString() : deposito_principale()},
    };
    // An open query with an attached source is displayed by OnDataChange. The text is written
    // directly for the principal display and, to blank it, for a closed query whose source is
    // attached; a detached display is left untouched.
    for (const auto& e : esistenze) {
        // The total needs the article alone, the other two also a deposit. With an article but no
        // order deposit, the deposit display goes blank while the total is still read.
        if (articolo.isEmpty() || (!e.totale && e.tma.isEmpty()))
            e.q->Close();
        else if (e.totale)
            e.q->apri({{"art_codice", articolo}});
        else
            e.q->apri({{"art_codice", articolo}, {"tma_codice", e.tma}});
        // The principal display has no source; a closed query tells its
        // source nothing.
        if (!e.ds || (!e.q->Active() && e.ds->DataSet()))
            e.display->set_Text(testo_esistenza(e.q));
    }
}

void TGESORDP::aggiorna_esistenze_finito()
{
    if (tabella->Active())
        leggi_esistenze(true, campo("art_codice"), campo("tma_codice_finiti"));
}

void TGESORDP::aggiorna_esistenze_materia_prima()
{
    // With no current row both values are empty, so the three component queries are closed instead
    // of keeping the stock of the last row seen.
    const bool riga = tabella_righe->Active() && !tabella_righe->IsEmpty();
    const auto valore = [this, riga](const char* nome) {
        return riga ? tabella_righe->FieldByName(QLatin1String(nome))->AsString() : QString();
    };
    leggi_esistenze(false, valore("art_codice"), valore("tma_codice"));
}

void TGESORDP::stato_testata_cambiato()
{
    // The "storno evasione" rule follows here, with the browse state as its condition.
    aggiorna_esistenze_finito();
}

// Reached from tabella_righeafterscroll once the base class has finished, so the fields read
// belong to the new row.
void TGESORDP::righe_scorse() { aggiorna_esistenze_materia_prima(); }

/*
 * Runs the modal grid in which the user picks one open customer-order row of an article. The
 * caller sets `art_codice` and `chiamante` before the show; FormShow looks the kind up in a fixed
 * table, builds the query around that kind's table and titles the two sum columns. Enter or a
 * double click reaches scegli, which copies the current record into the output fields and closes
 * with mrOk. FormShow zeroes `progressivo` and `riga` first, so closing without a choice reads as
 * no row.
 */
#include "QVVISOVR01.h"

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzButton.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// What each calling kind sums for a customer-order row: its table (fixed
// here, never taken from data) and the captions of the two sums.
struct somme_chiamante {
    const char* chiamante;
    const char* tabella;
    const char* quantita;
    const char* evasa;
};

// A new calling kind needs a line here, and its table must have ovr_progressivo, ovr_riga,
// quantita and quantita_evasa, because the query sums by those names.
constexpr somme_chiamante somme_chiamanti[] = {
    {"gesordp1", "opt", "produzione", "prodotta"},
    {"gesordrc", "ord", "produzione", "prodotta"},
    {"gesacq02", "oar", "ordinata", "consegnata"},
};

const somme_chiamante* somme_di(const QString& chiamante)
{
    for (const somme_chiamante& s : somme_chiamanti)
        if (chiamante == QLatin1String(s.chiamante))
            return &s;
    // FormShow turns this null into an exception before it touches the query.
    return nullptr;
}

QString testo_righe_aperte(const QString& tabella)
{
    // The sums are grouped per order row before the join, so two linked documents of 30 and 20
    // pieces give one grid row with 50, not two rows. A row without links stays in through the
    // left join, with 0 from coalesce. The table name is concatenated because SQL can't bind a
    // name; the article is bound.
    return QStringLiteral(
               "select cli.codice cli_codice, cli.descrizione1, cli.citta, ovt.serie_documento, ovt.numero_documento, "
               "ovt.data_documento, ovr.quantita, ovr.quantita - ovr.quantita_evasa quantita_evadere, "
               "coalesce(somme.ord_quantita, 0) ord_quantita, coalesce(somme.ord_quantita_evasa, 0) "
               "ord_quantita_evasa, ovr.quantita_approntata, ovr.progressivo, ovr.riga, ovr.quantita_collo, "
               "ovr.tim_codice from ovr inner join ovt on ovt.progressivo = ovr.progressivo inner join cli on "
               "cli.codice = ovt.cli_codice left join (select ovr_progressivo, ovr_riga, sum(quantita) ord_quantita, "
               "sum(quantita_evasa) ord_quantita_evasa from ") +
        tabella +
        QStringLiteral(" where ovr_progressivo <> 0 group by ovr_progressivo, ovr_riga) somme on "
                       "somme.ovr_progressivo = ovr.progressivo and somme.ovr_riga = ovr.riga where ovr.art_codice = "
                       ":art_codice and ovr.situazione in ('inserito', 'evaso parziale') order by cli.descrizione1, "
                       "ovr.progressivo, ovr.riga");
}

} // namespace

TVISOVR01::TVISOVR01(QWidget* owner) : TBASE(owner) {}

void TVISOVR01::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VISOVR01  Righe ordini clienti da evadere"));
    resize(900, 400);
    query = vcl::query(this, QStringLiteral("query"), ARC ? ARC->arcdit : nullptr, QString());
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {10, 10, 880, 340});
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(create_ds(query, QStringLiteral("query_ds")));
    // FormShow reaches these columns by position: 6 and 7 are the two left untitled here, and
    // those from 4 on are quantities. Inserting or moving a column means changing the indexes
    // there.
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"cli_codice", "cliente", 80}, std::tuple{"descrizione1", "descrizione", 220},
          std::tuple{"numero_documento", "numero", 70}, std::tuple{"data_documento", "data", 80},
          std::tuple{"quantita", "quantità", 80}, std::tuple{"quantita_evadere", "evadere", 80},
          std::tuple{"ord_quantita", "", 80}, std::tuple{"ord_quantita_evasa", "", 80},
          std::tuple{"quantita_approntata", "approntata", 80}})
        v_griglia->Columns()->Add(QLatin1String(campo), QString::fromUtf8(titolo), larghezza);
    v_griglia->OnDblClick = [this](QObject*) { scegli(); };
    v_annulla = vcl::componente<vcl::TRzButton>(this, QStringLiteral("v_annulla"), {795, 360, 95, 28},
                                                QStringLiteral("Annulla"));
    v_annulla->set_ModalResult(vcl::mrCancel);
}

void TVISOVR01::FormShow()
{
    TBASE::FormShow();
    progressivo = 0;
    riga = 0;
    const somme_chiamante* somme = somme_di(chiamante);
    if (!somme)
        throw vcl::Exception(QStringLiteral("chiamante non previsto: ") + chiamante);
    query->Close();
    query->SQL().set_Text(testo_righe_aperte(QLatin1String(somme->tabella)));
    query->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    query->Open();
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    colonne->Items(6)->Title()->set_Caption(QLatin1String(somme->quantita));
    colonne->Items(7)->Title()->set_Caption(QLatin1String(somme->evasa));
    for (int i = 4; i < colonne->Count(); ++i)
        colonne->Items(i)->set_DisplayFormat(ARC->formati.maschera_quantita);
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TVISOVR01::scegli()
{
    // With no record there is nothing to hand back, so the form stays open.
    if (!query->Active() || query->IsEmpty())
        return;
    const auto f = [this](const char* nome) { return query->FieldByName(QLatin1String(nome)); };
    progressivo = f("progressivo")->AsInteger();
    riga = f("riga")->AsInteger();
    // Ordered less fulfilled: 100 ordered with 30 fulfilled hands back 70.
    quantita = f("quantita_evadere")->AsFloat();
    // For "gesordrc" the two pack fields keep the values they had before.
    if (chiamante != QLatin1String("gesordrc")) {
        quantita_collo = f("quantita_collo")->AsFloat();
        tim_codice = f("tim_codice")->AsString();
    }
    set_ModalResult(vcl::mrOk);
    close();
}

void TVISOVR01::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Qt marks the keypad's Enter with KeypadModifier; the mask drops it, so both Enter keys count
    // as unmodified.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (vcl::tasto_invio(key) && m == Qt::NoModifier) {
        key = 0;
        scegli();
        return;
    }
    TBASE::FormKeyDown(key, shift);
    // Tested after the base handler and on the key as it left it, so a key zeroed there does not
    // close the form here.
    if (key == Qt::Key_Escape && m == Qt::NoModifier) {
        key = 0;
        progressivo = 0;
        riga = 0;
        set_ModalResult(vcl::mrCancel);
        close();
    }
}

void inizializza_QVVISOVR01() { vcl::register_form<TVISOVR01>(QStringLiteral("TVISOVR01")); }

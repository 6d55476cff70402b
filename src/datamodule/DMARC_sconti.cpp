// Discount chains: the chain of given percentages found or created with the
// next free code, and the chain dialog over a discount-code edit.
#include "DMARC.h"

#include "ClassRegistry.h"
#include "TMyConnection.h"
#include "Exception.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "SysUtils.h"
#include "TDataSource.h"
#include "TRzDBEdit.h"
#include "crea_form_registrata.h"
#include "TField.h"
#include "TParams.h"
#include "query_vx.h"
#include "tfinestra_sconti.h"
#include "transazione.h"
#include "tschermata_lanciabile.h"

#include <array>

namespace {

using percentuali_sconto = std::array<double, 8>;

QString nome_percentuale(int i) { return QStringLiteral("percentuale_%1").arg(i + 1, 2, 10, QChar(u'0')); }

// The net multiplier in per cent: the factors up to the last percentage
// that is not 0 (a 0 before it counts as 100); 100 when all are 0.
double percentuale_totale_catena(const QString& sconto_maggiorazione, const percentuali_sconto& p)
{
    int n = 0;
    for (int i = 0; i < 8; ++i)
        if (p[i] != 0)
            n = i + 1;
    const double segno = sconto_maggiorazione == QLatin1String("sconto") ? -1 : 1;
    double totale = 100;
    for (int i = 0; i < n; ++i)
        totale = totale * (100 + segno * p[i]) / 100;
    return totale;
}

QString descrizione_catena(const percentuali_sconto& p)
{
    QString testo = vcl::FloatToStr(p[0]);
    for (int i = 1; i < 8; ++i)
        if (p[i] != 0)
            testo += u'+' + vcl::FloatToStr(p[i]);
    return testo;
}

// 1 + the highest code whose first four characters are digits, to four digits.
// A locking read: inside a caller's transaction it waits for a row another
// program has written and not yet committed, and then sees it.
QString prossimo_codice_sconto(const TARC& modulo)
{
    const auto query = db::query(modulo.arcdit,
                                 QStringList{QStringLiteral("select max(codice) codice from tsm"),
                                             QStringLiteral("where mid(codice, 1, 1) regexp '[0-9]'"),
                                             QStringLiteral("and mid(codice, 2, 1) regexp '[0-9]'"),
                                             QStringLiteral("and mid(codice, 3, 1) regexp '[0-9]'"),
                                             QStringLiteral("and mid(codice, 4, 1) regexp '[0-9]'"),
                                             QStringLiteral("for update")}
                                     .join(u'\n'));
    query->Open();
    QString codice;
    formatta_intero_zeri(vcl::StrToIntDef(query->FieldByName(QStringLiteral("codice"))->AsString(), 0) + 1, 4, 0,
                         codice);
    return codice;
}

// Seconds a program waits for another one drawing a chain code.
constexpr int attesa_codice_sconto = 30;

// One program at a time draws a new code of a company: the lock is held from
// the search of the chain to the commit of its row, so the next program finds
// the row (or the chain) written and draws after it instead of colliding.
class blocco_codici_sconto {
public:
    explicit blocco_codici_sconto(TMyConnection* connessione)
        : connessione_(connessione), nome_(QStringLiteral("vx_tsm_") + connessione->Database())
    {
        TMyQuery_vx q(nullptr);
        q.set_Connection(connessione);
        q.SQL().set_Text(QStringLiteral("select get_lock(:nome, :attesa)"));
        q.ParamByName(QStringLiteral("nome"))->set_AsString(nome_);
        q.ParamByName(QStringLiteral("attesa"))->set_AsInteger(attesa_codice_sconto);
        q.Open();
        if (q.Fields(0)->AsInteger() != 1)
            throw vcl::Exception(
                QStringLiteral("codici delle catene di sconto occupati da un altro utente\r\nriprovare"));
    }
    ~blocco_codici_sconto()
    {
        try {
            connessione_->ExecSQL(QStringLiteral("do release_lock(:nome)"), {{"nome", nome_}});
        } catch (const std::exception&) {
            // The connection is gone, and the lock with it.
        }
    }
    blocco_codici_sconto(const blocco_codici_sconto&) = delete;
    blocco_codici_sconto& operator=(const blocco_codici_sconto&) = delete;

private:
    TMyConnection* connessione_;
    QString nome_;
};

// The dialog by its registered name, with the interface the module talks to.
vcl::form_ptr<vcl::TForm> crea_finestra_sconti()
{
    const QString classe = QStringLiteral("TSCONTIPERC");
    const vcl::RegisteredClass* registrata = vcl::FindClass(classe);
    if (!registrata)
        throw vcl::Exception(QStringLiteral("la finestra degli sconti ") + classe +
                             QStringLiteral(" non è disponibile"));
    auto form = vcl::scoped(crea_form_registrata(*registrata, vcl::modal_owner()));
    if (!dynamic_cast<tfinestra_sconti*>(form.get()))
        throw vcl::Exception(QStringLiteral("la classe ") + classe +
                             QStringLiteral(" non è una finestra degli sconti"));
    return form;
}

} // namespace

void TARC::cerca_crea_sconto(const QString& sconto_maggiorazione, QString& tsm_codice, double percentuale_01,
                             double percentuale_02, double percentuale_03, double percentuale_04, double percentuale_05,
                             double percentuale_06, double percentuale_07, double percentuale_08)
{
    tsm_codice.clear();
    const percentuali_sconto p{percentuale_01, percentuale_02, percentuale_03, percentuale_04,
                               percentuale_05, percentuale_06, percentuale_07, percentuale_08};
    const auto tsm = db::query(
        arcdit,
        QStringList{QStringLiteral("select * from tsm"),
                    QStringLiteral("where sconto_maggiorazione = :sconto_maggiorazione"),
                    QStringLiteral("and percentuale_01 = :percentuale_01 and percentuale_02 = :percentuale_02 "
                                   "and percentuale_03 = :percentuale_03"),
                    QStringLiteral("and percentuale_04 = :percentuale_04 and percentuale_05 = :percentuale_05 "
                                   "and percentuale_06 = :percentuale_06"),
                    QStringLiteral("and percentuale_07 = :percentuale_07 and percentuale_08 = :percentuale_08")}
            .join(u'\n'));
    tsm->ParamByName(QStringLiteral("sconto_maggiorazione"))->set_AsString(sconto_maggiorazione);
    for (int i = 0; i < 8; ++i)
        tsm->ParamByName(nome_percentuale(i))->set_AsFloat(p[i]);

    if (riapri_query(tsm.get())) {
        tsm_codice = tsm->FieldByName(QStringLiteral("codice"))->AsString();
        return;
    }
    // Not there: looked for again under the company's lock, since another
    // program may have written this very chain meanwhile. The lock is
    // released after the commit (the destructors run in reverse order).
    const blocco_codici_sconto blocco(arcdit);
    auto propria = transazione::propria(arcdit);
    if (riapri_query(tsm.get())) {
        tsm_codice = tsm->FieldByName(QStringLiteral("codice"))->AsString();
        return;
    }
    const QString codice = prossimo_codice_sconto(*this);
    tsm->Append();
    tsm->FieldByName(QStringLiteral("codice"))->set_AsString(codice);
    tsm->FieldByName(QStringLiteral("sconto_maggiorazione"))->set_AsString(sconto_maggiorazione);
    tsm->FieldByName(QStringLiteral("descrizione"))->set_AsString(descrizione_catena(p));
    for (int i = 0; i < 8; ++i)
        tsm->FieldByName(nome_percentuale(i))->set_AsFloat(p[i]);
    tsm->FieldByName(QStringLiteral("percentuale_totale"))
        ->set_AsFloat(percentuale_totale_catena(sconto_maggiorazione, p));
    tsm->Post();
    propria.conferma();
    tsm_codice = codice;
}

void TARC::apri_sconti_percentuali(vcl::TRzEdit* campo)
{
    const QString testo = campo->Text();
    QString nuovo = testo;
    {
        const auto form = crea_finestra_sconti();
        const auto* lanciabile = dynamic_cast<const tschermata_lanciabile*>(form.get());
        if (!lanciabile || lanciabile->esegui_form) {
            auto* finestra = dynamic_cast<tfinestra_sconti*>(form.get());
            finestra->tsm_codice = testo;
            form->ShowModal();
            nuovo = finestra->tsm_codice;
        }
    }
    if (nuovo == testo)
        return;
    auto* legato = dynamic_cast<vcl::TRzDBEdit*>(campo);
    if (!legato) {
        campo->set_Text(nuovo);
        return;
    }
    TDataSet* dataset = legato->DataSource() ? legato->DataSource()->DataSet() : nullptr;
    if (dataset && dataset_in_modifica(dataset))
        dataset->FieldByName(legato->DataField())->set_AsString(nuovo);
}

// TFORMBASE's record notes: a note shown on request, and the note that pops
// up by itself when a validated code names a record whose note is due for
// the logged-in user.
#include "QVFORMBASE.h"

#include <QDate>

#include "DMARC.h"
#include "FormKit.h"
#include "QVPOSTIT.h"
#include "TField.h"
#include "TParams.h"
#include "campo_sessione.h"
#include "query_vx.h"

namespace {

const QString select_iniziale = QStringLiteral("select ");
const QString from_parola = QStringLiteral("from ");

bool nota_in_corso(const TDataSet* pit)
{
    const QDate oggi = QDate::currentDate();
    const TField* inizio = pit->FieldByName(QStringLiteral("data_inizio"));
    const TField* fine = pit->FieldByName(QStringLiteral("data_fine"));
    return (inizio->IsNull() || inizio->AsDate() <= oggi) && (fine->IsNull() || fine->AsDate() >= oggi);
}

} // namespace

QString tabella_principale_select(const QString& sql)
{
    const QString basso = sql.toLower();
    int livello = 0;
    for (qsizetype i = 0; i < basso.size(); ++i) {
        const QStringView resto = QStringView(basso).mid(i);
        if (resto.startsWith(select_iniziale)) {
            ++livello;
        } else if (resto.startsWith(from_parola) && --livello == 0) {
            const QString dopo = resto.mid(from_parola.size()).toString().trimmed();
            return dopo.section(u' ', 0, 0);
        }
    }
    return QString();
}

void TFORMBASE::mostra_postit(const QString& tabella_postit, int id_postit)
{
    const auto nota = vcl::create_scoped_form<TPOSTIT>(nullptr);
    nota->nome = tabella_postit;
    nota->id = id_postit;
    nota->ShowModal();
}

void TFORMBASE::controllo_postit(TMyQuery_vx* q)
{
    if (q->Connection() != ARC->arcdit || ARC->comportamento.controllo_in_uscita || controllo_campi_in_corso ||
        impostazione_ditta(QStringLiteral("postit_in_ricerca")) != si)
        return;
    // A note is a courtesy: whatever goes wrong here must not stop the
    // validation of the code.
    try {
        QString sql = q->SQL().Text();
        if (!sql.toLower().startsWith(select_iniziale))
            return;
        sql.replace(u'\n', u' ').replace(u'\r', u' ');
        const QString tabella_nota = tabella_principale_select(sql);
        if (tabella_nota.isEmpty())
            return;
        // "select <table>.id,* ..." is refused by the server (a bare * must
        // come first) and would stay in the query, breaking every later
        // check. A * list already carries the main table's id as its first
        // "id", the tables coming in their from order; so the text stays.
        q->Close();
        q->Open();
        const TField* id_record = q->FindField(QStringLiteral("id"));
        if (!id_record || q->IsEmpty())
            return;
        const int id_nota = id_record->AsInteger();
        TMyQuery_vx* pit = ARC->pit;
        pit->Close();
        pit->ParamByName(QStringLiteral("tabella"))->set_AsString(tabella_nota.toLower());
        pit->ParamByName(QStringLiteral("id_archivio"))->set_AsInteger(id_nota);
        pit->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
        pit->Open();
        if (!pit->IsEmpty() && nota_in_corso(pit))
            mostra_postit(tabella_nota, id_nota);
    } catch (const std::exception&) {
    }
}

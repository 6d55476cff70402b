/*
 * Moves the session to another company and financial year. The small methods answer single
 * questions: whether a company or year exists, is denied to the user or is imposed by the session.
 * conferma makes the move: it reloads the year's row, points the arcdit connection at the
 * company's database, sets the server variables there and only then copies the row into the module
 * that the rest of the program reads. On request the choice is also written into other users'
 * records.
 */
#include "scelta_ditta_esercizio.h"

#include "DMARC.h"
#include "DateEpoch.h"
#include "Exception.h"
#include "SysUtils.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "cartelle_ditta.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

// The company's dates are never invalid: a Null one is the zero date.
QDate data_o_zero(const QDate& d) { return d.isValid() ? d : vcl::zero_date(); }

} // namespace

// Sets all the variables in one statement. MySQL keeps @ variables per connection, so another
// connection does not see them and a new one starts without them.
void imposta_variabili_ditta(TMyConnection* connessione, const QString& ditta, const QString& esercizio,
                             const QDate& data_inizio, const QDate& data_bilancio, const QString& precedente,
                             const QDate& data_inizio_precedente, const QDate& data_bilancio_precedente,
                             int decimali_prezzo_ven, int decimali_prezzo_acq, const QString& utente)
{
    // An invalid QDate would turn into an empty text, so the zero date takes its place and the
    // server gets a date in each case.
    const auto giorno = [](const QDate& d) { return (d.isValid() ? d : vcl::zero_date()).toString(Qt::ISODate); };
    connessione->ExecSQL(QStringLiteral("set @dit_codice = :dit_codice, @ese_codice = :ese_codice, "
                                        "@data_inizio = :data_inizio, @data_bilancio = :data_bilancio, "
                                        "@ese_codice_precedente = :ese_codice_precedente, "
                                        "@data_inizio_precedente = :data_inizio_precedente, "
                                        "@data_bilancio_precedente = :data_bilancio_precedente, "
                                        "@decimali_prezzo_ven = :decimali_prezzo_ven, "
                                        "@decimali_prezzo_acq = :decimali_prezzo_acq, @utn_codice = :utn_codice"),
                         {{"dit_codice", ditta},
                          {"ese_codice", esercizio},
                          {"data_inizio", giorno(data_inizio)},
                          {"data_bilancio", giorno(data_bilancio)},
                          {"ese_codice_precedente", precedente},
                          {"data_inizio_precedente", giorno(data_inizio_precedente)},
                          {"data_bilancio_precedente", giorno(data_bilancio_precedente)},
                          {"decimali_prezzo_ven", decimali_prezzo_ven},
                          {"decimali_prezzo_acq", decimali_prezzo_acq},
                          {"utn_codice", utente}});
}

// Takes the values from the module, so it suits a connection that has to follow the company
// already active. conferma needs the other overload, because it sets the variables before the
// module changes.
void imposta_variabili_ditta(TMyConnection* connessione, const TARC& modulo)
{
    // Before a company is chosen there is nothing to set, and the connection is left alone.
    if (modulo.sessione.ditta_attiva.isEmpty())
        return;
    imposta_variabili_ditta(connessione, modulo.sessione.ditta_attiva, modulo.esercizio.esercizio_attivo,
                            modulo.esercizio.data_inizio_esercizio, modulo.esercizio.data_bilancio_esercizio,
                            modulo.esercizio.esercizio_precedente, modulo.esercizio.data_inizio_esercizio_precedente,
                            modulo.esercizio.data_bilancio_esercizio_precedente, modulo.formati.decimali_prezzo_ven,
                            modulo.formati.decimali_prezzo_acq, modulo.sessione.utente_attivo);
}

// Only the statements are fixed here; the parameter values come with each call of apri.
scelta_ditta_esercizio::scelta_ditta_esercizio(TARC& modulo) : modulo_(modulo)
{
    tabella_controllo_dit = db::query(modulo.arc,
                                      QStringLiteral("select codice, descrizione1 from dit where codice = :codice"));
    // The left join on the previous year keeps a year that has none: its previous dates are then
    // Null, which conferma turns into the zero date, and coalesce makes the previous year count as
    // closed ('si'). The aliases keep its columns apart from those of ese.*.
    tabella_controllo_ese = db::query(
        modulo.arc,
        QStringLiteral(
            "select ese.*, e.data_inizio data_inizio_precedente, e.data_fine data_fine_precedente, "
            "e.data_bilancio data_bilancio_precedente, coalesce(e.esercizio_chiuso, 'si') "
            "esercizio_chiuso_precedente, coalesce(e.esercizio_chiuso_magazzino, 'si') "
            "esercizio_chiuso_magazzino_precedente from ese left join ese e on e.dit_codice = ese.dit_codice "
            "and e.codice = ese.esercizio_precedente where ese.dit_codice = :dit_codice and ese.codice = :codice"));
    // The active user is left out through :utente, so varia_per_tutti does not touch his record.
    utn = db::query(modulo.arc, QStringLiteral("select *\nfrom utn\nwhere codice <> 'VELM' and codice <> :utente"));
    // Gives a row for each connection the user has open on the server. The test relies on a user's
    // code being his database login, and the querying account needs the PROCESS privilege to see
    // the connections of others.
    lck_utn = db::query(modulo.arc,
                        QStringLiteral("select information_schema.processlist.user\n"
                                       "from information_schema.processlist\n"
                                       "where information_schema.processlist.user = :utente"));
}

scelta_ditta_esercizio::~scelta_ditta_esercizio() = default;

// True when a row was found. The code is trimmed, so blanks around it do not matter.
bool scelta_ditta_esercizio::controlla_ditta(const QString& ditta)
{
    return tabella_controllo_dit->apri({{"codice", vcl::Trim(ditta)}});
}

// Besides answering, this leaves the year's row open in tabella_controllo_ese, where conferma
// reads it; another call replaces that row.
bool scelta_ditta_esercizio::controlla_esercizio(const QString& ditta, const QString& esercizio)
{
    return tabella_controllo_ese->apri({{"dit_codice", vcl::Trim(ditta)}, {"codice", vcl::Trim(esercizio)}});
}

// Table abd holds denials: a row for the user and company forbids access, and no row allows it.
// The refusal is shown here, so a caller only has to stop on true.
bool scelta_ditta_esercizio::ditta_vietata(const QString& ditta)
{
    if (!modulo_.esiste_record(modulo_.arc, QStringLiteral("abd"), QStringLiteral("utn_codice;dit_codice"),
                               QVariantList{modulo_.sessione.utente_attivo, vcl::Trim(ditta)}))
        return false;
    mostra_messaggio(0, QStringLiteral("l'utente non può accedere alla ditta selezionata"));
    return true;
}

// When the session imposes a company, it overwrites the caller's value and the result is true;
// otherwise `ditta` stays as passed.
bool scelta_ditta_esercizio::ditta_tenuta(QString& ditta) const
{
    if (modulo_.sessione.ditta_imposta.isEmpty())
        return false;
    ditta = modulo_.sessione.ditta_imposta;
    return true;
}

// The same rule for the year, decided independently of the company: either can be imposed alone.
bool scelta_ditta_esercizio::esercizio_tenuto(QString& esercizio) const
{
    if (modulo_.sessione.esercizio_imposto.isEmpty())
        return false;
    esercizio = modulo_.sessione.esercizio_imposto;
    return true;
}

bool scelta_ditta_esercizio::puo_variare_per_tutti() const
{
    if (modulo_.sessione.utente_supervisore)
        return true;
    // modulo_.utn is the module's own user query, not this class's utn, which lists the other
    // users. A closed query, a missing field or an empty result all give false.
    const TField* manutentore = modulo_.utn->Active() ? modulo_.utn->FindField(QStringLiteral("manutentore")) : nullptr;
    return manutentore && !modulo_.utn->IsEmpty() && manutentore->AsString() == QStringLiteral("si");
}

// Works in two stages: first the steps on the connection, which can fail and are answered by going
// back to the former company's database, then the copy into the module. Keep new steps that may
// fail on the connection inside the try.
void scelta_ditta_esercizio::conferma(const QString& ditta, const QString& esercizio, bool storico, bool varia_tutti)
{
    const QString codice_ditta = vcl::Trim(ditta), codice_esercizio = vcl::Trim(esercizio);
    // Run again even if the caller has checked the year, because it also loads the row used below.
    // An unknown year raises before anything has changed.
    if (!controlla_esercizio(codice_ditta, codice_esercizio))
        throw vcl::Exception(QStringLiteral("esercizio ") + codice_esercizio + QStringLiteral(" della ditta ") +
                             codice_ditta + QStringLiteral(" inesistente"));
    const TMyQuery_vx* e = tabella_controllo_ese.get();

    // The company's database first, then the variables: a failure of either
    // leaves the session where it was.
    const QString ditta_precedente = parametri_connessione.codice_ditta;
    try {
        // Set before the call, since imposta_database_ditta is handed only the connection and no
        // company code.
        parametri_connessione.codice_ditta = codice_ditta;
        imposta_database_ditta(modulo_.arcdit);
        // The values are passed one by one because the module still describes the former company
        // at this point.
        imposta_variabili_ditta(modulo_.arcdit, codice_ditta, codice_esercizio, data_o_zero(e->data("data_inizio")),
                                data_o_zero(e->data("data_bilancio")), e->testo("esercizio_precedente"),
                                data_o_zero(e->data("data_inizio_precedente")),
                                data_o_zero(e->data("data_bilancio_precedente")), modulo_.formati.decimali_prezzo_ven,
                                modulo_.formati.decimali_prezzo_acq, modulo_.sessione.utente_attivo);
    } catch (...) {
        // The former code goes back first, so that the second call points the connection at the
        // former database.
        parametri_connessione.codice_ditta = ditta_precedente;
        try {
            imposta_database_ditta(modulo_.arcdit);
        } catch (const std::exception&) {
            // The first error is the one to tell.
        }
        // The inner handler has ended, so this rethrows the error that started the rollback, not
        // one raised during it.
        throw;
    }

    // The connection already stands on the new company. The fields below come from the one row
    // loaded above, so company, year and previous year agree with each other.
    modulo_.sessione.ditta_attiva = codice_ditta;
    modulo_.esercizio.esercizio_attivo = codice_esercizio;
    modulo_.esercizio.esercizio_storico_attivo = storico;
    modulo_.esercizio.data_inizio_esercizio = data_o_zero(e->data("data_inizio"));
    modulo_.esercizio.data_fine_esercizio = data_o_zero(e->data("data_fine"));
    modulo_.esercizio.data_bilancio_esercizio = data_o_zero(e->data("data_bilancio"));
    modulo_.esercizio.esercizio_chiuso = e->testo("esercizio_chiuso");
    modulo_.esercizio.esercizio_chiuso_magazzino = e->testo("esercizio_chiuso_magazzino");
    modulo_.esercizio.esercizio_precedente = e->testo("esercizio_precedente");
    modulo_.esercizio.data_inizio_esercizio_precedente = data_o_zero(e->data("data_inizio_precedente"));
    modulo_.esercizio.data_fine_esercizio_precedente = data_o_zero(e->data("data_fine_precedente"));
    modulo_.esercizio.data_bilancio_esercizio_precedente = data_o_zero(e->data("data_bilancio_precedente"));
    modulo_.esercizio.esercizio_chiuso_precedente = e->testo("esercizio_chiuso_precedente");
    modulo_.esercizio.esercizio_chiuso_magazzino_precedente = e->testo("esercizio_chiuso_magazzino_precedente");
    modulo_.esercizio.esercizio_successivo = e->testo("esercizio_successivo");
    carica_ordini_ricerca(codice_ditta);
    imposta_cartelle_ditta(modulo_, codice_ditta, parametri_connessione.cartella_documenti,
                           cartella_installazione_sessione());

    // Has to come last: varia_per_tutti takes company, year and storico from the module fields
    // filled above.
    if (varia_tutti)
        varia_per_tutti();
}

// Loads three lists of search orders with a single query. Each list ends up with its full number
// of entries, empty texts when the company has no row in dit05, so access by position holds either
// way.
void scelta_ditta_esercizio::carica_ordini_ricerca(const QString& ditta)
{
    // Ties a target list to the short name in its columns and to the number of those columns.
    struct lista_ordine {
        QStringList* lista;
        const char* sigla;
        int voci;
    };
    const lista_ordine liste[] = {{&modulo_.codici.ordine_ricerca_cls, "cls", 11},
                                  {&modulo_.codici.ordine_ricerca_pca, "pca", 11},
                                  {&modulo_.codici.ordine_ricerca_fls, "fls", 10}};
    QStringList colonne;
    // The number is padded to two digits: "cls" with i = 3 gives "ordine_ricerca_cls_03".
    for (const lista_ordine& l : liste)
        for (int i = 1; i <= l.voci; ++i)
            colonne << QStringLiteral("ordine_ricerca_%1_%2").arg(QLatin1String(l.sigla)).arg(i, 2, 10, QChar(u'0'));
    const auto dit05 = db::query(modulo_.arc,
                                 QStringLiteral("select ") + colonne.join(QStringLiteral(", ")) +
                                     QStringLiteral(" from dit05 where codice = :codice"));
    const bool trovata = dit05->apri({{"codice", ditta}});
    // Runs on across the lists, in the order in which the columns were selected: cls takes 0 to
    // 10, pca 11 to 21 and fls 22 to 31. Both loops must therefore walk `liste` the same way.
    int colonna = 0;
    for (const lista_ordine& l : liste) {
        l.lista->clear();
        for (int i = 0; i < l.voci; ++i, ++colonna)
            *l.lista << (trovata ? dit05->Fields(colonna)->AsString() : QString());
    }
}

// Writes the active company, year and storico flag into the records of the users that utn selects,
// one Edit and Post per record.
void scelta_ditta_esercizio::varia_per_tutti()
{
    utn->apri({{"utente", modulo_.sessione.utente_attivo}});
    for (utn->First(); !utn->Eof(); utn->Next()) {
        const QString codice = utn->FieldByName(QStringLiteral("codice"))->AsString();
        // A connected user is reported and skipped; the loop's own Next still moves on, so the
        // remaining users are handled.
        if (lck_utn->apri({{"utente", codice}})) {
            mostra_messaggio(200,
                             QStringLiteral("l'utente ") + lck_utn->Fields(0)->AsString() +
                                 QStringLiteral(" è collegato e non si può modificare"));
            continue;
        }
        utn->Edit();
        utn->FieldByName(QStringLiteral("dit_codice"))->set_AsString(modulo_.sessione.ditta_attiva);
        utn->FieldByName(QStringLiteral("ese_codice"))->set_AsString(modulo_.esercizio.esercizio_attivo);
        utn->FieldByName(QStringLiteral("storico"))
            ->set_AsString(modulo_.esercizio.esercizio_storico_attivo ? QStringLiteral("si") : QStringLiteral("no"));
        utn->Post();
    }
    utn->Close();
    lck_utn->Close();
}

/*
 * Manages the active user's rows of table prf, a single list in which a group row is followed by
 * the program rows that belong to it, with sequenza giving the order. With programma empty the
 * window reorders, deletes, renames and adds groups; with programma set it asks where to insert
 * that program and then closes. The management commands change the table and finish in
 * aggiorna_preferiti, which reloads the main window's favourites and reopens the grid on the same
 * row. Moves write new numbers straight to the table, so the rows already loaded stay out of date
 * until that reopening.
 */
#include "QVPREFERITI.h"

#include <limits>

#include "DMARC.h"
#include "FormKit.h"
#include "QVIMPALF.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "Variants.h"
#include "mostra_messaggio.h"
#include "programmi_aperti.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Keeps the grid still while a command walks the list.
struct griglia_ferma {
    // The destructor restarts the grid even when a command throws. The handlers hold this object
    // in an inner block, so it is gone before the list is reopened.
    TDataSet* d;
    explicit griglia_ferma(TDataSet* dataset) : d(dataset) { d->DisableControls(); }
    ~griglia_ferma() { d->EnableControls(); }
};

// The first column of the first row on the system connection; null without one.
QVariant valore_preferiti(const QString& sql, const QVariantList& valori)
{
    // Values are bound by position, so valori must follow the order in which the parameters appear
    // in the SQL.
    auto q = db::query(ARC->arc, sql);
    for (int i = 0; i < valori.size(); ++i)
        q->Params(i)->set_Value(valori[i]);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

// Covers both forms of no result: an invalid QVariant when there is no row, and the null that
// max() or min() gives over no rows.
bool assente(const QVariant& v) { return !v.isValid() || vcl::VarIsNull(v); }

// Updates the table behind prf_gruppo's back; the loaded row keeps its old number, so a walk
// through the list is not disturbed.
void numera_preferito(int id, int sequenza)
{
    ARC->arc->ExecSQL(QStringLiteral("update prf set sequenza = :sequenza where id = :id"),
                      {{"sequenza", sequenza}, {"id", id}});
}

} // namespace

TPREFERITI::TPREFERITI(QWidget* owner) : TBASE(owner) {}

TPREFERITI::~TPREFERITI() = default;

void TPREFERITI::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("PREFERITI  Gestione programmi preferiti"));
    resize(900, 560);
    using vcl::componente;

    // The connection is null when the form is built without ARC; FormShow, however, needs ARC.
    prf_gruppo = vcl::query(this, QStringLiteral("prf_gruppo"), ARC ? ARC->arc : nullptr);
    prf_gruppo->AfterScroll = [this](TDataSet* d) { prf_gruppoAfterScroll(d); };

    v_griglia = componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {0, 0, 900, 480});
    v_griglia->set_ReadOnly(true);
    v_griglia->set_Options(v_griglia->Options() | vcl::dgRowSelect);
    v_griglia->set_DataSource(create_ds(prf_gruppo));
    for (const auto& [campo, titolo] :
         {std::pair{"descrizione", "descrizione gruppo"}, std::pair{"prg_codice", "programma"},
          std::pair{"prg_descrizione", "descrizione programma"}})
        v_griglia->Columns()->Add(QLatin1String(campo), QLatin1String(titolo));

    pannello_bottoni = componente<vcl::TRzPanel>(this, QStringLiteral("pannello_bottoni"), {0, 480, 900, 80});
    int x = 5;
    // Each button is 105 wide and x advances by 110, so they start at 5, 115, 225 and so on up to
    // 775, inside the panel's 900. The click handler copies azione, since it outlives this call,
    // while x is shared by reference.
    const auto bottone = [this, &x](const char* nome, const char* testo, void (TPREFERITI::*azione)(QObject*)) {
        auto* b = vcl::componente<vcl::TRzBitBtn>(pannello_bottoni, QLatin1String(nome), {x, 10, 105, 26});
        x += 110;
        b->set_Caption(QString::fromUtf8(testo));
        b->OnClick = [this, azione](QObject* s) { (this->*azione)(s); };
        return b;
    };
    v_sposta_su = bottone("v_sposta_su", "sposta su", &TPREFERITI::v_sposta_suClick);
    v_sposta_giu = bottone("v_sposta_giu", "sposta giù", &TPREFERITI::v_sposta_giuClick);
    v_cancella = bottone("v_cancella", "cancella", &TPREFERITI::v_cancellaClick);
    v_gruppo_prima = bottone("v_gruppo_prima", "inserisci gruppo prima", &TPREFERITI::v_gruppo_primaClick);
    v_gruppo_dopo = bottone("v_gruppo_dopo", "inserisci gruppo dopo", &TPREFERITI::v_gruppo_dopoClick);
    v_cambia_gruppo = bottone("v_cambia_gruppo", "cambia descrizione gruppo", &TPREFERITI::v_cambia_gruppoClick);
    v_programma_prima = bottone("v_programma_prima", "inserisci programma prima", &TPREFERITI::v_programma_primaClick);
    v_programma_dopo = bottone("v_programma_dopo", "inserisci programma dopo", &TPREFERITI::v_programma_dopoClick);
}

void TPREFERITI::FormShow()
{
    TBASE::FormShow();
    prf_gruppo->Close();
    // The text is taken from the query in ARC, so both read the list in the same way.
    // UpdatingTable names the table that edits, inserts and deletes of this query go to.
    prf_gruppo->SQL().set_Text(ARC->prf_gruppo->SQL().Text());
    prf_gruppo->set_UpdatingTable(QStringLiteral("prf"));
    prf_gruppo->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    prf_gruppo->Open();
    if (programma.isEmpty()) {
        ARC->disabilita_campo(v_programma_prima);
        ARC->disabilita_campo(v_programma_dopo);
    } else if (!prf_gruppo->IsEmpty()) {
        for (QWidget* b : {static_cast<QWidget*>(v_sposta_su), static_cast<QWidget*>(v_sposta_giu),
                           static_cast<QWidget*>(v_cancella), static_cast<QWidget*>(v_gruppo_prima),
                           static_cast<QWidget*>(v_gruppo_dopo), static_cast<QWidget*>(v_cambia_gruppo)})
            ARC->disabilita_campo(b);
    } else {
        // With an empty list there is no position to choose: the program goes in at once with
        // sequenza 0 + 1 = 1 and the window closes, hence the return.
        v_programma_dopoClick(v_programma_dopo);
        return;
    }
    prf_gruppoAfterScroll(prf_gruppo);
}

void TPREFERITI::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TBASE::FormKeyDown(key, shift);
    if (key == Qt::Key_Escape && !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        key = 0;
        Close();
    }
}

void TPREFERITI::prf_gruppoAfterScroll(TDataSet*)
{
    // The event is connected before the buttons are created, so it may arrive while this one does
    // not exist yet.
    if (!v_cambia_gruppo)
        return;
    // A program row has no group description to change, and in insertion mode renaming is off on
    // each row.
    if (!programma.isEmpty() || (prf_gruppo->Active() && !prf_gruppo->IsEmpty() && riga_programma()))
        ARC->disabilita_campo(v_cambia_gruppo);
    else
        ARC->abilita_campo(v_cambia_gruppo, false);
}

bool TPREFERITI::riga_programma() const
{
    return !prf_gruppo->FieldByName(QStringLiteral("prg_codice"))->AsString().isEmpty();
}

int TPREFERITI::sequenza_corrente() const
{
    // Zero on an empty list lets the first insertion compute a number without a current row.
    return prf_gruppo->IsEmpty() ? 0 : prf_gruppo->FieldByName(QStringLiteral("sequenza"))->AsInteger();
}

// Keeps the row's description and program code as the key for finding it again. After a rename
// these are already the new values, because the handler posts before calling this.
void TPREFERITI::ricorda_riga_preferiti()
{
    descrizione_griglia = prf_gruppo->FieldByName(QStringLiteral("descrizione"))->AsString();
    prg_codice_griglia = prf_gruppo->FieldByName(QStringLiteral("prg_codice"))->AsString();
}

void TPREFERITI::ritrova_riga_preferiti()
{
    ARC->riapri_query(prf_gruppo);
    prf_gruppo->Locate(QStringLiteral("descrizione;prg_codice"), QVariantList{descrizione_griglia, prg_codice_griglia});
}

void TPREFERITI::aggiorna_preferiti()
{
    // The row is remembered first, since reopening the query loses the position. The reload of the
    // main window comes before the reopening, so the grid also shows what that reload may have
    // changed in the table.
    ricorda_riga_preferiti();
    carica_preferiti(ARC->messaggi.finestra_principale);
    ritrova_riga_preferiti();
}

bool TPREFERITI::chiedi_gruppo(const QString& titolo, const QString& iniziale, QString& risposta)
{
    auto dialogo = vcl::create_scoped_form<TIMPALF>(nullptr);
    dialogo->v_form_caption = titolo;
    dialogo->v_descrizione_caption = QStringLiteral("descrizione");
    dialogo->v_width_campo = 40;
    dialogo->valore_passato = iniziale;
    dialogo->tipo_campo = QStringLiteral("alfa");
    dialogo->ShowModal();
    // Escape and an empty answer both give false, so a group cannot be left without the
    // description that marks it as a group.
    risposta = dialogo->premuto_escape ? QString() : dialogo->valore_passato.toString();
    return !risposta.isEmpty();
}

void TPREFERITI::v_cambia_gruppoClick(QObject*)
{
    QString descrizione;
    if (chiedi_gruppo(QStringLiteral("Modifica gruppo"),
                      prf_gruppo->FieldByName(QStringLiteral("descrizione"))->AsString(), descrizione)) {
        prf_gruppo->Edit();
        prf_gruppo->FieldByName(QStringLiteral("descrizione"))->set_AsString(descrizione);
        prf_gruppo->Post();
    }
    aggiorna_preferiti();
}

void TPREFERITI::v_cancellaClick(QObject*)
{
    if (prf_gruppo->IsEmpty())
        return;
    prf_gruppo->Delete();
    aggiorna_preferiti();
}

// scarto is -1 or 1 and counts from the current row, not from its whole group. After a group at 20
// the new one gets 21, so a program at 30 then falls under the new group. This needs free numbers
// between neighbouring rows.
void TPREFERITI::inserisci_gruppo(int scarto)
{
    QString descrizione;
    if (chiedi_gruppo(QStringLiteral("Nuovo gruppo"), QString(), descrizione)) {
        // Read before Append(), which moves the dataset to a new blank row.
        const int sequenza = sequenza_corrente() + scarto;
        prf_gruppo->Append();
        prf_gruppo->FieldByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
        prf_gruppo->FieldByName(QStringLiteral("sequenza"))->set_AsInteger(sequenza);
        prf_gruppo->FieldByName(QStringLiteral("descrizione"))->set_AsString(descrizione);
        prf_gruppo->Post();
    }
    aggiorna_preferiti();
}

void TPREFERITI::v_gruppo_primaClick(QObject*) { inserisci_gruppo(-1); }
void TPREFERITI::v_gruppo_dopoClick(QObject*) { inserisci_gruppo(1); }

// Leaves descrizione unset, which is what keeps program rows out of the group searches in
// sposta_gruppo_preferiti. The window closes right after the insertion, so there is no row to find
// again.
void TPREFERITI::inserisci_programma(int scarto)
{
    const int sequenza = sequenza_corrente() + scarto;
    prf_gruppo->Append();
    prf_gruppo->FieldByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    prf_gruppo->FieldByName(QStringLiteral("sequenza"))->set_AsInteger(sequenza);
    prf_gruppo->FieldByName(QStringLiteral("prg_codice"))->set_AsString(programma);
    prf_gruppo->Post();
    carica_preferiti(ARC->messaggi.finestra_principale);
    Close();
}

void TPREFERITI::v_programma_dopoClick(QObject*) { inserisci_programma(1); }

void TPREFERITI::v_programma_primaClick(QObject*)
{
    // The first row must stay a group.
    if (prf_gruppo->RecNo() <= 1) {
        mostra_messaggio(0, QStringLiteral("non è consentito inserire il programma in questa posizione"));
        return;
    }
    inserisci_programma(-1);
}

// Moves the program one place, verso being 1 for down and -1 for up, by giving it a number next to
// that of a neighbour. With A at 20 and B at 30, A going down gets 31. With A at 20, a group at 30
// and B at 40, A going down gets 39, ahead of B, and B going up gets 21, after A.
void TPREFERITI::sposta_programma(int verso)
{
    // Taken before set_RecNo moves the dataset to other rows.
    const int id = prf_gruppo->FieldByName(QStringLiteral("id"))->AsInteger();
    const int riga = prf_gruppo->RecNo();
    int vicina = riga + verso;
    bool gruppo_passato = false;
    const auto esiste = [this](int r) { return r >= 1 && r <= prf_gruppo->RecordCount(); };
    if (esiste(vicina)) {
        prf_gruppo->set_RecNo(vicina);
        if (!riga_programma()) {
            vicina += verso;
            gruppo_passato = true;
        }
    }
    // No row there means the list ends and the number stays. Going up from the first group ends
    // here too: row 2 meets the group in row 1, and row 0 does not exist, so no program gets above
    // the first group.
    if (esiste(vicina)) {
        prf_gruppo->set_RecNo(vicina);
        const int t = sequenza_corrente();
        // Down past a group: first of the next group; up past one: last of
        // the group above.
        numera_preferito(id, gruppo_passato ? t - verso : t + verso);
    }
    // Back on the moved program, because aggiorna_preferiti remembers the current row next.
    prf_gruppo->set_RecNo(riga);
}

void TPREFERITI::v_sposta_giuClick(QObject*)
{
    if (prf_gruppo->IsEmpty())
        return;
    {
        griglia_ferma ferma(prf_gruppo);
        if (riga_programma())
            sposta_programma(1);
        else
            sposta_gruppo_preferiti(QStringLiteral("-"));
    }
    aggiorna_preferiti();
}

void TPREFERITI::v_sposta_suClick(QObject*)
{
    if (prf_gruppo->IsEmpty())
        return;
    {
        griglia_ferma ferma(prf_gruppo);
        if (riga_programma())
            sposta_programma(-1);
        else
            sposta_gruppo_preferiti(QStringLiteral("+"));
    }
    aggiorna_preferiti();
}

// Moves a group with its programs past the neighbouring group by renumbering the block. Take
// groups at 1000, 3000 and 5000 with programs at 2000, 4000 and 6000. Moving the third group up
// gives n = 3000 and b = 1000; the last row between them is 2000, so the block 5000, 6000 becomes
// 2001, 2002. Moving the first one down gives n = 3000, b = 5000 and base 4000, so 1000, 2000
// becomes 4001, 4002. The gap after the base must be large enough for the whole block.
void TPREFERITI::sposta_gruppo_preferiti(const QString& direzione)
{
    const bool su = direzione == QStringLiteral("+");
    const QString u = ARC->sessione.utente_attivo;
    const int c = sequenza_corrente();
    // Group rows are recognised by a description that is not empty; a null description fails this
    // test as well.
    const QString gruppi = QStringLiteral(" from prf where utn_codice = :u and descrizione <> '' and sequenza ");
    const QString prima = QStringLiteral("select max(sequenza)") + gruppi + QStringLiteral("< :s");
    const QString dopo = QStringLiteral("select min(sequenza)") + gruppi + QStringLiteral("> :s");

    // The neighbouring group, and the group beyond it.
    const QVariant n = valore_preferiti(su ? prima : dopo, {u, c});
    // No group on that side: the block is already at the end of the list and keeps its numbers.
    if (assente(n))
        return;
    const QVariant b = valore_preferiti(su ? prima : dopo, {u, n});

    // The base: the last row between the two groups. None: right after the
    // group that opens that stretch (a group without programs), or in front
    // of every row when it is the first group.
    const QVariant basso = su ? b : n;
    const QVariant alto = su ? n : b;
    QString sql = QStringLiteral("select max(sequenza) from prf where utn_codice = :u and sequenza < :alto");
    // Without an upper group the largest int stands in as the bound, so the search runs to the end
    // of the list.
    QVariantList valori{u, assente(alto) ? QVariant(std::numeric_limits<int>::max()) : alto};
    if (!assente(basso)) {
        sql += QStringLiteral(" and sequenza > :basso");
        valori << basso;
    }
    QVariant x = valore_preferiti(sql, valori);
    if (assente(x))
        x = assente(basso) ? QVariant(10) : basso;

    // The moved block: the current group and its programs, up to the next group.
    const QVariant fine = valore_preferiti(dopo, {u, c});
    QString blocco = QStringLiteral("select id from prf where utn_codice = :u and sequenza >= :c");
    QVariantList chiavi{u, c};
    if (!assente(fine)) {
        blocco += QStringLiteral(" and sequenza < :fine");
        chiavi << fine;
    }
    auto righe = db::query(ARC->arc, blocco + QStringLiteral(" order by sequenza"));
    for (int i = 0; i < chiavi.size(); ++i)
        righe->Params(i)->set_Value(chiavi[i]);
    righe->Open();
    int k = 0;
    // Rows come in their old order and are numbered from x + 1 upwards, so the group row stays
    // ahead of its programs.
    for (righe->First(); !righe->Eof(); righe->Next(), ++k)
        numera_preferito(righe->Fields(0)->AsInteger(), x.toInt() + k + 1);
}

void inizializza_QVPREFERITI() { vcl::register_form<TPREFERITI>(QStringLiteral("TPREFERITI")); }

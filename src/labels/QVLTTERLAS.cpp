/*
 * Acquires barcode readings from a serial port, a picking list, typed codes or an existing file,
 * and turns them into lists for the caller. FormShow empties the lists and focuses the top panel,
 * whose OnEnter chooses the reading definition and starts the acquisition. File sources are read
 * and parsed at once, while serial text gathers in the memo and is parsed at Conferma. Conferma
 * also fills in missing values and disposes of the consumed file and picking rows before closing
 * with mrOk; Annulla leaves them in place.
 */
#include "QVLTTERLAS.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "ModalResult.h"
#include "QVLETFILE.h"
#include "QVSCELAS.h"
#include "TField.h"
#include "TOpenDialog.h"
#include "TRzButton.h"
#include "TRzComboBox.h"
#include "TRzMemo.h"
#include "TRzPanel.h"
#include "TextFile.h"
#include "campo_sessione.h"
#include "foglio_elettronico.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

const QString lettore_seriale = QStringLiteral("porta seriale");
const QString lettore_android = QStringLiteral("android");
const QString lettore_cattura = QStringLiteral("file da lettore");
// These suffixes complete the field names of the ser row, such as porta_01 and baudrate_01.
constexpr const char* slot_seriali_lettore[] = {"01", "02", "03", "04"};

// The index of `testo` in `tabella` plus `primo`; `altrimenti` when absent.
template <class T>
T valore_tabella_lettore(const QString& testo, std::initializer_list<const char*> tabella, int primo, T altrimenti)
{
    int i = primo;
    for (const char* voce : tabella) {
        if (testo == QLatin1String(voce))
            return T(i);
        ++i;
    }
    return altrimenti;
}

// An empty name counts as absent before any path is built from it.
bool file_esiste_lettore(const QString& file) { return !file.isEmpty() && QFileInfo::exists(paths::native(file)); }

} // namespace

int porta_com(const QString& testo)
{
    // Counting from 1 makes the position equal to the port number: "COM3" gives 3. Text outside
    // the table gives 0.
    return valore_tabella_lettore(testo, {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}, 1, 0);
}

vcl::VelocitaSeriale baudrate_com(const QString& testo)
{
    // The position is cast to the enum, so the order of this table must follow that of
    // VelocitaSeriale. "9600" is the seventh entry and becomes the value 7.
    return valore_tabella_lettore(testo,
                                  {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400",
                                   "56000", "57600", "115200", "128000", "256000"},
                                  1, vcl::VelocitaSeriale::nessuna);
}

// Counting from 4 makes the result equal to the text: "8" gives 8, and unlisted text gives 0.
int databits_com(const QString& testo) { return valore_tabella_lettore(testo, {"4", "5", "6", "7", "8"}, 4, 0); }

double stopbits_com(const QString& testo)
{
    constexpr double bit[] = {0, 1, 1.5, 2};
    // The table position indexes bit: "15" is entry 2 and gives 1.5, while unknown text takes
    // entry 0 and gives 0.
    return bit[valore_tabella_lettore(testo, {"10", "15", "20"}, 1, 0)];
}

vcl::ParitaSeriale parity_com(const QString& testo)
{
    // Counting starts from 0 here, so the table must keep the order of the enum. Text that is not
    // listed gives Space.
    return valore_tabella_lettore(testo, {"None", "Odd", "Even", "Mark", "Space"}, 0, vcl::ParitaSeriale::Space);
}

TLTTERLAS::TLTTERLAS(QWidget* owner) : TFORMBASE(owner) {}

TLTTERLAS::~TLTTERLAS() = default;

void TLTTERLAS::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("Acquisizione dati da lettore barcode"));
    resize(640, 460);
    using vcl::componente;
    // Without ARC the components are still created, with null connections. The reading definitions
    // and the serial settings use arc, the article and picking queries arcdit.
    TMyConnection_vx* sistema = ARC ? ARC->arc : nullptr;
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    las = vcl::query(this, QStringLiteral("las"), sistema, QStringLiteral("select * from las where codice = :codice"));
    las_totale = vcl::query(this, QStringLiteral("las_totale"), sistema,
                            QStringLiteral("select codice from las order by codice"));
    ser = vcl::query(this, QStringLiteral("ser"), sistema, QStringLiteral("select * from ser order by id limit 1"));
    pickart = vcl::query(this, QStringLiteral("pickart"), ditta,
                         QStringLiteral("select id, art_codice, quantita, lot_codice, tub_codice from pickart where "
                                        "programma = 'pickart' and utn_codice = :utn_codice order by id"));
    arf = vcl::query(this, QStringLiteral("arf"), ditta,
                     QStringLiteral("insert into arf (frn_codice, art_codice, codice_articolo_fornitore) values "
                                    "(:frn_codice, :art_codice, :codice_articolo_fornitore)"));
    query_bar = vcl::query(this, QStringLiteral("query_bar"), ditta,
                           QStringLiteral("select art.codice, bar.quantita from bar inner join art on art.codice = "
                                          "bar.art_codice where bar.codice_barre = :codice_barre"));
    query_art = vcl::query(this, QStringLiteral("query_art"), ditta,
                           QStringLiteral("select codice from art where codice = :codice"));

    Panel1 = componente<vcl::TRzPanel>(this, QStringLiteral("Panel1"), {0, 30, 640, 40});
    v_porta_seriale = componente<vcl::TRzComboBox>(Panel1, QStringLiteral("v_porta_seriale"), {8, 10, 100, 21});
    v_nome_file = componente<trzedit_vx>(Panel1, QStringLiteral("v_nome_file"), {116, 10, 516, 21});
    v_nome_file->set_ReadOnly(true);
    Memo1 = componente<vcl::TRzMemo>(this, QStringLiteral("Memo1"), {8, 76, 624, 330});
    Memo1->setFont(QFont(QStringLiteral("Courier New"), 10));
    Memo1->set_WordWrap(false);
    v_conferma = componente<vcl::TRzButton>(this, QStringLiteral("v_conferma"), {432, 414, 95, 28},
                                            QStringLiteral("Conferma"));
    v_annulla = componente<vcl::TRzButton>(this, QStringLiteral("v_annulla"), {537, 414, 95, 28},
                                           QStringLiteral("Annulla"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_annulla->OnClick = [this](QObject* s) { v_annullaClick(s); };
    // These two focus events drive the reading: entering the panel starts it, and leaving the
    // panel opens the serial port.
    Panel1->OnEnter = [this](QObject* s) { Panel1Enter(s); };
    Panel1->OnExit = [this](QObject* s) { Panel1Exit(s); };

    porta_seriale = new vcl::PortaSeriale(this);
    porta_seriale->setObjectName(QStringLiteral("porta_seriale"));
    porta_seriale->OnRxChar = [this](int n) { porta_serialeRxChar(n); };
    OpenDialog1 = new vcl::TOpenDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
}

void TLTTERLAS::FormShow()
{
    TFORMBASE::FormShow();
    Memo1->clear();
    for (QStringList* l : {&lista_art_codice, &lista_codice_originale, &lista_quantita, &lista_prezzo,
                           &lista_codice_lotto, &lista_data_scadenza})
        l->clear();
    // An optional list that is absent stays absent and is not turned into an empty one.
    for (std::optional<QStringList>* l : {&lista_progressivo_evasione, &lista_riga_evasione, &lista_tipo_evasione,
                                          &lista_descrizione1, &lista_descrizione2, &lista_ubicazione})
        if (l->has_value())
            (*l)->clear();
    conferma = false;
    // The reading starts as the focus enters the top panel.
    v_porta_seriale->setFocus(Qt::OtherFocusReason);
}

// Empty while no definition is open, which makes da_seriale false as well.
QString TLTTERLAS::periferica() const { return las->Active() ? las->testo("periferica_lettura") : QString(); }

bool TLTTERLAS::da_seriale() const { return periferica() == lettore_seriale; }

bool TLTTERLAS::impostazione_si(const char* nome) const { return impostazione_ditta(QLatin1String(nome)) == si; }

void TLTTERLAS::blocca_conferma()
{
    v_conferma->setEnabled(false);
    // Annulla is enabled before it gets the focus, because a disabled control cannot take it.
    v_annulla->setEnabled(true);
    v_annulla->setFocus(Qt::OtherFocusReason);
}

void TLTTERLAS::ferma(const QString& messaggio)
{
    mostra_messaggio(0, messaggio);
    blocca_conferma();
}

void TLTTERLAS::Panel1Enter(QObject*)
{
    if (acquisito_)
        return;
    // The mark is set before the work starts, since the acquisition may open dialogs and the focus
    // may come back to the panel. A second entry then returns at once.
    acquisito_ = true;
    v_conferma->setEnabled(false);
    v_annulla->setEnabled(false);
    if (!scegli_modalita())
        return;
    // The layout is read from the las record that scegli_modalita has just opened, so the two
    // steps cannot be swapped.
    tracciato = tracciato_lettore::da_definizione(las);
    acquisisci();
}

void TLTTERLAS::Panel1Exit(QObject*)
{
    // The port is opened when the focus leaves the panel, so the choice in v_porta_seriale counts
    // up to that moment. For file sources seriale_pronta_ stays false and the exit only disables
    // the panel.
    if (seriale_pronta_ && !porta_rifiutata_ && !porta_seriale->Active()) {
        try {
            apri_porta();
        } catch (const vcl::Exception&) {
            // Once refused, leaving the panel for Annulla is let through.
            porta_rifiutata_ = true;
            // ferma moves the focus to Annulla, which can bring control back into this handler, so
            // porta_rifiutata_ has to be set already. Abort then ends the failed exit without a
            // second message.
            ferma(QStringLiteral("porta seriale non aperta"));
            vcl::Abort();
        }
    }
    Panel1->setEnabled(false);
}

bool TLTTERLAS::scegli_modalita()
{
    ARC->riapri_query(las_totale);
    if (las_totale->IsEmpty()) {
        ferma(QStringLiteral("non sono state indicate le modalità di lettura dati"));
        return false;
    }
    // Both codes are tried as keys of las, codice_terlas first, so a definition with the same code
    // as frn_codice is used without asking.
    for (const QString& chiesto : {codice_terlas, frn_codice})
        if (!chiesto.isEmpty() && las->apri({{"codice", chiesto}}))
            return true;
    QString scelto;
    // The empty case has returned above, so fewer than two records means exactly one, which is
    // taken without opening the chooser.
    if (las_totale->RecordCount() < 2) {
        las_totale->First();
        scelto = las_totale->FieldByName(QStringLiteral("codice"))->AsString();
    } else {
        const auto d = vcl::create_scoped_form<TSCELAS>(this);
        d->frn_codice = frn_codice;
        d->ShowModal();
        if (d->las_codice == TSCELAS::nessuna_scelta)
            return false;
        scelto = d->las_codice;
    }
    return las->apri({{"codice", scelto}});
}

// The serial source ends here and waits for data. The others go on to a file: the picking and
// capture steps write the definition's nome_file first, and scegli_file then finds it by that
// name.
void TLTTERLAS::acquisisci()
{
    const QString sorgente = periferica();
    if (sorgente == lettore_seriale) {
        prepara_seriale();
        return;
    }
    if (sorgente == lettore_android)
        scrivi_file_picking();
    else if (sorgente == lettore_cattura)
        cattura_codici();
    QString file = scegli_file();
    // A captured file is already text in the definition's layout, so it skips the sheet conversion
    // whatever file_excel says.
    if (sorgente != lettore_cattura && las->testo("file_excel") == si && file_esiste_lettore(file)) {
        file = converti_foglio(file);
        // converti_foglio has already shown the error and blocked Conferma.
        if (file.isEmpty())
            return;
    }
    leggi_file(file);
}

void TLTTERLAS::prepara_seriale()
{
    ARC->riapri_query(ser);
    QStringList porte;
    // Empty slots are left out, so a position in the box is not a slot number: with only porta_01
    // and porta_03 set, the second item belongs to slot 03. This is why apri_porta looks the slot
    // up by text.
    if (!ser->IsEmpty())
        for (const char* slot : slot_seriali_lettore)
            if (const QString p = ser->FieldByName(QStringLiteral("porta_") + QLatin1String(slot))->AsString();
                !p.isEmpty())
                porte << p;
    if (porte.isEmpty()) {
        ferma(QStringLiteral("non sono state settate le porte seriali"));
        return;
    }
    v_porta_seriale->set_Items(porte);
    const QString preferita = impostazione_utente(QStringLiteral("porta_seriale"));
    // A preferred port that is not in the list gives -1, which in VCL terms selects nothing;
    // without a preference the first port is chosen.
    v_porta_seriale->set_ItemIndex(preferita.isEmpty() ? 0 : int(porte.indexOf(preferita)));
    // This must be set before the focus moves to Conferma, because leaving the panel makes
    // Panel1Exit open the port only if the mark is on.
    seriale_pronta_ = true;
    v_conferma->setEnabled(true);
    v_annulla->setEnabled(true);
    v_conferma->setFocus(Qt::OtherFocusReason);
}

void TLTTERLAS::apri_porta()
{
    const QString scelta = v_porta_seriale->Text();
    for (const char* slot : slot_seriali_lettore) {
        const auto valore = [&](const char* nome) {
            return ser->FieldByName(QLatin1String(nome) + u'_' + QLatin1String(slot))->AsString();
        };
        // The test for an empty choice keeps it from matching a slot whose port is empty.
        if (scelta.isEmpty() || valore("porta") != scelta)
            continue;
        porta_seriale->PortNum = porta_com(valore("porta"));
        porta_seriale->BaudRate = baudrate_com(valore("baudrate"));
        porta_seriale->DataBits = databits_com(valore("databits"));
        porta_seriale->StopBits = stopbits_com(valore("stopbits"));
        porta_seriale->Parity = parity_com(valore("parity"));
        porta_seriale->Open();
        return;
    }
    // Panel1Exit catches this together with a failure of Open, so both end in the same message.
    throw vcl::Exception(QStringLiteral("porta seriale non aperta"));
}

void TLTTERLAS::porta_serialeRxChar(int)
{
    char byte = 0;
    while (porta_seriale->ReadByte(byte)) {
        const auto codice = uchar(byte);
        // Other control bytes and bytes above 127 are dropped; CR and LF are kept because they
        // separate the readings.
        if ((codice >= 32 && codice <= 127) || codice == '\n' || codice == '\r')
            stringa += QChar(codice);
    }
    // The pair comes first in the pattern so that CR LF counts as one line end and not two.
    static const QRegularExpression fine_riga(QStringLiteral("\r\n|\r|\n"));
    // The memo is rebuilt from all the text received so far. If CR arrives in one event and LF in
    // the next, the pair is still joined into one line end.
    Memo1->setPlainText(stringa.split(fine_riga).join(u'\n'));
}

QString TLTTERLAS::scegli_file()
{
    const QString nome = las->testo("nome_file");
    if (file_esiste_lettore(nome))
        return nome;
    OpenDialog1->InitialDir = paths::native(QStringLiteral(".\\"));
    OpenDialog1->Filter = QStringLiteral("Tutti i file (*.*)|*.*");
    OpenDialog1->FileName.clear();
    // Cancelling gives an empty name, which leggi_file reports as a missing file.
    return OpenDialog1->Execute() ? OpenDialog1->FileName : QString();
}

QString TLTTERLAS::converti_foglio(const QString& file)
{
    foglio_elettronico* foglio = ARC->foglio_calcolo;
    foglio->reset(1);
    foglio->nome_file = file;
    QStringList righe;
    try {
        foglio->leggi();
        const int indice = las->FieldByName(QStringLiteral("foglio_excel"))->AsInteger();
        const int colonne = tracciato.colonna_massima();
        // Every column up to the last one read, empty cells too, so that
        // element c of a line is column c of the sheet.
        for (int r = 0; r <= foglio->ultima_riga(indice); ++r) {
            QString riga;
            for (int c = 0; c < colonne; ++c)
                riga += foglio->testo_cella(indice, c, r) + tracciato.separatore;
            righe << riga;
        }
    } catch (const vcl::Exception& e) {
        ferma(e.Message());
        return {};
    }
    // The text file is opened only after the whole sheet was read, so a failed read writes
    // nothing. leggi_file receives the returned name, so that file, not the name of the sheet, is
    // the one deleted or renamed at Conferma.
    const QString destinazione = nome_file_convertito(file);
    vcl::TextFileWriter scrittura(destinazione);
    for (const QString& r : righe)
        scrittura.WriteLn(r);
    scrittura.Close();
    return destinazione;
}

void TLTTERLAS::scrivi_file_picking()
{
    const QString nome = las->testo("nome_file");
    // The old file goes before the user is asked. If no picking list is chosen, scegli_file finds
    // no earlier reading under that name and opens the file dialog.
    if (file_esiste_lettore(nome) && !QFile::remove(paths::native(nome)))
        throw vcl::Exception(QStringLiteral("impossibile cancellare il file ") + nome);
    QVariant utente;
    ARC->apri_lookup(ARC->arcdit, QStringLiteral("PICKART"), QStringLiteral("PICKART"), utente,
                     QStringLiteral("pickart"), QVariant(), QVariant(), QStringLiteral("no"), QString(), QString());
    // The lookup may give back a list of values, of which the first is the user code.
    if (utente.typeId() == QMetaType::QVariantList)
        utente = utente.toList().value(0);
    if (utente.toString().isEmpty() || !pickart->apri({{"utn_codice", utente.toString()}}))
        return;
    vcl::TextFileWriter scrittura(nome);
    for (pickart->First(); !pickart->Eof(); pickart->Next()) {
        const auto testo = [this](const char* nome_campo) {
            return pickart->FieldByName(QLatin1String(nome_campo))->AsString();
        };
        scrittura.WriteLn(testo("art_codice") + u';' +
                          vcl::FloatToStr(pickart->FieldByName(QStringLiteral("quantita"))->AsFloat()) + u';' +
                          testo("lot_codice") + u';' + testo("tub_codice"));
        // The ids are only noted here; the rows are deleted at Conferma, so Annulla keeps the
        // picking list.
        picking_letti_ << pickart->FieldByName(QStringLiteral("id"))->AsInteger();
    }
    scrittura.Close();
}

void TLTTERLAS::cattura_codici()
{
    const auto d = vcl::create_scoped_form<TLETFILE>(this);
    d->nome_file = las->testo("nome_file");
    // The dialog gets the separator and columns of the same layout that leggi_file uses to read
    // the file back.
    d->separatore = tracciato.separatore;
    d->inizio_codice_articolo = tracciato.campi[campo_codice_articolo].inizio;
    d->inizio_quantita = tracciato.campi[campo_quantita].inizio;
    d->ShowModal();
}

void TLTTERLAS::leggi_file(const QString& file)
{
    if (!file_esiste_lettore(file)) {
        ferma(QStringLiteral("non esiste il file dati"));
        return;
    }
    v_nome_file->set_Text(periferica() + QStringLiteral(" - ") + file);
    QStringList memo;
    vcl::TextFileReader lettura(file);
    while (!lettura.Eof()) {
        QString riga = lettura.ReadLn();
        // Separated lines are brought to the fixed layout first, so the memo and elabora_riga see
        // the same form for both kinds of file.
        if (tracciato.separato())
            riga = tracciato.riga_fissa(riga);
        memo << riga;
        elabora_riga(riga);
    }
    lettura.Close();
    Memo1->setPlainText(memo.join(u'\n'));
    // Set once the whole file was read; esegui_rinviati later deletes or renames the file of this
    // name.
    file_letto_ = file;
    ARC->disabilita_campo(v_porta_seriale);
    v_conferma->setEnabled(true);
    v_annulla->setEnabled(true);
    v_conferma->setFocus(Qt::OtherFocusReason);
}

// Runs once, at Conferma: the memo holds the whole serial text after each arrival, so parsing it
// earlier would take the same lines again.
void TLTTERLAS::elabora_memo()
{
    for (const QString& riga : Memo1->Lines())
        elabora_riga(riga);
}

void TLTTERLAS::completa_liste()
{
    // A quantity that is blank or exactly "0" after trimming becomes "1", while text such as
    // "0,00" stays. A price is replaced only when it is wholly empty.
    for (QString& q : lista_quantita)
        if (q.trimmed().isEmpty() || q.trimmed() == QLatin1String("0"))
            q = QStringLiteral("1");
    for (QString& p : lista_prezzo)
        if (p.isEmpty())
            p = QStringLiteral("0");
}

void TLTTERLAS::esegui_rinviati()
{
    // Deleting by the ids written to the file spares rows added to the picking list since then.
    auto cancella = db::query(ARC->arcdit, QStringLiteral("delete from pickart where id = :id"));
    for (int id : std::as_const(picking_letti_)) {
        cancella->ParamByName(QStringLiteral("id"))->set_AsInteger(id);
        cancella->ExecSQL();
    }
    picking_letti_.clear();
    if (file_letto_.isEmpty())
        return;
    const QString file = paths::native(file_letto_);
    // Only the value "no" deletes the file; with other values it is renamed with the user and the
    // current time.
    if (las->testo("mantieni_file") == QLatin1String("no")) {
        if (!QFile::remove(file))
            throw vcl::Exception(QStringLiteral("impossibile cancellare il file ") + file_letto_);
    } else {
        // A kept file that cannot be renamed stays as it is: the reading is done.
        QFile::rename(file, paths::native(nome_file_conservato(file_letto_, ARC->sessione.utente_attivo, adesso())));
    }
    file_letto_.clear();
}

void TLTTERLAS::v_confermaClick(QObject*)
{
    if (da_seriale()) {
        // The serial text is parsed before completa_liste, which can only complete entries already
        // in the lists.
        elabora_memo();
        porta_seriale->Close();
    }
    completa_liste();
    esegui_rinviati();
    // Confirmed only once the read files and picking rows are gone: a
    // caller that used the lists of a file left to be read again would load
    // it twice.
    conferma = true;
    set_ModalResult(vcl::mrOk);
    Close();
}

// The deferred deletions are not run here, so the file and the picking rows can be read again.
void TLTTERLAS::v_annullaClick(QObject*)
{
    conferma = false;
    porta_seriale->Close();
    set_ModalResult(vcl::mrCancel);
    Close();
}

void inizializza_QVLTTERLAS()
{
    vcl::register_form<TLTTERLAS>(QStringLiteral("TLTTERLAS"));
    vcl::register_form<TLTTERLASINH>(QStringLiteral("TLTTERLASINH"));
}

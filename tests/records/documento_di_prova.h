#pragma once
// A document screen for the tests of the document base: header table pct
// (a description on the first page), rows table pcr (article and
// description on the rows page), every document hook counted; a stand-in
// for the query program that keeps what the launcher hands it; and the
// fixture that opens them on the test databases.
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "QVGESDOC.h"
#include "TForm.h"
#include "schermate_gesarc.h"
#include "tschermata_lanciabile.h"

namespace prova_gesdoc {

class TGESPCT : public TGESDOC {
    Q_OBJECT
public:
    explicit TGESPCT(QWidget* owner = nullptr);

    trzdbedit_vx* v_descrizione = nullptr;
    trzdbedit_vx* v_art_codice = nullptr;
    trzdbedit_vx* v_descrizione_riga = nullptr;

    // Runs after the inherited creation (a screen sets its step, flags...).
    std::function<void(TGESPCT*)> dopo_creazione;
    // The document hooks in the order they ran.
    QStringList chiamate;

    // The base's protected state the tests look at.
    using TGESDOC::altezza_iva;
    using TGESDOC::ordinamento_righe;
    using TGESDOC::pannello_codice_height;
    using TGESDOC::progressivo_confermato;
    using TGESDOC::query_presenti_righe;
    using TGESDOC::registro;
    using TGESDOC::torna_progressivo;
    using TGESDOC::valore_passato;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormCreate() override;
    void documento_nuovo() override;
    void documento_esistente() override;
    void riga_nuova() override;
    void riga_gia_presente() override;
    void dati_extra_testata() override;
    void dati_extra_righe() override;
};

// Registered as the query program: its parameter is kept and it shows
// nothing.
class TESEQUERY : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TESEQUERY(QWidget* owner = nullptr);
    ~TESEQUERY() override;
    void FormCreate() override;

    // The parameters of every launch, oldest first.
    static QVariantList lanci;
};

// The archive screens' session with the document screen and the query
// program registered by name, and program GESPCT in the system database.
class DbDocumento : public prova_gesarc::DbSchermataArchivio {
protected:
    void SetUp() override;

    // A header with its number, and rows of it.
    void documento(int progressivo, const QString& descrizione = QString());
    void riga(int progressivo, int riga, const QString& descrizione = QString(),
              const QString& documento_origine = QString());
    // One program parameter of GESPCT (a column of pgp).
    void parametro(const QString& colonna, const QVariant& valore);
    // Shown and active, focus in the number field.
    TGESPCT* apri_documento(const std::function<void(TGESPCT*)>& prima = {},
                            const std::function<void(TGESPCT*)>& dopo = {}, const QVariant& codice = {});
    static void tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    // The number typed in the key panel, then Tab into the header.
    void apri_numero(TGESPCT* f, int numero);
};

} // namespace prova_gesdoc

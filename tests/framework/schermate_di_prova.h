#pragma once
// Data screens for the tests of the data-screen base: each class name gives
// the program code, and a few own fields linked to archives.
#include <QStringList>
#include <functional>
#include <memory>

#include "DialogDriver.h"
#include "FormKit.h"
#include "QVFORMBASE.h"
#include "SchermataDiProva.h"
#include "TForm.h"
#include "raizeedit_vx.h"
#include "tfinestra_lookup.h"
#include "tschermata_lanciabile.h"

namespace vcl {
class TRzPageControl;
class TRzTabSheet;
} // namespace vcl

class TANAEQU : public TFORMBASE {
    Q_OBJECT
public:
    using TFORMBASE::TFORMBASE;
    trzedit_vx* v_codice = nullptr;
    trzedit_vx* v_cliente = nullptr;
    trzedit_vx* v_articolo = nullptr;
    trzedit_vx* v_sola_lettura = nullptr;
    trzdbedit_vx* v_riga_articolo = nullptr;
    trznumericedit_vx* v_numero = nullptr;
    trzdbnumericedit_vx* v_progressivo = nullptr;
    trzmemo_vx* v_note = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    trzedit_vx* v_ultimo = nullptr;
    vcl::TRzPageControl* faldone = nullptr;
    vcl::TRzTabSheet* pagina_1 = nullptr;
    vcl::TRzTabSheet* pagina_2 = nullptr;
    // Set before the creation runs.
    QString tipo_iniziale;
    int larghezza_iniziale = 994;
    // The description hooks that ran, in order.
    QStringList chiamate;

    void CreateComponents() override;
    void FormCreate() override;
    void visualizza_descrizioni() override { chiamate << QStringLiteral("descrizioni"); }
    void visualizza_descrizioni_righe() override { chiamate << QStringLiteral("righe"); }
    void visualizza_stampa_elabora() override { chiamate << QStringLiteral("stampa"); }
    void disabilita_invio() { disabilita_return_tab = true; }
    bool controllo_attivo_campi() const { return controllo; }
};

class TGESPRG : public TANAEQU {
    Q_OBJECT
public:
    using TANAEQU::TANAEQU;
};

class TGESXYZ : public TANAEQU {
    Q_OBJECT
public:
    using TANAEQU::TANAEQU;
};

class TGESART : public TANAEQU {
    Q_OBJECT
public:
    using TANAEQU::TANAEQU;
};

// A data screen with a second grid beside v_griglia, named in mixed case.
class TGESGRIGLIE : public TANAEQU {
    Q_OBJECT
public:
    using TANAEQU::TANAEQU;
    trzdbgrid_vx* griglia_extra = nullptr;
    void CreateComponents() override;
};

// A lookup window that answers as the test says.
class TVISPROVA : public vcl::TForm, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit TVISPROVA(QWidget* owner = nullptr);
};

// A maintenance screen the launcher opens by F5.
class TGESCLIPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TGESCLIPROVA(QWidget* owner = nullptr);
};

namespace vx_test {

// Runs the form's modal show for real; `azione` drives it once it shows and
// should close it (a form left open fails the test and is closed). A message
// its show gives is answered when `messaggio` says which.
void esegui_modale(DialogDriver& driver, vcl::TForm* form, const std::function<void()>& azione,
                   const QString& messaggio = QString());

// The database-screen fixture with the session's company AZ1, a supervisor
// of version 24.01, and the test screens registered by name.
class DbSchermataDati : public DbSchermata {
protected:
    void SetUp() override;

    template <class T = TANAEQU> vcl::form_ptr<T> crea(const QString& tipo = QString(), int larghezza = 994)
    {
        T* f = new T(nullptr);
        f->tipo_iniziale = tipo;
        f->larghezza_iniziale = larghezza;
        f->run_creation();
        return vcl::form_ptr<T>(f);
    }
    // The lookup window's answer: it records what it was asked and chooses `scelta`.
    struct lookup_visto {
        TMyConnection* connessione = nullptr;
        QString nome;
        bool obbligatorio = false;
        QVariant valore_iniziale;
        int volte = 0;
    } lookup;
    void rispondi_lookup(const QVariant& scelta);
};

} // namespace vx_test

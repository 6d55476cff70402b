#pragma once
// What the lookup window's tests share: the session with the company
// database, articles and dated documents, the definitions of `vis`, the
// window shown as the openers show it, and the screens it opens.
#include <QPointer>
#include <QStringList>

#include "DialogDriver.h"
#include "FormKit.h"
#include "ModuloDiProva.h"
#include "QVFORMBASE.h"
#include "QVVISINH.h"
#include "raizeedit_vx.h"
#include "tschermata_lanciabile.h"

// The archive program F5 runs: it keeps the code it was given.
class TGESPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TGESPROVA(QWidget* owner = nullptr);
};

// A data screen with one field linked to the articles.
class TSCHERMATAPROVA : public TFORMBASE {
    Q_OBJECT
public:
    using TFORMBASE::TFORMBASE;
    trzedit_vx* v_articolo = nullptr;
    void CreateComponents() override;
};

namespace vx_test {

// A window shown without waiting, as the tests show it: closed, it frees
// itself (the root form's rule for modeless screens), so it is held weakly.
class finestra_lookup {
public:
    finestra_lookup() = default;
    explicit finestra_lookup(TVISINH* f) : f_(f) {}
    finestra_lookup(finestra_lookup&& o) noexcept : f_(o.f_) { o.f_ = nullptr; }
    finestra_lookup& operator=(finestra_lookup&& o) noexcept
    {
        if (this != &o) {
            reset();
            f_ = o.f_;
            o.f_ = nullptr;
        }
        return *this;
    }
    ~finestra_lookup() { reset(); }
    void reset()
    {
        if (f_)
            vcl::TForm::Free(f_);
        f_ = nullptr;
    }
    TVISINH* get() const { return f_; }
    TVISINH* operator->() const { return f_; }
    // Closed: hidden, or already freed.
    bool chiusa() const { return !f_ || !f_->isVisible(); }

private:
    QPointer<TVISINH> f_;
};

class DbFinestraLookup : public DbModuloCollegato {
protected:
    TARC* m = nullptr;
    std::unique_ptr<DialogDriver> driver;
    QStringList lista;

    void SetUp() override;
    void TearDown() override;

    void esegui_ditta(const QString& sql, const QVariantList& valori = {});
    QString valore_arc(const QString& sql, const QVariantList& valori = {});
    // A definition row; `altro` adds column = value pairs.
    void definizione(const QString& utente, const QString& codice, const QString& testo_sql,
                     const QString& codice_ritorno, const QVariantMap& altro = {});
    // The window of lookup `nome` shown on the company database, started from `valore`.
    finestra_lookup apri(const QString& nome, const QVariant& valore, const QVariantList& filtri = {},
                                const QString& multiselezione = QStringLiteral("no"),
                                const QString& programma = QString());
    // The values of a column of the window's query, in the rows' order.
    static QStringList colonna(const TVIS* f, const QString& campo);
    static QString corrente(const TVIS* f, const QString& campo);
};

} // namespace vx_test

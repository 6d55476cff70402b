#pragma once
// What the browse window's tests share: the lookup window's session and
// data, the articles' definition written as the browse window reads it
// (captions in double quotes), and the window shown as the openers show it.
#include <QPointer>

#include "QVVIS20INH.h"
#include "finestra_lookup_di_prova.h"

namespace vx_test {

// A browse window shown without waiting; closed, it frees itself.
class finestra_griglia {
public:
    finestra_griglia() = default;
    explicit finestra_griglia(TVIS20INH* f) : f_(f) {}
    finestra_griglia(finestra_griglia&& o) noexcept : f_(o.f_) { o.f_ = nullptr; }
    finestra_griglia& operator=(finestra_griglia&& o) noexcept
    {
        if (this != &o) {
            reset();
            f_ = o.f_;
            o.f_ = nullptr;
        }
        return *this;
    }
    ~finestra_griglia() { reset(); }
    void reset()
    {
        if (f_)
            vcl::TForm::Free(f_);
        f_ = nullptr;
    }
    TVIS20INH* get() const { return f_; }
    TVIS20INH* operator->() const { return f_; }
    bool chiusa() const { return !f_ || !f_->isVisible(); }

private:
    QPointer<TVIS20INH> f_;
};

class DbFinestraGriglia : public DbFinestraLookup {
public:
    // The values of a column as the grid shows them, in the shown order.
    static QStringList mostrati(const TVIS20* f, const QString& campo);
    static QString corrente(const TVIS20* f, const QString& campo);

protected:
    void SetUp() override;

    finestra_griglia apri20(const QString& nome, const QVariant& valore, const QVariantList& filtri = {},
                            const QString& multiselezione = QStringLiteral("no"),
                            const QString& programma = QString());
};

} // namespace vx_test

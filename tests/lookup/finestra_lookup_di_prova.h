#pragma once
// What the lookup window's tests share: the database-screen fixture with a
// supervisor of version 24.01 at zoom 100, articles and dated documents, the definitions of `vis`, the
// window shown as the openers show it, and the screens it opens.
#include <QPointer>
#include <QStringList>

#include "FormKit.h"
#include "QVFORMBASE.h"
#include "QVVISINH.h"
#include "SchermataDiProva.h"
#include "dialoghi_lookup_di_prova.h"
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
using finestra_lookup = finestra_debole<TVISINH>;

class DbFinestraLookup : public DbSchermata {
protected:
    QStringList lista;

    void SetUp() override;

    // A definition row; `altro` adds column = value pairs.
    void definizione(const QString& utente, const QString& codice, const QString& testo_sql,
                     const QString& codice_ritorno, const QVariantMap& altro = {});
    // The window of lookup `nome` shown on the company database, started from `valore`.
    finestra_lookup apri(const QString& nome, const QVariant& valore, const QVariantList& filtri = {},
                         const QString& multiselezione = QStringLiteral("no"), const QString& programma = QString());
    // A window of either kind on lookup `nome`, given what the openers give
    // it, shown without waiting and made active.
    template <class F>
    finestra_debole<F> mostra_lookup(const QString& nome, const QVariant& valore, const QVariantList& filtri,
                                     const QString& multiselezione, const QString& programma);
    // The definition columns of the caller's filters: column and comparison
    // of filtro_01, filtro_02, ... in turn.
    static QVariantMap filtri_definizione(const QList<std::pair<QString, QString>>& filtri);
    // The values of a column of the window's query, in the rows' order.
    static QStringList colonna(const TVIS* f, const QString& campo);
    static QString corrente(const TVIS* f, const QString& campo);
};

} // namespace vx_test

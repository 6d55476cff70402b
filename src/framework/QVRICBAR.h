#pragma once
// "Assegnazione codice articolo ": the choice of one article when a code
// typed into an article field is the barcode of several. The caller hands
// its result set (one row per article, column art_codice) in `query`; the
// chosen article is left as its current row.
#include "QVBASE.h"

class TDataSet;
class TMyQuery_vx;

namespace vcl {
class TRzListView;
}

// What both article-choice dialogs share: a report-style list filled from
// the caller's rows, the first one selected; a double click or Enter (no
// modifier) chooses the selected row. No border icons.
class tscelta_da_elenco : public TBASE {
    Q_OBJECT
public:
    explicit tscelta_da_elenco(QWidget* owner = nullptr);

    // The caller's rows; set before showing.
    TDataSet* query = nullptr;
    vcl::TRzListView* v_lista = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void v_listaDblClick(QObject* sender);
    void v_listaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

protected:
    // The list's columns (title, width).
    virtual QList<std::pair<QString, int>> colonne() const = 0;
    // The texts of one row: the item's caption, then its sub-columns.
    virtual QStringList voci_riga() = 0;
    virtual void scelta(const QString& didascalia, const QStringList& sottovoci) = 0;
};

class TRICBAR : public tscelta_da_elenco {
    Q_OBJECT
public:
    explicit TRICBAR(QWidget* owner = nullptr);

    // The article's description, by code.
    TMyQuery_vx* art = nullptr;

    void CreateComponents() override;

protected:
    QList<std::pair<QString, int>> colonne() const override;
    QStringList voci_riga() override;
    void scelta(const QString& didascalia, const QStringList& sottovoci) override;
};

// Registers TRICBAR by name.
void inizializza_QVRICBAR();

#pragma once
// The session of the acquisition tests: company T1 with its settings rows,
// reader definitions of a standard separated layout, files in a folder of
// the test, the acquisition form shown as the caller shows it, and a lookup
// window whose choice the test names.
#include <QApplication>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include "DMARC.h"
#include "FormKit.h"
#include "QVLTTERLAS.h"
#include "SchermataDiProva.h"
#include "TForm.h"
#include "TRzButton.h"
#include "TRzComboBox.h"
#include "TempFolder.h"
#include "tfinestra_lookup.h"
#include "StampaQString.h"

namespace prova_lettore {

// The lookup window: it chooses what the test put into `scelta`.
class TVISLETTORE : public vcl::TForm, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit TVISLETTORE(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

class DbLettore : public vx_test::DbSchermata {
protected:
    vx_test::TempFolder cartella;

    void SetUp() override
    {
        DbSchermata::SetUp();
        registra_classe<TVISLETTORE>(QStringLiteral("TVISINH"));
        registra_classe<TLTTERLASINH>(QStringLiteral("TLTTERLASINH"));
        esegui_arc(QStringLiteral("insert into dit04 (codice) values ('T1')"));
        riapri();
    }

    QString file(const QString& nome) const { return cartella.path(nome); }

    // A definition of the standard layout: article 1-20 (element 1),
    // quantity 21-30 (2), price 31-40 (3), batch 41-50 (4), day 51-52 (5),
    // month 53-54 (6), year 55-58 (7), order reference 59-68 (8),
    // description 69-88 (9).
    void definizione(const QString& codice, const QString& periferica, const QString& nome_file,
                     const QString& separatore = QStringLiteral(";"), const QString& mantieni = QStringLiteral("si"))
    {
        esegui_arc(QStringLiteral(
                       "insert into las (codice, periferica_lettura, nome_file, separatore, mantieni_file, "
                       "inizio_codice_articolo, lunghezza_codice_articolo, codice_articolo_colonna, inizio_quantita, "
                       "lunghezza_quantita, quantita_colonna, inizio_prezzo, lunghezza_prezzo, prezzo_colonna, "
                       "inizio_codice_lotto, lunghezza_codice_lotto, codice_lotto_colonna, inizio_giorno_scadenza, "
                       "lunghezza_giorno_scadenza, giorno_scadenza_colonna, inizio_mese_scadenza, "
                       "lunghezza_mese_scadenza, mese_scadenza_colonna, inizio_anno_scadenza, lunghezza_anno_scadenza, "
                       "anno_scadenza_colonna, inizio_progressivo_evasione, lunghezza_progressivo_evasione, "
                       "progressivo_evasione_colonna, inizio_descrizione1, lunghezza_descrizione1, "
                       "descrizione1_colonna) values (:codice, :periferica, :nome_file, :separatore, :mantieni, 1, 20, "
                       "1, 21, 10, 2, 31, 10, 3, 41, 10, 4, 51, 2, 5, 53, 2, 6, 55, 4, 7, 59, 10, 8, 69, 20, 9)"),
                   {codice, periferica, nome_file, separatore, mantieni});
    }
    // A reader file of the definition "F" with these lines.
    void file_dati(const QStringList& righe, const QString& nome = QStringLiteral("dati.txt"))
    {
        cartella.write_text(nome, righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    void definizione_file(const QStringList& righe, const QString& mantieni = QStringLiteral("si"))
    {
        definizione(QStringLiteral("F"), QStringLiteral("file"), file(QStringLiteral("dati.txt")), QStringLiteral(";"),
                    mantieni);
        file_dati(righe);
    }

    // Made by name as the callers make it, prepared, shown with the focus
    // entering its top panel.
    TLTTERLAS* apri(const std::function<void(TLTTERLAS&)>& prepara = {})
    {
        auto form = crea_acquisizione_lettore(nullptr);
        auto* f = dynamic_cast<TLTTERLAS*>(form.release());
        EXPECT_TRUE(f);
        EXPECT_TRUE(f->esegui_form);
        if (prepara)
            prepara(*f);
        mostra(f, f->v_porta_seriale);
        return f;
    }
    static void clic(QWidget* bottone) { static_cast<vcl::TRzButton*>(bottone)->click(); }
    // The next lookup chooses `scelta` (nothing for an empty text).
    void scegli_da_lookup(const QString& scelta, QString* lookup = nullptr)
    {
        driver->handle_form(QStringLiteral("VISLETTORE"), [this, scelta, lookup](QWidget* w) {
            if (lookup)
                *lookup = dynamic_cast<tfinestra_lookup*>(w)->nomelookup;
            if (!scelta.isEmpty())
                m->passaggio.valore_lookup = scelta;
            return int(scelta.isEmpty() ? vcl::mrCancel : vcl::mrOk);
        });
    }
    // Row i of the lists: article|original|quantity|price|batch|expiry.
    static QStringList righe(const TLTTERLAS* f)
    {
        QStringList r;
        for (int i = 0; i < f->lista_art_codice.size(); ++i)
            r << QStringList{f->lista_art_codice[i], f->lista_codice_originale[i], f->lista_quantita[i],
                             f->lista_prezzo[i],     f->lista_codice_lotto[i],     f->lista_data_scadenza[i]}
                     .join(u'|');
        return r;
    }
};

} // namespace prova_lettore

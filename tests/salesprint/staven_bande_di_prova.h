#pragma once
// The fixture of the band handlers' runs: the batch print of a kind through
// the shipped template to a PDF, the work table's columns a case needs set
// just before the report runs.
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ProgrammiDiProva.h"
#include "QVSTAVEN.h"
#include "StampaDiProva.h"
#include "TMyQuery.h"
#include "TRzToolButton.h"
#include "TRzBitBtn.h"
#include "stampa_registrata.h"
#include "staven_di_prova.h"

namespace vx_test {

class DbStavenBande : public DbStaven {
protected:
    void SetUp() override
    {
        DbStaven::SetUp();
        TSTAFAIVBANDE::prima_del_report = nullptr;
        TSTAFAIVBANDE::tipo_nel_report.clear();
        vcl::register_form<TSTAFAIVBANDE>(QStringLiteral("TSTAFAIV"));
        // The stand-in reads the program row of its own class name.
        programma_di_prova(QStringLiteral("STAFAIVBANDE"), QStringLiteral("stampa fattura immediata"));
        // No model of the kind's own: the design-time file beside the
        // program's folder prints.
        cartelle.make_dir(QStringLiteral("c/vx/exe"));
        cartelle.make_dir(QStringLiteral("c/vx/report"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_CARTELLA_REPORT "/STAVEN_STANDARD.RTM"),
                                cartelle.path(QStringLiteral("c/vx/report/STAVEN_STANDARD.RTM"))));
        cartelle.enter(QStringLiteral("c/vx/exe"));
    }
    void TearDown() override
    {
        TSTAFAIVBANDE::prima_del_report = nullptr;
        TSTAFAIVBANDE::tipo_nel_report.clear();
        DbStaven::TearDown();
    }
    // The program row of a stand-in print, printing the user's work table.
    void programma_di_prova(const QString& codice, const QString& descrizione)
    {
        esegui_arc(QStringLiteral("insert into prg (codice, descrizione, record_standard, testo_query) values "
                                  "(:c, :d, 'no', :t)"),
                   {codice, descrizione,
                    QStringLiteral("select t.* from ") + names().ordinamento +
                        QStringLiteral(".staven t where t.utn_codice = :utn_codice")});
    }
    // The work table's rows of the run changed before the report: each
    // pair's columns on the rows of its condition, Italian separators first.
    void prima_del_report(const QList<QPair<QString, QString>>& modifiche)
    {
        TSTAFAIVBANDE::prima_del_report = [modifiche] {
            QList<QPair<QString, QString>> tutte{
                {QStringLiteral("separatore_decimali = ',', separatore_migliaia = '.'"), QStringLiteral("1")}};
            tutte << modifiche;
            for (const auto& [assegnazioni, condizione] : tutte)
                ARC->arcsor->ExecSQL(QStringLiteral("update staven set ") + assegnazioni +
                                         QStringLiteral(" where utn_codice = :u and ") + condizione,
                                     {ARC->sessione.utente_attivo});
        };
    }
    // The batch run of 2024 of the program `codice` ("stampa" or
    // "ristampa") to a PDF; its path, "" when none was written.
    QString stampa_pdf(const QString& codice = QStringLiteral("STAFAIV"),
                       const QString& tipo_stampa = QStringLiteral("stampa"))
    {
        TSTAVEN* f = selezionata(codice);
        if (!f)
            return QString();
        if (f->v_tipo_stampa->Text() != tipo_stampa) {
            f->v_tipo_stampa->set_Text(tipo_stampa);
            f->query->Close();
            f->costruisci_query_selezione();
            f->query->Open();
        }
        const ApritoreFinto apritore(cartelle);
        // The form may come back with the PDF mode of the last run.
        if (!f->tool_pdf->Down())
            f->tool_pdf->click();
        QString pdf = f->nome_file_pdf();
        pdf.replace(u'\\', u'/');
        const QString file = cartelle.path() + QStringLiteral("/c") + pdf.mid(2);
        QFile::remove(file);
        f->v_stampa->set_Down(true);
        // The print base's own run: all the documents in one PDF, without the
        // sales print's dispatch of each document to its party.
        f->TSTAMPA::esegue_stampa();
        return QFile::exists(file) ? file : QString();
    }
    QString testo_pagina(const QString& pdf, int pagina) { return pdf_text(pdf, pagina); }
    // English texts of a few captions, for the records of `codice_lingua` "EN".
    void lingua_inglese()
    {
        esegui_arc(QStringLiteral("insert into deslin (codice, descrizione, spett, dest, cod_cli, cod_frn, num_doc) "
                                  "values ('EN', 'english', 'Messrs', 'Deliver to', 'Customer code', "
                                  "'Supplier code', 'Number')"));
    }
};

} // namespace vx_test

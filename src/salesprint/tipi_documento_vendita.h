#pragma once
// The eleven kinds of the sales documents as the print program knows them
// (their texts, tests and table family are the kinds table's): the counter
// and existence kinds, the letterhead setting,
// the copy-caption suffix, the customer's sending-mode column, the kind the
// per-document e-mail contacts are filed under and the sender address kind.
// Every per-kind choice of the print program reads this one table.
#include <QString>

#include "tipi_documento.h"

struct tipo_documento_vendita {
    const char* tipo;
    const char* tipo_numerazione;
    const char* impostazione_carta_intestata;
    // Empty: the kind prints no copy captions.
    const char* suffisso_copie;
    const char* colonna_modalita_invio;
    // The documents-to-attach column of cld; empty: the kind has none.
    const char* colonna_cld;
    // The attachments column of ara; empty: the kind has none.
    const char* colonna_ara;
    // The program code of the kind's print program.
    const char* programma;
    // The suffix of the article's template column (`template_` + suffix) of
    // the kind's documents.
    const char* suffisso_template;
    // The lookup of the kind's documents on the document-number fields.
    const char* nome_lookup;
    // The professionals' invoices take the suffix + "_percipienti".
    bool percipienti = false;

    // The table of the kind's sales family: header "vt", rows "vr", ...
    QString tabella(const char* parte) const;
    QString testata() const { return tabella("vt"); }
    QString righe() const { return tabella("vr"); }
    QString riepilogo_iva() const { return tabella("vi"); }
    // The template suffix of the run: with `fattura_professionisti` "si"
    // the professionals' variant where the kind has one.
    QString suffisso_template_stampa(const QString& fattura_professionisti) const;
    bool preventivo() const;
    bool fattura() const;
    // The quote kinds and "ordine": no date clamps, the customer copy box.
    bool preventivo_o_ordine() const;
    // The customer's quote or order, not a nominative's quote: the kinds
    // whose addresses come from the customer's order address.
    bool preventivo_cliente_o_ordine() const;
    // The invoice kinds and "nota credito".
    bool fattura_o_nota_credito() const;
};

// The kind's row; nullptr for a text that is none of the eleven.
const tipo_documento_vendita* cerca_tipo_documento_vendita(const QString& tipo);
// The eleven rows in the order of the table.
const tipo_documento_vendita* tipi_documento_vendita(int& quanti);

// The kind the customer's per-document e-mail contacts (nmldoc) are filed
// under.
QString tipo_documento_nmldoc(const QString& tipo);
// The sender address kind of the e-mails of the kind.
QString indirizzo_documento_email_tipo(const QString& tipo);

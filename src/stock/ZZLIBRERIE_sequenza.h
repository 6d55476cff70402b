#pragma once
// The procedure library's next phase sequence of a production order: the
// production-order screen asks for it when a phase is added.
#include <QString>

// The next free `sequenza` of the phases (opc) of order `progressivo`, or an
// empty text when none can be derived (a greatest sequence that is empty).
// An order whose sequences are all whole numbers goes on from the greatest
// number (1 … 10 gives 11); otherwise from the greatest text, its number at
// the end moved on ("A9" gives "A10"), else its last character moved on
// among digits, capitals and small letters ("AZ" gives "Aa", after "z" a "1"
// is added). A sequence already taken moves the greatest text's last
// character on in the same order until one is free.
void prossima_sequenza_opc(int progressivo, QString& sequenza);

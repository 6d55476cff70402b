#pragma once
// The code check of a linked field that must not be left missing. The
// framework's check tells of a missing code and opens the field's lookup;
// when the code is still missing once the lookup closed, this stops the
// operation, so no record is stored with it.
#include <QString>

class QWidget;
class TDataSet;
class TFORMBASE;
class TMyQuery_vx;
namespace vcl {
class TRzEdit;
class TRzPageControl;
class TRzTabSheet;
} // namespace vcl

// `schermata`'s tabella_controllo; with `blocco` and the checks active
// (`controlli_attivi`, the screen's own flag) a code not found after it
// brings its page forward, focuses the field and aborts.
void controllo_codice_obbligato(TFORMBASE& schermata, bool controlli_attivi, bool accetta_vuoto, TMyQuery_vx* q,
                                vcl::TRzEdit* campo, bool blocco, vcl::TRzPageControl* faldone,
                                vcl::TRzTabSheet* pagina, TDataSet* gestione, const QString& frn_codice = {});

// The focus to a field whose check stops the operation. A check that runs
// while the focus leaves another field is answered by putting the focus
// back there, so the field takes it again once that move is over.
void fuoco_campo_rifiutato(QWidget* campo);

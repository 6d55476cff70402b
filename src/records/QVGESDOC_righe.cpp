// The rows of a document: how a new row gets its number, the row states and
// hooks, storing and deleting rows, the document left without rows, sorting
// and drawing of the rows grid.
#include "QVGESDOC.h"

void TGESDOC::memorizza() { TGESARC::memorizza(); }
void TGESDOC::cancella_righe() { TGESARC::cancella_righe(); }
void TGESDOC::cancella_tutte_righe() { TGESARC::cancella_tutte_righe(); }
void TGESDOC::controllo_cancella_righe() { controllo_cancella_edit = consenti_cancellazione; }
void TGESDOC::ordina_righe() {}
void TGESDOC::controlli_documento() {}
void TGESDOC::assegna_righe(quint16) {}
void TGESDOC::controllo_edit_righe() { controllo_cancella_edit = consenti_modifica; }
void TGESDOC::before_post_righe() {}
void TGESDOC::after_post_righe() {}
void TGESDOC::before_delete_righe() {}
void TGESDOC::scrivi_record_righe() {}
void TGESDOC::cancella_record_righe() {}
void TGESDOC::v_griglia_righeKeyDown(QObject*, int&, Qt::KeyboardModifiers) {}
void TGESDOC::v_griglia_righeTitleClick(vcl::TColumn*) {}
void TGESDOC::v_griglia_righeDrawColumnCell(QObject*, QPainter&, const QRect&, int, int, vcl::TColumn*, int) {}
void TGESDOC::tabella_righeBeforePost(TDataSet* dataset) { tabella_dettagli_beforepost(dataset); }
void TGESDOC::tabella_righeAfterPost(TDataSet*) {}
void TGESDOC::tabella_righeBeforeDelete(TDataSet* dataset) { tabella_dettagli_beforedelete(dataset); }
void TGESDOC::tabella_righeAfterDelete(TDataSet*) {}
void TGESDOC::tabella_righe_dsStateChange(QObject*) {}
void TGESDOC::tool_inserisce_righeClick(QObject*) {}
void TGESDOC::tool_inserisce_riga_precedenteClick(QObject*) {}

// Keys, Esc, refresh, the buttons, printing with the register, the export of
// the rows, and the enlarged and rows-only grid of the document screens.
#include "QVGESDOC.h"

void TGESDOC::FormKeyDown(int& key, Qt::KeyboardModifiers shift) { TGESARC::FormKeyDown(key, shift); }
void TGESDOC::esci() { TGESARC::esci(); }
void TGESDOC::refresh() { TGESARC::refresh(); }
void TGESDOC::stampa() { TGESARC::stampa(); }
void TGESDOC::tool_f2Click(QObject* s) { tool_f2click(s); }
void TGESDOC::tool_f3Click(QObject* s) { tool_f3click(s); }
void TGESDOC::tool_f8Click(QObject* s) { tool_f8click(s); }
void TGESDOC::tool_ins_righeClick(QObject*) {}
void TGESDOC::tool_altezza_righeClick(QObject*) {}
void TGESDOC::v_bottone_nuovoClick(QObject*) {}
void TGESDOC::v_bottone_progressivoClick(QObject*) {}
void TGESDOC::v_bottone_testataClick(QObject*) {}
void TGESDOC::v_bottone_righeClick(QObject*) {}
void TGESDOC::v_bottone_dati_extra_testataClick(QObject*) {}
void TGESDOC::v_bottone_dati_extra_righeClick(QObject*) {}
void TGESDOC::visualizzagrigliaapienovideo1Click(QObject*) {}
void TGESDOC::EsportagrigliainGESQUERY1Click(QObject*) {}
void TGESDOC::dimensiona_pannello_griglia_righe() {}
void TGESDOC::ridimensiona_pannello_griglia_righe() {}
void TGESDOC::griglia_righe_sola() {}

#pragma once
// What the query viewer's windows do with the query they are handed: their
// own query takes its text and its parameters by position, then opens, so
// the copy reads the same rows on the window's connection.
class QString;
class TMyQuery;

void copia_query(const TMyQuery& origine, TMyQuery& copia);
// The same with `testo`, a rewrite of the source's text that keeps its
// parameters in order, in place of the source's own: the source is left
// as its owner wrote it.
void copia_query(const TMyQuery& origine, TMyQuery& copia, const QString& testo);
// The text and the parameters by position only, the copy left closed.
void copia_testo_parametri(const TMyQuery& origine, TMyQuery& copia);

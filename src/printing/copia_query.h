#pragma once
// What the query viewer's windows do with the query they are handed: their
// own query takes its text and its parameters by position, then opens, so
// the copy reads the same rows on the window's connection.
class TMyQuery;

void copia_query(const TMyQuery& origine, TMyQuery& copia);
// The text and the parameters by position only, the copy left closed.
void copia_testo_parametri(const TMyQuery& origine, TMyQuery& copia);

#pragma once
// What the query viewer's windows do with the query they are handed: their
// own query takes its text and its parameters by position, then opens, so
// the copy reads the same rows on the window's connection.
class TMyQuery;

void copia_query(const TMyQuery& origine, TMyQuery& copia);

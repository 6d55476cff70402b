#pragma once

class TMyConnection;

// The connection a posting writes on: the given one, else the company's.
TMyConnection* connessione_posting(TMyConnection* connessione);

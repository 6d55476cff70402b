#pragma once
// The web request of telephone systems driven by URL.
#include <QString>

// Sends an HTTP GET for `url` from a task of the shared thread pool and
// returns at once. The answer is discarded; a failure is only logged (the
// URL is not, as it may carry the VoIP password).
void esegui_chiamata_interna(const QString& url);

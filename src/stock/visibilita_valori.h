#pragma once
// How the stock screens show prices and amounts to the logged-in user, by
// the session's visibilita_importi: "nascondi" hides them, "visualizza"
// shows them read-only, anything else leaves them as designed.
#include <initializer_list>

class QWidget;

enum class modo_valori { come_progettati, nascosti, sola_lettura };

modo_valori modo_valori_utente();

// Labels and fields of values hidden, or disabled (the fields with the
// read-only look); nothing changes in full access. The mode is returned.
modo_valori applica_visibilita_valori(std::initializer_list<QWidget*> controlli);

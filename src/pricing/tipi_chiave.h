#pragma once
// The key kinds by which the rules kept per customer (personal conditions,
// promotions, agents' commissions) are looked up in a company's search order.

// The columns of a kind that must hold the search's value; the others must be
// empty.
struct tipo_chiave {
    const char* nome;
    bool parte, filiale, categoria_parte, articolo, categoria_articolo;
};

inline constexpr tipo_chiave kChiaviClienti[] = {
    {"cliente/articolo", true, false, false, true, false},
    {"cliente/categoria articoli", true, false, false, false, true},
    {"cliente", true, false, false, false, false},
    {"categoria clienti/articolo", false, false, true, true, false},
    {"categoria clienti/categoria articoli", false, false, true, false, true},
    {"categoria clienti", false, false, true, false, false},
    {"articolo", false, false, false, true, false},
    {"categoria articoli", false, false, false, false, true},
    {"tutti", false, false, false, false, false},
    {"filiale/articolo", true, true, false, true, false},
    {"filiale/categoria articoli", true, true, false, false, true},
    {"filiale", true, true, false, false, false},
};

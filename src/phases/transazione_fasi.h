#pragma once
// The phases' writes of several rows in one transaction of the company
// connection: esegui_in_transazione of the data module under the name its
// callers know (to go once they call it directly).
#include <functional>

// True when `lavoro` ran and was committed; false after a failure the user
// chose not to pass on (everything rolled back).
bool in_transazione_fasi(const std::function<void()>& lavoro);

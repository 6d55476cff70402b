// The label program tests' fixture lives in its header; this file gives its
// window classes a meta-object.
#include "etichette_di_prova.h"

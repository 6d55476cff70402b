// The acquisition tests' fixture lives in its header; this file gives its
// window class a meta-object.
#include "lettore_di_prova.h"

#include "stampa_registrata.h"

#include "QVCARLTM99INH.h"

#include "QVCARLTMINH.h"

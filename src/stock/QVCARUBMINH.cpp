#include "QVCARUBMINH.h"

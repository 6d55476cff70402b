#include "QVCARCEMINH.h"

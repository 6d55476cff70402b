#include "QVCRELCTINH.h"

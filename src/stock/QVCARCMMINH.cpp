#include "QVCARCMMINH.h"

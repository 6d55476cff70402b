/*
 * Defines the virtual destructor of the launcher's screen interface out of line.
 */
#include "tschermata_lanciabile.h"

tschermata_lanciabile::~tschermata_lanciabile() = default;

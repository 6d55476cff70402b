/*
 * Gives the lookup windows' field class its out-of-line virtual destructor.
 */
#include "tfinestra_lookup.h"

tfinestra_lookup::~tfinestra_lookup() = default;

/*
 * Gives the discount dialog's field class its out-of-line virtual destructor.
 */
#include "tfinestra_sconti.h"

tfinestra_sconti::~tfinestra_sconti() = default;

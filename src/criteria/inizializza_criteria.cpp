#include "inizializza_criteria.h"

#include "inizializza_framework.h"

void inizializza_criteria()
{
    inizializza_framework();
}

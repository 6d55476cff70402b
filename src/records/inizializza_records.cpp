#include "inizializza_records.h"

#include "inizializza_framework.h"

void inizializza_records()
{
    inizializza_framework();
}

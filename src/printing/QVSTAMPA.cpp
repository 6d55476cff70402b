#include "QVSTAMPA.h"

#include "ppPrvDlg2.h"

void inizializza_QVSTAMPA() { registra_anteprima_propria(); }

void finalizza_QVSTAMPA() { ritira_anteprima_propria(); }

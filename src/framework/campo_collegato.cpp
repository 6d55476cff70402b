/*
 * Builds a code edit, its query and the description edit as one linked group and returns pointers
 * to the three. The query has to come before the description edit, because that edit's data source
 * is created from it.
 */
#include "campo_collegato.h"

#include "DataBoundComponent.h"
#include "QVBASE.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace vcl {

parti_campo_collegato campo_collegato(TBASE* form, QWidget* padre, TDataSource* sorgente, TMyConnection* connessione,
                                      const definizione_campo_collegato& d)
{
    parti_campo_collegato parti;
    parti.codice = componente_dati<trzdbedit_vx>(padre, d.codice, sorgente, d.campo, d.posto_codice);
    parti.codice->imposta_collegamento(d.archivio);
    parti.query = query(form, d.query, connessione, d.sql);
    parti.descrizione = componente_dati<trzdbeditdescrizione_vx>(padre, d.descrizione, form->create_ds(parti.query),
                                                                 "descrizione", d.posto_descrizione);
    return parti;
}

} // namespace vcl

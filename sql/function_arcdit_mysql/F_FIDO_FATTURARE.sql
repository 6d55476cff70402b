create function F_FIDO_FATTURARE(p_cli_codice varchar(20))
returns decimal(18,6)
reads sql data
return (select coalesce(sum(consegnati.importo_totale), 0)
from (select importo_totale from bvt
      where cli_codice = p_cli_codice and situazione not in ('consolidato', 'annullato')
      union all
      select importo_totale from dvt
      where cli_codice = p_cli_codice and situazione not in ('consolidato', 'annullato')
      and tipo_documento <> 'ddt fornitori') as consegnati)

create function f_valore_apertura(p_art_codice varchar(50), p_ese_codice varchar(4))
returns decimal(18,6)
reads sql data
return (select coalesce(sum(case when mmr.tipo_movimento = 'normale' then mmr.importo_euro else 0 end), 0)
from mmr
inner join mmt on mmt.progressivo = mmr.progressivo
inner join tmo on tmo.codice = mmt.tmo_codice
inner join tma on tma.codice = mmr.tma_codice and tma.proprieta = 'si'
where mmr.art_codice = p_art_codice and mmt.ese_codice = p_ese_codice
and tmo.tipo_movimento = 'apertura inventario')

create function f_esistenza(p_art_codice varchar(50), p_tma_codice varchar(4), p_ese_codice varchar(4),
                            p_data_inizio date, p_data_fine date)
returns decimal(18,6)
reads sql data
return (select coalesce(sum(mmr.quantita_entrate - mmr.quantita_uscite), 0)
from mmr
inner join mmt on mmt.progressivo = mmr.progressivo
inner join tmo on tmo.codice = mmt.tmo_codice
inner join tma on tma.codice = mmr.tma_codice and tma.proprieta = 'si'
where mmr.art_codice = p_art_codice and mmt.ese_codice = p_ese_codice
and (p_tma_codice = '' or mmr.tma_codice = p_tma_codice)
and mmt.data_registrazione between p_data_inizio and p_data_fine)

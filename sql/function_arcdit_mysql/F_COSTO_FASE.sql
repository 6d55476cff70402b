create function F_COSTO_FASE(p_fas_codice varchar(20), p_mac_codice varchar(20), p_attrezzaggio decimal(18,6),
p_quantita decimal(18,6), p_fine_attrezzaggio decimal(18,6))
returns decimal(18,6)
reads sql data
return (coalesce(p_attrezzaggio, 0) + coalesce(p_quantita, 0) + coalesce(p_fine_attrezzaggio, 0)) *
coalesce(nullif((select mac.costo_orario from mac where mac.codice = p_mac_codice limit 1), 0),
(select fas.costo_orario from fas where fas.codice = p_fas_codice limit 1), 0)

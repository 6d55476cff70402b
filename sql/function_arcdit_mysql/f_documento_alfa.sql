create function f_documento_alfa(p_documento_origine varchar(40), p_doc_progressivo_origine int,
                                 p_cfg_tipo varchar(20), p_tipo varchar(40), p_numero_documento decimal(18,0),
                                 p_serie_documento varchar(10))
returns varchar(40)
deterministic
return concat(cast(truncate(coalesce(p_numero_documento, 0), 0) as char),
              if(coalesce(p_serie_documento, '') = '', '', concat('/', p_serie_documento)))

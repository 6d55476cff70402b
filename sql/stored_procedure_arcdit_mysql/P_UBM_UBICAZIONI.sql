DROP PROCEDURE IF EXISTS P_UBM_UBICAZIONI#
CREATE PROCEDURE P_UBM_UBICAZIONI(IN i_art_codice VARCHAR(50), IN i_tub_codice VARCHAR(50),
                                  IN i_tipo_movimento VARCHAR(20), IN i_quantita DECIMAL(18,6))
BEGIN
  -- What one location movement does to the stock of its location, with its
  -- quantity when it comes and its opposite when it goes: "carico" loads,
  -- "scarico" unloads, "impegnato" and "ordinato" add to their own figure;
  -- any other kind moves nothing.
  DECLARE v_esistenza DECIMAL(18,6) DEFAULT 0;
  DECLARE v_impegnato DECIMAL(18,6) DEFAULT 0;
  DECLARE v_ordinato DECIMAL(18,6) DEFAULT 0;
  IF i_tipo_movimento IN ('carico', 'scarico', 'impegnato', 'ordinato') THEN
    IF i_tipo_movimento = 'carico' THEN
      SET v_esistenza = COALESCE(i_quantita, 0);
    ELSEIF i_tipo_movimento = 'scarico' THEN
      SET v_esistenza = -COALESCE(i_quantita, 0);
    ELSEIF i_tipo_movimento = 'impegnato' THEN
      SET v_impegnato = COALESCE(i_quantita, 0);
    ELSE
      SET v_ordinato = COALESCE(i_quantita, 0);
    END IF;
    INSERT INTO ubi (art_codice, tub_codice, esistenza, impegnato, ordinato)
    VALUES (i_art_codice, i_tub_codice, v_esistenza, v_impegnato, v_ordinato)
    ON DUPLICATE KEY UPDATE esistenza = esistenza + v_esistenza, impegnato = impegnato + v_impegnato,
      ordinato = ordinato + v_ordinato;
  END IF;
END#

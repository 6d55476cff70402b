DROP PROCEDURE IF EXISTS P_LTM_LOTTI#
CREATE PROCEDURE P_LTM_LOTTI(IN i_art_codice VARCHAR(50), IN i_lotto VARCHAR(50), IN i_tma_codice VARCHAR(4),
                             IN i_esistenza VARCHAR(20), IN i_quantita DECIMAL(18,6), IN i_crea_lotto INT)
BEGIN
  -- What one lot movement does to the lot stock of its deposit: called with
  -- the movement's quantity when it comes, with its opposite when it goes.
  -- "incrementa" loads, "decrementa" unloads, "approntato" reserves; any
  -- other kind moves nothing. The lot's own stock is its sum over the
  -- deposits. A lot used for the first time gets its master row; an expiry
  -- is only what the user types (nothing in the system could compute one).
  DECLARE v_esistenza DECIMAL(18,6) DEFAULT 0;
  DECLARE v_approntato DECIMAL(18,6) DEFAULT 0;
  IF i_esistenza IN ('incrementa', 'decrementa', 'approntato') THEN
    IF i_crea_lotto = 1 THEN
      INSERT INTO lot (art_codice, lotto, data_ora_creazione)
      SELECT i_art_codice, i_lotto, NOW() FROM dual
      WHERE NOT EXISTS (SELECT 1 FROM lot WHERE art_codice = i_art_codice AND lotto = i_lotto);
    END IF;
    IF i_esistenza = 'incrementa' THEN
      SET v_esistenza = COALESCE(i_quantita, 0);
    ELSEIF i_esistenza = 'decrementa' THEN
      SET v_esistenza = -COALESCE(i_quantita, 0);
    ELSE
      SET v_approntato = COALESCE(i_quantita, 0);
    END IF;
    INSERT INTO ltp (art_codice, lot_codice, tma_codice, esistenza, approntato, disponibilita)
    VALUES (i_art_codice, i_lotto, i_tma_codice, v_esistenza, v_approntato, v_esistenza - v_approntato)
    ON DUPLICATE KEY UPDATE esistenza = esistenza + v_esistenza, approntato = approntato + v_approntato;
    UPDATE ltp SET disponibilita = esistenza - approntato
    WHERE art_codice = i_art_codice AND lot_codice = i_lotto AND tma_codice = i_tma_codice;
    UPDATE lot SET esistenza = (SELECT COALESCE(SUM(ltp.esistenza), 0) FROM ltp
                                WHERE ltp.art_codice = i_art_codice AND ltp.lot_codice = i_lotto)
    WHERE art_codice = i_art_codice AND lotto = i_lotto;
  END IF;
END#

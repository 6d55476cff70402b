DROP PROCEDURE IF EXISTS P_CONDIZIONE_CHIAVE_MULTI#
CREATE PROCEDURE P_CONDIZIONE_CHIAVE_MULTI(IN i_chiave VARCHAR(250), IN i_alias VARCHAR(10), OUT o_condizione TEXT)
BEGIN
  -- The condition that picks a row by its key columns (i_chiave, separated
  -- by ","): the n-th column equals the user variable @vx_multi_n. The values
  -- stay in the variables, so no value is ever part of a statement's text.
  DECLARE v_resto VARCHAR(250) DEFAULT i_chiave;
  DECLARE v_colonna VARCHAR(64);
  DECLARE v_n INT DEFAULT 0;
  SET o_condizione = '';
  WHILE v_resto <> '' DO
    SET v_n = v_n + 1;
    SET v_colonna = TRIM(SUBSTRING_INDEX(v_resto, ',', 1));
    SET v_resto = IF(LOCATE(',', v_resto) > 0, SUBSTRING(v_resto, LOCATE(',', v_resto) + 1), '');
    IF v_colonna NOT REGEXP '^[a-z0-9_]+$' OR v_n > 6 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'chiave dell''archivio non valida';
    END IF;
    SET o_condizione = CONCAT(o_condizione, IF(v_n > 1, ' AND ', ''), i_alias, '.`', v_colonna, '` <=> @vx_multi_', v_n);
  END WHILE;
END#

DROP PROCEDURE IF EXISTS P_OTTIENI_VALORE_GENERATORE#
CREATE PROCEDURE P_OTTIENI_VALORE_GENERATORE(IN i_codice VARCHAR(80), IN i_codice_ditta VARCHAR(4), OUT o_valore BIGINT)
BEGIN
  -- One statement takes the row's lock, moves the value and hands it to this
  -- session alone, so concurrent callers never see the same number.
  INSERT INTO prs (codice, codice_ditta, valore)
  VALUES (i_codice, COALESCE(i_codice_ditta, ''), LAST_INSERT_ID(1))
  ON DUPLICATE KEY UPDATE valore = LAST_INSERT_ID(valore + 1);
  SET o_valore = LAST_INSERT_ID();
END#

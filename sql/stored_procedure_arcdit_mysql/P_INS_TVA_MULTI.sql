DROP PROCEDURE IF EXISTS P_INS_TVA_MULTI#
CREATE PROCEDURE P_INS_TVA_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tva with this key into every company that shares gestva.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestva', 'tva', 'codice');
END#

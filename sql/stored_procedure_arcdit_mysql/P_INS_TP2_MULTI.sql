DROP PROCEDURE IF EXISTS P_INS_TP2_MULTI#
CREATE PROCEDURE P_INS_TP2_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tp2 with this key into every company that shares gestp2.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestp2', 'tp2', 'codice');
END#

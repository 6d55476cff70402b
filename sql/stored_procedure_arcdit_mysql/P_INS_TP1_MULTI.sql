DROP PROCEDURE IF EXISTS P_INS_TP1_MULTI#
CREATE PROCEDURE P_INS_TP1_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tp1 with this key into every company that shares gestp1.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestp1', 'tp1', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_TST_MULTI#
CREATE PROCEDURE P_INS_TST_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tst with this key into every company that shares gestst.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestst', 'tst', 'codice');
END#

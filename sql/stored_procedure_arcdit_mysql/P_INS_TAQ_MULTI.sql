DROP PROCEDURE IF EXISTS P_INS_TAQ_MULTI#
CREATE PROCEDURE P_INS_TAQ_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of taq with this key into every company that shares gestaq.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestaq', 'taq', 'codice');
END#

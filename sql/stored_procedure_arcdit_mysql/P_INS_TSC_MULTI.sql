DROP PROCEDURE IF EXISTS P_INS_TSC_MULTI#
CREATE PROCEDURE P_INS_TSC_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tsc with this key into every company that shares gestsc.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestsc', 'tsc', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_TMR_MULTI#
CREATE PROCEDURE P_INS_TMR_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tmr with this key into every company that shares gestmr.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestmr', 'tmr', 'codice');
END#

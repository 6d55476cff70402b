DROP PROCEDURE IF EXISTS P_INS_TBA_MULTI#
CREATE PROCEDURE P_INS_TBA_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tba with this key into every company that shares gestba.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestba', 'tba', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_TLA_MULTI#
CREATE PROCEDURE P_INS_TLA_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tla with this key into every company that shares gestla.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestla', 'tla', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_TPA_MULTI#
CREATE PROCEDURE P_INS_TPA_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tpa with this key into every company that shares gestpa.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestpa', 'tpa', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_TCA_MULTI#
CREATE PROCEDURE P_INS_TCA_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tca with this key into every company that shares gestca.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestca', 'tca', 'codice');
END#

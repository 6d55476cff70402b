DROP PROCEDURE IF EXISTS P_INS_TUM_MULTI#
CREATE PROCEDURE P_INS_TUM_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tum with this key into every company that shares gestum.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestum', 'tum', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_TIV_MULTI#
CREATE PROCEDURE P_INS_TIV_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tiv with this key into every company that shares gestiv.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestiv', 'tiv', 'codice');
END#

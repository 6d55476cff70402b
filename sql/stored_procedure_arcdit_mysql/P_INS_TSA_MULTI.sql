DROP PROCEDURE IF EXISTS P_INS_TSA_MULTI#
CREATE PROCEDURE P_INS_TSA_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tsa with this key into every company that shares gestsa.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestsa', 'tsa', 'codice');
END#

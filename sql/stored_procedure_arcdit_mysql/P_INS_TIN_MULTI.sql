DROP PROCEDURE IF EXISTS P_INS_TIN_MULTI#
CREATE PROCEDURE P_INS_TIN_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tin with this key into every company that shares gestin.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestin', 'tin', 'codice');
END#

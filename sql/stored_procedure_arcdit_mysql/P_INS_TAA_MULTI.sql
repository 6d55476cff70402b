DROP PROCEDURE IF EXISTS P_INS_TAA_MULTI#
CREATE PROCEDURE P_INS_TAA_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of taa with this key into every company that shares gestaa.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestaa', 'taa', 'codice');
END#

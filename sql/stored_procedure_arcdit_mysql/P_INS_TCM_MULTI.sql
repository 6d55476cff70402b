DROP PROCEDURE IF EXISTS P_INS_TCM_MULTI#
CREATE PROCEDURE P_INS_TCM_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tcm with this key into every company that shares gestcm.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestcm', 'tcm', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_TCF_MULTI#
CREATE PROCEDURE P_INS_TCF_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tcf with this key into every company that shares gestcf.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestcf', 'tcf', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_TPF_MULTI#
CREATE PROCEDURE P_INS_TPF_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tpf with this key into every company that shares gestpf.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestpf', 'tpf', 'codice');
END#

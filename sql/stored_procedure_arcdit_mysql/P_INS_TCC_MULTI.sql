DROP PROCEDURE IF EXISTS P_INS_TCC_MULTI#
CREATE PROCEDURE P_INS_TCC_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tcc with this key into every company that shares gestcc.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestcc', 'tcc', 'codice');
END#

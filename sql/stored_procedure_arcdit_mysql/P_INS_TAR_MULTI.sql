DROP PROCEDURE IF EXISTS P_INS_TAR_MULTI#
CREATE PROCEDURE P_INS_TAR_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tar with this key into every company that shares gestar.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestar', 'tar', 'codice');
END#

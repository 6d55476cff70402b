DROP PROCEDURE IF EXISTS P_INS_TPO_MULTI#
CREATE PROCEDURE P_INS_TPO_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tpo with this key into every company that shares gestpo.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestpo', 'tpo', 'codice');
END#

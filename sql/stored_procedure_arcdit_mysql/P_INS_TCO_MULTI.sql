DROP PROCEDURE IF EXISTS P_INS_TCO_MULTI#
CREATE PROCEDURE P_INS_TCO_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tco with this key into every company that shares gestco.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestco', 'tco', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_NOM_MULTI#
CREATE PROCEDURE P_INS_NOM_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of nom with this key into every company that shares gesnom.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gesnom', 'nom', 'codice');
END#

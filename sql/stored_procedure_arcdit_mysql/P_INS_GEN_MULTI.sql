DROP PROCEDURE IF EXISTS P_INS_GEN_MULTI#
CREATE PROCEDURE P_INS_GEN_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of gen with this key into every company that shares gesgen.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gesgen', 'gen', 'codice');
END#

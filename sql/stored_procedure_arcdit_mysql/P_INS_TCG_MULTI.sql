DROP PROCEDURE IF EXISTS P_INS_TCG_MULTI#
CREATE PROCEDURE P_INS_TCG_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tcg with this key into every company that shares gestcg.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestcg', 'tcg', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_TNA_MULTI#
CREATE PROCEDURE P_INS_TNA_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tna with this key into every company that shares gestna.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestna', 'tna', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_TS2_MULTI#
CREATE PROCEDURE P_INS_TS2_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of ts2 with this key into every company that shares gests2.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gests2', 'ts2', 'codice');
END#

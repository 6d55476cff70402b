DROP PROCEDURE IF EXISTS P_INS_TS1_MULTI#
CREATE PROCEDURE P_INS_TS1_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of ts1 with this key into every company that shares gests1.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gests1', 'ts1', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_TS3_MULTI#
CREATE PROCEDURE P_INS_TS3_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of ts3 with this key into every company that shares gests3.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gests3', 'ts3', 'codice');
END#

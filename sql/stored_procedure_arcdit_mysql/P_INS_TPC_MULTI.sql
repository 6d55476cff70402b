DROP PROCEDURE IF EXISTS P_INS_TPC_MULTI#
CREATE PROCEDURE P_INS_TPC_MULTI(IN i_codice_01 VARCHAR(250), IN i_codice_02 VARCHAR(250), IN i_codice_03 VARCHAR(250), IN i_codice_04 VARCHAR(250))
BEGIN
  -- The row of tpc with this key into every company that shares gestpc.
  SET @vx_multi_1 = i_codice_01;
  SET @vx_multi_2 = i_codice_02;
  SET @vx_multi_3 = i_codice_03;
  SET @vx_multi_4 = i_codice_04;
  CALL P_COPIA_RECORD_MULTI('gestpc', 'tpc', 'codice_01,codice_02,codice_03,codice_04');
END#

DROP PROCEDURE IF EXISTS P_INS_CLI_MULTI#
CREATE PROCEDURE P_INS_CLI_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of cli with this key into every company that shares gescli.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gescli', 'cli', 'codice');
END#

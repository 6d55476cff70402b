DROP PROCEDURE IF EXISTS P_INS_FRN_MULTI#
CREATE PROCEDURE P_INS_FRN_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of frn with this key into every company that shares gesfrn.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gesfrn', 'frn', 'codice');
END#

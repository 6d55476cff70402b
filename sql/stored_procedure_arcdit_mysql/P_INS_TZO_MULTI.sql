DROP PROCEDURE IF EXISTS P_INS_TZO_MULTI#
CREATE PROCEDURE P_INS_TZO_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tzo with this key into every company that shares gestzo.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestzo', 'tzo', 'codice');
END#

DROP PROCEDURE IF EXISTS P_INS_TUB_MULTI#
CREATE PROCEDURE P_INS_TUB_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tub with this key into every company that shares gestub.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestub', 'tub', 'codice');
END#

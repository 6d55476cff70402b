DROP PROCEDURE IF EXISTS P_INS_TGM_MULTI#
CREATE PROCEDURE P_INS_TGM_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tgm with this key into every company that shares gestgm.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestgm', 'tgm', 'codice');
END#

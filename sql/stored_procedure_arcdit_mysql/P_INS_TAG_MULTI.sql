DROP PROCEDURE IF EXISTS P_INS_TAG_MULTI#
CREATE PROCEDURE P_INS_TAG_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tag with this key into every company that shares gestag.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestag', 'tag', 'codice');
END#

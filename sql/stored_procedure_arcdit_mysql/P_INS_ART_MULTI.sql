DROP PROCEDURE IF EXISTS P_INS_ART_MULTI#
CREATE PROCEDURE P_INS_ART_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of art with this key into every company that shares gesart.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gesart', 'art', 'codice');
END#

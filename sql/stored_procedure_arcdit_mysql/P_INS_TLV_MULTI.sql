DROP PROCEDURE IF EXISTS P_INS_TLV_MULTI#
CREATE PROCEDURE P_INS_TLV_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tlv with this key into every company that shares gestlv.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestlv', 'tlv', 'codice');
END#

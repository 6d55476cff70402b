DROP PROCEDURE IF EXISTS P_INS_TVF_MULTI#
CREATE PROCEDURE P_INS_TVF_MULTI(IN i_tva_codice VARCHAR(250), IN i_data DATE)
BEGIN
  -- The row of tvf with this key into every company that shares gestvf.
  SET @vx_multi_1 = i_tva_codice;
  SET @vx_multi_2 = i_data;
  CALL P_COPIA_RECORD_MULTI('gestvf', 'tvf', 'tva_codice,data');
END#

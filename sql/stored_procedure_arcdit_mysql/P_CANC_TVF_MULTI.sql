DROP PROCEDURE IF EXISTS P_CANC_TVF_MULTI#
CREATE PROCEDURE P_CANC_TVF_MULTI(IN i_tva_codice VARCHAR(250), IN i_data DATE)
BEGIN
  -- The row of tvf with this key out of every company that shares gestvf; answers in @cancella.
  SET @vx_multi_1 = i_tva_codice;
  SET @vx_multi_2 = i_data;
  CALL P_CANCELLA_RECORD_MULTI('gestvf', 'tvf', 'tva_codice,data', '');
END#

DROP PROCEDURE IF EXISTS P_CANC_NMD_MULTI#
CREATE PROCEDURE P_CANC_NMD_MULTI(IN i_nom_codice VARCHAR(250), IN i_data_fine DATE)
BEGIN
  -- The row of nmd with this key out of every company that shares gesnmd; answers in @cancella.
  SET @vx_multi_1 = i_nom_codice;
  SET @vx_multi_2 = i_data_fine;
  CALL P_CANCELLA_RECORD_MULTI('gesnmd', 'nmd', 'nom_codice,data_fine', '');
END#

DROP PROCEDURE IF EXISTS P_INS_NMD_MULTI#
CREATE PROCEDURE P_INS_NMD_MULTI(IN i_nom_codice VARCHAR(250), IN i_data_fine DATE)
BEGIN
  -- The row of nmd with this key into every company that shares gesnmd.
  SET @vx_multi_1 = i_nom_codice;
  SET @vx_multi_2 = i_data_fine;
  CALL P_COPIA_RECORD_MULTI('gesnmd', 'nmd', 'nom_codice,data_fine');
END#

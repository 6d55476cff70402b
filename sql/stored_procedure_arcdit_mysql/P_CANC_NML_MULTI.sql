DROP PROCEDURE IF EXISTS P_CANC_NML_MULTI#
CREATE PROCEDURE P_CANC_NML_MULTI(IN i_nom_codice VARCHAR(250), IN i_ind_codice VARCHAR(250), IN i_descrizione VARCHAR(250))
BEGIN
  -- The row of nml with this key out of every company that shares gesnml; answers in @cancella.
  SET @vx_multi_1 = i_nom_codice;
  SET @vx_multi_2 = i_ind_codice;
  SET @vx_multi_3 = i_descrizione;
  CALL P_CANCELLA_RECORD_MULTI('gesnml', 'nml', 'nom_codice,ind_codice,descrizione', '');
END#

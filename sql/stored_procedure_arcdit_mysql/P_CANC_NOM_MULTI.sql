DROP PROCEDURE IF EXISTS P_CANC_NOM_MULTI#
CREATE PROCEDURE P_CANC_NOM_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of nom with this key out of every company that shares gesnom; answers in @cancella.
  SET @vx_multi_1 = i_codice;
  CALL P_CANCELLA_RECORD_MULTI('gesnom', 'nom', 'codice', 'cli.nom_codice,frn.nom_codice,nml.nom_codice,nmd.nom_codice');
END#

DROP PROCEDURE IF EXISTS P_CANC_ART_MULTI#
CREATE PROCEDURE P_CANC_ART_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of art with this key out of every company that shares gesart; answers in @cancella.
  SET @vx_multi_1 = i_codice;
  CALL P_CANCELLA_RECORD_MULTI('gesart', 'art', 'codice', 'bar.art_codice,arf.art_codice,lot.art_codice,ltm.art_codice,opt.art_codice,pca.art_codice');
END#

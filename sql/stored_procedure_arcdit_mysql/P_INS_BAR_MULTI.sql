DROP PROCEDURE IF EXISTS P_INS_BAR_MULTI#
CREATE PROCEDURE P_INS_BAR_MULTI(IN i_art_codice VARCHAR(250), IN i_codice_barre VARCHAR(250))
BEGIN
  -- The row of bar with this key into every company that shares gesbar.
  SET @vx_multi_1 = i_art_codice;
  SET @vx_multi_2 = i_codice_barre;
  CALL P_COPIA_RECORD_MULTI('gesbar', 'bar', 'art_codice,codice_barre');
END#

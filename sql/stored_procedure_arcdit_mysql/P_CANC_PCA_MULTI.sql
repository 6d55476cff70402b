DROP PROCEDURE IF EXISTS P_CANC_PCA_MULTI#
CREATE PROCEDURE P_CANC_PCA_MULTI(IN i_cli_codice VARCHAR(250), IN i_ts1_codice VARCHAR(250), IN i_art_codice VARCHAR(250), IN i_ts3_codice VARCHAR(250), IN i_data_inizio DATE, IN i_data_fine DATE)
BEGIN
  -- The row of pca with this key out of every company that shares gespca; answers in @cancella.
  SET @vx_multi_1 = i_cli_codice;
  SET @vx_multi_2 = i_ts1_codice;
  SET @vx_multi_3 = i_art_codice;
  SET @vx_multi_4 = i_ts3_codice;
  SET @vx_multi_5 = i_data_inizio;
  SET @vx_multi_6 = i_data_fine;
  CALL P_CANCELLA_RECORD_MULTI('gespca', 'pca', 'cli_codice,ts1_codice,art_codice,ts3_codice,data_inizio,data_fine', '');
END#

DROP PROCEDURE IF EXISTS P_MMR_GIACENZE#
CREATE PROCEDURE P_MMR_GIACENZE(IN i_progressivo INT, IN i_art_codice VARCHAR(50), IN i_tma_codice VARCHAR(4),
                                IN i_segno INT, IN i_quantita DECIMAL(18,6), IN i_entrate DECIMAL(18,6),
                                IN i_uscite DECIMAL(18,6), IN i_importo DECIMAL(18,6),
                                IN i_importo_euro DECIMAL(18,6), IN i_spese DECIMAL(18,6),
                                IN i_spese_euro DECIMAL(18,6))
BEGIN
  -- What one stock row does to the stock of its deposit and to the totals of
  -- its header: called with sign 1 when the row comes, -1 when it goes. Only
  -- the stock is written in mag; its other columns belong to the programs.
  DECLARE v_esistenza DECIMAL(18,6) DEFAULT 0;
  SET v_esistenza = i_segno * (COALESCE(i_entrate, 0) - COALESCE(i_uscite, 0));
  IF v_esistenza <> 0 THEN
    INSERT INTO mag (art_codice, tma_codice, esistenza) VALUES (i_art_codice, i_tma_codice, v_esistenza)
    ON DUPLICATE KEY UPDATE esistenza = esistenza + v_esistenza;
  END IF;
  UPDATE mmt SET
    importo_totale_documento = importo_totale_documento + i_segno * (COALESCE(i_importo, 0) + COALESCE(i_spese, 0)),
    importo_totale_spese = importo_totale_spese + i_segno * COALESCE(i_spese, 0),
    importo_totale_documento_euro = importo_totale_documento_euro
      + i_segno * (COALESCE(i_importo_euro, 0) + COALESCE(i_spese_euro, 0)),
    importo_totale_spese_euro = importo_totale_spese_euro + i_segno * COALESCE(i_spese_euro, 0),
    totale_quantita = totale_quantita + i_segno * COALESCE(i_quantita, 0)
  WHERE progressivo = i_progressivo;
END#

DROP TRIGGER IF EXISTS T_MMR_GIACENZE_AU#
CREATE TRIGGER T_MMR_GIACENZE_AU AFTER UPDATE ON mmr FOR EACH ROW
BEGIN
  -- The old row taken back whole, then the new one applied: a change of
  -- article, deposit or header moves the stock and the totals where they belong.
  CALL P_MMR_GIACENZE(OLD.progressivo, OLD.art_codice, OLD.tma_codice, -1, OLD.quantita, OLD.quantita_entrate, OLD.quantita_uscite, OLD.importo, OLD.importo_euro, OLD.importo_spese, OLD.importo_spese_euro);
  CALL P_MMR_GIACENZE(NEW.progressivo, NEW.art_codice, NEW.tma_codice, 1, NEW.quantita, NEW.quantita_entrate, NEW.quantita_uscite, NEW.importo, NEW.importo_euro, NEW.importo_spese, NEW.importo_spese_euro);
END#

DROP TRIGGER IF EXISTS T_MMR_GIACENZE_AI#
CREATE TRIGGER T_MMR_GIACENZE_AI AFTER INSERT ON mmr FOR EACH ROW
CALL P_MMR_GIACENZE(NEW.progressivo, NEW.art_codice, NEW.tma_codice, 1, NEW.quantita, NEW.quantita_entrate, NEW.quantita_uscite, NEW.importo, NEW.importo_euro, NEW.importo_spese, NEW.importo_spese_euro)#

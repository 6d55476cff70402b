DROP TRIGGER IF EXISTS T_MMR_GIACENZE_AD#
CREATE TRIGGER T_MMR_GIACENZE_AD AFTER DELETE ON mmr FOR EACH ROW
CALL P_MMR_GIACENZE(OLD.progressivo, OLD.art_codice, OLD.tma_codice, -1, OLD.quantita, OLD.quantita_entrate, OLD.quantita_uscite, OLD.importo, OLD.importo_euro, OLD.importo_spese, OLD.importo_spese_euro)#

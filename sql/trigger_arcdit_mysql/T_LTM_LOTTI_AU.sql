DROP TRIGGER IF EXISTS T_LTM_LOTTI_AU#
CREATE TRIGGER T_LTM_LOTTI_AU AFTER UPDATE ON ltm FOR EACH ROW
BEGIN
  -- The old movement taken back whole, then the new one applied: a change
  -- of lot, deposit or kind moves the stock where it belongs.
  CALL P_LTM_LOTTI(OLD.art_codice, OLD.lotto, OLD.tma_codice, OLD.esistenza, -OLD.quantita, 0);
  CALL P_LTM_LOTTI(NEW.art_codice, NEW.lotto, NEW.tma_codice, NEW.esistenza, NEW.quantita, 1);
END#

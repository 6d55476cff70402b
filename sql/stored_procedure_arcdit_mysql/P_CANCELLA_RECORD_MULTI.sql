DROP PROCEDURE IF EXISTS P_CANCELLA_RECORD_MULTI#
CREATE PROCEDURE P_CANCELLA_RECORD_MULTI(IN i_programma VARCHAR(20), IN i_tabella VARCHAR(64), IN i_chiave VARCHAR(250),
                                         IN i_controlli VARCHAR(1000))
BEGIN
  -- Deletes the row of i_tabella whose key columns (i_chiave) hold
  -- @vx_multi_1, ... in every other active company that shares the program
  -- i_programma (prd), and answers in @cancella: "si" when it did, else why
  -- not. First each company is checked: a row of one of the tables of
  -- i_controlli ("tabella.colonna", separated by ",") whose column holds
  -- @vx_multi_1 still uses the record, and then nothing is deleted anywhere.
  -- Tables or columns a company lacks are not checked. Any other failure is
  -- raised, so the caller's transaction keeps every row.
  DECLARE v_fine INT DEFAULT 0;
  DECLARE v_ditta VARCHAR(20);
  DECLARE v_database VARCHAR(64);
  DECLARE v_condizione TEXT;
  DECLARE v_resto VARCHAR(1000);
  DECLARE v_voce VARCHAR(130);
  DECLARE v_tabella VARCHAR(64);
  DECLARE v_colonna VARCHAR(64);
  DECLARE v_presente INT;
  DECLARE c_ditte CURSOR FOR
    SELECT prd.dit_codice FROM arc.prd
    WHERE prd.attivo = 'si'
      AND (LOWER(prd.prg_codice) = i_programma
           OR LOWER(prd.prg_codice) IN (SELECT LOWER(pra.prg_codice) FROM arc.pra WHERE LOWER(pra.codice) = i_programma))
      AND CONCAT('arc_', LOWER(prd.dit_codice)) <> DATABASE()
    ORDER BY prd.dit_codice;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fine = 1;

  SET @cancella = NULL;
  IF i_tabella NOT REGEXP '^[a-z0-9_]+$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'tabella dell''archivio non valida';
  END IF;
  CALL P_CONDIZIONE_CHIAVE_MULTI(i_chiave, 'd', v_condizione);

  OPEN c_ditte;
  controlli: LOOP
    FETCH c_ditte INTO v_ditta;
    IF v_fine = 1 THEN
      LEAVE controlli;
    END IF;
    SET v_database = CONCAT('arc_', LOWER(v_ditta));
    IF v_database NOT REGEXP '^[a-z0-9_]+$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'codice ditta non valido';
    END IF;
    SET v_resto = i_controlli;
    WHILE v_resto <> '' DO
      SET v_voce = TRIM(SUBSTRING_INDEX(v_resto, ',', 1));
      SET v_resto = IF(LOCATE(',', v_resto) > 0, SUBSTRING(v_resto, LOCATE(',', v_resto) + 1), '');
      SET v_tabella = SUBSTRING_INDEX(v_voce, '.', 1);
      SET v_colonna = SUBSTRING_INDEX(v_voce, '.', -1);
      SELECT COUNT(*) INTO v_presente FROM information_schema.columns
       WHERE table_schema = v_database AND table_name = v_tabella AND column_name = v_colonna;
      IF v_presente > 0 AND v_tabella REGEXP '^[a-z0-9_]+$' AND v_colonna REGEXP '^[a-z0-9_]+$' THEN
        SET @vx_multi_sql = CONCAT('SELECT COUNT(*) INTO @vx_multi_righe FROM `', v_database, '`.`', v_tabella,
                                   '` WHERE `', v_colonna, '` <=> @vx_multi_1');
        PREPARE vx_multi FROM @vx_multi_sql;
        EXECUTE vx_multi;
        DEALLOCATE PREPARE vx_multi;
        IF @vx_multi_righe > 0 THEN
          SET @cancella = CONCAT('il codice ', @vx_multi_1, ' è utilizzato nella ditta ', v_ditta,
                                 ' (archivio ', v_tabella, ')');
          LEAVE controlli;
        END IF;
      END IF;
    END WHILE;
  END LOOP;
  CLOSE c_ditte;

  IF @cancella IS NULL THEN
    SET v_fine = 0;
    OPEN c_ditte;
    cancellazioni: LOOP
      FETCH c_ditte INTO v_ditta;
      IF v_fine = 1 THEN
        LEAVE cancellazioni;
      END IF;
      SET @vx_multi_sql = CONCAT('DELETE d FROM `arc_', LOWER(v_ditta), '`.`', i_tabella, '` d WHERE ', v_condizione);
      PREPARE vx_multi FROM @vx_multi_sql;
      EXECUTE vx_multi;
      DEALLOCATE PREPARE vx_multi;
    END LOOP;
    CLOSE c_ditte;
    SET @cancella = 'si';
  END IF;
END#

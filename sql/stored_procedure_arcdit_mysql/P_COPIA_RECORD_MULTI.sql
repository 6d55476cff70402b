DROP PROCEDURE IF EXISTS P_COPIA_RECORD_MULTI#
CREATE PROCEDURE P_COPIA_RECORD_MULTI(IN i_programma VARCHAR(20), IN i_tabella VARCHAR(64), IN i_chiave VARCHAR(250))
BEGIN
  -- Copies the row of this database's table i_tabella whose key columns
  -- (i_chiave) hold @vx_multi_1, @vx_multi_2, ... into every other active
  -- company that shares the program i_programma (prd): the row with the same
  -- key is updated, else one is added with that database's own id. The
  -- columns copied are those both tables have, but id. A company that fails
  -- does not stop the others; one error at the end names each of them.
  DECLARE v_fine INT DEFAULT 0;
  DECLARE v_ditta VARCHAR(20);
  DECLARE v_database VARCHAR(64);
  DECLARE v_origine TEXT;
  DECLARE v_destinazione TEXT;
  DECLARE v_colonne TEXT;
  DECLARE v_valori TEXT;
  DECLARE v_assegnazioni TEXT;
  DECLARE v_errore TEXT;
  DECLARE v_falliti TEXT DEFAULT NULL;
  DECLARE v_messaggio VARCHAR(128);
  DECLARE c_ditte CURSOR FOR
    SELECT prd.dit_codice FROM arc.prd
    WHERE prd.attivo = 'si'
      AND (LOWER(prd.prg_codice) = i_programma
           OR LOWER(prd.prg_codice) IN (SELECT LOWER(pra.prg_codice) FROM arc.pra WHERE LOWER(pra.codice) = i_programma))
      AND CONCAT('arc_', LOWER(prd.dit_codice)) <> DATABASE()
    ORDER BY prd.dit_codice;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fine = 1;

  IF i_tabella NOT REGEXP '^[a-z0-9_]+$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'tabella dell''archivio non valida';
  END IF;
  CALL P_CONDIZIONE_CHIAVE_MULTI(i_chiave, 's', v_origine);
  CALL P_CONDIZIONE_CHIAVE_MULTI(i_chiave, 'd', v_destinazione);
  -- Column lists of wide tables outgrow the default limit.
  SET SESSION group_concat_max_len = GREATEST(@@SESSION.group_concat_max_len, 1000000);

  OPEN c_ditte;
  ditte: LOOP
    FETCH c_ditte INTO v_ditta;
    IF v_fine = 1 THEN
      LEAVE ditte;
    END IF;
    SET v_database = CONCAT('arc_', LOWER(v_ditta));
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        GET DIAGNOSTICS CONDITION 1 v_errore = MESSAGE_TEXT;
        SET v_falliti = CONCAT_WS('; ', v_falliti, CONCAT(v_ditta, ': ', v_errore));
      END;
      IF v_database NOT REGEXP '^[a-z0-9_]+$' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'codice ditta non valido';
      END IF;
      SELECT GROUP_CONCAT(CONCAT('`', s.column_name, '`') ORDER BY s.ordinal_position),
             GROUP_CONCAT(CONCAT('s.`', s.column_name, '`') ORDER BY s.ordinal_position),
             GROUP_CONCAT(CONCAT('d.`', s.column_name, '` = s.`', s.column_name, '`') ORDER BY s.ordinal_position)
        INTO v_colonne, v_valori, v_assegnazioni
        FROM information_schema.columns s
        JOIN information_schema.columns d
          ON d.table_schema = v_database AND d.table_name = s.table_name AND d.column_name = s.column_name
       WHERE s.table_schema = DATABASE() AND s.table_name = i_tabella AND s.column_name <> 'id';
      IF v_colonne IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'archivio assente';
      END IF;
      SET @vx_multi_sql = CONCAT('SELECT COUNT(*) INTO @vx_multi_righe FROM `', v_database, '`.`', i_tabella,
                                 '` d WHERE ', v_destinazione);
      PREPARE vx_multi FROM @vx_multi_sql;
      EXECUTE vx_multi;
      DEALLOCATE PREPARE vx_multi;
      IF @vx_multi_righe > 0 THEN
        SET @vx_multi_sql = CONCAT('UPDATE `', v_database, '`.`', i_tabella, '` d, `', DATABASE(), '`.`', i_tabella,
                                   '` s SET ', v_assegnazioni, ' WHERE ', v_destinazione, ' AND ', v_origine);
      ELSE
        SET @vx_multi_sql = CONCAT('INSERT INTO `', v_database, '`.`', i_tabella, '` (', v_colonne, ') SELECT ',
                                   v_valori, ' FROM `', DATABASE(), '`.`', i_tabella, '` s WHERE ', v_origine);
      END IF;
      PREPARE vx_multi FROM @vx_multi_sql;
      EXECUTE vx_multi;
      DEALLOCATE PREPARE vx_multi;
    END;
  END LOOP;
  CLOSE c_ditte;

  IF v_falliti IS NOT NULL THEN
    SET v_messaggio = LEFT(CONCAT('ditte non aggiornate: ', v_falliti), 128);
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_messaggio;
  END IF;
END#

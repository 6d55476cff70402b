DROP PROCEDURE IF EXISTS P_INS_TSP_MULTI#
CREATE PROCEDURE P_INS_TSP_MULTI(IN i_codice VARCHAR(250))
BEGIN
  -- The row of tsp with this key into every company that shares gestsp.
  SET @vx_multi_1 = i_codice;
  CALL P_COPIA_RECORD_MULTI('gestsp', 'tsp', 'codice');
END#

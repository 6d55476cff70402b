# Sourced by the lookup windows' bench scripts, with `sql` and $top set:
# `carica_articoli_bench` makes the bench databases, the articles'
# definition (captions in double quotes, which both windows read) and
# 100,000 articles.
carica_articoli_bench() {
  schema() { grep -v '^[[:space:]]*--' "$top/sql/schema/$1.sql"; }
  {
    for d in arc_bench arc_bench_ditta; do
      echo "DROP DATABASE IF EXISTS $d; CREATE DATABASE $d CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
    done
    echo "USE arc_bench;"; schema arc
    echo "INSERT INTO utn (codice) VALUES ('MARIO'); INSERT INTO dit (codice) VALUES ('T1');"
    echo "INSERT INTO vis (utn_codice, codice, descrizione, codice_ritorno, testo_sql) VALUES ('VELM', 'ART', 'articoli',"
    echo "  'art.codice', 'select art.codice \"codice\", art.descrizione \"descrizione\", art.tum_codice \"um\" from art"
    echo "  where lower(art.codice) like :x order by art.codice');"
    echo "USE arc_bench_ditta;"; schema ditta
    echo "SET SESSION max_recursive_iterations = 200000;"
    echo "INSERT INTO art (codice, descrizione, tum_codice) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL"
    echo "  SELECT i + 1 FROM n WHERE i < 100000) SELECT CONCAT('A', LPAD(i, 6, '0')), CONCAT('articolo numero ', i), 'PZ' FROM n;"
  } | sql
}

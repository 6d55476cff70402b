# Sourced by the lookup windows' bench scripts, with `sql` and $top set:
# `carica_articoli_bench` makes the bench databases, the articles'
# definition (captions in double quotes, which both windows read) and
# 100,000 articles; `bench_articoli <build> <target> <folder>` builds the
# bench program, starts the server, loads the articles and runs
# $build/bench/<folder>/<target> on them (its work in $build/bench-<folder>).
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

bench_articoli() {
  avvia_bench_in "$1" "$2" "bench-$3"
  carica_articoli_bench
  VX_TEST_DB_HOST=$VX_TEST_DB_HOST "$build/bench/$3/$2" "$client" arc_bench arc_bench_ditta
}

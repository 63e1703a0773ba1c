-- Political agents and the terms they hold, run once per scale step: each
-- run adds one more copy, whose terms point to the agents it added. The
-- rows are literals joined by UNION, which pads texts to the longest one:
-- TRIM gives each value back as written.

INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, TIPO, EMAIL, MUNICIPIO, UF, DATA)
SELECT 0, CPF, TRIM(RG), 'SSP-QZ', TRIM(NOME), TIPO, TRIM(EMAIL), 'VILA SERENA DO QUIZ', 'QZ', '01.01.2017' FROM (
  SELECT '901.234.567-70' CPF, '1000001' RG, 'MARIANA FICTÍCIA PRADO' NOME, '1' TIPO, 'prefeita@vilaserena.example' EMAIL FROM RDB$DATABASE UNION ALL
  SELECT '902.345.678-56', '1000002', 'OTÁVIO EXEMPLO RAMOS',     '2', 'vice@vilaserena.example'          FROM RDB$DATABASE UNION ALL
  SELECT '903.456.789-31', '1000003', 'CLARA DEMONSTRAÇÃO NUNES', '4', 'camara@vilaserena.example'        FROM RDB$DATABASE UNION ALL
  SELECT '904.567.891-89', '1000004', 'BENEDITO MODELO FARIAS',   '5', 'financas@vilaserena.example'      FROM RDB$DATABASE UNION ALL
  SELECT '905.678.912-08', '1000005', 'HELENA AMOSTRA COUTO',     '6', 'saude@vilaserena.example'         FROM RDB$DATABASE UNION ALL
  SELECT '906.789.123-19', '1000006', 'RAUL TESTE MOREIRA',       '0', 'contabilidade@vilaserena.example' FROM RDB$DATABASE);

-- Each unit's manager since 1 January, terms still open; the latest copy
-- of the agent holds the term.
INSERT INTO VRXQZ_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI)
SELECT 0, MAX(A.CODIGO), T.UNIDADE, '01.01.2017' FROM (
  SELECT '010100' UNIDADE, '903.456.789-31' CPF FROM RDB$DATABASE UNION ALL
  SELECT '020100',         '901.234.567-70'     FROM RDB$DATABASE UNION ALL
  SELECT '020200',         '904.567.891-89'     FROM RDB$DATABASE UNION ALL
  SELECT '020300',         '905.678.912-08'     FROM RDB$DATABASE) T
JOIN VRXQZ_AGENTEPOLITICO A ON A.CPF = T.CPF
GROUP BY T.UNIDADE;

-- Managers also order the expenses of their units, one ordinator at a
-- time: the first copy's manager orders from the start of the term until
-- the day before a later ordinator takes the unit over (March's in
-- 020200); later copies add no second ordinator over the same days.
INSERT INTO VRXQZ_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM)
SELECT 0, G.CODIGO_AG, G.UNIDADE, G.DTINI,
       COALESCE(G.DTFIM, (SELECT MIN(O.DTINI) - 1 FROM VRXQZ_ORDENADOR O
                          WHERE O.UNIDADE = G.UNIDADE AND O.DTINI > G.DTINI))
FROM VRXQZ_GESTOR G
WHERE NOT EXISTS (SELECT 1 FROM VRXQZ_ORDENADOR O WHERE O.UNIDADE = G.UNIDADE AND O.DTINI <= G.DTINI);

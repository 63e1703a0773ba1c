-- The economic category's element and breakdown, which its court code
-- is related by.
UPDATE TABCATEC SET ELEMENTO = '39', DESDOBRO = '05' WHERE CATEC = '3.3.90.39.05';

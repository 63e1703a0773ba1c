-- A large city's commitments of March, 50 per scale step after the first
-- (5,000 at scale 101): each issued on the executive's stationery sheet
-- to one of the step's suppliers, liquidated three days later and paid
-- three days after that, with the income tax (1.5%) and the service tax
-- (5%) withheld when it was paid. The journal of the same step (220)
-- books them.

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE VARIABLE PASSO INTEGER;
  DECLARE VARIABLE C INTEGER;
  DECLARE VARIABLE K INTEGER;
  DECLARE VARIABLE CODIF INTEGER;
  DECLARE VARIABLE EMISSAO DATE;
  DECLARE VARIABLE VALOR NUMERIC(18,2);
BEGIN
  -- The builder's first copy is the everyday month: the city's blocks
  -- start with the second.
  PASSO = COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'COPIA_DEMO') AS INTEGER), 0) - 1;
  IF (PASSO < 0) THEN EXIT;
  -- The court's general application code, as the city's resource link.
  IF (PASSO = 0) THEN
    INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('110', '000', 'GERAL');
  C = 0;
  WHILE (C < 50) DO
  BEGIN
    K = PASSO * 50 + C;
    CODIF = 200000 + PASSO * 30 + MOD(C, 30);
    EMISSAO = DATE '2017-03-01' + MOD(K - MOD(K, 5), 20);  -- the journal books five at a time
    VALOR = 1000 + MOD(K * 37, 9000) + 0.50;
    INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                        CATEC, LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, VINCODIGO)
    VALUES (3000000 + :K, 1501, :CODIF, LPAD(10000 + :K, 6, '0'), :EMISSAO, :VALOR, '3', '3', '90', '30', '01',
            '3.3.90.30.01', 'PREGAO ELETRONICO', CAST(MOD(:K, 90) + 1 AS VARCHAR(5)) || '/17', 'OR',
            'AQUISIÇÃO DE MATERIAL DE CONSUMO PARA AS SECRETARIAS MUNICIPAIS, LOTE ' || :K, '110', '000');
    INSERT INTO DESLIQ (PKEMP, NUMLIQ, DATAE, VADEM) VALUES (3000000 + :K, 1, :EMISSAO + 3, :VALOR);
    INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, VALOR, EMPRESA) VALUES (3000000 + :K, 10000 + :K, :EMISSAO + 6, :VALOR, 1);
    INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (3000000 + :K, 1, 3000000 + :K);
    INSERT INTO RECEIT (FICHA, DTLAN, VAREC, CODIF, PKEMP, NUMSUB)
    VALUES (1501, :EMISSAO + 6, CAST(:VALOR * 0.015 AS NUMERIC(18,2)), :CODIF, 3000000 + :K, 1);
    INSERT INTO RECEIT (FICHA, DTLAN, VAREC, CODIF, PKEMP, NUMSUB)
    VALUES (1502, :EMISSAO + 6, CAST(:VALOR * 0.05 AS NUMERIC(18,2)), :CODIF, 3000000 + :K, 1);
    C = C + 1;
  END
END^

SET TERM ; ^

-- The registries of a large city's month, one block per scale step after
-- the first (scale 101 is the city: 3,000 suppliers, 500 accounts): 30
-- suppliers (companies with valid CNPJs, the journal names them by their
-- digits) and 5 bank accounts of the executive with their balance lines.

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE VARIABLE PASSO INTEGER;
  DECLARE VARIABLE I INTEGER;
  DECLARE VARIABLE N INTEGER;
  DECLARE VARIABLE BASE VARCHAR(14);
  DECLARE VARIABLE CNPJ VARCHAR(14);
  DECLARE VARIABLE CONTA VARCHAR(12);
  -- The check digit of a CNPJ's first 12 or 13 digits.
  DECLARE FUNCTION DIGITO (NUMERO VARCHAR(14)) RETURNS CHAR(1) AS
    DECLARE VARIABLE SOMA INTEGER = 0;
    DECLARE VARIABLE PESO INTEGER = 2;
    DECLARE VARIABLE K INTEGER;
  BEGIN
    K = CHAR_LENGTH(NUMERO);
    WHILE (K > 0) DO
    BEGIN
      SOMA = SOMA + CAST(SUBSTRING(NUMERO FROM K FOR 1) AS INTEGER) * PESO;
      PESO = IIF(PESO = 9, 2, PESO + 1);
      K = K - 1;
    END
    RETURN IIF(MOD(SOMA, 11) < 2, '0', CAST(11 - MOD(SOMA, 11) AS CHAR(1)));
  END
BEGIN
  -- The builder's first copy is the everyday month: the city's blocks
  -- start with the second.
  PASSO = COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'COPIA_DEMO') AS INTEGER), 0) - 1;
  IF (PASSO < 0) THEN EXIT;

  I = 0;
  WHILE (I < 30) DO
  BEGIN
    N = PASSO * 30 + I;
    BASE = '3' || LPAD(N, 7, '0') || '0001';
    BASE = BASE || DIGITO(BASE);
    CNPJ = BASE || DIGITO(BASE);
    INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
    VALUES (200000 + :N,
            SUBSTRING(:CNPJ FROM 1 FOR 2) || '.' || SUBSTRING(:CNPJ FROM 3 FOR 3) || '.' ||
            SUBSTRING(:CNPJ FROM 6 FOR 3) || '/' || SUBSTRING(:CNPJ FROM 9 FOR 4) || '-' || SUBSTRING(:CNPJ FROM 13 FOR 2),
            'FORNECEDORA ' || :N || ' DE VILA SERENA LTDA', 'RUA DAS INDÚSTRIAS', :N, 'DISTRITO INDUSTRIAL',
            '99900-400', '(99) 3100-' || LPAD(MOD(:N, 10000), 4, '0'), 'VILA SERENA DO QUIZ', 'QZ', '02', :CNPJ);
    I = I + 1;
  END

  I = 0;
  WHILE (I < 5) DO
  BEGIN
    N = PASSO * 5 + I;
    CONTA = '7' || LPAD(N, 4, '0') || '-' || MOD(N, 10);
    INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_VRX, EMPRESA, CONTAC, CLASSQZ, SALDO, DT_INSERIR,
                        DT_INSERIR_QORNA)
    VALUES (:CONTA, '001', '1234-5', 'MOVIMENTO ' || :N || ' DA PREFEITURA', '111120100', '111115001', 1, 1000 + :N,
            '1', 10000, '01.01.2017', '01.01.2017');
    INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO)
    VALUES (:CONTA, 0, 'SALDO CONFORME EXTRATO', '31.12.2016', NULL, 10000, NULL, 10000);
    I = I + 1;
  END
END^

SET TERM ; ^

-- A large city's journal of March, 200 entries and about 1,000 items per
-- scale step after the first (20,000 entries at scale 101). The step's
-- 50 commitments (210) are booked five at a time: issue, liquidation
-- (budget and balance sheet), payment (budget, and balance sheet with the
-- bank, the taxes withheld and the control of the funding source). Then
-- 150 entries of other kinds, most of them taxes collected into the
-- bank, the rest one of each remaining account detail: a supplementary
-- credit, a part of a commitment cancelled, the payables carried over
-- from 2016 and the transfers to and from the health fund. Every entry
-- balances.

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE VARIABLE PASSO INTEGER;
  DECLARE VARIABLE SEQ INTEGER;       -- the step's next entry number
  DECLARE VARIABLE NL INTEGER;        -- the step's next line number
  DECLARE VARIABLE LOTE INTEGER;
  DECLARE VARIABLE C INTEGER;
  DECLARE VARIABLE K INTEGER;
  DECLARE VARIABLE R INTEGER;
  DECLARE VARIABLE NEMPG VARCHAR(15);
  DECLARE VARIABLE EMISSAO DATE;
  DECLARE VARIABLE DIA DATE;
  DECLARE VARIABLE VALOR NUMERIC(18,2);
  DECLARE VARIABLE RETIDO NUMERIC(18,2);
  DECLARE VARIABLE TOTAL NUMERIC(18,2);
  DECLARE VARIABLE LIQUIDO NUMERIC(18,2);
  DECLARE VARIABLE FORN VARCHAR(20);
  DECLARE VARIABLE HIST VARCHAR(180);

  -- One journal line with the columns most account details need; CONTA is
  -- the number of a bank account of 200 (7NNNN-D), or NULL.
  DECLARE PROCEDURE LINHA (SEQUENCIA INTEGER, SEQ_KESTRO INTEGER, DATAE DATE, UG INTEGER, BALCO VARCHAR(21),
                           DEBIT NUMERIC(18,2), CREDI NUMERIC(18,2), DISCRI VARCHAR(180), CODLO VARCHAR(8),
                           NDOC VARCHAR(15), DATA_XML DATE, NUMLIQ VARCHAR(10), ORDPGSEQ VARCHAR(10),
                           N INTEGER, FORN VARCHAR(20), CODRE VARCHAR(25)) AS
  BEGIN
    INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO, CODLO, NDOC,
                            DATA_XML, NUMLIQ, ORDPGSEQ, FONGRUPO, VINGRUPO, BANCO, AGENCIA, CONTA, CONTA_XML,
                            DVCONTA_XML, CONTA_TIPO, FORN_IDENT, CODRE, ANO_DOC)
    VALUES (:SEQUENCIA, :SEQ_KESTRO, :DATAE, '03', 10, :UG, :BALCO, :DEBIT, :CREDI, :DISCRI, 'N', :CODLO, :NDOC,
            :DATA_XML, :NUMLIQ, :ORDPGSEQ,
            IIF(:BALCO STARTING WITH '1' OR :BALCO STARTING WITH '7' OR :BALCO STARTING WITH '8'
                OR :BALCO STARTING WITH '6221304' OR :CODRE IS NOT NULL, '001', NULL),
            IIF(:ORDPGSEQ IS NULL, NULL, '110'),
            IIF(:N IS NULL, NULL, '001'), IIF(:N IS NULL, NULL, '1234'),
            IIF(:N IS NULL, NULL, '7' || LPAD(:N, 4, '0') || '-' || MOD(:N, 10)),
            IIF(:N IS NULL, NULL, '7' || LPAD(:N, 4, '0')), IIF(:N IS NULL, NULL, MOD(:N, 10)),
            IIF(:N IS NULL, NULL, '1'), :FORN, :CODRE, IIF(:NDOC IS NULL, NULL, '2017'));
  END

  -- One line of the stationery sheet's appropriation (1501), with its
  -- classification; NUMEROATO names the decree of a supplementary credit.
  DECLARE PROCEDURE DOTACAO (SEQUENCIA INTEGER, SEQ_KESTRO INTEGER, DATAE DATE, BALCO VARCHAR(21),
                             DEBIT NUMERIC(18,2), CREDI NUMERIC(18,2), DISCRI VARCHAR(180), NUMEROATO VARCHAR(15)) AS
  BEGIN
    INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO, CODLO,
                            CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, NUMEROATO,
                            DECRETO_TIPOALT)
    VALUES (:SEQUENCIA, :SEQ_KESTRO, :DATAE, '03', 10, 1, :BALCO, :DEBIT, :CREDI, :DISCRI, 'N', '020200', 4, 122,
            '0001', '2001', '3.3.90.30', '001', :NUMEROATO, IIF(:NUMEROATO IS NULL, NULL, '1'));
  END
BEGIN
  -- The builder's first copy is the everyday month: the city's blocks
  -- start with the second.
  PASSO = COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'COPIA_DEMO') AS INTEGER), 0) - 1;
  IF (PASSO < 0) THEN EXIT;
  SEQ = 100000 + PASSO * 200;
  NL = 10000000 + PASSO * 2000;

  LOTE = 0;
  WHILE (LOTE < 10) DO
  BEGIN
    -- Issue, liquidation and payment of five commitments, each stage on
    -- the date of the batch's first commitment.
    K = PASSO * 50 + LOTE * 5;
    EMISSAO = DATE '2017-03-01' + MOD(K, 20);
    TOTAL = 0;
    RETIDO = 0;
    C = 0;
    WHILE (C < 5) DO
    BEGIN
      K = PASSO * 50 + LOTE * 5 + C;
      NEMPG = LPAD(10000 + K, 6, '0');
      VALOR = 1000 + MOD(K * 37, 9000) + 0.50;
      SELECT AUDESP_NUMERO FROM DESFOR D JOIN DESPES E ON E.CODIF = D.CODIF WHERE E.PKEMP = 3000000 + :K INTO :FORN;
      HIST = 'EMPENHO ' || NEMPG || ' DE MATERIAL DE CONSUMO PARA AS SECRETARIAS MUNICIPAIS';
      EXECUTE PROCEDURE DOTACAO (:NL, :SEQ, :EMISSAO, '622110000', :VALOR, 0, :HIST, NULL);
      EXECUTE PROCEDURE LINHA (:NL + 1, :SEQ, :EMISSAO, 1, '622130100', 0, :VALOR, :HIST, '020200', :NEMPG, NULL,
                               NULL, NULL, NULL, NULL, NULL);
      HIST = 'LIQUIDACAO DO EMPENHO ' || NEMPG || ', NOTA FISCAL ' || (5000 + K);
      EXECUTE PROCEDURE LINHA (:NL + 2, :SEQ + 1, :EMISSAO + 3, 1, '622130100', :VALOR, 0, :HIST, '020200', :NEMPG,
                               NULL, NULL, NULL, NULL, NULL, NULL);
      EXECUTE PROCEDURE LINHA (:NL + 3, :SEQ + 1, :EMISSAO + 3, 1, '622130300', 0, :VALOR, :HIST, '020200', :NEMPG,
                               :EMISSAO + 3, '1', NULL, NULL, NULL, NULL);
      EXECUTE PROCEDURE LINHA (:NL + 4, :SEQ + 2, :EMISSAO + 3, 1, '311110100', :VALOR, 0, :HIST, NULL, NULL, NULL,
                               NULL, NULL, NULL, NULL, NULL);
      EXECUTE PROCEDURE LINHA (:NL + 5, :SEQ + 2, :EMISSAO + 3, 1, '213110100', 0, :VALOR, :HIST, NULL, NULL, NULL,
                               NULL, NULL, NULL, :FORN, NULL);
      HIST = 'PAGAMENTO DO EMPENHO ' || NEMPG || ', ORDEM DE PAGAMENTO ' || (10000 + K);
      EXECUTE PROCEDURE LINHA (:NL + 6, :SEQ + 3, :EMISSAO + 6, 1, '622130300', :VALOR, 0, :HIST, '020200', :NEMPG,
                               :EMISSAO + 3, '1', NULL, NULL, NULL, NULL);
      EXECUTE PROCEDURE LINHA (:NL + 7, :SEQ + 3, :EMISSAO + 6, 1, '622130400', 0, :VALOR, :HIST, '020200', :NEMPG,
                               :EMISSAO + 6, '1', 10000 + :K, PASSO * 5 + MOD(:K, 2), :FORN, NULL);
      EXECUTE PROCEDURE LINHA (:NL + 8, :SEQ + 4, :EMISSAO + 6, 1, '213110100', :VALOR, 0, :HIST, NULL, NULL, NULL,
                               NULL, NULL, NULL, :FORN, NULL);
      EXECUTE PROCEDURE LINHA (:NL + 9, :SEQ + 4, :EMISSAO + 6, 1, '218810000', 0,
                               CAST(:VALOR * 0.015 AS NUMERIC(18,2)) + CAST(:VALOR * 0.05 AS NUMERIC(18,2)),
                               :HIST, '020200', :NEMPG, :EMISSAO + 6, NULL, NULL, NULL, :FORN, NULL);
      NL = NL + 10;
      TOTAL = TOTAL + VALOR;
      RETIDO = RETIDO + CAST(VALOR * 0.015 AS NUMERIC(18,2)) + CAST(VALOR * 0.05 AS NUMERIC(18,2));
      C = C + 1;
    END
    -- The net paid from two of the step's bank accounts, and the control
    -- of the funding source of what was paid.
    HIST = 'PAGAMENTO DO LOTE ' || (PASSO * 10 + LOTE) || ' DE EMPENHOS DE MATERIAL DE CONSUMO';
    LIQUIDO = TOTAL - RETIDO;
    EXECUTE PROCEDURE LINHA (:NL, :SEQ + 4, :EMISSAO + 6, 1, '111110200', 0, CAST(:LIQUIDO / 2 AS NUMERIC(18,2)),
                             :HIST, NULL, NULL, NULL, NULL, NULL, PASSO * 5 + MOD(:LOTE, 5), NULL, NULL);
    EXECUTE PROCEDURE LINHA (:NL + 1, :SEQ + 4, :EMISSAO + 6, 1, '111110200', 0,
                             :LIQUIDO - CAST(:LIQUIDO / 2 AS NUMERIC(18,2)), :HIST, NULL, NULL, NULL, NULL, NULL,
                             PASSO * 5 + MOD(:LOTE + 1, 5), NULL, NULL);
    EXECUTE PROCEDURE LINHA (:NL + 2, :SEQ + 4, :EMISSAO + 6, 1, '821110000', :TOTAL, 0, :HIST, NULL, NULL, NULL,
                             NULL, NULL, NULL, NULL, NULL);
    EXECUTE PROCEDURE LINHA (:NL + 3, :SEQ + 4, :EMISSAO + 6, 1, '721110000', 0, :TOTAL, :HIST, NULL, NULL, NULL,
                             NULL, NULL, NULL, NULL, NULL);
    NL = NL + 4;
    SEQ = SEQ + 5;
    LOTE = LOTE + 1;
  END

  R = 0;
  WHILE (R < 150) DO
  BEGIN
    DIA = DATE '2017-03-01' + MOD(R, 28);
    VALOR = 100 + MOD((PASSO * 150 + R) * 53, 5000) + 0.25;
    IF (MOD(R, 10) < 6) THEN
    BEGIN
      HIST = 'ARRECADACAO DO IMPOSTO DE RENDA RETIDO NA FONTE, GUIA ' || (PASSO * 150 + R);
      EXECUTE PROCEDURE LINHA (:NL, :SEQ, :DIA, 1, '111110200', :VALOR, 0, :HIST, NULL, NULL, NULL, NULL, NULL,
                               PASSO * 5 + MOD(:R, 5), NULL, NULL);
      EXECUTE PROCEDURE LINHA (:NL + 1, :SEQ, :DIA, 1, '112110100', 0, :VALOR, :HIST, NULL, NULL, NULL, NULL, NULL,
                               NULL, NULL, '11130311');
      EXECUTE PROCEDURE LINHA (:NL + 2, :SEQ, :DIA, 1, '621100000', :VALOR, 0, :HIST, NULL, NULL, NULL, NULL, NULL,
                               NULL, NULL, '11130311');
      EXECUTE PROCEDURE LINHA (:NL + 3, :SEQ, :DIA, 1, '621200000', 0, :VALOR, :HIST, NULL, NULL, NULL, NULL, NULL,
                               NULL, NULL, '11130311');
      NL = NL + 4;
    END
    ELSE IF (MOD(R, 10) = 6) THEN
    BEGIN
      HIST = 'CREDITO SUPLEMENTAR DO DECRETO ' || (100 + PASSO) || '/2017';
      EXECUTE PROCEDURE DOTACAO (:NL, :SEQ, :DIA, '522120000', :VALOR, 0, :HIST, (100 + :PASSO) || '/2017');
      EXECUTE PROCEDURE DOTACAO (:NL + 1, :SEQ, :DIA, '622110000', 0, :VALOR, :HIST, NULL);
      NL = NL + 2;
    END
    ELSE IF (MOD(R, 10) = 7) THEN
    BEGIN
      -- A part of one of the step's commitments cancelled, back to the credit.
      NEMPG = LPAD(10000 + PASSO * 50 + MOD(R, 50), 6, '0');
      HIST = 'ANULACAO PARCIAL DO EMPENHO ' || NEMPG;
      VALOR = 10.00;
      EXECUTE PROCEDURE LINHA (:NL, :SEQ, :DIA, 1, '622130200', :VALOR, 0, :HIST, '020200', :NEMPG, :DIA, NULL, NULL,
                               NULL, NULL, NULL);
      EXECUTE PROCEDURE DOTACAO (:NL + 1, :SEQ, :DIA, '622110000', 0, :VALOR, :HIST, NULL);
      NL = NL + 2;
    END
    ELSE IF (MOD(R, 10) = 8) THEN
    BEGIN
      -- The payable 870 of 2016 (210's fixed sheet 1509): registered,
      -- cancelled, liquidated or paid, in turn.
      HIST = 'MOVIMENTO DO RESTO A PAGAR 000870/2016, PARCELA ' || (PASSO * 150 + R);
      INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO, CODLO,
                              NDOC, ANO_DOC, DTREF, NDOC_TIPO, DATA_XML, NUMLIQ, ORDPGSEQ, BANCO, AGENCIA, CONTA_XML,
                              CONTA_TIPO, FORN_IDENT)
      SELECT :NL + L.N, :SEQ, :DIA, '03', 10, 1, L.BALCO, IIF(L.N = 0, :VALOR, 0), IIF(L.N = 1, :VALOR, 0), :HIST,
             'N', '020200', '000870', '2016', '31.12.2016', '2', IIF(L.N = 1 OR L.BALCO = '631300000', :DIA, NULL),
             IIF(L.BALCO IN ('631300000', '631400000'), '1', NULL), IIF(L.BALCO = '631400000', '41', NULL),
             IIF(L.BALCO = '631400000', '000', NULL), IIF(L.BALCO = '631400000', '0', NULL),
             IIF(L.BALCO = '631400000', '0', NULL), IIF(L.BALCO = '631400000', '0', NULL),
             IIF(L.BALCO = '631400000', '11222333000181', NULL)
      FROM (SELECT 0 N, CASE MOD(:R / 10, 4) WHEN 0 THEN '532100000' WHEN 3 THEN '631300000' ELSE '631100000' END
              BALCO FROM RDB$DATABASE UNION ALL
            SELECT 1, CASE MOD(:R / 10, 4) WHEN 0 THEN '631100000' WHEN 1 THEN '631900000' WHEN 2 THEN '631300000'
              ELSE '631400000' END FROM RDB$DATABASE) L;
      NL = NL + 2;
    END
    ELSE IF (MOD(R / 10, 2) = 0) THEN
    BEGIN
      -- The executive's share to the health fund, and the March payroll's
      -- accrual.
      HIST = 'REPASSE AO FUNDO MUNICIPAL DE SAUDE E APROPRIACAO DA FOLHA, PARCELA ' || (PASSO * 150 + R);
      INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO,
                              ORGAORECEBEDOR)
      VALUES (:NL, :SEQ, :DIA, '03', 10, 1, '351200000', :VALOR, 0, :HIST, 'N', '020300');
      EXECUTE PROCEDURE LINHA (:NL + 1, :SEQ, :DIA, 1, '111110200', 0, :VALOR, :HIST, NULL, NULL, NULL, NULL, NULL,
                               PASSO * 5 + MOD(:R, 5), NULL, NULL);
      EXECUTE PROCEDURE LINHA (:NL + 2, :SEQ, :DIA, 1, '311110100', :VALOR, 0, :HIST, NULL, NULL, NULL, NULL, NULL,
                               NULL, NULL, NULL);
      INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO, CODLO,
                              ANO_DOC)
      VALUES (:NL + 3, :SEQ, :DIA, '03', 10, 1, '211110100', 0, :VALOR, :HIST, 'N', '020100', '2017');
      NL = NL + 4;
    END
    ELSE
    BEGIN
      -- The health fund receives the executive's share.
      HIST = 'REPASSE RECEBIDO DA PREFEITURA MUNICIPAL, PARCELA ' || (PASSO * 150 + R);
      EXECUTE PROCEDURE LINHA (:NL, :SEQ, :DIA, 3, '111110200', :VALOR, 0, :HIST, NULL, NULL, NULL, NULL, NULL,
                               PASSO * 5 + MOD(:R, 5), NULL, NULL);
      INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO,
                              ORGAOCONCESSOR)
      VALUES (:NL + 1, :SEQ, :DIA, '03', 10, 3, '451200000', 0, :VALOR, :HIST, 'N', '020100');
      NL = NL + 2;
    END
    SEQ = SEQ + 1;
    R = R + 1;
  END
END^

SET TERM ; ^

-- Journal lines outside March for the ledger balance check and the
-- opening-entry corrections of the utilities menu. Their court entry
-- numbers are their own, so the March export never meets them.

-- The bank account movement over the year: the opening balances of two
-- accounts of the executive, February's movement of the executive and of
-- the health fund (which consolidates with it), and the year's closing.
-- The opening line of account 12345-6 still carries last year's court
-- type "2" (the register says "1"); the one of 34567-8 carries none,
-- which reads as "1" (the register says "2").
INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO,
                        BANCO, AGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO)
VALUES (6701, 6701, '01.01.2017', '01', 1, 1, '111110200', 48000.00, 0, 'ABERTURA DO EXERCICIO', 'N',
        '001', '01234', '12345', '6', '2');
INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO,
                        BANCO, AGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO)
VALUES (6702, 6701, '01.01.2017', '01', 1, 1, '111110200', 12500.00, 0, 'ABERTURA DO EXERCICIO', 'N',
        '001', '01234', '34567', '8', NULL);
INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO)
VALUES (6703, 6702, '15.02.2017', '02', 10, 1, '111110200', 3200.00, 0, 'RECEITA DE FEVEREIRO', 'N');
INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO)
VALUES (6704, 6703, '20.02.2017', '02', 10, 3, '111110200', 0, 800.00, 'PAGAMENTO DO FUNDO DE SAUDE', 'N');
INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO)
VALUES (6705, 6704, '31.12.2017', '12', 33, 1, '111110200', 0, 1250.00, 'ENCERRAMENTO DO EXERCICIO', 'N');
INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO)
VALUES (6706, 6705, '31.12.2017', '12', 34, 1, '111110200', 0, 400.00, 'ENCERRAMENTO FINAL', 'N');

-- Payables carried over in the opening: 000870/2016 under last year's
-- unit (the execution has 020200), 000912/2016 as the execution has it,
-- and two commitments of 2015 the execution no longer holds: 000777,
-- whose reopening cancelled it (balance zero), and 000778, still owed.
INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE, MES, IE, UG, BALCO, DEBIT, CREDI, DISCRI, ESTORNO,
                        CODLO, NDOC, ANO_DOC)
SELECT SEQUENCIA, SEQ_KESTRO, '01.01.2017', '01', IE, 1, '631100000', DEBIT, CREDI, 'RESTOS A PAGAR', 'N',
       CODLO, NDOC, ANO_DOC FROM (
  SELECT 6710 SEQUENCIA, 6710 SEQ_KESTRO, 1 IE, 0 DEBIT, 5000.00 CREDI, '020100' CODLO, '000870' NDOC,
         '2016' ANO_DOC FROM RDB$DATABASE UNION ALL
  SELECT 6711, 6710, 1, 0, 2300.00, '020200', '000912', '2016' FROM RDB$DATABASE UNION ALL
  SELECT 6712, 6710, 1, 0, 150.00, '020200', '000777', '2015' FROM RDB$DATABASE UNION ALL
  SELECT 6713, 6711, 16, 150.00, 0, '020200', '000777', '2015' FROM RDB$DATABASE UNION ALL
  SELECT 6714, 6710, 1, 0, 420.00, '020100', '000778', '2015' FROM RDB$DATABASE);

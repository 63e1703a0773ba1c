-- The budget revenue sheets related to the court's revenue codes (the
-- court's table is written beside the chart database), and two deductions:
-- the ISS refunds, related, and the withheld income tax refunds, still to
-- relate (F2 in "Relacionamento das Receitas de Dedução").
UPDATE RECDIS SET COD_VRX = '11120431' WHERE FICHA = 1201;
UPDATE RECDIS SET COD_VRX = '17213300' WHERE FICHA = 1202;
UPDATE RECDIS SET COD_VRX = '11130500' WHERE FICHA = 8501;
UPDATE RECDIS SET COD_VRX = '12209901' WHERE FICHA = 8751;
UPDATE RECTAB SET VALIDO = 'S' WHERE CODRE IN ('1113.05', '1112.04.31');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_VRX) VALUES (8501, '9510.01.01', '1113.05', '91130500');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_VRX) VALUES (1201, '9510.01.02', '1112.04.31', NULL);

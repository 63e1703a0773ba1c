#pragma once

#include <QTemporaryDir>

#include "common/dm.h"
#include "export/ExecucaoExportacao.h"
#include "export/dmXML.h"
#include "export/udmGeral.h"
#include "platform/ClientDataSet.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/ModulosInstalados.h"

namespace vrx::test {

// A court parameter table as the court ships it: a data packet of codes.
inline void gravaTabela(const QString& arquivo, const QStringList& campos, const QList<QStringList>& linhas) {
    ClientDataSet ds;
    for (const QString& campo : campos) ds.addField(campo, FieldType::String, 256);
    ds.createDataSet();
    for (const QStringList& linha : linhas) {
        ds.append();
        for (int i = 0; i < campos.size(); ++i) ds.fieldByName(campos[i]).setValue(linha.value(i));
        ds.post();
    }
    ds.saveToFile(arquivo);
}

// Data that pass every check of a run: two entities of one court unit and
// a council, the registries, the schema version, and the court's tables in
// `codlib`.
inline void preparaExecucao(Connection& contabil, const QString& codlib) {
    for (const char* sql : {
             "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', 5001)",
             "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', 5002)",
             "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'FUNDO', '3', 5001)",
             "INSERT INTO VERSAO (NROSCRIPT) VALUES (7211)",
             "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '90123456770', 'ANA')",
             "INSERT INTO VRXQZ_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM)"
             " VALUES (1, 1, '020100', DATE '2017-01-01', DATE '2017-12-31')",
             "INSERT INTO VRXQZ_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM)"
             " VALUES (1, 1, '2', DATE '2017-01-01', DATE '2017-12-31')",
             "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, DATAE) VALUES (9000, 33, 1, DATE '2017-12-31')",
         })
        contabil.execute(sql);
    gravaTabela(codlib + "/VRXQZ_SUBELEMDESP_2014.XML", {"ELEMENTO", "SUB", "DESCRICAO"}, {{"39", "00", "X"}});
    gravaTabela(codlib + "/VRXQZ_FONTE_RECURSO_2014.XML", {"CODIGO", "DESCRICAO"}, {{"01", "TESOURO"}});
    gravaTabela(codlib + "/VRXQZ_CODIGO_APLICACAO_2014.XML", {"CODIGO", "DESCRICAO"}, {{"110", "GERAL"}});
}

// An installation whose data pass every check of a run. Each test spoils
// one thing.
struct AmbienteExecucao : ModulosInstalados {
    ExecucaoExportacao execucao{udm, dm, xml};
    QTemporaryDir saida;
    int relatorios = 0;

    AmbienteExecucao() {
        execucao.visualiza = [this](Report&) { ++relatorios; };
        execucao.pastaTabelas = instalacao.pasta().path("CODLIB");
        preparaExecucao(contabil(), execucao.pastaTabelas);
    }

    Connection& contabil() { return instalacao.contabil(); }

    EntradasExecucao entradas(const QString& mes = "03 - Março") const { return entradasDoMes(mes, saida.path()); }

    FimExecucao executa(const EntradasExecucao& e) { return execucao.executa(e); }
};

}  // namespace vrx::test

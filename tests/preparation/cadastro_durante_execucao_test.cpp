#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "preparation/FrmAgPolitico.h"
#include "tests/support/AmbienteExecucao.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Teclas.h"

using namespace vrx;

namespace {

// Whether the run's connection is deleting the month's earlier staged
// suppliers, in the run's transaction.
const char* const kApagandoFornecedores =
    "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"
    " AND MON$SQL_TEXT CONTAINING 'DELETE FROM KESTRO_FORNECEDOR'";

// A run of March whose suppliers' staging lasts: the month's earlier
// staged row takes a while to delete.
struct StagingDemorado : test::AmbienteExecucao {
    StagingDemorado() {
        udm.CriaPCASP("QZ", "2017");
        for (const char* sql : {
                 "SET GENERATOR GEN_VRXQZ_AGENTEPOLITICO_ID TO 1",  // agent 1 was given its code by hand
                 "INSERT INTO KESTRO_FORNECEDOR (CPFCNPJ, REF) VALUES ('00000000000', '03.2017')",
                 "CREATE TRIGGER DEMORA FOR KESTRO_FORNECEDOR BEFORE DELETE AS DECLARE I INTEGER = 0; BEGIN"
                 " WHILE (I < 3000000) DO I = I + 1; END",
             })
            contabil().execute(sql);
    }

    // Runs `durante` once, the first time the screen's events come in
    // while the staging deletes.
    FimExecucao executaDurante(const std::function<void()>& durante) {
        bool feito = false;
        QTimer relogio;
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            if (feito || contabil().query(kApagandoFornecedores).value(0, 0).toInt() == 0) return;
            feito = true;
            durante();
        });
        relogio.start(0);
        const FimExecucao fim = executa(entradas());
        EXPECT_TRUE(feito);
        return fim;
    }

    // "elemento|registros|estado" of each status row.
    QStringList status() {
        QStringList linhas;
        for (const ListaStatus::Linha& l : execucao.servicos().listaStatus.linhas())
            linhas << l.elemento + "|" + l.registros + "|" + QString::number(l.estado);
        return linhas;
    }
};

// A new agent typed into the registry screen, which is left open.
void digitaAgente(TFrmAgPolitico& tela, const QString& nome) {
    tela.btnInserir->click();
    test::teclas(tela.editor("CPF"), "11144477735");
    test::teclas(tela.editor("NOME"), nome);
    QKeyEvent abaixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(tela.editor("TIPO"), &abaixo);
}

}  // namespace

// The agent saved was the registry's own work: cancelling the run takes
// back only the run's (the month's earlier staged row is still there).
TEST(CadastroDuranteExecucao, AnAgentSavedDuringTheStagingOutlivesTheRunsCancel) {
    StagingDemorado a;
    const FimExecucao fim = a.executaDurante([&] {
        TFrmAgPolitico tela(a.dm, a.udm);
        tela.show();
        digitaAgente(tela, "NOVO AGENTE");
        tela.btnOk->click();
        EXPECT_FALSE(tela.emEdicao());
        tela.btnVoltar->click();
        a.execucao.servicos().progresso._Parar = true;
    });

    EXPECT_EQ(fim, FimExecucao::Cancelada);
    EXPECT_EQ(a.ui.texts(), QStringList{"Operação Cancelada pelo Usuário!"});
    EXPECT_EQ(
        a.contabil().query("SELECT COUNT(*) FROM VRXQZ_AGENTEPOLITICO WHERE NOME = 'NOVO AGENTE'").value(0, 0).toInt(),
        1);
    EXPECT_EQ(a.contabil().query("SELECT COUNT(*) FROM KESTRO_FORNECEDOR WHERE REF = '03.2017'").value(0, 0).toInt(),
              1);
}

// The registry's Cancelar drops the registry's edit alone: the run ends
// as the same run without the registry does.
TEST(CadastroDuranteExecucao, TheRegistrysCancelarDuringTheStagingLeavesTheRunAsItWas) {
    FimExecucao esperado;
    QStringList mensagens, status;
    {
        StagingDemorado sozinha;
        esperado = sozinha.executa(sozinha.entradas());
        mensagens = sozinha.ui.texts();
        status = sozinha.status();
    }
    StagingDemorado a;
    const FimExecucao fim = a.executaDurante([&] {
        TFrmAgPolitico tela(a.dm, a.udm);
        tela.show();
        digitaAgente(tela, "DESISTENTE");
        tela.btnCancel->click();
        tela.btnVoltar->click();
    });

    EXPECT_EQ(fim, esperado);
    EXPECT_EQ(a.ui.texts(), mensagens);
    EXPECT_EQ(a.status(), status);
    EXPECT_EQ(
        a.contabil().query("SELECT COUNT(*) FROM VRXQZ_AGENTEPOLITICO WHERE NOME = 'DESISTENTE'").value(0, 0).toInt(),
        0);
}

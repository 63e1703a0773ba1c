#pragma once

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <vector>

#include "annexes/ImpressaoAnexo.h"
#include "tests/support/ModulosInstalados.h"
#include "tests/support/ReportLayoutCheck.h"

namespace vrx::test {

// An installation with the data modules the annexes run against, and a
// preview that, instead of waiting for the user, keeps the pages shown
// and whether the annex's PDF existed while they were shown.
struct AmbienteAnexos : ModulosInstalados {
    ContextoAnexos contexto{dm, udm, {}};
    std::vector<ReportDocument> previas;
    QStringList pdfsNaPrevia;

    AmbienteAnexos() {
        contexto.selecao = selecao(3);
        contexto.visualiza = [this](Report& r) {
            previas.push_back(r.document());
            pdfsNaPrevia = QDir(pastaPortal()).entryList(QDir::Files);
        };
        contexto.TextoResolucao = "Anexos - Resolução nº 48/2016";
    }

    static SelecaoAnexo selecao(int mes, int empresa = 0, const QString& nome = {}) {
        SelecaoAnexo s;
        s.Mes = mes;
        s.Ano = "2017";
        s.Periodo = PeriodoDoMes(mes, 2017);
        s.CodEmp = empresa;
        s.NomeEntidade = nome;
        return s;
    }

    Connection& contabil() { return instalacao.contabil(); }
    static QString pastaPortal() { return ImpressaoAnexo::PastaPortal("2017"); }

    // The signers of the consolidated view (row 0) and of entity 1.
    void assinantes() {
        contabil().execute(
            "UPDATE CADCLI SET PREN = 'ANA PREFEITA', PRE = 'PREFEITA', CPFPRE = '111.111.111-11',"
            " CONN = 'JOSE CONTADOR', CON = 'CONTADOR CRC-QZ-1', CPFCON = '222.222.222-22'");
        contabil().execute(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_AUTORID, CARGO_AUTORID, CPF_AUTORID, NOME_CONT, CARGO_CONT,"
            " CRC_UF, CRC, CPF_CONT) VALUES (1, 'PREFEITURA MUNICIPAL', 'PAULO PREFEITO', 'PREFEITO',"
            " '333.333.333-33', 'MARIA CONTADORA', 'CONTADORA', 'QZ', '9', '444.444.444-44')");
        udm.cdsASSINAR.open();
        udm.cdsASSINAR.setFilterText("EMPRESA = " + QString::number(contexto.selecao.CodEmp));
        udm.cdsASSINAR.setFiltered(true);
    }
};

// Every text of an element over all pages, in print order.
inline QStringList textos(const ReportDocument& doc, const QString& nome) {
    QStringList out;
    for (const ReportPage& p : doc.pages) out << p.texts(nome);
    return out;
}

// The text of a PDF file as pdftotext reads it, in layout order.
inline QString textoPdf(const QString& arquivo) {
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace vrx::test

#pragma once

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <vector>

#include "annexes/ImpressaoAnexo.h"
#include "common/dm.h"
#include "export/udmGeral.h"
#include "platform/report/ReportFonts.h"
#include "tests/common/InstalacaoTeste.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ScriptedMessageService.h"

namespace vrx::test {

// An installation with the data modules the annexes run against, and a
// preview that, instead of waiting for the user, keeps the pages shown
// and whether the annex's PDF existed while they were shown.
struct AmbienteAnexos {
    QApplication& app = guiApplication();
    InstalacaoTeste instalacao;
    ScriptedMessageService ui;
    Tdm dm;
    GlobalInstance<Tdm>::Scope registroDm{dm};
    TudmGeral udm{dm};
    ContextoAnexos contexto{dm, udm, {}};
    std::vector<ReportDocument> previas;
    QStringList pdfsNaPrevia;

    AmbienteAnexos() {
        contexto.selecao = selecao(3);
        contexto.visualiza = [this](Report& r) {
            previas.push_back(r.document());
            pdfsNaPrevia = QDir(pastaPortal()).entryList(QDir::Files);
        };
        udm.TextoResolucao = "Anexos - Resolução nº 48/2016";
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
        contabil().execute("UPDATE CADCLI SET PREN = 'ANA PREFEITA', PRE = 'PREFEITA', CPFPRE = '111.111.111-11',"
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

// What is wrong with a page's positions: a text wider than its box, two
// texts on top of each other, a line through a text.
inline QStringList defeitosDePosicao(const ReportPage& page) {
    constexpr qreal folga = 0.05;
    QStringList defeitos;
    std::vector<const ReportItem*> textosPagina, linhas;
    for (const ReportItem& it : page.items) {
        if (it.kind == ReportItem::Kind::Text && !it.text().isEmpty()) textosPagina.push_back(&it);
        if (it.kind == ReportItem::Kind::Line) linhas.push_back(&it);
    }
    for (const ReportItem* t : textosPagina)
        for (const QString& linha : t->lines)
            if (ReportFonts::width(t->font, linha) > t->rect.width() + folga)
                defeitos << QString("%1 \"%2\" não cabe em %3 mm").arg(t->name, linha).arg(t->rect.width());
    for (std::size_t i = 0; i < textosPagina.size(); ++i)
        for (std::size_t j = i + 1; j < textosPagina.size(); ++j) {
            const QRectF a = textosPagina[i]->rect.adjusted(folga, folga, -folga, -folga);
            if (a.intersects(textosPagina[j]->rect))
                defeitos << QString("%1 sobre %2").arg(textosPagina[i]->name, textosPagina[j]->name);
        }
    for (const ReportItem* l : linhas)
        for (const ReportItem* t : textosPagina) {
            const QRectF r = t->rect.adjusted(folga, folga, -folga, -folga);
            const QRectF traco = QRectF(l->line.p1(), l->line.p2()).normalized().adjusted(-0.001, -0.001, 0.001, 0.001);
            if (r.intersects(traco)) defeitos << QString("%1 cruza %2").arg(l->name, t->name);
        }
    return defeitos;
}

inline QStringList defeitosDePosicao(const ReportDocument& doc) {
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const QString& d : defeitosDePosicao(doc.pages[p])) out << QString("página %1: %2").arg(p + 1).arg(d);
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

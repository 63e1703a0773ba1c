#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>
#include <QXmlStreamReader>

#include "export/diario/DiarioDoMes.h"
#include "export/diario/LancamentosContabeis.h"
#include "pcasp/ConstroiPCASP.h"
#include "platform/Connection.h"
#include "tests/support/ExportacaoTeste.h"

namespace vrx::test {

// A journal line with the given columns; the line number is the next one.
inline void insereLinhaDiario(Connection& c, const QVariantMap& colunas) {
    static int sequencia = 0;
    QStringList nomes{"SEQUENCIA"}, marcas{"?"};
    QVariantList valores{++sequencia};
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        nomes << it.key();
        marcas << "?";
        valores << it.value();
    }
    c.execute("INSERT INTO CONDIA_VRX (" + nomes.join(", ") + ") VALUES (" + marcas.join(", ") + ")", valores);
}

inline void insereConta(Connection& c, const QString& balco, const QVariant& especific, const QVariant& isf = "F") {
    c.execute("INSERT INTO CONPLA_VRX (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, ?)",
              {balco, especific, isf});
}

// The journal of one month of the demo-like entity 1 (unit code 5001,
// budget unit 000010), with the served state's chart engine.
struct Diario : ModulosExportacao {
    explicit Diario(int mes = 3, int ano = 2017) : ModulosExportacao(mes, ano), ano_(ano) {
        conexao().execute("INSERT INTO CADCLI (EMPRESA, MEXER, EST, PCASP) VALUES (1, ?, 'QZ', 'S')",
                          {QString::number(ano)});
        conexao().execute(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, CODLO_VRX) VALUES (1, 'PREFEITURA', 5001, '10')");
        conexao().execute(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, CODLO_VRX) VALUES (2, 'CAMARA', 5002, '20')");
        // The revenue codes are read on the shared module's connection.
        dm.Conexao.setBeforeConnect({});
        dm.Conexao.setParams(banco.params());
        grafico.connection().close();
        udm.PCASP_OBJ = ConstroiPCASP("QZ", QString::number(ano), grafico.connection(), conexao(),
                                      [](const std::exception& e) { ADD_FAILURE() << e.what(); });
        // The court's funding sources, as the run leaves them loaded.
        xml.cdsFONGRUPO.addField("CODIGO", FieldType::String, 25);
        xml.cdsFONGRUPO.createDataSet();
        for (const char* codigo : {"100", "102"}) {
            xml.cdsFONGRUPO.append();
            xml.cdsFONGRUPO.fieldByName("CODIGO").setValue(codigo);
            xml.cdsFONGRUPO.post();
        }
    }

    // A line of entity 1 on 15 March, an ordinary entry.
    void linha(int seq, const QString& balco, const QVariant& debito, const QVariant& credito,
               const QVariantMap& outras = {}) {
        QVariantMap colunas{{"SEQ_KESTRO", seq}, {"DATAE", QDate(ano_, 3, 15)},
                            {"IE", 10},          {"UG", 1},
                            {"BALCO", balco},    {"DEBIT", debito},
                            {"CREDI", credito}};
        for (auto it = outras.begin(); it != outras.end(); ++it) colunas.insert(it.key(), it.value());
        insereLinhaDiario(conexao(), colunas);
    }

    // The journal file as the run writes it, the month read first.
    std::unique_ptr<SaveFile> geraArquivo(ServicosExportacao& s) {
        const DiarioDoMes mes = LeDiarioDoMes(conexao(), contexto, udm.PCASP_OBJ.get());
        return GeraLancamentosContabeis(contexto, s, conexao(), mes, xml.cdsFONGRUPO);
    }

    QString gera() {
        EXPECT_TRUE(geraArquivo(servicos)->replace());
        return textoDoArquivo(arquivo("LancamentosContabeis.xml"));
    }

    // The error log but for the entries that do not balance: a fixture
    // writes the side of an entry that a family reads, not its counterpart.
    QStringList logDosItens() {
        QStringList log = linhasDoLog(servicos.cdsXML_Erros);
        log.removeIf([](const QString& l) { return l.startsWith("8|LANÇAMENTO DESBALANCEADO|"); });
        return log;
    }

    // Element, state and count of each status row.
    QStringList status() const {
        QStringList out;
        for (const ListaStatus::Linha& l : servicos.listaStatus.linhas())
            out << l.elemento + "|" + QString::number(l.estado) + "|" + l.registros;
        return out;
    }

    ChartDatabase grafico;

private:
    int ano_;
};

// The file's entries, one line each with its children's values, and under
// each its items: "+ nature amount Family child=value ...".
inline QStringList resumo(const QString& texto) {
    QXmlStreamReader r(texto);
    QStringList linhas;
    QString valor;
    bool noLancamento = false, familia = false, folha = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString nome = r.qualifiedName().toString();
            valor.clear();
            folha = true;
            if (nome == "lan:LancamentoContabil") {
                linhas << QString();
                noLancamento = true;
            } else if (nome == "lan:LancamentoContabilItem") {
                linhas << "+";
            } else if (familia) {
                linhas.last() += " " + r.name().toString();
            }
            familia = nome == "lan:ContaCorrente";
        } else if (r.isCharacters()) {
            valor += r.text();
        } else if (r.isEndElement()) {
            if (noLancamento && folha) {
                const QString nome = r.qualifiedName().toString();
                const QString campo = nome.startsWith("cc:") ? r.name().toString() + "=" + valor : valor;
                linhas.last() += linhas.last().isEmpty() ? campo : " " + campo;
            }
            if (r.qualifiedName() == QLatin1String("lan:LancamentoContabil")) noLancamento = false;
            folha = false;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return linhas;
}

// The text of every family element of the file ("<cc:...>...</cc:...>"
// under "lan:ContaCorrente"), in file order, without the layout's line
// breaks and tabs.
inline QStringList elementosDasFamilias(const QString& texto) {
    static const QRegularExpression familia("<lan:ContaCorrente>(.*?)</lan:ContaCorrente>",
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression layout("[\\r\\n\\t]");
    QStringList out;
    for (const QRegularExpressionMatch& m : familia.globalMatch(texto)) out << m.captured(1).remove(layout);
    return out;
}

}  // namespace vrx::test

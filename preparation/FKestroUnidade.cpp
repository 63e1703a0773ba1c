/*
 * Lists the budget units of the client's year in a grid and saves the codes typed in CODAUDESP.
 * FormShow loads the rows, and the before-post hook set in the constructor records the key of each
 * posted row in alteradas_. btnOKClick turns those keys into a set of entities, hands it to grava,
 * and empties alteradas_ only once the save has succeeded.
 */
#include "preparation/FKestroUnidade.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dm.h"
#include "platform/Connection.h"
#include "platform/MessageService.h"
#include "preparation/UnidadesOrcamentarias.h"

namespace vrx {

namespace {

const char* const kSql =
    "SELECT U.PODER, U.ORGAO, U.UNIDADE, U.CODLO, U.NOME, U.CODAUDESP FROM TABUNIDADE U"
    " WHERE U.CODLO IN (SELECT L.UNIDADE FROM (%1) L) ORDER BY U.CODLO, U.PODER, U.ORGAO, U.UNIDADE";

// Every entity with an expense sheet of the unit.
const char* const kSqlEntidades =
    "SELECT DISTINCT E.EMPRESA FROM DESDIS D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
    " WHERE D.PODER = ? AND D.ORGAO = ? AND D.UNIDADE = ?";

// The order matters: btnOKClick binds the three values by position to PODER, ORGAO and UNIDADE in
// kSqlEntidades.
const QStringList kChave = {"PODER", "ORGAO", "UNIDADE"};

DescricaoRelacao descricao() {
    DescricaoRelacao d;
    d.legenda = "Relacionamento das Unidades Orçamentárias (ZENT - KESTRO)";
    d.titulo = "  Relacionamento das Unidades Orçamentárias [Númeração Livre]";
    d.colunas = {{.field = "CODLO", .title = "Unidade"},
                 {.field = "NOME", .title = "Descrição da Unidade Orçamentária"},
                 {.field = "CODAUDESP", .title = "Código KESTRO", .editable = true}};
    d.salvar = "&OK";
    d.tamanho = {820, 540};
    return d;
}

}  // namespace

TFKestroUnidade::TFKestroUnidade(Tdm& dm, QWidget* parent)
    : TFrmRelacao(dm.Conexao, descricao(), "cdsUnidade", parent), dm_(dm) {
    cds.setUpdateTable("TABUNIDADE");
    cds.setKeyFields(kChave);
    // A row posted twice counts once, since alteradas_ is a set.
    cds.setBeforePost([this](ClientDataSet& ds) {
        QStringList chave;
        for (const QString& campo : kChave) chave << ds.fieldByName(campo).asString();
        alteradas_.insert(chave);
    });
    auto* dica = new QLabel("Preencha a Coluna \"Código KESTRO\" com até 5 digitos", this);
    dica->setStyleSheet("color: navy; font-weight: bold;");
    corpo()->addWidget(dica);
    connect(btnSalvar, &QPushButton::clicked, this, &TFKestroUnidade::btnOKClick);
}

void TFKestroUnidade::FormShow() {
    const CondicaoSql unidades = SqlUnidadesOrcamentarias(AnoDoCliente(dm_), {}, VarianteUnidades::Numeracao);
    // The condition's text becomes the subquery at %1, so its parameters have to travel with the
    // finished statement.
    abre({QString(kSql).arg(unidades.texto), unidades.parametros});
    if (cds.isEmpty()) messages().information("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!");
}

void TFKestroUnidade::btnOKClick() {
    try {
        // A row's key enters alteradas_ only at its post, so an edit still open has to be settled
        // before the loop reads the set.
        cds.checkBrowseMode();
        QSet<int> empresas;
        for (const QStringList& chave : std::as_const(alteradas_)) {
            const SqlResult entidades = conexao().query(kSqlEntidades, QVariantList{chave[0], chave[1], chave[2]});
            for (const QVariantList& linha : entidades.rows()) empresas.insert(linha[0].toInt());
        }
        // On any other outcome the keys stay recorded, so the next click still covers these rows;
        // an exception keeps them too.
        if (grava(empresas) != Gravacao::Salva) return;
        alteradas_.clear();
        messages().information("Alteração Salva Com Sucesso!");
    } catch (const std::exception& e) {
        messages().error("Não Foi Possivel Salvar o Relacionamento:\r" + QString::fromUtf8(e.what()));
    }
}

}  // namespace vrx

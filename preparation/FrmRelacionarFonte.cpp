/*
 * Links each application link to a court funding-source code, typed in the grid or picked from a
 * list. The court's list is held in memory, and the same test that validates a row also turns the
 * selection bar red on a bad one. Moving to another row refreshes both the bar and the description
 * under the grid.
 */
#include "preparation/FrmRelacionarFonte.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Fundo.h"
#include "preparation/FLista.h"

namespace vrx {

namespace {

// ListasTribunal.cpp names this same file for list "01", which Localiza() opens; the two names
// must change together, or a picked code could fail the check made here.
const char* const kArquivoFontes = "VRXQZ_FONTE_RECURSO_2014.XML";
const QColor kVermelho(0xFF, 0x00, 0x00);

// The joined CODIGO is for display only. VINGRUPO and VINCODIGO are selected separately because
// together they are the key used for updates.
const char* const kSql =
    "SELECT VINGRUPO, VINCODIGO, CAST(VINGRUPO || ' ' || VINCODIGO AS VARCHAR(7)) AS CODIGO,"
    " CAST(VINCODIGONOME AS VARCHAR(40)) AS DESCRICAO, VINCODIGO_VRX FROM VINCODIGO ORDER BY VINGRUPO, VINCODIGO";

DescricaoRelacao descricao() {
    DescricaoRelacao d;
    d.legenda = "Relacionamento dos Vinculos de Aplicação com a Tabelas do KESTRO";
    d.dicas = {"Setas de Direção = Navegação", "F2 - para Localizar Vinculo"};
    d.colunas = {{.field = "CODIGO", .title = " Código"},
                 {.field = "DESCRICAO", .title = " Descrição"},
                 {.field = "VINCODIGO_VRX", .title = " KESTRO", .editable = true}};
    d.tamanho = {760, 540};
    d.campoCodigo = "VINCODIGO_VRX";
    d.salva = "Alteração Salva Com Sucesso!";
    return d;
}

}  // namespace

TFrmRelacionarFonte::TFrmRelacionarFonte(Connection& conexao, QWidget* parent)
    : TFrmRelacao(conexao, descricao(), "cdsVinculo", parent) {
    cds.setUpdateTable("VINCODIGO");
    cds.setKeyFields({"VINGRUPO", "VINCODIGO"});
    auto* painel = new QHBoxLayout;
    painel->addWidget(new QLabel("VRX-QZ: ", this));
    lblDescricao = new QLabel(this);
    painel->addWidget(lblDescricao, 1);
    corpo()->addLayout(painel);

    // Connected to both signals, because a reload can replace the rows without a move the user
    // made. With no rows, the bar keeps its normal colour.
    const auto aoMover = [this] {
        mostraDescricao();
        QPalette p = grade->palette();
        p.setColor(QPalette::Highlight,
                   cds.active() && !cds.isEmpty() && invalido(cds.fieldByName("VINCODIGO_VRX").value())
                       ? kVermelho
                       : kCoresCadastro.destaque);
        grade->setPalette(p);
    };
    connect(&cds, &ClientDataSet::currentChanged, this, aoMover);
    connect(&cds, &ClientDataSet::rowsReset, this, aoMover);
    connect(btnSalvar, &QPushButton::clicked, this, &TFrmRelacao::Salvar);
}

void TFrmRelacionarFonte::FormShow() {
    abre({kSql, {}});
    fontes_.carrega(kArquivoFontes);
    // mostraDescricao() does nothing until the court's list is loaded, so calls made while the
    // rows were opening left the label untouched and it is filled here.
    mostraDescricao();
}

// Only the digits of the code are compared with the list. When the list could not be loaded, any
// code with digits passes, so a missing file does not mark every row as wrong.
bool TFrmRelacionarFonte::invalido(const QVariant& codigo) const {
    const QString digitos = ApenasDigitos(codigo.toString());
    return digitos.isEmpty() || (fontes_.carregada() && !fontes_.contem(digitos));
}

void TFrmRelacionarFonte::mostraDescricao() {
    if (!fontes_.carregada() || !cds.active() || cds.isEmpty()) return;
    const QString digitos = ApenasDigitos(cds.fieldByName("VINCODIGO_VRX").asString());
    // A code the list lacks clears the label, so the previous row's description does not remain.
    lblDescricao->setText(fontes_.contem(digitos) ? QString(17, ' ') + fontes_.descricao(digitos) : QString());
}

void TFrmRelacionarFonte::Localiza() {
    if (!cds.active() || cds.isEmpty()) return;
    TFLista lista(this);
    lista.LISTA = "01";
    lista.pNome->setText("01 - Relação de Vinculos de Aplicação");
    lista.lblStatus->setText(cds.fieldByName("CODIGO").asString().trimmed() + " - " +
                             cds.fieldByName("DESCRICAO").asString().trimmed());
    // Leaving without a choice keeps the row's present code.
    if (MostraModalComFundo(lista) != mrOk || !lista.cds.active() || lista.cds.isEmpty()) return;
    poeNaLinha({{"VINCODIGO_VRX", lista.cds.fieldByName("CODIGO").asString().trimmed()}});
}

// Reads the given row without moving the cursor and applies the same rule as the red bar.
bool TFrmRelacionarFonte::codigoInvalido(int linha) {
    return invalido(cds.valueAt(linha, cds.fieldByName("VINCODIGO_VRX").index()));
}

}  // namespace vrx

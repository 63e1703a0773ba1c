/*
 * Shows the court's sub-element file, narrowed to the caller's ELEMENTO and by the code or
 * description typed. FormShow loads the file, runs Pesquisa with soDoElemento_ on and, if no row
 * is left, runs it again over the whole file. The flag has to be set before each run, because
 * passaFiltro reads it. ELEMENTO and DESDOBRO must be filled in before the dialog is shown.
 */
#include "preparation/FListaCATEC.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include "common/Botao.h"
#include "common/Funcoes.h"
#include "platform/MessageService.h"
#include "preparation/ListasTribunal.h"

namespace vrx {

namespace {

DescricaoPesquisa descricaoCATEC() {
    DescricaoPesquisa d;
    d.legenda = "LISTA";
    d.colunas = {{.field = "ELEMENTO", .title = " Elemento"},
                 {.field = "SUB", .title = "Desdobro"},
                 {.field = "DESCRICAO", .title = "Descrição"}};
    d.cores = {QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF), QColor(0xF7, 0xDE, 0x9C)};
    d.tamanho = {760, 480};
    return d;
}

}  // namespace

TFListaCATEC::TFListaCATEC(QWidget* parent) : TFListaTribunal(descricaoCATEC(), parent) {
    btnAjuda = botao("Ajuda", "btnAjuda", this);
    btnPesquisa->parentWidget()->layout()->addWidget(btnAjuda);
    connect(btnAjuda, &QPushButton::clicked, this, [] {
        messages().information(
            "Atulize o Arquivo XML, faça o Download do Módulo:\r\rArquivos Auxiliares "
            "(Codlib)\r\rInstale o Aplicativo ",
            "ATENÇÃO");
    });
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaGrid(grade->dataSetModel(), coluna); });
}

void TFListaCATEC::FormShow() {
    const QString arquivo = ArquivoDoTribunal(kArquivoSubElementos);
    carregada_ = QFileInfo::exists(arquivo);
    if (!carregada_) {
        AvisaArquivoNaoEncontrado();
        return;
    }
    cds.loadFromFile(arquivo);
    soDoElemento_ = true;
    Pesquisa();
    if (cds.isEmpty()) {
        soDoElemento_ = false;
        Pesquisa();
    }
    // SUB is searched with a zero in front: a DESDOBRO of "05" looks for "005".
    if (!DESDOBRO.isEmpty()) cds.locate("SUB", "0" + DESDOBRO);
}

bool TFListaCATEC::passaFiltro(ClientDataSet& ds, const QString& codigo, const QString& descricao) {
    if (soDoElemento_ && ds.fieldByName("ELEMENTO").asString().trimmed() != ELEMENTO) return false;
    // A typed code decides alone; the description counts only while the code is empty.
    if (!codigo.isEmpty()) return ComecaCom(ds.fieldByName("SUB").asString(), codigo);
    return descricao.isEmpty() || Contem(ds.fieldByName("DESCRICAO").asString(), descricao);
}

}  // namespace vrx

/*
 * Loads the court list that LISTA selects and filters it by code and description; LISTA has to be
 * set before the show, as FormShow does the loading.
 */
#include "preparation/FLista.h"

#include <QLineEdit>

#include "preparation/ListasTribunal.h"

namespace vrx {

namespace {

DescricaoPesquisa descricaoLista() {
    DescricaoPesquisa d;
    d.legenda = "LISTA";
    d.colunas = {{.field = "CODIGO", .title = " Código"}, {.field = "DESCRICAO", .title = " Descrição"}};
    d.cores = {QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF), QColor(0xF7, 0xDE, 0x9C)};
    d.tamanho = {720, 460};
    return d;
}

}  // namespace

TFLista::TFLista(QWidget* parent) : TFListaTribunal(descricaoLista(), parent) {}

void TFLista::FormShow() {
    const DescricaoLista* descricao = DescricaoDaLista(LISTA);
    // A null description ends the test before it is dereferenced, and the list counts as not
    // loaded.
    carregada_ = descricao && CarregaLista(cds, *descricao);
    if (carregada_) {
        cds.setIndexFieldNames("CODIGO");
        cds.first();
    }
    // The revenue lookup starts with the first four digits typed; the user
    // goes on from there.
    if (LISTA == "11") edtCodigo->setCursorPosition(4);
    // A code set before the show has not been searched yet, as carregada_ was still false then.
    if (!edtCodigo->text().isEmpty()) Pesquisa();
    grade->resizeColumnToContents(0);
}

bool TFLista::passaFiltro(ClientDataSet& ds, const QString& codigo, const QString& descricao) {
    const QString valorCodigo = ds.fieldByName("CODIGO").asString();
    // With both texts given a row must match both; the code is compared from its start, the
    // description anywhere.
    if (!descricao.isEmpty())
        return Contem(ds.fieldByName("DESCRICAO").asString(), descricao) &&
               (codigo.isEmpty() || ComecaCom(valorCodigo, codigo));
    return codigo.isEmpty() || ComecaCom(valorCodigo, codigo);
}

}  // namespace vrx

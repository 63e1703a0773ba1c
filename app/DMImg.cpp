/*
 * Fills the table of button and menu pictures from the standard icons of the application's style.
 */
#include "app/DMImg.h"

#include <QApplication>
#include <QStyle>

namespace vrx {

namespace {

struct Figura {
    TDMImg::Imagem imagem;
    QStyle::StandardPixmap padrao;
};

const Figura kFiguras[] = {
    {TDMImg::Gerar, QStyle::SP_FileDialogNewFolder},
    {TDMImg::Relacionar, QStyle::SP_FileDialogDetailedView},
    {TDMImg::Cadastrar, QStyle::SP_FileDialogContentsView},
    {TDMImg::Utilitarios, QStyle::SP_FileDialogListView},
    {TDMImg::Imprimir, QStyle::SP_FileIcon},
    {TDMImg::Sair, QStyle::SP_DialogCancelButton},
};

}  // namespace

TDMImg::TDMImg() {
    // Stored by enum value, so the order of kFiguras is free. The style belongs to QApplication,
    // which must exist first.
    for (const Figura& f : kFiguras) imagens_[f.imagem] = QApplication::style()->standardIcon(f.padrao);
}

}  // namespace vrx

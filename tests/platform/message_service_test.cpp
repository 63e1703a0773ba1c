#include <gtest/gtest.h>

#include <QMessageBox>

#include "platform/MessageService.h"
#include "tests/support/DialogoModal.h"
#include "tests/support/GuiApplication.h"

using namespace vrx;

// A short text made a box narrower than its title, which the title bar cut.
TEST(QtMessageService, ABoxIsWideEnoughForItsTitle) {
    test::guiApplication();
    const Message casos[] = {{.title = "Gestores Cadastrados Com Sucesso", .text = "Ok"},
                             {.title = "Confirmação de Exclusão dos Ordenadores da Unidade",
                              .text = "Excluir?",
                              .icon = MessageIcon::Question,
                              .buttons = MessageButtons::YesNo,
                              .defaultAnswer = MessageAnswer::No}};
    for (const Message& caso : casos) {
        int largura = 0, precisa = 0;
        test::QuandoAbrir<QMessageBox> medida([&](QMessageBox& caixa) {
            QFont negrito = caixa.font();
            negrito.setBold(true);
            // The title and the title bar's icon and buttons.
            precisa = QFontMetrics(negrito).horizontalAdvance(caso.title) + 100;
            largura = caixa.width();
            caixa.reject();
        });
        QtMessageService().show(caso);
        EXPECT_GE(largura, precisa) << caso.title.toStdString();
    }
}

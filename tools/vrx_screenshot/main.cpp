// Starts the module as the host program does and saves a picture of the
// screen once the main window shows, for the README:
//   vrx_screenshot <executable folder> <picture.png> [group-bar command | --gerar]
// With a command (spAgentes, ...) or a menu entry's caption the picture
// shows the screen it opens.
// The executable folder holds the settings (as scripts/run.sh leaves them).
// With "--gerar" after the picture's name, the picture shows the generation
// screen after a run of the demo's March, the questions answered as a user
// who goes on past the demo's known problems would. "--data" shows a new
// political agent with its registration date typed; "--pergunta" the
// question before the managers' list is deleted (answered by nobody);
// "--anexo3" annex III of March being edited, an amount's editor open on
// its amount; "--referencia" the reference correction of the bank
// accounts with its date typed; "--conta" the account lookup of annex I
// of March.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>

#include "annexes/FAnexoI.h"
#include "annexes/FrmAnexoIII.h"
#include "annexes/frmAnexosVRX.h"
#include "app/FrmPrincipalQZ2017.h"
#include "app/ProgramBegin.h"
#include "common/Configuracao.h"
#include "export/frmGeraArquivoXML.h"
#include "platform/Application.h"
#include "platform/DataGrid.h"
#include "platform/DateEdit.h"
#include "platform/MessageService.h"
#include "platform/report/Report.h"
#include "preparation/FrmAgPolitico.h"
#include "preparation/FrmMandatoUnidade.h"
#include "preparation/frmContaCorrenteQZ.h"

namespace {

// Answers the run's questions from a list, then with each default.
class RespostasDemo : public vrx::MessageService {
public:
    vrx::MessageAnswer show(const vrx::Message& m) override {
        return respostas_.isEmpty() ? m.defaultAnswer : respostas_.takeFirst();
    }
    void requestExit() override {}
    bool exitRequested() const override { return false; }

private:
    QList<vrx::MessageAnswer> respostas_{vrx::MessageAnswer::Ok, vrx::MessageAnswer::No, vrx::MessageAnswer::Yes};
};

void geraDemo(vrx::TFrmPrincipalQZ2017& janela, const QString& saida) {
    static RespostasDemo respostas;
    vrx::setMessageService(&respostas);
    janela.spGerarClick();
    auto* tela = janela.findChild<vrx::TfrmGeraArquivoXML*>();
    if (!tela) return;
    tela->execucao().visualiza = [](vrx::Report&) {};
    QDir().mkpath(saida);
    tela->cboMesKESTRO->setCurrentIndex(2);
    tela->edEmpresa->setText("1");
    tela->lblNome->setText("PREFEITURA MUNICIPAL DE VILA SERENA DO QUIZ");
    tela->edUnidade->setText("5001");
    tela->edCaminho->setText(saida);
    tela->edContador->setText("906.789.123-19");
    tela->edGestor->setText("901.234.567-70");
    tela->btnGeraArqClick();
    vrx::setMessageService(nullptr);
}

// Types the text into the focused field key by key, as a user does.
void digita(QWidget* campo, const QString& texto) {
    campo->setFocus();
    for (const QChar c : texto) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &tecla);
    }
}

// A new agent on the registry screen, its date typed and its calendar open.
void cadastroComData() {
    auto* tela = qobject_cast<vrx::TFrmAgPolitico*>(QApplication::activeModalWidget());
    if (!tela) return;
    tela->Inserir();
    digita(tela->editor("DATA"), "15032017");
    digita(tela->editor("CPF"), "111.444.777-35");
    digita(tela->editor("NOME"), "ANA PAULA DE SOUZA");
    digita(tela->editor("MUNICIPIO"), "VILA SERENA DO QUIZ");
    digita(tela->editor("UF"), "QZ");
    qobject_cast<QComboBox*>(tela->editor("TIPO"))->setCurrentIndex(0);
    qobject_cast<vrx::DateEdit*>(tela->editor("DATA"))->showCalendar();
}

void perguntaExcluirTodos() {
    if (auto* tela = qobject_cast<vrx::TFrmMandatoUnidade*>(QApplication::activeModalWidget()))
        tela->btnExcluirTodos->click();
}

void tecla(QWidget* campo, int codigo) {
    QKeyEvent evento(QEvent::KeyPress, codigo, Qt::NoModifier);
    QApplication::sendEvent(campo, &evento);
}

// Annex III being edited, the editor of plan A's first salary open on the
// amount the demo stores.
void anexoIIIComValor() {
    auto* tela = qobject_cast<vrx::TFrmAnexoIII*>(QApplication::activeModalWidget());
    if (!tela) return;
    tela->BtnAlterarClick();
    vrx::DataGrid* grade = tela->gridA;
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 1));
    tecla(grade, Qt::Key_F2);
}

// Annex I's options, its account lookup open.
void pesquisaConta() {
    if (auto* opcoes = qobject_cast<vrx::TFAnexoI*>(QApplication::activeModalWidget()))
        opcoes->findChild<QPushButton*>("BitBtn2")->click();
}

// The reference correction of the bank accounts, its date typed.
void referenciaDigitada() {
    auto* tela = qobject_cast<vrx::TfrmContaCorrenteQZ*>(QApplication::activeModalWidget());
    // The screen reads every account before it shows: wait for it.
    if (!tela) {
        QTimer::singleShot(200, referenciaDigitada);
        return;
    }
    tela->edData->setFocus();
    tela->edData->setCursorPosition(0);
    digita(tela->edData, "15032017");
}

}  // namespace

int main(int argc, char** argv) {
    vrx::Application app(argc, argv);
    const QStringList argumentos = app.arguments();
    if (argumentos.size() != 3 && argumentos.size() != 4) {
        std::fprintf(stderr,
                     "uso: vrx_screenshot <pasta do executável> <imagem.png> [comando | --gerar | --data | --pergunta |"
                     " --anexo3 | --referencia | --conta]\n");
        return 2;
    }
    vrx::setExecutableFolder(argumentos[1]);
    vrx::ProgramBegin begin({argumentos[0], "ok", "1", "DEMO"});
    if (!begin.prossegue()) return 1;
    vrx::TFrmPrincipalQZ2017& janela = *begin.janela();
    // Without a window manager nothing maximises the window: fill the screen.
    janela.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    janela.show();
    int resultado = 1;
    const auto fotografa = [&] {
        QPixmap tela = QGuiApplication::primaryScreen()->grabWindow(0);
        // A screen over its backdrop: the picture shows the screen alone.
        if (QWidget* modal = QApplication::activeModalWidget()) tela = tela.copy(modal->frameGeometry());
        resultado = tela.save(argumentos[2], "PNG") ? 0 : 1;
        std::_Exit(resultado);
    };
    const QString opcao = argumentos.value(3);
    const bool gerar = opcao == "--gerar";
    // The run takes as long as it takes: the picture waits for its end.
    if (gerar)
        QTimer::singleShot(300, &app, [&] {
            geraDemo(janela, QDir(argumentos[1]).filePath("envio"));
            QTimer::singleShot(500, &app, fotografa);
        });
    // The registry screens are modal: they are driven once they show.
    if (opcao == "--data" || opcao == "--pergunta") {
        QTimer::singleShot(300, &app, [&] {
            QTimer::singleShot(500, &app, opcao == "--data" ? cadastroComData : perguntaExcluirTodos);
            janela.findChild<QToolButton*>(opcao == "--data" ? "spAgentes" : "spUnidadeOrc")->click();
        });
    }
    // Annex III and annex I's options open from March's annex list, modally.
    if (opcao == "--anexo3" || opcao == "--conta")
        QTimer::singleShot(300, &app, [&] {
            janela.findChild<QToolButton*>("spAnexo")->click();
            QTimer::singleShot(500, &app, opcao == "--anexo3" ? anexoIIIComValor : pesquisaConta);
            if (auto* lista = janela.findChild<vrx::TfrmAnexosVRX*>()) {
                lista->CBMES->setCurrentIndex(2);
                lista->lstMunicipaisClick(opcao == "--anexo3" ? 2 : 0);
            }
        });
    if (opcao == "--referencia")
        QTimer::singleShot(300, &app, [&] {
            QTimer::singleShot(500, &app, referenciaDigitada);
            for (QAction* entrada : janela.findChildren<QAction*>())
                if (entrada->text() == "Acertar Referência de Envio das Contas Correntes") return entrada->trigger();
        });
    if (argumentos.size() == 4 && !opcao.startsWith("--"))
        QTimer::singleShot(500, &app, [&] {
            if (auto* comando = janela.findChild<QToolButton*>(argumentos[3])) {
                comando->click();
                return;
            }
            for (QAction* entrada : janela.findChildren<QAction*>())
                if (entrada->text() == argumentos[3]) return entrada->trigger();
        });
    if (!gerar) QTimer::singleShot(2500, &app, fotografa);
    app.exec();
    return resultado;
}

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <stdexcept>

#include "common/Fundo.h"
#include "platform/Application.h"
#include "tests/support/AoMostrar.h"
#include "tests/support/GuiApplication.h"

using namespace vrx;

namespace {

// A dialog that does what the test says once its modal loop runs.
class DialogoRoteirizado : public QDialog {
public:
    explicit DialogoRoteirizado(std::function<void(DialogoRoteirizado&)> roteiro)
        : roteiro_(*this, [this, roteiro] {
              mostrado = true;
              roteiro(*this);
          }) {}
    bool mostrado = false;

private:
    test::AoMostrar roteiro_;
};

// The levels in use, as "1 2 3".
QString niveisEmUso() {
    QStringList niveis;
    for (int n = 1; n <= kNiveisFundo; ++n)
        if (FundoDoNivel(n)) niveis << QString::number(n);
    return niveis.join(' ');
}

class Backdrop : public ::testing::Test {
protected:
    void SetUp() override { test::guiApplication(); }
    void TearDown() override { EXPECT_EQ(niveisEmUso(), ""); }
};

}  // namespace

TEST_F(Backdrop, NestedDialogsTakeTheNextLevelAndASixthRequestShowsNothing) {
    QStringList vistos;
    QList<int> resultados;
    bool sextoMostrado = true;
    int sexto = -1;
    // Each dialog opens the next one from inside its own modal loop and
    // ends with a result of its own, 10 + its depth.
    std::function<int(int)> abre = [&](int profundidade) {
        DialogoRoteirizado dialogo([&, profundidade](DialogoRoteirizado& self) {
            vistos << niveisEmUso();
            if (profundidade < kNiveisFundo) {
                resultados.prepend(abre(profundidade + 1));
            } else {
                DialogoRoteirizado demais([](DialogoRoteirizado& d) { d.done(mrOk); });
                sexto = MostraModalComFundo(demais);
                sextoMostrado = demais.mostrado;
            }
            self.done(10 + profundidade);
        });
        return MostraModalComFundo(dialogo);
    };

    EXPECT_EQ(abre(1), 11);
    EXPECT_EQ(vistos, (QStringList{"1", "1 2", "1 2 3", "1 2 3 4", "1 2 3 4 5"}));
    EXPECT_EQ(resultados, (QList<int>{12, 13, 14, 15}));
    EXPECT_EQ(sexto, 0);
    EXPECT_FALSE(sextoMostrado);
}

TEST_F(Backdrop, ReturnsTheDialogsResultAndCancelForAWindowClosedWithoutOne) {
    struct Caso {
        const char* como;
        std::function<void(QDialog&)> fecha;
        int esperado;
    };
    const Caso casos[] = {
        {"close button", [](QDialog& d) { d.close(); }, mrCancel},
        {"Esc", [](QDialog& d) { d.reject(); }, mrCancel},
        {"OK button", [](QDialog& d) { d.done(mrOk); }, mrOk},
        {"cancel button", [](QDialog& d) { d.done(mrCancel); }, mrCancel},
        {"other result", [](QDialog& d) { d.done(7); }, 7},
    };
    for (const Caso& c : casos) {
        DialogoRoteirizado dialogo([&](DialogoRoteirizado& d) { c.fecha(d); });
        EXPECT_EQ(MostraModalComFundo(dialogo), c.esperado) << c.como;
    }
}

TEST_F(Backdrop, CoversTheWorkAreaDarkAndTranslucentWithTheDialogAbove) {
    QRect geometria;
    QColor cor;
    double opacidade = 0;
    bool acima = false;
    QWidget dono;  // the dialog's own parent must not decide where it stands
    DialogoRoteirizado dialogo([&](DialogoRoteirizado& d) {
        acima = d.windowHandle()->transientParent() == FundoDoNivel(1)->windowHandle();
        geometria = FundoDoNivel(1)->geometry();
        cor = FundoDoNivel(1)->palette().color(QPalette::Window);
        opacidade = FundoDoNivel(1)->windowOpacity();
        d.done(mrOk);
    });
    dialogo.setParent(&dono, Qt::Dialog);
    MostraModalComFundo(dialogo);
    dialogo.setParent(nullptr);

    EXPECT_TRUE(acima);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(geometria, QRect(0, 0, area.right() + 1, area.bottom() + 1));
    EXPECT_EQ(cor, QColor(83, 83, 83));
    EXPECT_NEAR(opacidade, 200.0 / 255.0, 0.01);
}

// A title bar cuts a title wider than its window: the dialog shows its
// whole title, whatever size its contents ask for.
TEST_F(Backdrop, TheDialogIsWideEnoughForItsTitle) {
    for (const char* titulo :
         {"Pagementos Realizados - (Consolidado)", " Impressão de Livro Caixa - (Empresa: 12)", "Anexo I"}) {
        int largura = 0;
        DialogoRoteirizado dialogo([&](DialogoRoteirizado& d) {
            largura = d.width();
            d.done(mrOk);
        });
        dialogo.setWindowTitle(titulo);
        dialogo.resize(120, 80);
        MostraModalComFundo(dialogo);
        QFont negrito = dialogo.font();
        negrito.setBold(true);
        EXPECT_GT(largura, QFontMetrics(negrito).horizontalAdvance(titulo) + 100) << titulo;
    }
}

// Qt opens a dialog of no set size at two thirds of the screen, and a
// minimum width set by hand replaces the one its layout sets: the dialog
// still opens as wide as its contents need, as far as the screen goes,
// and cannot be narrowed below that.
TEST_F(Backdrop, TheDialogIsWideEnoughForItsContentsAsFarAsTheScreenGoes) {
    const int area = QGuiApplication::primaryScreen()->availableGeometry().width();
    for (const double fracao : {0.8, 1.5}) {
        int largura = 0;
        DialogoRoteirizado dialogo([&](DialogoRoteirizado& d) {
            largura = d.width();
            d.done(mrOk);
        });
        dialogo.setWindowTitle("Anexo I");
        auto* layout = new QVBoxLayout(&dialogo);
        auto* conteudo = new QWidget(&dialogo);
        conteudo->setMinimumWidth(int(fracao * area));
        layout->addWidget(conteudo);
        const int esperada = qMin(dialogo.minimumSizeHint().width(), area);
        MostraModalComFundo(dialogo);
        EXPECT_EQ(largura, esperada) << fracao;
        EXPECT_EQ(dialogo.minimumWidth(), esperada) << fracao;
    }
}

namespace {

// A dialog whose display fails before its modal loop starts.
class DialogoQueFalha : public QDialog {
public:
    int exec() override { throw std::runtime_error("falhou ao abrir"); }
};

}  // namespace

TEST_F(Backdrop, AnErrorInTheDialogIsReportedAndEndsAsCancel) {
    QStringList relatados;
    setExceptionHandler([&](const std::exception& e) { relatados << QString::fromUtf8(e.what()); });
    DialogoQueFalha dialogo;
    EXPECT_EQ(MostraModalComFundo(dialogo), mrCancel);
    setExceptionHandler({});
    EXPECT_EQ(relatados, QStringList{"falhou ao abrir"});
}

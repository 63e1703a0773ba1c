#pragma once

#include <QMainWindow>
#include <array>
#include <functional>

#include "common/GlobalInstance.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStackedLayout;
class QToolButton;
class QWidget;

namespace vrx {

// The module's main window: an MDI frame with the group bar of commands on
// its left, two pop-up menus, and the status bar with the exercise year,
// the entity, the version and the user. At most one MDI child is open.
class TFrmPrincipalQZ2017 : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalQZ2017(QWidget* parent = nullptr);
    ~TFrmPrincipalQZ2017() override;

    // What a command of the group bar or the menus does while an export
    // runs: refused, the user told to wait (a screen that writes or uses
    // the connection would mix its work with the run's); refused saying
    // that its screen reconnects the database, which would end the run's
    // reads; or run, for one that does neither.
    enum class DuranteGeracao { Recusa, RecusaReconexao, Executa };

    // Runs once, on the first show: the entity header into the status bar
    // and the shared exercise year, then the data fix-ups.
    void FormShow();

    // Opens the screen that `cria` makes as the one MDI child, maximised,
    // after closing and freeing the child that is open. When that child
    // refuses to close (a run in progress), nothing is created: false.
    bool AbreJanelaFilha(const std::function<QWidget*()>& cria);
    // The open MDI child; nullptr when there is none.
    QMdiSubWindow* JanelaFilhaAtiva() const;

    QString TextoPainel(int painel) const;
    QMenu& popRelacionameto() { return *popRelacionameto_; }
    QMenu& popUtil() { return *popUtil_; }

    // Command handlers of the group bar and the menus.
    void spSairClick();
    void spTabelasKESTROClick();
    void spXMLClick();
    void spAnexoClick();
    void spAgentesClick();
    void spUnidadeOrcClick();
    void spOrdenadoresClick();
    void spGerarClick();
    void AcertaContaBancariaTipoClick();
    void AcertaCODLO_RPClick();
    void ConfereSaldoClick();
    void AcertaFornecedorClick();
    void AcertaContaCorrenteClick();
    void AcertoClick();
    void AcertaCadastrosDuplicadosClick();
    void AbrirColetorClick();
    void CaminhoColetorClick();
    void RelacionamentoReceitaClick();
    void RelacionamentoDeducaoClick();
    void RelacionamentoCATECClick();
    void spEntidadeKestroClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs the command of a bar button or a menu entry, unless an export
    // in progress refuses it as `durante` says.
    void executa(void (TFrmPrincipalQZ2017::*clique)(), DuranteGeracao durante);
    QWidget* criaTopo();
    QWidget* criaBarra();
    void criaMenus();
    void criaBarraDeStatus();
    void FormResize();
    void mostraMenu(const char* botao, QMenu& menu);
    bool fechaJanelaFilha();

    QMdiArea* mdi_ = nullptr;
    QWidget* PLeft_ = nullptr;
    QWidget* PCenter_ = nullptr;
    QWidget* PRight_ = nullptr;
    QStackedLayout* centro_ = nullptr;
    QMenu* popRelacionameto_ = nullptr;
    QMenu* popUtil_ = nullptr;
    std::array<QLabel*, 4> paineis_{};
    bool mostrada_ = false;
};

// The instance the program begin created.
inline TFrmPrincipalQZ2017& FrmPrincipalQZ2017() { return GlobalInstance<TFrmPrincipalQZ2017>::get(); }

}  // namespace vrx

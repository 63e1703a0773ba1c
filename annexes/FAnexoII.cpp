/*
 * Gathers the month, the filter option and a unit or sector code, and prints annex II from inside
 * the open dialog. The code and its description form a pair: leaving the code field, the lookup
 * and the print button each bring the description back in line with the code through DESTINO. The
 * print then reads the widgets directly, so what they show at that moment is what the annex
 * receives.
 */
#include "annexes/FAnexoII.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "annexes/AnexoII.h"
#include "annexes/FrmPesqDestino.h"
#include "common/Botao.h"
#include "common/Fundo.h"
#include "common/dm.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

// Codes are compared with DESTINO at this full width, so "101" is looked up as "000000101". The
// input mask of EditCodDestino has the same nine positions; change both together.
constexpr int kDigitosDestino = 9;

// The position is also the button's id, which BtnImprimirClick casts to FiltroAlmoxarifado, so the
// order here must follow that enum.
const char* const kOpcoes[] = {"Unidade / Setor", "Entidade Contábil (Cadastro de Unidade / Setor)"};

}  // namespace

TFAnexoII::TFAnexoII(ContextoAnexos& contexto, const IdentidadePortal& portal, QWidget* parent)
    : QDialog(parent), contexto_(contexto), portal_(portal) {
    setObjectName("FAnexoII");
    setWindowTitle(contexto.selecao.consolidado()
                       ? QString("Almoxarifado (Consolidado)")
                       : "Almoxarifado (Empresa: " + QString::number(contexto.selecao.CodEmp) + ")");
    auto* titulo = new QLabel("  Demonstivo do Fluxo do Almoxarifado");
    titulo->setStyleSheet("font-size: 14pt; font-weight: bold;");

    cbMes = new QComboBox;
    cbMes->setObjectName("cbMes");
    cbMes->addItems(TextosMeses());
    // Mes counts from 1 and the combo from 0: March, 3, selects index 2.
    cbMes->setCurrentIndex(contexto.selecao.Mes - 1);

    auto* opcoes = new QGroupBox(" Opções de Filtro ");
    auto* colunaOpcoes = new QVBoxLayout(opcoes);
    RadioGroup1 = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* botao = new QRadioButton(kOpcoes[i]);
        RadioGroup1->addButton(botao, i);
        colunaOpcoes->addWidget(botao);
    }
    // idClicked answers to user clicks, not to setChecked, so RadioGroup1Click does not run here,
    // where GrupoDestino is still null. The group starts visible, which suits option 0.
    RadioGroup1->button(0)->setChecked(true);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TFAnexoII::RadioGroup1Click);

    GrupoDestino = new QGroupBox(" Unidade / Setor ");
    EditCodDestino = new QLineEdit;
    EditCodDestino->setObjectName("EditCodDestino");
    // Every digit optional: a shorter code ("101") must still finish its
    // editing, to be padded and looked up.
    EditCodDestino->setInputMask("000000000");
    // The filter lets the dialog see the field's keys before the field does; see eventFilter.
    EditCodDestino->installEventFilter(this);
    connect(EditCodDestino, &QLineEdit::editingFinished, this, &TFAnexoII::EditCodDestinoExit);
    EditDestino = new QLineEdit;
    EditDestino->setObjectName("EditDestino");
    EditDestino->setReadOnly(true);
    auto* busca = botao("...", "BtnCoDestino");
    connect(busca, &QPushButton::clicked, this, &TFAnexoII::BtnCoDestinoClick);
    auto* linhaDestino = new QHBoxLayout(GrupoDestino);
    linhaDestino->addWidget(EditCodDestino);
    linhaDestino->addWidget(busca);
    linhaDestino->addWidget(EditDestino, 1);

    auto* imprimir = botao("&Imprimir", "BtnImprimir");
    imprimir->setAutoDefault(true);  // Enter prints
    connect(imprimir, &QPushButton::clicked, this, &TFAnexoII::BtnImprimirClick);
    auto* voltar = botao("Voltar", "BtnVoltar");
    connect(voltar, &QPushButton::clicked, this, [this] { done(mrCancel); });
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(imprimir);
    botoes->addWidget(voltar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    auto* linhaMes = new QHBoxLayout;
    linhaMes->addWidget(new QLabel("Mês"));
    linhaMes->addWidget(cbMes, 1);
    layout->addLayout(linhaMes);
    layout->addWidget(opcoes);
    layout->addWidget(GrupoDestino);
    layout->addLayout(botoes);
}

// Hiding the group keeps the code typed in it, so returning to the first option shows it again.
void TFAnexoII::RadioGroup1Click() { GrupoDestino->setVisible(RadioGroup1->checkedId() == 0); }

void TFAnexoII::EditCodDestinoExit() {
    const QString digitado = EditCodDestino->text().trimmed();
    if (digitado.isEmpty()) {
        EditDestino->clear();
        return;
    }
    // The padded text must be in the field before descricaoDoDestino runs, because that method
    // reads the field. Setting it here does not emit editingFinished, so the handler does not call
    // itself.
    EditCodDestino->setText(digitado.rightJustified(kDigitosDestino, '0'));
    if (const std::optional<QString> destino = descricaoDoDestino()) {
        EditDestino->setText(*destino);
        return;
    }
    // Cancelled, the lookup leaves the unknown code: no other destination's
    // name may stay beside it.
    if (!escolheDestino()) EditDestino->clear();
    EditCodDestino->setFocus();
}

void TFAnexoII::BtnCoDestinoClick() {
    escolheDestino();
    EditCodDestino->setFocus();
}

// Writes code and description together so that they stay a pair. On cancel it touches neither and
// leaves the caller to decide about the old description.
bool TFAnexoII::escolheDestino() {
    const std::optional<DestinoEscolhido> destino = PesquisaDestino(contexto_.dm.Conexao, this);
    if (!destino) return false;
    EditCodDestino->setText(destino->codigo);
    EditDestino->setText(destino->descricao);
    return true;
}

// An empty optional means that DESTINO has no such row, which callers must keep apart from a
// description that is merely empty.
std::optional<QString> TFAnexoII::descricaoDoDestino() const {
    const SqlResult achado =
        contexto_.dm.Conexao.query("SELECT DESTI FROM DESTINO WHERE COD = ?", {EditCodDestino->text().trimmed()});
    if (achado.isEmpty()) return std::nullopt;
    return achado.value(0, "DESTI").toString();
}

// The annex is titled and filtered by the code as DESTINO holds it: an
// unknown code would print an empty annex over the month's file.
void TFAnexoII::BtnImprimirClick() {
    const auto filtro = static_cast<FiltroAlmoxarifado>(RadioGroup1->checkedId());
    // A blank code passes without a check, and under the other option the code is not checked at
    // all.
    if (filtro == FiltroAlmoxarifado::UnidadeSetor && !EditCodDestino->text().trimmed().isEmpty()) {
        const std::optional<QString> destino = descricaoDoDestino();
        if (!destino) {
            messages().warning("Unidade / Setor não Encontrada!, Operação Cancelada.");
            EditCodDestino->setFocus();
            return;
        }
        // The description is read again because it goes to the print as text; this keeps it
        // matched to the code being printed.
        EditDestino->setText(*destino);
    }
    TAnexoII anexo(contexto_, portal_);
    anexo.Imprime(cbMes->currentText(), EditDestino->text(), filtro, EditCodDestino->text());
}

// Enter and Down go to the next control, Up to the one before, F2 opens
// the lookup.
bool TFAnexoII::eventFilter(QObject* objeto, QEvent* evento) {
    // Returning true stops the key here. Otherwise Enter would go on to the dialog, which could
    // press its default button and print. Moving the focus away is what then makes the field
    // finish its editing and run EditCodDestinoExit.
    if (objeto == EditCodDestino && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(evento)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            focusNextChild();
            return true;
        case Qt::Key_Up:
            focusPreviousChild();
            return true;
        case Qt::Key_F2:
            BtnCoDestinoClick();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The dialog's result is ignored, since printing has already happened inside it.
void ExecutaAnexoII(ContextoAnexos& contexto, const IdentidadePortal& portal) {
    TFAnexoII dialogo(contexto, portal);
    MostraModalComFundo(dialogo);
}

}  // namespace vrx

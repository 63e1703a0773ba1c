#include "common/Funcoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "common/Configuracao.h"
#include "common/funcoes_vrx.h"
#include "platform/DataSetModel.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

// ---- Control kinds ----------------------------------------------------------

enum class Tipo {
    EditDados,
    EditMascara,
    Edit,
    Memo,
    Data,
    ComboDados,
    Combo,
    GrupoOpcoes,
    Caixa,
    Grade,
    BotaoRapido,
    BotaoImagem,
    Botao
};

bool ligadoACampo(const QWidget& w) { return !w.property("DataField").toString().isEmpty(); }

template <class T>
bool e(const QWidget& w) {
    return qobject_cast<const T*>(&w) != nullptr;
}

template <class T>
bool ligado(const QWidget& w) {
    return e<T>(w) && ligadoACampo(w);
}

template <class T>
bool solto(const QWidget& w) {
    return e<T>(w) && !ligadoACampo(w);
}

bool comMascara(const QWidget& w) {
    const auto* edit = qobject_cast<const QLineEdit*>(&w);
    return edit && !edit->inputMask().isEmpty();
}

bool comImagem(const QWidget& w) {
    const auto* botao = qobject_cast<const QPushButton*>(&w);
    return botao && !botao->icon().isNull();
}

// A group box that holds radio buttons and nothing else.
bool grupoDeOpcoes(const QWidget& w) {
    if (!e<QGroupBox>(w)) return false;
    const QList<QWidget*> filhos = w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return !filhos.isEmpty() &&
           std::all_of(filhos.begin(), filhos.end(), [](const QWidget* f) { return e<QRadioButton>(*f); });
}

struct Classe {
    Tipo tipo;
    bool (*e)(const QWidget&);
};

// The Qt widget that stands for each kind of control, tried in this order.
// Data-aware combos follow the rules of the kit's own data-aware combo
// (disabled in browse mode): a Qt combo has no read-only state. Image
// buttons follow the rules of the kit's image button, which adds Tags 2,
// 3 and 66 and the name "BTAUX" to those of the plain image button.
const Classe kClasses[] = {
    {Tipo::EditDados, ligado<QLineEdit>},   // TDBEdit
    {Tipo::EditMascara, comMascara},        // TMaskEdit
    {Tipo::Edit, e<QLineEdit>},             // TEdit
    {Tipo::Memo, solto<QPlainTextEdit>},    // TMemo
    {Tipo::Data, e<QDateTimeEdit>},         // TEvDateEdit, TEvDBDateEdit
    {Tipo::ComboDados, ligado<QComboBox>},  // TRzDBComboBox
    {Tipo::Combo, e<QComboBox>},            // TComboBox
    {Tipo::GrupoOpcoes, grupoDeOpcoes},     // TRadioGroup
    {Tipo::Caixa, e<QCheckBox>},            // TCheckBox
    {Tipo::Grade, e<QTableView>},           // TDBGrid
    {Tipo::BotaoRapido, e<QToolButton>},    // TSpeedButton
    {Tipo::BotaoImagem, comImagem},         // TRzBitBtn, TBitBtn
    {Tipo::Botao, e<QPushButton>},          // TButton
};

std::optional<Tipo> tipoDe(const QWidget& w) {
    for (const Classe& c : kClasses)
        if (c.e(w)) return c.tipo;
    return std::nullopt;
}

// Controls of the form itself: not the inner parts of a combo, date edit,
// grid or tab bar, nor the controls of another window.
bool doForm(const QWidget& w, const QWidget& Form) {
    for (const QWidget* p = &w; p && p != &Form; p = p->parentWidget()) {
        if (p->isWindow()) return false;
        if (p != &w && (e<QComboBox>(*p) || e<QAbstractSpinBox>(*p) || e<QAbstractItemView>(*p) || e<QTabBar>(*p)))
            return false;
    }
    return true;
}

// ---- What each mode does to each kind ---------------------------------------

enum class Estado { Mantem, Liga, Desliga };
enum class Cor { Mantem, Cinza, Branca };

struct Regra {
    Estado estado = Estado::Mantem;
    Cor cor = Cor::Mantem;
    bool limpa = false;
    bool exceto99 = false;  // a control with Tag 99 is left as it is
};

struct Regras {
    Tipo tipo;
    Regra bloqueia;
    Regra desbloqueia;
};

using E = Estado;
using C = Cor;

const Regras kRegras[] = {
    {Tipo::EditDados, {.estado = E::Desliga, .cor = C::Cinza}, {.estado = E::Liga, .cor = C::Branca}},
    {Tipo::GrupoOpcoes, {.estado = E::Desliga}, {.estado = E::Liga}},
    {Tipo::ComboDados, {.estado = E::Desliga, .cor = C::Cinza}, {.estado = E::Liga, .cor = C::Branca}},
    {Tipo::Memo,
     {.estado = E::Desliga, .cor = C::Cinza, .limpa = true},
     {.estado = E::Liga, .cor = C::Branca, .limpa = true}},
    {Tipo::Data,
     {.estado = E::Desliga, .cor = C::Cinza, .exceto99 = true},
     {.estado = E::Liga, .cor = C::Branca, .exceto99 = true}},
    {Tipo::EditMascara,
     {.estado = E::Desliga, .cor = C::Cinza, .limpa = true},
     {.estado = E::Liga, .cor = C::Branca, .limpa = true}},
    {Tipo::Grade, {.estado = E::Liga}, {.estado = E::Desliga}},
    {Tipo::Edit,
     {.estado = E::Desliga, .cor = C::Cinza, .limpa = true, .exceto99 = true},
     {.estado = E::Liga, .cor = C::Branca, .limpa = true}},
    {Tipo::Combo, {.estado = E::Desliga, .cor = C::Cinza}, {.estado = E::Liga, .cor = C::Branca}},
    {Tipo::Caixa, {.estado = E::Desliga}, {.estado = E::Liga}},
    {Tipo::BotaoRapido, {.estado = E::Desliga}, {.estado = E::Liga}},
};

const QColor kCinza(232, 232, 232);
const QStringList kBotoesDeEdicao = {"BTNOK", "BTAUX", "BTNCANCEL"};  // upper-cased names
const QStringList kBotoesSimplesDeEdicao = {"btnOK", "btncancel"};    // exact names

int tagDe(const QWidget& w) { return w.property("Tag").toInt(); }

void pinta(QWidget& w, Cor cor) {
    QPalette p = w.palette();
    p.setColor(QPalette::Base, cor == Cor::Cinza ? kCinza : QApplication::palette().color(QPalette::Base));
    w.setPalette(p);
}

void limpa(QWidget& w) {
    if (auto* edit = qobject_cast<QLineEdit*>(&w)) edit->clear();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&w)) memo->clear();
}

void aplica(QWidget& w, const Regra& r) {
    if (r.exceto99 && tagDe(w) == 99) return;
    if (r.estado != Estado::Mantem) w.setEnabled(r.estado == Estado::Liga);
    if (r.cor != Cor::Mantem) pinta(w, r.cor);
    if (r.limpa) limpa(w);
}

// The OK, cancel and auxiliary image buttons work in edit mode, the others
// in browse mode; Tag 2 swaps that, Tag 3 adds edit mode, Tag 66 is edit
// mode only.
bool botaoImagemLigado(const QWidget& w, bool editando) {
    const int tag = tagDe(w);
    if (tag == 66) return editando;
    if (tag == 3 && editando) return true;
    const bool deEdicao = kBotoesDeEdicao.contains(w.objectName().toUpper()) != (tag == 2);
    return deEdicao == editando;
}

bool botaoLigado(const QWidget& w, bool editando) {
    return kBotoesSimplesDeEdicao.contains(w.objectName()) == editando;
}

// ---- The main window's commands ---------------------------------------------

bool dentroDeJanelaFilha(const QObject* o) {
    for (; o; o = o->parent())
        if (qobject_cast<const QMdiSubWindow*>(o)) return true;
    return false;
}

bool estiloNaoNormal(const QWidget& Form) {
    return dentroDeJanelaFilha(&Form) || Form.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// While an MDI child edits, the main window's menus and tool buttons must
// not open another screen over it.
void ligaComandosDaJanelaPrincipal(bool ligados) {
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(janela)) continue;
        for (QWidget* w : janela->findChildren<QWidget*>()) {
            if (dentroDeJanelaFilha(w)) continue;
            if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w))
                for (QAction* item : w->actions()) item->setEnabled(ligados);
            if (qobject_cast<QToolButton*>(w)) w->setEnabled(ligados);
        }
    }
}

void aplicaModo(QWidget& Form, bool editando) {
    for (QWidget* w : Form.findChildren<QWidget*>()) {
        if (!doForm(*w, Form)) continue;
        const std::optional<Tipo> tipo = tipoDe(*w);
        if (!tipo) continue;
        if (*tipo == Tipo::BotaoImagem) {
            w->setEnabled(botaoImagemLigado(*w, editando));
        } else if (*tipo == Tipo::Botao) {
            w->setEnabled(botaoLigado(*w, editando));
        } else {
            for (const Regras& r : kRegras)
                if (r.tipo == *tipo) aplica(*w, editando ? r.desbloqueia : r.bloqueia);
        }
    }
    if (estiloNaoNormal(Form)) ligaComandosDaJanelaPrincipal(!editando);
}

// ---- Filters ----------------------------------------------------------------

constexpr int kMaximoItensMarcados = 15;

// Binds Valor under a name made from the field ("DESCON_TIPO_1" for the
// first value of "DESCON.TIPO") and gives the marker that stands for it.
// The marker carries the value's own length: the database would otherwise
// take the field's and refuse a longer text instead of matching nothing.
// A text longer than any column holds (8,191 characters fill the largest
// VARCHAR in any character set) matches nothing: NULL compares with none.
QString vincula(CondicaoSql& condicao, const QString& Campo, const QString& Valor) {
    constexpr qsizetype kMaiorVarchar = 8191;
    if (Valor.size() > kMaiorVarchar) return "CAST(NULL AS VARCHAR(1))";
    QString nome;
    for (const QChar c : Campo) nome += c.isLetterOrNumber() ? c : QChar('_');
    nome += "_" + QString::number(condicao.parametros.size() + 1);
    condicao.parametros.insert(nome, Valor);
    return QString("CAST(:%1 AS VARCHAR(%2))").arg(nome).arg(std::max<qsizetype>(Valor.size(), 1));
}

}  // namespace

void Bloqueia(QWidget& Form) { aplicaModo(Form, false); }

void Desbloqueia(QWidget& Form) { aplicaModo(Form, true); }

void OrdenaGrid(DataSetModel* DataSource, int Column) {
    if (!DataSource || !DataSource->dataSet()) return;
    const ClientDataSet& ds = *DataSource->dataSet();
    const bool crescenteNaColuna =
        ds.indexFieldNames().compare(DataSource->fieldAt(Column), Qt::CaseInsensitive) == 0 && !ds.indexDescending();
    DataSource->sort(Column, crescenteNaColuna ? Qt::DescendingOrder : Qt::AscendingOrder);
}

CondicaoSql FiltroCheckList(const QListWidget& CheckListBox, const QString& Campo) {
    CondicaoSql condicao;
    QStringList partes;
    for (int i = 0; i < CheckListBox.count() && partes.size() < kMaximoItensMarcados; ++i) {
        const QListWidgetItem* item = CheckListBox.item(i);
        if (item->checkState() != Qt::Checked) continue;
        if (item->text().isEmpty()) {
            partes << "  " + Campo + " IS NULL";
            continue;
        }
        partes << "  " + Campo + " = " + vincula(condicao, Campo, item->text());
    }
    if (!partes.isEmpty()) condicao.texto = "(" + partes.join(" or ") + ")";
    return condicao;
}

CondicaoSql FiltroLike(const QString& Campo, const QString& Texto) {
    CondicaoSql condicao;
    QStringList termos;
    const QStringList palavras = Texto.split(';');
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        const QString palavra = palavras[i].trimmed().toUpper();
        termos << " (Upper(" + Campo + ") like " +
                      vincula(condicao, Campo, i == 0 ? palavra + "%" : "%" + palavra + "%") + ")";
    }
    condicao.texto = termos.join(" AND ");
    return condicao;
}

QString TrocaEspacos(const QString& Texto) { return QString(Texto).replace(' ', '_'); }

QString VersaoExe() {
    QStringList numeros;
    const QStringList partes = QString(VRX_VERSION).split('.');
    for (qsizetype i = 0; i < 4; ++i) numeros << QString::number(partes.value(i).toInt());
    return numeros.join('.');
}

double Arredonda(int Casas, double Valor) { return ArredondaDecimais(Casas, Valor); }

QString ApenasDigitos(const QString& Texto) { return SoNumeros(Texto); }

bool DiretorioExiste(const QString& Pasta) { return PastaExiste(Pasta); }

void CriaDiretorio(const QString& Pasta) { QDir().mkpath(localPath(Pasta)); }

bool ConfirmaDescarte() {
    return messages().confirm("Existem Alterações não Salvas!, Deseja Sair sem Salvar?", "Atenção", false);
}

bool ConfirmaDescarte(const ClientDataSet& Dados) {
    const bool pendente = Dados.active() && (Dados.changeCount() > 0 || Dados.state() != DataSetState::Browse);
    return !pendente || ConfirmaDescarte();
}

}  // namespace vrx

/*
 * Checks helper functions that switch forms between browsing and editing, sort a grid by column,
 * build SQL conditions, round numbers and handle texts and folders. The form tests push one table
 * of widget factories through confere, which builds a form, runs a mode and compares enabled
 * state, base colour and content with the table. The filter tests compare the generated text and
 * parameters first, then run the conditions against a fixture database. Tests that create widgets
 * call test::guiApplication() beforehand, because Qt needs an application object before any widget
 * exists.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

#include "common/Funcoes.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSetModel.h"
#include "tests/common/Entidades.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

// ---- Browse and edit mode -----------------------------------------------------

enum Liga { Mantem, On, Off };
// Igual expects the red painted by confere to survive, Cinza expects RGB 232, 232, 232, and Branca
// expects the application palette's Base colour rather than a fixed white.
enum Cor { Igual, Cinza, Branca };

// The defaults let a table row state only what changes: {Off} means disabled, colour untouched and
// content kept.
struct Efeito {
    Liga liga;
    Cor cor = Igual;
    bool limpa = false;
};

// One table row: how to build a control and what each mode must do to it. confere picks one of the
// two Efeito members through a pointer to member, so both modes share the same rows.
struct Controle {
    const char* descricao;
    std::function<QWidget*(QWidget*)> cria;  // named, tagged and filled
    Efeito bloqueia;
    Efeito desbloqueia;
};

// Returns a factory instead of a widget, so the static table can be built before the application
// object exists and each confere run gets fresh controls. The form passed in becomes the parent
// and deletes them. A tag of 0 leaves the "Tag" property unset.
template <class T>
std::function<QWidget*(QWidget*)> cria(const char* nome, int tag = 0, std::function<void(T&)> ajusta = {}) {
    return [=](QWidget* form) {
        T* w = new T(form);
        w->setObjectName(nome);
        if (tag) w->setProperty("Tag", tag);
        if (ajusta) ajusta(*w);
        return w;
    };
}

void texto(QLineEdit& e) { e.setText("abc"); }
void dados(QLineEdit& e) {
    e.setProperty("DataField", "NOME");
    e.setText("abc");
}
// The ">" in the mask turns the typed letters into capitals, so the field holds "ABC". Once
// cleared, text() is empty because it leaves out the mask's blanks.
void mascara(QLineEdit& e) {
    e.setInputMask(">AAA");
    e.setText("abc");
}
void memo(QPlainTextEdit& m) { m.setPlainText("abc"); }
void memoDados(QPlainTextEdit& m) {
    m.setProperty("DataField", "OBS");
    m.setPlainText("abc");
}
void data(QDateEdit& d) { d.setDate(QDate(2017, 3, 1)); }
// The first item added to an empty combo becomes current, so the content to be preserved is
// "PREFEITO".
void comboDados(QComboBox& c) {
    c.setProperty("DataField", "TIPO");
    c.addItems({"PREFEITO", "VEREADOR"});
}
void comboEditavel(QComboBox& c) {
    c.setEditable(true);
    c.setEditText("abc");
}
// The parent group box owns the buttons. confere looks only at the group box itself, not at these
// children.
void opcoes(QGroupBox& g) {
    new QRadioButton("&Código", &g);
    new QRadioButton("&Descrição", &g);
}
void campos(QGroupBox& g) { new QLabel("Nome", &g); }
void imagem(QPushButton& b) { b.setIcon(QIcon(QPixmap(8, 8))); }

// Near-identical rows pin down which rule wins. Without an icon, "btnOK" goes off in browse mode
// while "btnOk" goes on, so case matters there. With an icon, Tag 2 reverses the result of
// "btnInserir" and Tag 3 stays on in both modes, yet "btnOk" with Tag 3 still goes off in browse
// mode. Names repeat between rows, so controls are matched by position, not by object name.
const Controle kControles[] = {
    {"data-aware edit", cria<QLineEdit>("edNome", 0, dados), {Off, Cinza}, {On, Branca}},
    {"edit", cria<QLineEdit>("edBusca", 0, texto), {Off, Cinza, true}, {On, Branca, true}},
    {"edit Tag 99", cria<QLineEdit>("edFixo", 99, texto), {Mantem}, {On, Branca, true}},
    {"masked edit Tag 99", cria<QLineEdit>("edCep", 99, mascara), {Off, Cinza, true}, {On, Branca, true}},
    {"memo", cria<QPlainTextEdit>("mmNota", 0, memo), {Off, Cinza, true}, {On, Branca, true}},
    {"data-aware memo", cria<QPlainTextEdit>("mmObs", 0, memoDados), {Mantem}, {Mantem}},
    {"date edit", cria<QDateEdit>("dtCadastro", 0, data), {Off, Cinza}, {On, Branca}},
    {"date edit Tag 99", cria<QDateEdit>("dtRef", 99, data), {Mantem}, {Mantem}},
    {"data-aware combo", cria<QComboBox>("cbTipo", 0, comboDados), {Off, Cinza}, {On, Branca}},
    {"editable combo", cria<QComboBox>("cbBusca", 0, comboEditavel), {Off, Cinza}, {On, Branca}},
    {"radio group", cria<QGroupBox>("rgOpcao", 0, opcoes), {Off}, {On}},
    {"group of fields", cria<QGroupBox>("gbDados", 0, campos), {Mantem}, {Mantem}},
    {"check box", cria<QCheckBox>("chTodos"), {Off}, {On}},
    {"grid", cria<QTableView>("gridLista"), {On}, {Off}},
    {"speed button", cria<QToolButton>("sbProximo"), {Off}, {On}},
    {"image button btnOk", cria<QPushButton>("btnOk", 0, imagem), {Off}, {On}},
    {"image button BtnCancel", cria<QPushButton>("BtnCancel", 0, imagem), {Off}, {On}},
    {"image button btAux Tag 2", cria<QPushButton>("btAux", 2, imagem), {On}, {Off}},
    {"image button", cria<QPushButton>("btnInserir", 0, imagem), {On}, {Off}},
    {"image button Tag 2", cria<QPushButton>("btnLista", 2, imagem), {Off}, {On}},
    {"image button Tag 3", cria<QPushButton>("btnImprimir", 3, imagem), {On}, {On}},
    {"image button btnOk Tag 3", cria<QPushButton>("btnOk", 3, imagem), {Off}, {On}},
    {"image button Tag 66", cria<QPushButton>("btnMais", 66, imagem), {Off}, {On}},
    {"button btnOK", cria<QPushButton>("btnOK"), {Off}, {On}},
    {"button btncancel", cria<QPushButton>("btncancel"), {Off}, {On}},
    {"button btnOk", cria<QPushButton>("btnOk"), {On}, {Off}},
    {"button", cria<QPushButton>("btnSair"), {On}, {Off}},
    {"label", cria<QLabel>("lbTitulo"), {Mantem}, {Mantem}},
};

// Differs from the expected grey, so a control the mode did not repaint can be told from one it
// did.
const QColor kVermelho(255, 0, 0);

// Kinds not listed here give an empty string both before and after, so the content check says
// nothing about them.
QString conteudo(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* d = qobject_cast<const QDateEdit*>(w)) return d->date().toString();
    return {};
}

// Builds the form with every control enabled or disabled and red, runs the
// mode and compares each control with what the mode must do to it.
void confere(bool ligadosAntes, void (*modo)(QWidget&), Efeito Controle::*efeito, const char* nomeModo) {
    QWidget form;
    QList<QWidget*> widgets;
    QStringList antes;
    for (const Controle& c : kControles) {
        QWidget* w = c.cria(&form);
        // Both starting states are needed to tell "left alone" from "set": a Mantem row must end
        // enabled after an enabled start and disabled after a disabled one.
        w->setEnabled(ligadosAntes);
        QPalette p = w->palette();
        // Without a colour group, setColor changes the role for active, inactive and disabled
        // alike, so the colour read later does not depend on whether the mode disabled the
        // control.
        p.setColor(QPalette::Base, kVermelho);
        w->setPalette(p);
        widgets << w;
        antes << conteudo(w);
    }
    modo(form);
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        // Relies on widgets having been filled in table order, one per row.
        const Controle& c = kControles[i];
        const Efeito& e = c.*efeito;
        const QWidget* w = widgets[i];
        const std::string onde =
            std::string(nomeModo) + ", " + c.descricao + (ligadosAntes ? " (was enabled)" : " (was disabled)");
        EXPECT_EQ(w->isEnabled(), e.liga == Mantem ? ligadosAntes : e.liga == On) << onde;
        const QColor cor = e.cor == Cinza    ? QColor(232, 232, 232)
                           : e.cor == Branca ? QApplication::palette().color(QPalette::Base)
                                             : kVermelho;
        EXPECT_EQ(w->palette().color(QPalette::Base), cor) << onde;
        EXPECT_EQ(conteudo(w), e.limpa ? QString() : antes[i]) << onde;
    }
}

}  // namespace

TEST(Bloqueia, BrowseModeByKindNameAndTag) {
    test::guiApplication();
    for (bool ligados : {true, false}) confere(ligados, Bloqueia, &Controle::bloqueia, "browse");
}

TEST(Desbloqueia, EditModeByKindNameAndTag) {
    test::guiApplication();
    for (bool ligados : {true, false}) confere(ligados, Desbloqueia, &Controle::desbloqueia, "edit");
}

TEST(Bloqueia, AnMdiChildSwitchesTheMainWindowsCommandsAndANormalFormDoesNot) {
    test::guiApplication();
    QMainWindow principal;
    QAction* item = principal.menuBar()->addMenu("Cadastros")->addAction("Agentes Políticos");
    QMenu popup(&principal);
    QAction* itemPopup = popup.addAction("Relacionamento");
    auto* botao = new QToolButton(&principal);
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    // Created without a parent because addSubWindow wraps it in a subwindow and takes ownership.
    auto* filha = new QWidget;
    auto* botaoDaFilha = new QToolButton(filha);
    area->addSubWindow(filha);
    auto comandos = [&] { return QList<bool>{item->isEnabled(), itemPopup->isEnabled(), botao->isEnabled()}; };

    Desbloqueia(*filha);
    EXPECT_EQ(comandos(), (QList<bool>{false, false, false}));
    // The child's button is also a descendant of the main window, yet it must follow the child's
    // mode and not go off with the main window's commands.
    EXPECT_TRUE(botaoDaFilha->isEnabled());
    Bloqueia(*filha);
    EXPECT_EQ(comandos(), (QList<bool>{true, true, true}));
    EXPECT_FALSE(botaoDaFilha->isEnabled());

    // Has no parent and sits in no MDI area, so the commands must stay as the previous Bloqueia
    // left them.
    QWidget dialogo;
    Desbloqueia(dialogo);
    EXPECT_EQ(comandos(), (QList<bool>{true, true, true}));
}

// ---- Grid title click -----------------------------------------------------------

TEST(OrdenaGrid, FirstClickSortsAscendingAndTheSameColumnAlternates) {
    ClientDataSet ds("cdsLista");
    ds.addField("NOME", FieldType::String, 20);
    ds.addField("CODIGO", FieldType::Integer);
    ds.createDataSet();
    // Each ordering spells a different string: ABC by name, BAC by code, and the reverses CBA and
    // CAB.
    for (const auto& [nome, codigo] : {std::pair{"B", 1}, {"C", 3}, {"A", 2}}) {
        ds.append();
        ds.fieldByName("NOME").setValue(nome);
        ds.fieldByName("CODIGO").setValue(codigo);
        ds.post();
    }
    ds.setIndexFieldNames("NOME");  // the order the screen opened with
    DataSetModel model(&ds);

    struct Clique {
        int coluna;
        const char* nomes;
    };
    // The list already opens sorted by NOME, so the first click on column 0 counts as a repeat and
    // gives descending CBA. Changing column restarts ascending: column 1 gives BAC, then CAB, then
    // BAC, and going back to column 0 gives ABC.
    const Clique cliques[] = {{0, "CBA"}, {0, "ABC"}, {1, "BAC"}, {1, "CAB"}, {1, "BAC"}, {0, "ABC"}};
    for (const Clique& c : cliques) {
        ds.last();
        OrdenaGrid(&model, c.coluna);
        QString nomes;
        for (ds.first(); !ds.eof(); ds.next()) nomes += ds.fieldByName("NOME").asString();
        EXPECT_EQ(nomes, c.nomes) << "column " << c.coluna;
    }
    // Starts from the last row to show that sorting moves the cursor to the first one.
    ds.last();
    OrdenaGrid(&model, 0);
    EXPECT_EQ(ds.recNo(), 1);

    ds.close();
    OrdenaGrid(&model, 0);  // a closed list is left alone
}

// ---- Filters ----------------------------------------------------------------------

namespace {

// Appends to what the list already holds, so repeated calls accumulate items.
void marca(QListWidget& lista, const QList<std::pair<QString, bool>>& itens) {
    for (const auto& [texto, marcado] : itens) {
        lista.addItem(texto);
        lista.item(lista.count() - 1)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace

TEST(FiltroCheckList, CheckedItemsBindTheirValuesAndAnEmptyOneAsksForNull) {
    test::guiApplication();
    QListWidget tipos;
    marca(tipos, {{"FM", true}, {"FO", false}, {"", true}, {"E'I", true}});
    const CondicaoSql c = FiltroCheckList(tipos, "DESCON.TIPO");
    // The empty item becomes IS NULL and uses up no parameter number, so "E'I", the third checked
    // item, is bound as _2. Dots in the field name become underscores, and each CAST length is
    // that of its value: 2 for "FM", 3 for "E'I".
    EXPECT_EQ(c.texto,
              "(  DESCON.TIPO = CAST(:DESCON_TIPO_1 AS VARCHAR(2)) or   DESCON.TIPO IS NULL or"
              "   DESCON.TIPO = CAST(:DESCON_TIPO_2 AS VARCHAR(3)))");
    EXPECT_EQ(c.parametros, (QVariantMap{{"DESCON_TIPO_1", "FM"}, {"DESCON_TIPO_2", "E'I"}}));
}

TEST(FiltroCheckList, NothingCheckedGivesNoConditionAndOnlyFifteenItemsCount) {
    test::guiApplication();
    QListWidget tipos;
    marca(tipos, {{"A", false}});
    EXPECT_EQ(FiltroCheckList(tipos, "TIPO").texto, "");

    // The unchecked "A" is still in row 0. TIPO_15 holding "15" shows that the limit counts
    // checked items, since counting rows would stop at "14".
    for (int i = 1; i <= 16; ++i) marca(tipos, {{QString::number(i), true}});
    const CondicaoSql c = FiltroCheckList(tipos, "TIPO");
    EXPECT_EQ(c.parametros.size(), 15);
    EXPECT_EQ(c.parametros.value("TIPO_15"), "15");
    EXPECT_FALSE(c.texto.contains(":TIPO_16"));
}

TEST(FiltroLike, FirstWordStartsTheFieldAndLaterOnesAreContained) {
    EXPECT_EQ(
        FiltroLike("T.NOME", "jo; si").texto,
        " (Upper(T.NOME) like CAST(:T_NOME_1 AS VARCHAR(3))) AND  (Upper(T.NOME) like CAST(:T_NOME_2 AS VARCHAR(4)))");
    struct Caso {
        const char* texto;
        QStringList valores;
    };
    // Words are split at semicolons, trimmed and put in capitals. An empty first word still yields
    // "%", so ";ana" means any start with ANA somewhere in the field.
    const Caso casos[] = {
        {"jo; si", {"JO%", "%SI%"}},
        {";ana", {"%", "%ANA%"}},
        {"", {"%"}},
        {" d'avila ", {"D'AVILA%"}},
    };
    for (const Caso& caso : casos) {
        QStringList valores;
        // QVariantMap iterates in key order, which puts _1 before _2 and so keeps the order of the
        // words.
        for (const QVariant& v : FiltroLike("T.NOME", caso.texto).parametros) valores << v.toString();
        EXPECT_EQ(valores, caso.valores) << caso.texto;
    }
}

// The conditions as a query runs them: typed and stored texts stay values,
// whatever quotes they hold, and two filters share one query.
TEST(Filtros, SelectTheRowsTheyDescribeInTheDatabase) {
    test::guiApplication();
    test::AccountingDatabase db;
    test::insereEntidades(db.connection());
    // Every condition needs a non-empty text, or the joined WHERE clause breaks. Parameters merge
    // into one map where an equal key overwrites, so combined filters must use different fields,
    // such as NOME_1 beside TIPO_1.
    auto empresas = [&](const QList<CondicaoSql>& condicoes) {
        QStringList texto;
        QVariantMap parametros;
        for (const CondicaoSql& c : condicoes) {
            texto << c.texto;
            parametros.insert(c.parametros);
        }
        const SqlResult r = db.connection().query(
            "SELECT EMPRESA FROM TABEMPRESA WHERE " + texto.join(" AND ") + " ORDER BY EMPRESA", parametros);
        QList<int> lista;
        for (int i = 0; i < r.rowCount(); ++i) lista << r.value(i, "EMPRESA").toInt();
        return lista;
    };
    QListWidget tipos;
    marca(tipos, {{"1", true}, {"", true}, {"2", false}});
    // Pasted into the SQL, this text would make the condition true for every row; bound as a
    // value, it matches none.
    QListWidget injecao;
    marca(injecao, {{"1' OR '1'='1", true}});
    QListWidget longo;
    marca(longo, {{QString(33000, '1'), true}});

    struct Caso {
        QList<CondicaoSql> condicoes;
        QList<int> esperadas;
    };
    // Company 5 is selected by the checklist of "1" and empty but not by TIPO starting with "1",
    // so it comes in through IS NULL. The texts of 33000 and 40000 characters must select no rows.
    const Caso casos[] = {
        {{FiltroLike("NOME", "ana")}, {6}},
        {{FiltroLike("NOME", ";ana")}, {5, 6}},
        {{FiltroLike("NOME", "mari; d'av")}, {5}},
        {{FiltroLike("NOME", "pre;munic")}, {1}},
        {{FiltroLike("NOME", "")}, {1, 2, 3, 4, 5, 6}},
        {{FiltroLike("NOME", "x' OR 'a' = 'a")}, {}},
        {{FiltroCheckList(tipos, "TIPO")}, {1, 5, 6}},
        {{FiltroCheckList(injecao, "TIPO")}, {}},
        {{FiltroLike("NOME", ";a"), FiltroCheckList(tipos, "TIPO")}, {1, 5, 6}},
        {{FiltroLike("NOME", ";a"), FiltroLike("TIPO", "1")}, {1, 6}},
        {{FiltroLike("NOME", QString(40000, 'a'))}, {}},
        {{FiltroCheckList(longo, "TIPO")}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(empresas(c.condicoes), c.esperadas) << c.condicoes.first().texto.toStdString();
}

// ---- Small helpers --------------------------------------------------------------------

TEST(Arredonda, HalvesGoAwayFromZeroInAnyLocale) {
    const QLocale antes;
    // Brazilian Portuguese writes a decimal comma, so rounding that passed through localised text
    // would show up here. The default is process-wide and is put back at the end for later tests.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    struct Caso {
        int casas;
        double valor;
        double esperado;
    };
    // 2.5 and 0.125 are exact in binary, so they are true halves; rounding to even would give 2
    // and 0.12 instead of 3 and 0.13.
    const Caso casos[] = {{0, 2.5, 3},      {0, -2.5, -3},      {0, 2.4999, 2},
                          {2, 0.125, 0.13}, {2, -0.125, -0.13}, {2, 1234.5, 1234.5}};
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(Arredonda(c.casas, c.valor), c.esperado) << c.valor;
    QLocale::setDefault(antes);
}

TEST(Funcoes, TextsAndFolders) {
    EXPECT_EQ(TrocaEspacos(" 1 2 "), "_1_2_");
    // The last character is an Arabic-Indic digit. Unicode classes it as a digit, but only 0 to 9
    // may remain.
    EXPECT_EQ(ApenasDigitos("1.234-5/a٣"), "12345");
    EXPECT_TRUE(QRegularExpression(R"(^\d+\.\d+\.\d+\.\d+$)").match(VersaoExe()).hasMatch())
        << VersaoExe().toStdString();

    QTemporaryDir dir;
    const QString pasta = dir.path() + "/a/b/c";
    EXPECT_FALSE(DiretorioExiste(pasta));
    // None of a, b and c exists yet, so one call has to create the whole chain.
    CriaDiretorio(pasta);
    EXPECT_TRUE(DiretorioExiste(pasta));
    // Backslashes must work as separators too, even where the system itself uses only slashes.
    EXPECT_TRUE(DiretorioExiste(QString(pasta).replace('/', '\\')));
}

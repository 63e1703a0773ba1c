#pragma once

#include "platform/SqlResult.h"
#include "preparation/FrmCadastro.h"

class QToolButton;

namespace vrx {

class Tdm;
class TudmGeral;

// What tells the manager and the ordinator registries apart.
struct DescricaoMandato {
    const char* legenda;
    const char* titulo;
    const char* tabela;  // VRXQZ_GESTOR or VRXQZ_ORDENADOR: a fixed name, never typed
    ClientDataSet TudmGeral::*registro;
    const char* ordem;        // the list's ORDER BY; empty keeps the database's order
    const char* tituloLista;  // empty: none
    const char* botaoTodas;
    const char* perguntaTodas;
    const char* mensagemTodas;
    const char* perguntaExcluirTodos;
    const char* nota;  // "gestor" or "ordenador"
};

// A term of office of an agent over a budget unit, from DTINI to DTFIM:
// the one screen of the manager and the ordinator registries.
class TFrmMandatoUnidade : public TFrmCadastro {
    Q_OBJECT
public:
    TFrmMandatoUnidade(Tdm& dm, TudmGeral& udm, const DescricaoMandato& descricao, QWidget* parent = nullptr);

    QPushButton* btnExcluirTodos = nullptr;
    QPushButton* btnCadastrarTodas = nullptr;  // "BTAUX": works in the edit state only
    QToolButton* btnPesqAgente = nullptr;
    QToolButton* btnPesqUnidade = nullptr;

    void ExcluirTodos();
    void CadastrarParaTodas();
    // Leaving the agent or unit code with a text looks it up.
    void AgenteDigitado();
    void UnidadeDigitada();
    void PesquisaAgente();
    void PesquisaUnidade();

protected:
    QWidget* primeiroCampo() const override;
    // The agent and the unit typed exist.
    bool podeSalvar() override;

private:
    QString texto(const QString& campo) const;
    SqlResult agenteDigitado() const;
    SqlResult unidadeDigitada() const;
    bool agenteExiste();
    bool unidadeExiste();
    bool recusa(const QString& campo, const QString& mensagem);
    void poeAgente(const QVariant& codigo, const QVariant& cpf, const QVariant& nome);
    void poeUnidade(const QVariant& unidade, const QVariant& nome);

    Tdm& dm_;
    const DescricaoMandato& mandato_;
};

class TFrmAgPoliticoGestorUnidade : public TFrmMandatoUnidade {
    Q_OBJECT
public:
    TFrmAgPoliticoGestorUnidade(Tdm& dm, TudmGeral& udm, QWidget* parent = nullptr);
};

class TFrmAgPoliticoOrdenador : public TFrmMandatoUnidade {
    Q_OBJECT
public:
    TFrmAgPoliticoOrdenador(Tdm& dm, TudmGeral& udm, QWidget* parent = nullptr);
};

}  // namespace vrx

#pragma once

#include <optional>

#include "common/FrmPesquisa.h"

class QLabel;
class QListWidget;

namespace vrx {

struct ContextoAnexos;

// The bank-account lookup of annex I: the accounts of DESCON of the annex
// list's entity, narrowed by number, title, bank, account types, link and
// patrimonial account. It opens on the account confirmed last.
class TFrmpesqconta : public TFrmPesquisa {
    Q_OBJECT
public:
    TFrmpesqconta(ContextoAnexos& contexto, QWidget* parent = nullptr);

    QLineEdit* EDITCONTA = nullptr;
    QLineEdit* editRECUR = nullptr;
    QLineEdit* editbanco = nullptr;
    QLineEdit* edbalco = nullptr;
    QLineEdit* edVingrupo = nullptr;
    QLineEdit* edVinCodigo = nullptr;
    QListWidget* ENS = nullptr;
    QLabel* LGRUPO = nullptr;
    QLabel* LCODIGO = nullptr;

    // The accounts as the inputs stand: every condition that applies,
    // joined by AND, the typed values bound.
    CondicaoSql consulta() const;

    void done(int resultado) override;

protected:
    void FormShow() override;

private:
    QWidget* criaFiltros();
    void carregaTipos();
    void edVingrupoExit();
    void edVinCodigoExit();
    void pesquisaVinculo();

    ContextoAnexos& contexto_;
};

// Shows the lookup over the dimmed backdrop; the account confirmed, or
// nothing.
std::optional<QString> PesquisaConta(ContextoAnexos& contexto, QWidget* parent);

}  // namespace vrx

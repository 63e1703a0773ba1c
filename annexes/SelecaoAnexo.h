#pragma once

#include <QDate>
#include <QString>

namespace vrx {

// The period of a reference month as the annexes query it. DtIni is
// 2 January in January, so that the annexes that take it leave the entries
// of 1 January in the opening balance.
struct PeriodoAnexo {
    QDate DtIni, DtFim;
};

// Built from dates, whatever the user's date format. Mes is 1 to 12.
PeriodoAnexo PeriodoDoMes(int Mes, int Ano);

// The twelve month texts of the month combos, "01 - Janeiro" to
// "12 - Dezembro".
const QStringList& TextosMeses();

// What the annex list holds when an annex runs: the reference month, the
// link typed or picked, the entity chosen. Every annex reads its period,
// link and entity from here.
struct SelecaoAnexo {
    int Mes = 0;  // 1 to 12; 0 while no month is chosen
    QString Ano;  // the exercise year
    PeriodoAnexo Periodo;
    int CodEmp = 0;           // the entity; 0 is the consolidated view
    QString NomeEntidade;     // the entity's name as listed
    QString VGRUPO, VCODIGO;  // link group and link code, as typed

    bool consolidado() const { return CodEmp == 0; }
    // "03 - Março"
    QString textoMes() const;
};

// The link condition as the annexes print it: "VINGRUPO = 001 VINCODIGO =
// 002"; empty when no link group is given.
QString TextoVinculo(const SelecaoAnexo& selecao);
// "Entidade: <name>" or "Entidade: Consolidado".
QString TextoEntidade(const SelecaoAnexo& selecao);

}  // namespace vrx

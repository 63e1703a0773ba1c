#pragma once

#include <QSet>
#include <functional>

namespace vrx {

class Connection;

// The accounting system refuses changes to an entity whose lock dates
// (TABEMPRESA.TRAVA, TRAVADIARIO) are set. A relation save lifts them for
// the entities it touches, writes, and puts them back, all in one
// transaction on `conexao`: other users never see them lifted, and they are
// back whatever happens. `grava` answers the number of rows the database
// refused; with refusals, or when it throws, nothing of the save stays.
// Answers what `grava` answered.
int GravaSemTravas(Connection& conexao, const QSet<int>& empresas, const std::function<int()>& grava);

}  // namespace vrx

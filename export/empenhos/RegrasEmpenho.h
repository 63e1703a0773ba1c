#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "export/escrita/Registro.h"

namespace vrx {

class ClientDataSet;

// The court's tables that the commitments and payables are checked
// against; each check is off while its file is missing.
struct TabelasEmpenho {
    ClientDataSet& subelementos;  // ELEMENTO, SUB
    ClientDataSet& fontes;        // CODIGO
    ClientDataSet& aplicacoes;    // CODIGO
};

namespace empenhos {

// A procurement's number and year as NUMLIC gives them ("123/17",
// "45", empty). A number before "/" wider than the court's field keeps
// its last five characters: `cortado` says so.
struct Licitacao {
    QString numero;
    QString ano;
    bool cortado = false;
};
Licitacao LeLicitacao(const QString& NUMLIC, const QString& anoExercicio);

// What a commitment and a payable carried over are read with, where the
// two differ.
struct Leitura {
    QStringList folhaGrupo1;  // payroll elements of group 1
    // Modality of the first text LICIT contains; none: 9.
    QList<QPair<QString, int>> modalidades;
    QList<int> semNumero;  // modalities that carry no procurement number
    // Commitment type of each TPEM; any other: empty.
    QList<QPair<QString, QString>> tipos;
};
extern const Leitura kLeituraEmpenho;
extern const Leitura kLeituraRestos;

// Where a creditor's registry is corrected.
extern const QString kSolucaoCredor;

int Modalidade(const Leitura& leitura, const QString& LICIT);
// The procurement number after the modality: empty, "0" or 9 digits.
QString NumeroLicitacao(const Leitura& leitura, const LinhaRegistro& l);
QString TipoEmpenho(const Leitura& leitura, const QString& TPEM);
// Payroll commitments carry no creditor.
bool Folha(const Leitura& leitura, const Linha& l);
// The creditor's tax id: fourteen zeros for payroll and for creditors of
// other types than "01" and "02".
QString DocumentoCredor(const Leitura& leitura, const Linha& l);
QString Historico(const QString& PRODU);
// A function code as an integer, "04" as "4"; empty when it is no number.
QString Inteiro(const QString& texto);
bool Numerico(const QString& texto);

// The sub-element and whether the court's table accepts it (true while the
// table is missing): the court code's own, else "0" + DESDOBRO, else "999".
struct Subelemento {
    QString codigo;
    bool valido = true;
};
Subelemento LeSubelemento(const Linha& l, const TabelasEmpenho& tabelas);
std::optional<bool> FonteExiste(const TabelasEmpenho& tabelas, const QString& codigo);
std::optional<bool> AplicacaoExiste(const TabelasEmpenho& tabelas, const QString& codigo);
// CATEGORIA.GRUPO.MODALIDADE.ELEMENTO, as the messages show it.
QString CodigoDespesa(const Linha& l);

// More than one agent orders the unit's expenses on that date.
bool OrdenadoresSobrepostos(const Linha& l);

// The payable's type-3 rule on the previous-year expense code and credit
// account of the commitment `alias`, as an SQL condition never NULL.
QString RegraTipo3(const QString& alias);

// The children both elements share, in their order: unit, function,
// subfunction, program, action, category, group, modality, element.
QList<Filho<LinhaRegistro>> Classificacao();
// The commitment's number in the court's form, 7 digits (more when the
// number is wider than the court's field), and the year of its date.
Filho<LinhaRegistro> NumeroEmpenho(const QString& nome);
bool EmpenhoExcedeCampo(const LinhaRegistro& l);
Filho<LinhaRegistro> AnoEmissao(const QString& nome);
// The procurement number as gen:numero writes it: six digits, or more
// when the number is longer than the court's field.
QString NumeroProcesso(const Leitura& leitura, const LinhaRegistro& l);
// The procurement number does not fit the court's field: written longer,
// or cut.
bool ProcessoExcedeCampo(const Leitura& leitura, const LinhaRegistro& l);
// The procurement element: gen:numero and gen:ano; `anoZerado` writes the
// year "0000" when the number is zero.
Filho<LinhaRegistro> ProcessoLicitatorio(const QString& nome, const Leitura& leitura, bool anoZerado);

}  // namespace empenhos

}  // namespace vrx

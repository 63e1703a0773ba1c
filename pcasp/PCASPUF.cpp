#include "pcasp/PCASPUF.h"

#include <array>

#include "pcasp/PCASPError.h"

namespace vrx {

namespace {

// The federative units the engine serves, the served state "QZ" among
// them, in alphabetical order of their codes.
constexpr std::array<const char*, 28> kUFs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA",
                                              "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "QZ", "RJ",
                                              "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

constexpr TabelaUF kTabelasUF[] = {
    {"QZ", 8, 8, 8, "00"},          {"SP", 8, 8, 10, "00"},       {"AC", 8, 10, 10, "00"},
    {"AL", 16, 14, 14, "00000000"}, {"BA", 8, 12, 12, "00"},      {"CE", 8, 10, 10, "00"},
    {"MT", 10, 14, 14, "0000"},     {"PA", 10, 10, 10, "0000"},   {"PR", 12, 14, 14, "0000"},
    {"RN", 8, 10, 10, "00"},        {"RO", 14, 14, 14, "000000"}, {"RS", 14, 14, 14, "000000"},
    {"TO", 16, 16, 16, "00000000"},
};

// Every other federative unit keys its tables as the served state does.
constexpr const TabelaUF& kTabelaComum = kTabelasUF[0];

}  // namespace

int IndiceUF(const QString& Uf) {
    for (std::size_t i = 0; i < kUFs.size(); ++i)
        if (Uf.compare(QLatin1String(kUFs[i]), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

const TabelaUF& TabelaDaUF(const QString& Uf) {
    if (IndiceUF(Uf) < 0)
        throw PCASPError(
            QString("O estado \"%1\" não é reconhecido pelo plano de contas (PCASP): use a sigla de uma unidade da "
                    "federação.")
                .arg(Uf));
    for (const TabelaUF& t : kTabelasUF)
        if (Uf.compare(QLatin1String(t.uf), Qt::CaseInsensitive) == 0) return t;
    return kTabelaComum;
}

}  // namespace vrx

#include "pcasp/PCASPUF.h"

#include <array>

namespace vrx {

namespace {

// The federative units the engine serves, the served state "QZ" among
// them, in alphabetical order of their codes.
constexpr std::array<const char*, 28> kUFs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA",
                                              "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "QZ", "RJ",
                                              "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

}  // namespace

int IndiceUF(const QString& Uf) {
    for (std::size_t i = 0; i < kUFs.size(); ++i)
        if (Uf.compare(QLatin1String(kUFs[i]), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace vrx

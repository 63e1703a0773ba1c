/*
 * Converts a commitment number by numbering format; a TIPO other than "D" or "M" returns it
 * unchanged.
 */
#include "export/ServicosExportacao.h"

namespace vrx {

QString ServicosExportacao::DEVOLVE_NEMPG(const QString& EMPENHO, const QString& TIPO) {
    // Drops the fifth character, or the fourth when there are seven, padding with a zero:
    // "12345678" gives "1234678" and "1234567" gives "0123567".
    if (TIPO == "D")
        return EMPENHO.size() == 7 ? "0" + EMPENHO.mid(0, 3) + EMPENHO.mid(4, 3)
                                   : EMPENHO.mid(0, 4) + EMPENHO.mid(5, 3);
    if (TIPO == "M" && EMPENHO.size() == 6) return "0" + EMPENHO;
    return EMPENHO;
}

}  // namespace vrx

/*
 * Writes a report to a PDF file: the shorter overload reads the title and author from the
 * installation settings at each call and hands them to the other, which rejects any device but
 * "PDF" before writing.
 */
#include "common/ImprimePdf.h"

#include <stdexcept>

#include "common/InstallationSettings.h"

namespace vrx {

void ImprimePdf(Report& relatorio, const QString& tipoDispositivo, const QString& arquivo) {
    const InstallationSettings settings = InstallationSettings::load();
    ImprimePdf(relatorio, tipoDispositivo, arquivo, {settings.pdfTitulo(), settings.pdfAutor()});
}

void ImprimePdf(Report& relatorio, const QString& tipoDispositivo, const QString& arquivo, const PdfInfo& info) {
    if (tipoDispositivo.compare("PDF", Qt::CaseInsensitive) != 0)
        throw std::invalid_argument(
            QString("Dispositivo de impressão não suportado: %1").arg(tipoDispositivo).toStdString());
    relatorio.writePdf(arquivo, info);
}

}  // namespace vrx

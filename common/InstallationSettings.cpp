#include "common/InstallationSettings.h"

#include "common/Configuracao.h"
#include "platform/IniFile.h"

namespace vrx {

InstallationSettings::InstallationSettings(const QString& folder) {
    const IniFile ini(fileInFolder(folder, FileName));
    auto ler = [&](const char* chave, const QString& padrao = {}) {
        return ini.readString("INSTALACAO", chave, padrao);
    };
    usuario_ = ler("USUARIO").trimmed();
    if (usuario_.isEmpty()) usuario_ = "KRVZENT8";
    senha_ = ler("SENHA");
    chaveCifra_ = ler("CHAVE_CIFRA");
    empresaFabricante_ = ler("EMPRESA_FABRICANTE");
    namespaceBase_ = ler("NAMESPACE_BASE");
    contatoSuporte_ = ler("CONTATO_SUPORTE");
    enderecoDownload_ = ler("ENDERECO_DOWNLOAD");
    desenvolvedor_ = ler("DESENVOLVEDOR").trimmed().compare("S", Qt::CaseInsensitive) == 0;
    // The texts every annex PDF has carried, unless the installation says otherwise.
    pdfAutor_ = ler("PDF_AUTOR", "Branwell");
    pdfTitulo_ = ler("PDF_TITULO", "ZENT");
    cgcFonteGrupoMG_ = ler("CGC_FONTE_GRUPO_MG").trimmed();
}

InstallationSettings InstallationSettings::load() { return InstallationSettings(executableFolder()); }

ConnectionParams InstallationSettings::login() const {
    ConnectionParams params;
    params.user = usuario_;
    params.password = senha_;
    return params;
}

}  // namespace vrx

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
    // No character set (NONE), as the accounting system opens it: the engine
    // then converts no text and tells each column's character set, and the
    // connection reads and writes every text in its column's own set (NONE
    // and ISO8859_1 as the Windows-1252 the accounting system and older
    // programs wrote there, punctuation in 0x80..0x9F included; UTF8 whole;
    // any other set as the engine converts it).
    // A WIN1252 connection made the engine convert, and one stored text it
    // could not convert (such punctuation in an ISO8859_1 column, "Łódź" in a
    // UTF8 one) failed the whole query. Texts written in a statement's own
    // SQL are taken as Windows-1252 bytes, which a UTF8 column refuses: the
    // module passes its values as parameters.
    params.charset.clear();
    return params;
}

}  // namespace vrx

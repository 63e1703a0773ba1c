/*
 * Keeps one path in an ini file; reading and writing each work out the file's place anew, so both
 * follow a folder changed through setExecutableFolder.
 */
#include "common/CaminhoColetor.h"

#include "common/Configuracao.h"
#include "platform/IniFile.h"

namespace vrx {

namespace {

const char* const kArquivo = "VRXQZ2017.INI";
const char* const kSecao = "PATH";
const char* const kChave = "FILETESTE2015";

QString arquivo() { return fileInFolder(executableFolder(), kArquivo); }

}  // namespace

QString LeCaminhoColetor() { return IniFile(arquivo()).readString(kSecao, kChave); }

void GravaCaminhoColetor(const QString& caminho) {
    IniFile ini(arquivo());
    ini.writeString(kSecao, kChave, caminho);
    ini.save();
}

}  // namespace vrx

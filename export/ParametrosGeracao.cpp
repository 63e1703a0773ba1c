/*
 * Reads and writes the generation screen's settings, opening the INI file anew in each call, so no
 * value is cached between calls.
 */
#include "export/ParametrosGeracao.h"

#include <QDir>

#include "common/Configuracao.h"
#include "platform/IniFile.h"

namespace vrx {

namespace {

const QString kSecao = "PCEQZ";
constexpr int kPainelPadrao = 70;

}  // namespace

QString ParametrosGeracao::arquivo() { return CaminhoLocal("D", "VRXQZPARAM.ini"); }

ParametrosGeracao ParametrosGeracao::le() {
    const IniFile ini(arquivo());
    // Filled by position in the order the struct declares its fields. All four are strings, so a
    // swap would still compile.
    return {ini.readString(kSecao, "XML_CAMINHO"), ini.readString(kSecao, "XML_UNIDADE"),
            ini.readString(kSecao, "XML_CONTADOR"), ini.readString(kSecao, "XML_GESTOR")};
}

void ParametrosGeracao::grava() const {
    IniFile ini(arquivo());
    ini.writeString(kSecao, "XML_CAMINHO", XML_CAMINHO);
    ini.writeString(kSecao, "XML_UNIDADE", XML_UNIDADE);
    ini.writeString(kSecao, "XML_CONTADOR", XML_CONTADOR);
    ini.writeString(kSecao, "XML_GESTOR", XML_GESTOR);
    ini.save();
}

int ParametrosGeracao::PNLERRO() {
    bool ok = false;
    const int valor = IniFile(arquivo()).readString(kSecao, "PNLERRO").trimmed().toInt(&ok);
    // Only 1 to 98 is accepted: "45" gives 45, while "0", "99", "abc" and an empty value give 70.
    return ok && valor > 0 && valor < 99 ? valor : kPainelPadrao;
}

// Stores the number unchecked; the range is applied on reading, so a saved 0 comes back as 70.
void ParametrosGeracao::gravaPNLERRO(int percentual) {
    IniFile ini(arquivo());
    ini.writeInteger(kSecao, "PNLERRO", percentual);
    ini.save();
}

}  // namespace vrx

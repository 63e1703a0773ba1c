#pragma once

#include <QString>

#include "platform/Connection.h"

namespace vrx {

// The settings of one installation of the module, in "VRXQZ_INSTALACAO.INI"
// beside the executable, section "INSTALACAO". The database user defaults
// to "KRVZENT8" and the PDF author and title to "Branwell" and "ZENT"; the
// password and the cipher key have no default and are secrets: never
// logged nor shown.
class InstallationSettings {
public:
    static inline const QString FileName = "VRXQZ_INSTALACAO.INI";

    // Reads the file in `folder` now; a missing file or key leaves the
    // defaults, and so does a blank user name.
    explicit InstallationSettings(const QString& folder);
    // The file in the executable's folder.
    static InstallationSettings load();

    const QString& usuario() const { return usuario_; }
    const QString& senha() const { return senha_; }
    const QString& chaveCifra() const { return chaveCifra_; }
    const QString& empresaFabricante() const { return empresaFabricante_; }
    const QString& namespaceBase() const { return namespaceBase_; }
    const QString& contatoSuporte() const { return contatoSuporte_; }
    const QString& enderecoDownload() const { return enderecoDownload_; }
    bool desenvolvedor() const { return desenvolvedor_; }
    const QString& pdfAutor() const { return pdfAutor_; }
    const QString& pdfTitulo() const { return pdfTitulo_; }
    // The tax id of the one entity of state MG whose journal still carries
    // its resource source as group and code up to 2017; empty (the usual
    // case) for every other installation.
    const QString& cgcFonteGrupoMG() const { return cgcFonteGrupoMG_; }

    // The database login (user and password) with no database set and no
    // character set (NONE), as the module opens the year's database.
    ConnectionParams login() const;

private:
    QString usuario_;
    QString senha_;
    QString chaveCifra_;
    QString empresaFabricante_;
    QString namespaceBase_;
    QString contatoSuporte_;
    QString enderecoDownload_;
    bool desenvolvedor_ = false;
    QString pdfAutor_;
    QString pdfTitulo_;
    QString cgcFonteGrupoMG_;
};

}  // namespace vrx

#pragma once

#include <QString>

namespace vrx {

// The generation screen's settings in "VRXQZPARAM.ini" of the data folder,
// section PCEQZ: the output folder, the court unit code and the two CPFs
// as displayed, and the error pane's size in percent.
struct ParametrosGeracao {
    QString XML_CAMINHO, XML_UNIDADE, XML_CONTADOR, XML_GESTOR;

    static QString arquivo();
    static ParametrosGeracao le();
    // Throws std::runtime_error, in Portuguese, when the file cannot be written.
    void grava() const;

    // The stored size of the error pane; 70 when unset (empty, 0 or less,
    // 99 or more), so that the pane opens after a run with errors.
    static int PNLERRO();
    static void gravaPNLERRO(int percentual);
};

}  // namespace vrx

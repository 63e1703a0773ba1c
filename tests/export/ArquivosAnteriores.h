#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

namespace vrx::test {

inline const char* const kArquivosDoMes[] = {"CadastrosAuxiliares.xml", "LancamentosContabeis.xml", "EmpenhoseRP.xml"};

// The month folder's files, by name, with their bytes.
inline QMap<QString, QByteArray> arquivosDaPasta(const QString& pasta) {
    QMap<QString, QByteArray> arquivos;
    for (const QString& nome : QDir(pasta).entryList(QDir::Files)) {
        QFile f(QDir(pasta).filePath(nome));
        if (f.open(QIODevice::ReadOnly)) arquivos[nome] = f.readAll();
    }
    return arquivos;
}

// An earlier run's three files in the month folder, with their bytes.
inline QMap<QString, QByteArray> gravaAnteriores(const QString& pasta) {
    QDir().mkpath(pasta);
    QMap<QString, QByteArray> anteriores;
    for (const char* arquivo : kArquivosDoMes) {
        anteriores[arquivo] = QByteArray("<anterior arquivo=\"") + arquivo + "\"/>";
        QFile f(QDir(pasta).filePath(arquivo));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(anteriores[arquivo]) == anteriores[arquivo].size())
            << arquivo;
    }
    return anteriores;
}

}  // namespace vrx::test

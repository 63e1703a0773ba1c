#pragma once

#include <QDir>
#include <QStringList>
#include <QVector>

#include "common/Configuracao.h"
#include "platform/ClientDataSet.h"

namespace vrx::test {

// A code list of the court, as the court publishes it, in the
// court-tables folder the settings name.
inline void EscreveListaTribunal(const QString& arquivo, const QStringList& campos,
                                 const QVector<QStringList>& linhas) {
    const QString pasta = localPath(RetornaCaminho("TD"));
    QDir().mkpath(pasta);
    ClientDataSet ds;
    for (const QString& campo : campos) ds.addField(campo, FieldType::String, 256);
    ds.createDataSet();
    for (const QStringList& linha : linhas) {
        ds.append();
        for (qsizetype i = 0; i < campos.size(); ++i) ds.field(int(i)).setValue(linha[i]);
        ds.post();
    }
    ds.saveToFile(QDir(pasta).filePath(arquivo));
}

}  // namespace vrx::test

#pragma once

#include <QLineEdit>
#include <QStringList>

#include "platform/Connection.h"
#include "tests/support/ModulosInstalados.h"
#include "tests/support/QStringPrinter.h"

namespace vrx::test {

// An installation of exercise 2017 with the shared and export data
// modules over it, as the main window finds them.
class Cadastros : public ModulosInstalados {
public:
    Connection& c() { return instalacao.contabil(); }

    // Every value of one column of a query, as texts.
    QStringList coluna(const QString& sql) {
        QStringList valores;
        const SqlResult r = c().query(sql);
        for (int i = 0; i < r.rowCount(); ++i) valores << r.value(i, 0).toString();
        return valores;
    }

    // Every value of one field of a dataset's rows, in its order.
    static QStringList valores(ClientDataSet& ds, const QString& campo) {
        QStringList lista;
        for (int row = 0; row < ds.recordCount(); ++row)
            lista << ds.valueAt(row, ds.fieldByName(campo).index()).toString();
        return lista;
    }

    static void digita(QWidget* editor, const QString& texto) { qobject_cast<QLineEdit*>(editor)->setText(texto); }
    static QString texto(QWidget* editor) { return qobject_cast<QLineEdit*>(editor)->text(); }
};

}  // namespace vrx::test

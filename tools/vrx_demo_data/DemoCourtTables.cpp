#include "tools/vrx_demo_data/DemoCourtTables.h"

#include <QDir>
#include <QStringList>

#include "platform/ClientDataSet.h"

namespace vrx {

namespace {

struct DemoTable {
    const char* file;
    QStringList fields;
    QList<QStringList> rows;
};

const DemoTable kTables[] = {
    {"VRXQZ_SUBELEMDESP_2014.XML",
     {"ELEMENTO", "SUB", "DESCRICAO"},
     {{"30", "001", "MATERIAL DE EXPEDIENTE"},
      {"36", "001", "SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
      {"39", "001", "SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
      {"11", "001", "VENCIMENTOS E SALÁRIOS"}}},
    {"VRXQZ_FONTE_RECURSO_2014.XML",
     {"CODIGO", "DESCRICAO"},
     {{"001", "TESOURO"},
      {"002", "TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS"},
      {"003", "RECURSOS PRÓPRIOS DE FUNDOS"},
      {"004", "RECURSOS PRÓPRIOS DA ADMINISTRAÇÃO INDIRETA"},
      {"005", "TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS"}}},
    {"VRXQZ_CODIGO_APLICACAO_2014.XML",
     {"CODIGO", "DESCRICAO"},
     {{"110", "GERAL"}, {"122", "SAÚDE - RECURSOS PRÓPRIOS"}, {"301", "SAÚDE"}, {"999", "OUTRAS APLICAÇÕES"}}},
};

}  // namespace

void writeDemoCourtTables(const QString& folder) {
    for (const DemoTable& table : kTables) {
        ClientDataSet packet;
        for (const QString& field : table.fields) packet.addField(field, FieldType::String, 256);
        packet.createDataSet();
        for (const QStringList& row : table.rows) {
            packet.append();
            for (int i = 0; i < table.fields.size(); ++i) packet.fieldByName(table.fields[i]).setValue(row.value(i));
            packet.post();
        }
        packet.saveToFile(QDir(folder).filePath(table.file));
    }
}

}  // namespace vrx

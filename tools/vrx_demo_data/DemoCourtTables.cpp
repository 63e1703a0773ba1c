/*
 * Keeps parameter tables as literals and writes each of them to its own data packet file. An entry
 * pairs a file name with column names and rows, and a single loop turns it into a ClientDataSet:
 * columns first, then the data set, then the rows, then the save. A further table therefore needs
 * just another entry in the list.
 */
#include "tools/vrx_demo_data/DemoCourtTables.h"

#include <QDir>
#include <QStringList>

#include "platform/ClientDataSet.h"

namespace vrx {

namespace {

struct DemoTable {
    const char* file;
    // The order matters: a row's values are matched to these names by position.
    QStringList fields;
    QList<QStringList> rows;
};

// QStringList members make this a run-time initialisation, so code that runs during another file's
// static initialisation must not count on the list being filled.
const DemoTable kTables[] = {
    {"VRXQZ_SUBELEMDESP_2014.XML",
     {"ELEMENTO", "SUB", "DESCRICAO"},
     {{"30", "001", "COMBUSTÍVEIS E LUBRIFICANTES AUTOMOTIVOS"},
      {"30", "016", "MATERIAL DE EXPEDIENTE"},
      {"36", "001", "SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
      {"39", "001", "SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
      {"39", "016", "MANUTENÇÃO E CONSERVAÇÃO DE BENS IMÓVEIS"},
      {"11", "001", "VENCIMENTOS E SALÁRIOS"},
      {"51", "091", "OBRAS EM ANDAMENTO"},
      {"52", "034", "MÁQUINAS, UTENSÍLIOS E EQUIPAMENTOS DIVERSOS"}}},
    {"VRXQZ_FONTE_RECURSO_2014.XML",
     {"CODIGO", "DESCRICAO"},
     {{"001", "TESOURO"},
      {"002", "TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS"},
      {"003", "RECURSOS PRÓPRIOS DE FUNDOS"},
      {"004", "RECURSOS PRÓPRIOS DA ADMINISTRAÇÃO INDIRETA"},
      {"005", "TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS"}}},
    // The resource links of the municipality's month and of the large city's.
    {"VRXQZ_CODIGO_APLICACAO_2014.XML",
     {"CODIGO", "DESCRICAO"},
     {{"001", "GERAL"},
      {"002", "SAÚDE - ATENÇÃO BÁSICA"},
      {"005", "EDUCAÇÃO - FUNDEB"},
      {"110", "GERAL"},
      {"122", "SAÚDE - RECURSOS PRÓPRIOS"},
      {"301", "SAÚDE"},
      {"999", "OUTRAS APLICAÇÕES"}}},
    // Budget revenue codes, and deduction codes (a 9 in place of the
    // revenue's first digit), in code order.
    {"VRXQZ_RECEITAORC_2015.XML",
     {"CODIGO", "DESCRICAO"},
     {{"11120200", "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA - IPTU"},
      {"11120431", "IMPOSTO DE RENDA RETIDO NA FONTE - TRABALHO"},
      {"11120434", "IMPOSTO DE RENDA RETIDO NA FONTE - OUTROS RENDIMENTOS"},
      {"11120800", "IMPOSTO SOBRE TRANSMISSÃO INTER VIVOS - ITBI"},
      {"11130500", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA - ISSQN"},
      {"11210000", "TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA"},
      {"12209901", "CONTRIBUIÇÕES DOS ENTES CONSORCIADOS"},
      {"17210102", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS - FPM"},
      {"17210105", "COTA-PARTE DO IMPOSTO TERRITORIAL RURAL - ITR"},
      {"17213300", "TRANSFERÊNCIAS DE RECURSOS DO SUS - ATENÇÃO BÁSICA"},
      {"17220101", "COTA-PARTE DO ICMS"},
      {"17220102", "COTA-PARTE DO IPVA"},
      {"91120431", "DEDUÇÃO DO IMPOSTO DE RENDA RETIDO NA FONTE - TRABALHO - RESTITUIÇÕES"},
      {"91130500", "DEDUÇÃO DO ISSQN - RESTITUIÇÕES"},
      {"97210102", "DEDUÇÃO DO FPM PARA A FORMAÇÃO DO FUNDEB"},
      {"97220101", "DEDUÇÃO DO ICMS PARA A FORMAÇÃO DO FUNDEB"}}},
};

}  // namespace

void writeDemoCourtTables(const QString& folder) {
    for (const DemoTable& table : kTables) {
        // A fresh packet per table keeps one table's columns and rows out of the next file.
        ClientDataSet packet;
        // Codes are text too, so "001" keeps its leading zeros.
        for (const QString& field : table.fields) packet.addField(field, FieldType::String, 256);
        packet.createDataSet();
        for (const QStringList& row : table.rows) {
            packet.append();
            // In the row {"30", "016", "MATERIAL DE EXPEDIENTE"}, i = 1 puts "016" into SUB. For a
            // row shorter than the field list, value(i) yields an empty string instead of reading
            // out of range; surplus values are ignored.
            for (int i = 0; i < table.fields.size(); ++i) packet.fieldByName(table.fields[i]).setValue(row.value(i));
            packet.post();
        }
        packet.saveToFile(QDir(folder).filePath(table.file));
    }
}

}  // namespace vrx

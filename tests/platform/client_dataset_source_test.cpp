/*
 * Reads a filtered, sorted dataset through ClientDataSetSource and checks that the dataset's own
 * cursor stays where it was.
 */
#include <gtest/gtest.h>

#include "platform/ClientDataSet.h"
#include "platform/DataErrors.h"
#include "platform/report/ClientDataSetSource.h"

using namespace vrx;

TEST(ClientDataSetSource, ReadsTheVisibleRowsInIndexOrderWithoutMovingTheCursor) {
    ClientDataSet ds("cdsTeste");
    ds.addField("ID", FieldType::Integer);
    ds.addField("NOME", FieldType::String, 20);
    ds.addCalculatedField("DOBRO", FieldType::Integer);
    ds.setOnCalcFields([](ClientDataSet& d) { d.fieldByName("DOBRO").setValue(2 * d.fieldByName("ID").asInteger()); });
    ds.createDataSet();
    for (const auto& [id, nome] : {std::pair{3, "c"}, {1, "a"}, {2, "b"}, {4, "fora"}}) {
        ds.append();
        ds.fieldByName("ID").setValue(id);
        ds.fieldByName("NOME").setValue(nome);
        ds.post();
    }
    // Rows arrive as 3, 1, 2, 4; the filter hides 4 and the index puts the rest in order 1, 2, 3.
    ds.setFilterText("ID < 4");
    ds.setFiltered(true);
    ds.setIndexFieldNames("ID");
    ds.locate("ID", 2);

    ClientDataSetSource source(ds);
    ASSERT_EQ(source.rowCount(), 3);
    QStringList rows;
    for (int row = 0; row < source.rowCount(); ++row) {
        source.moveTo(row);
        // Field names match whatever their case, and DOBRO is worked out for the row read: ID 1
        // gives "a" and 2.
        rows << source.value("nome").toString() + source.value("DOBRO").toString();
    }
    EXPECT_EQ(rows, (QStringList{"a2", "b4", "c6"}));
    // The last row read was ID 3, yet the dataset is still on ID 2.
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 2);
    EXPECT_THROW(source.value("NADA"), DataSetError);
}

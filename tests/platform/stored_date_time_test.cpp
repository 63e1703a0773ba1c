/*
 * Stores edge-case timestamps and dates in a new database, then reads them under two local time
 * zones and compares each with the text the engine prints for it. The values are written once, so
 * only the reading varies with the zone. Each one is checked through a plain query, a dataset and
 * a copy of that dataset made from its saved stream, and then used as a parameter to find its own
 * row.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <ctime>

#include "platform/ClientDataSet.h"
#include "platform/Connection.h"
#include "platform/FieldValue.h"
#include "tests/support/FixtureDatabases.h"

using namespace vrx;
using vrx::test::FixtureDatabases;

namespace {

// The process's local zone for one scope.
class LocalZone {
public:
    // An unset TZ and an empty one both read back as an empty array, so had_ records which it was.
    // The members are initialised before the body overwrites the variable, and tzset makes the C
    // library take up the new zone.
    explicit LocalZone(const char* zone) : saved_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone() {
        if (had_)
            qputenv("TZ", saved_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray saved_;
    bool had_;
};

// Around São Paulo's last clock changes (00:00 skipped on 2018-11-04,
// 23:00-23:59 twice on 2019-02-16), midnights, the far years, the engine's
// day zero (1858-11-17) and the first and last days it stores.
const char* const kTimestamps[] = {
    "2018-11-04 00:00:00.0000", "2018-11-04 00:30:00.0000", "2018-11-03 23:59:59.9990", "2019-02-16 23:30:00.0000",
    "2019-02-17 00:00:00.0000", "2017-01-31 00:00:00.0000", "1900-01-01 00:00:00.0000", "2100-12-31 23:59:59.9990",
    "0001-01-01 00:00:00.0000", "1858-11-17 00:00:00.0010", "9999-12-31 23:59:59.9990",
};
// 1582-10-10 lies in the days skipped when the Gregorian calendar replaced the Julian, so it
// exists only if Gregorian rules are carried back past the change. 1858-11-16 is the day before
// day zero, and so a negative day number.
const char* const kDates[] = {"2018-11-04", "2019-02-17", "1900-01-01", "2100-12-31", "2017-02-28", "2016-02-29",
                              "0001-01-01", "1582-10-10", "1858-11-16", "1858-11-17", "9999-12-31"};

QString asStored(const QVariant& v) {
    // The engine prints four decimals of a second but QDateTime holds three, so a literal 0 is
    // added: 23:59:59.999 becomes "23:59:59.9990".
    return v.typeId() == QMetaType::QDate ? v.toDate().toString("yyyy-MM-dd")
                                          : v.toDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz0");
}

// Every value as the engine itself prints it, beside the value read.
void expectAsStored(const QVariant& read, const QString& engineText, const char* zone, const char* path) {
    EXPECT_EQ(asStored(read).toStdString(), engineText.toStdString()) << zone << ", " << path;
}

}  // namespace

TEST(StoredDateTime, ReadsBackExactlyAsStoredInAnyLocalZone) {
    QTemporaryDir dir;
    ConnectionParams p = FixtureDatabases::login();
    p.database = dir.filePath("DATAS.FDB");
    Connection::createDatabase(p);
    Connection c;
    c.setParams(p);
    c.execute("CREATE TABLE MOMENTOS (ID INTEGER NOT NULL PRIMARY KEY, V TIMESTAMP, D DATE)");
    // Timestamps take IDs 1 to 11 and dates 12 to 22, each row leaving the other column NULL.
    int id = 0;
    for (const char* t : kTimestamps)
        c.execute(QString("INSERT INTO MOMENTOS VALUES (%1, '%2', NULL)").arg(++id).arg(t));
    for (const char* d : kDates) c.execute(QString("INSERT INTO MOMENTOS VALUES (%1, NULL, '%2')").arg(++id).arg(d));
    for (const char* zone : {"UTC", "America/Sao_Paulo"}) {
        const LocalZone local(zone);
        // The cast to text happens in the engine, so the expected string never passes through the
        // client's date conversion. Ordering by ID, here and in the dataset, keeps row r the same
        // record in both.
        const SqlResult rows = c.query(
            "SELECT IIF(V IS NULL, 'D', 'V'), COALESCE(CAST(V AS VARCHAR(30)), CAST(D AS VARCHAR(30))), V, D "
            "FROM MOMENTOS ORDER BY ID");
        ClientDataSet ds("cdsMOMENTOS");
        ds.setConnection(&c);
        ds.setCommandText("SELECT V, D FROM MOMENTOS ORDER BY ID");
        ds.open();
        ClientDataSet copy("copia");
        copy.loadFromStream(ds.saveToStream());
        for (int r = 0; r < rows.rowCount(); ++r) {
            // V and D are columns 2 and 3 here but fields 0 and 1 in the dataset, hence column - 2
            // below. Record numbers start at 1 and result rows at 0, hence r + 1.
            const int column = rows.value(r, 0).toString() == "V" ? 2 : 3;
            const QString engine = rows.value(r, 1).toString();
            expectAsStored(rows.value(r, column), engine, zone, "query");
            ds.setRecNo(r + 1);
            copy.setRecNo(r + 1);
            expectAsStored(ds.field(column - 2).value(), engine, zone, "dataset");
            expectAsStored(copy.field(column - 2).value(), engine, zone, "data packet");
            // Written back through a parameter, the value finds its own row.
            EXPECT_EQ(c.query(QString("SELECT COUNT(*) FROM MOMENTOS WHERE %1 = ?").arg(column == 2 ? "V" : "D"),
                              {rows.value(r, column)})
                          .value(0, 0)
                          .toLongLong(),
                      1)
                << zone << ", " << engine.toStdString();
        }
    }
}

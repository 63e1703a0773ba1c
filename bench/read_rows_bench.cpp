// Reading rows: the client library's own fetch of a statement (prepared,
// fetched into its message buffer, nothing converted) against the same
// statement read through Connection::query and ClientDataSet::open. Prints
// how many times the raw fetch each read costs.
//   cmake -S . -B build-bench -G Ninja -DVRX_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release
//   ninja -C build-bench vrx_read_rows_bench && build-bench/bench/vrx_read_rows_bench [--rows N]
// Five interleaved repetitions unless --benchmark_repetitions is given.
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/RatioReporter.h"
#include "platform/ClientDataSet.h"
#include "platform/Connection.h"
#include "platform/MemoryPolicy.h"

using namespace vrx;
using vrx::bench::RatioReporter;
using vrx::bench::runInterleaved;
namespace fb = Firebird;

namespace {

// All three benchmarks run this same text, so their times differ only in how the rows are read.
const char* const kSelect = "SELECT * FROM LANCAMENTO";
// Sets both the size of the table and the figure in the printed heading, so it must have its final
// value before createTable runs.
int rowCount = 92000;
// Filled in by main before the table is created; createTable and each benchmark connect with it.
ConnectionParams params;

// Ten columns of the kinds an accounting row has, dates and times among them.
void createTable() {
    Connection::createDatabase(params);
    Connection c;
    c.setParams(params);
    c.execute(
        "CREATE TABLE LANCAMENTO (ID INTEGER NOT NULL PRIMARY KEY, CONTA VARCHAR(20), HISTORICO VARCHAR(60),"
        " VALOR NUMERIC(15,2), SALDO NUMERIC(18,2), DATA DATE, MOMENTO TIMESTAMP, TIPO CHAR(1), QTDE BIGINT,"
        " VENCIMENTO DATE)");
    c.execute(QString("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN"
                      " INSERT INTO LANCAMENTO VALUES (:I, '1.1.1.' || MOD(:I, 977), 'Pagamento de empenho nº ' || :I,"
                      " :I * 1.25, :I * -3.5, DATEADD(MOD(:I, 4000) DAY TO DATE '2010-01-01'),"
                      " DATEADD(:I MINUTE TO TIMESTAMP '2017-01-01 08:00:00'), IIF(MOD(:I, 2) = 0, 'D', 'C'), :I * 7,"
                      " DATEADD(MOD(:I, 365) DAY TO DATE '2017-01-01'));"
                      " I = I + 1; END END")
                  .arg(rowCount));
}

// The baseline for the ratios. Attaching stays outside the timed loop, as open() does in the other
// two benchmarks, while the transaction, prepare, fetch and commit are inside it. The status
// wrapper turns a failed call into an exception, so no call is followed by an error check.
void RawFetch(benchmark::State& state) {
    fb::IMaster* master = fb::fb_get_master_interface();
    fb::ThrowStatusWrapper st(master->getStatus());
    fb::IProvider* provider = master->getDispatcher();
    const QByteArray path = params.database.toUtf8();
    fb::IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, fb::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, params.user.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, params.charset.toUtf8().constData());
    fb::IAttachment* att =
        provider->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    for (auto _ : state) {
        fb::ITransaction* tra = att->startTransaction(&st, 0, nullptr);
        // Length 0 means the text is null-terminated, and 3 is the SQL dialect. Prefetching brings
        // the column metadata along with the prepare, sparing getOutputMetadata a further request.
        fb::IStatement* stmt = att->prepare(&st, tra, 0, kSelect, 3, fb::IStatement::PREPARE_PREFETCH_METADATA);
        fb::IMessageMetadata* meta = stmt->getOutputMetadata(&st);
        // Holds a single row; each fetch overwrites the one before.
        std::vector<unsigned char> buffer(meta->getMessageLength(&st));
        fb::IResultSet* cursor = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
        int rows = 0;
        while (cursor->fetchNext(&st, buffer.data()) == fb::IStatus::RESULT_OK) ++rows;
        // The cursor goes before its statement and the transaction last. A successful close, free
        // or commit also releases its interface, so only the metadata needs an explicit release.
        cursor->close(&st);
        meta->release();
        stmt->free(&st);
        tra->commit(&st);
        benchmark::DoNotOptimize(rows);
    }
    att->detach(&st);
    dpb->dispose();
    provider->release();
    st.dispose();
}

void ConnectionQuery(benchmark::State& state) {
    Connection c;
    c.setParams(params);
    c.open();
    for (auto _ : state) benchmark::DoNotOptimize(c.query(kSelect).rowCount());
}

void ClientDataSetOpen(benchmark::State& state) {
    Connection c;
    c.setParams(params);
    c.open();
    for (auto _ : state) {
        // Built anew in each iteration, so constructing and destroying the dataset with its rows
        // count towards the time.
        ClientDataSet ds("cdsLANCAMENTO");
        ds.setConnection(&c);
        ds.setCommandText(kSelect);
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
    }
}

// Each repetition iterates for at least two seconds. The function names registered here are the
// keys main looks up in the reporter's times.
BENCHMARK(RawFetch)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ConnectionQuery)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ClientDataSetOpen)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    keepFreedMemory();  // as the program does
    QCoreApplication app(argc, argv);
    // Stopping one short of the end guarantees a value after --rows; a trailing --rows is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rows") == 0) rowCount = std::atoi(argv[i + 1]);
    // Removes the directory and the database in it when main returns, so it has to outlive the
    // benchmarks.
    QTemporaryDir dir;
    params.database = dir.filePath("LEITURA.FDB");
    params.user = "SYSDBA";
    createTable();

    RatioReporter reporter;
    runInterleaved(argc, argv, reporter);
    const auto& t = reporter.times;
    // A benchmark filter can leave a name without times, and at() throws on a missing key, hence
    // the checks here and in the loop.
    if (t.count("RawFetch")) {
        std::printf("\n%d rows of 10 columns, cost against the raw fetch (fastest repetitions, medians):\n", rowCount);
        // A raw fetch of 100 ms against a query of 150 ms prints 1.50x; the first column compares
        // fastest repetitions, the second medians.
        for (const char* name : {"ConnectionQuery", "ClientDataSetOpen"})
            if (t.count(name))
                std::printf("  %-18s %.2fx  %.2fx\n", name,
                            RatioReporter::fastest(t.at(name)) / RatioReporter::fastest(t.at("RawFetch")),
                            RatioReporter::median(t.at(name)) / RatioReporter::median(t.at("RawFetch")));
    }
    return 0;
}

// Reading rows from the accounting database into a client dataset, and the
// data-packet round trip that the error log and the stored packets take.
// Runs on a demo database built at a chosen scale:
//   cmake -S . -B build-bench -G Ninja -DVRX_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release
//   ninja -C build-bench vrx_bench && build-bench/bench/vrx_bench [--scale N]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstring>

#include "platform/ClientDataSet.h"
#include "platform/Connection.h"
#include "tools/vrx_demo_data/DemoBuilder.h"

using namespace vrx;

namespace {

int scale = 100;
Connection* connection = nullptr;

void openAgents(ClientDataSet& ds) {
    ds.setConnection(connection);
    ds.setCommandText("SELECT * FROM VRXQZ_AGENTEPOLITICO");
    ds.open();
}

void OpenFromQuery(benchmark::State& state) {
    for (auto _ : state) {
        ClientDataSet ds("cdsAGENTE");
        openAgents(ds);
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(OpenFromQuery)->Unit(benchmark::kMillisecond);

void PacketRoundTrip(benchmark::State& state) {
    ClientDataSet source("cdsAGENTE");
    openAgents(source);
    for (auto _ : state) {
        ClientDataSet copy("copia");
        copy.loadFromStream(source.saveToStream());
        benchmark::DoNotOptimize(copy.recordCount());
    }
    state.counters["rows"] = source.recordCount();
}
BENCHMARK(PacketRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--scale") == 0) scale = std::atoi(argv[i + 1]);
    QTemporaryDir dir;
    DemoBuilder builder({dir.filePath("demo"), dir.filePath("exe"), true, scale});
    builder.build();
    Connection c;
    c.params().database = builder.accountingDatabase();
    c.params().user = "KRVZENT8";
    c.open();
    connection = &c;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Filling a dataset row by row and emptying it from the top, at growing
// sizes: the reported complexity must stay linear (the export fills
// datasets of 100,000 rows this way).
#include <benchmark/benchmark.h>

#include "platform/ClientDataSet.h"

using namespace vrx;

namespace {

void fill(ClientDataSet& ds, int rows) {
    ds.addField("ID", FieldType::Integer);
    ds.addField("NOME", FieldType::String, 40);
    ds.createDataSet();
    for (int i = 0; i < rows; ++i) {
        ds.append();
        ds.field(0).setValue(i);
        ds.field(1).setValue("linha");
        ds.post();
    }
}

void AppendRows(benchmark::State& state) {
    for (auto _ : state) {
        ClientDataSet ds("cdsLinhas");
        fill(ds, int(state.range(0)));
        benchmark::DoNotOptimize(ds.recordCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AppendRows)
    ->RangeMultiplier(2)
    ->Range(12500, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void DeleteFromTheTop(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ClientDataSet ds("cdsLinhas");
        fill(ds, int(state.range(0)));
        ds.mergeChangeLog();
        state.ResumeTiming();
        for (ds.first(); !ds.isEmpty();) ds.deleteRecord();
        benchmark::DoNotOptimize(ds.changeCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(DeleteFromTheTop)
    ->RangeMultiplier(2)
    ->Range(12500, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

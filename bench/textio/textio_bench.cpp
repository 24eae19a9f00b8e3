// An export of a 999 x 999 grid writes about 75 MB of fixed-width text; the goal is
// under 1.5 s for the whole file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "textio/fixed_form.h"
#include "textio/free_form.h"

namespace {

void BM_GridExport(benchmark::State& state) {
  const std::string path = "/tmp/lumorra_textio_bench.txt";
  // Fields of 18, 18, 15 and 15 characters with gaps of 1, 1 and 2 make 70 characters per record
  // before the line end.
  const textio::Layout layout = textio::parse_layout("(ES18.11,' ',ES18.11,' ',E15.8,'  ',E15.8)");
  const int n = 999;
  for (auto _ : state) {
    // Creating and closing the file are both inside the loop, so their cost counts towards the
    // export time.
    textio::RecordSink sink = textio::RecordSink::create_file(path, textio::kChannelExport);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        const double x = -1.0 + 2.0 * i / (n - 1);
        const double y = -1.0 + 2.0 * j / (n - 1);
        textio::write_fields(sink, layout, {x, y, std::sin(7 * x) * 1e-3, std::cos(5 * y) * x});
      }
    }
    sink.close();
  }
  // The size is that of the last iteration's file, read in binary mode so that the end position is
  // a byte count.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  state.counters["bytes"] = static_cast<double>(std::ftell(f));
  std::fclose(f);
  std::remove(path.c_str());
}
BENCHMARK(BM_GridExport)->Unit(benchmark::kMillisecond);

void BM_ReadRealList(benchmark::State& state) {
  std::string text;
  // Each line holds a complex number with a D exponent, a real and an integer, in the order of the
  // targets z, d and k below.
  for (int i = 0; i < 100000; ++i) text += "(1.2345678901234D-3, -4.5e2) 3.14159 42\n";
  const std::string path = "/tmp/lumorra_textio_read_bench.txt";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  for (auto _ : state) {
    // Reopened in each iteration to start again at the first record. The 100000 reads match the
    // 100000 lines written above, so the two counts must change together.
    textio::RecordSource src = textio::RecordSource::open_file(path, textio::kChannelCoefficients);
    std::complex<double> z;
    double d;
    int k;
    for (int i = 0; i < 100000; ++i) textio::read_list(src, {&z, &d, &k});
    benchmark::DoNotOptimize(z);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadRealList)->Unit(benchmark::kMillisecond);

}  // namespace



#include "viewer/mode/field_grid.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "viewer/mode/matrix_lanes.h"
#include "viewer/mode/synthesis.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/mode/worker_threads.h"

namespace viewer {

namespace {

constexpr double kUnset = 1e100;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kZeroStandIn = 1e-60;
constexpr double kPiSingle = 3.1415927410125732;
constexpr int kMeasuredParts[4] = {1, 2, 3, 5};  // the phase is never measured
// Rows a thread takes at once: four neighbouring rows share a cache line of a grid.
constexpr int kRowsPerTake = 4;

// The statistics of one grid row, folded in row order at the end so that the result
// does not depend on which thread computed which row. The log part is kept as the
// extremes of the non-zero moduli: log10 is monotonic, so their logarithms, taken
// once at the end, are the extremes of the logarithms (24 fewer log10 a point).
struct RowStats {
  // (field 0..2, component 0..7, measured part 0..3, region 0..2)
  std::array<double, 288> min, max;
  std::array<double, 3> flux;
  static std::size_t at(int f, int c, int p, int r) {
    return std::size_t(((f * 8 + c) * 4 + p) * 3 + r);
  }
  void reset() {
    for (std::size_t k = 0; k < min.size(); ++k) {
      const bool modulus = k / 3 % 4 == 3;
      min[k] = modulus ? kInf : kUnset;
      max[k] = modulus ? -kInf : -kUnset;
    }
    flux.fill(0.0);
  }
};

// |v|: hypot, but exact and cheaper when a part is 0 (the norm, region and Bloch slots).
double modulus(Complex v) {
  if (v.imag() == 0.0) return std::fabs(v.real());
  if (v.real() == 0.0) return std::fabs(v.imag());
  return std::abs(v);
}

void add_point(RowStats& st, const PointField* fields[3]) {
  const double code = (*fields[0])[7].real();
  const int regions = code == 1.0 ? 1 : (code == 2.0 ? 2 : 3);
  for (int f = 0; f < 3; ++f) {
    for (int c = 0; c < 8; ++c) {
      Complex v = (*fields[f])[c];
      const bool zero = v == Complex(0.0, 0.0);
      if (zero) v = Complex(kZeroStandIn, 0.0);
      const double a = modulus(v);
      const double parts[4] = {v.real(), v.imag(), a, a};
      for (int r = 0; r < regions; ++r) {
        for (int p = 0; p < 4; ++p) {
          if (p == 3 && zero) continue;
          const std::size_t k = RowStats::at(f, c, p, r);
          // NaN samples fail both comparisons and never become an extreme.
          if (parts[p] < st.min[k]) st.min[k] = parts[p];
          if (parts[p] > st.max[k]) st.max[k] = parts[p];
        }
      }
    }
    if (regions == 3) {
      Complex w = (*fields[f])[5];
      if (w == Complex(0.0, 0.0)) w = Complex(kZeroStandIn, 0.0);
      // A non-finite sample would spoil the norm of the whole grid.
      if (std::isfinite(w.real()) && std::isfinite(w.imag()))
        st.flux[std::size_t(f)] += w.real() * w.real() - w.imag() * w.imag();
    }
  }
}

// The log part from the extremes of the non-zero moduli, as the extremes of the
// logarithms from 1e100 and -1e100 would have come out: an infinite modulus lowers no
// minimum, and without a non-zero modulus the start values stay.
double log_minimum(double smallest) {
  return smallest < kInf ? std::log10(smallest) : kUnset;
}
double log_maximum(double largest) {
  return largest > -kInf ? std::log10(largest) : -kUnset;
}

void write_statistics(ExtremalTables& tables, const std::vector<RowStats>& rows) {
  RowStats total;
  total.reset();
  for (const RowStats& row : rows) {
    for (std::size_t k = 0; k < total.min.size(); ++k) {
      if (row.min[k] < total.min[k]) total.min[k] = row.min[k];
      if (row.max[k] > total.max[k]) total.max[k] = row.max[k];
    }
    for (int f = 0; f < 3; ++f) total.flux[std::size_t(f)] += row.flux[std::size_t(f)];
  }
  for (int f = 0; f < 3; ++f) {
    const double q = std::sqrt(total.flux[std::size_t(f)]);
    for (int c = 0; c < 8; ++c) {
      for (int r = 0; r < 3; ++r) {
        for (int p = 0; p < 4; ++p) {
          const std::size_t k = RowStats::at(f, c, p, r);
          const int part = kMeasuredParts[p];
          if (part == 5) {
            // The log part has no flux normalisation.
            const double lo = log_minimum(total.min[k]), hi = log_maximum(total.max[k]);
            for (int m = 1; m <= 2; ++m) {
              tables.min_at(f + 1, c + 1, 5, r + 1, m) = lo;
              tables.max_at(f + 1, c + 1, 5, r + 1, m) = hi;
            }
          } else {
            tables.min_at(f + 1, c + 1, part, r + 1, 1) = total.min[k];
            tables.max_at(f + 1, c + 1, part, r + 1, 1) = total.max[k];
            tables.max_at(f + 1, c + 1, part, r + 1, 2) = q;
          }
        }
      }
    }
  }
}

// Huge pages for the 2 MiB-aligned interior of a large block: a 999 x 999 grid is 128
// MiB, and its first touch page by page costs the threads tens of milliseconds. Only
// a hint: where the system has none to give, the pages stay small.
void ask_for_huge_pages(void* p, std::size_t bytes) {
  constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
  const std::uintptr_t begin = (std::uintptr_t(p) + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t end = (std::uintptr_t(p) + bytes) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Left uninitialised: the rows write every element, and the pages are first touched
// by the threads that fill them.
void allocate(FieldGrid& grid, int n) {
  grid.values.resize(std::size_t(n) * std::size_t(n) * 8);
  grid.side = n;
  ask_for_huge_pages(grid.values.data(), grid.values.size() * sizeof(Complex));
}

// Progress and status of the main dialog; the dialog layer carries them to the main
// thread in the order made.
struct MainDialog {
  platform::DialogLayer* layer;
  platform::Dialog* dialog;
  void set_integer(int id, int value, int index) {
    if (layer && dialog) layer->set_integer(*dialog, id, value, index);
  }
  void set_text(int id, const char* text) {
    if (layer && dialog) layer->set_text(*dialog, id, text);
  }
  void flush() {
    if (layer && dialog) layer->flush_dialog(*dialog);
  }
};

std::size_t grid_bytes(int n) {
  return std::size_t(n) * std::size_t(n) * 8 * sizeof(Complex);
}

// What a run hands to the main thread at its end.
struct GridRun {
  ViewBox box;
  int n = 0;
  bool fresh = false;  // e, h and s are new grids that replace the present ones
  FieldGrid e, h, s;
  ExtremalTables tables;
};

void write_box_size(FieldGridSet& grids, const ViewBox& box) {
  grids.box_width = box.xmax - box.xmin;
  grids.box_height = box.ymax - box.ymin;
}

// The busy flag first: the controls enabled after it start a run at once.
void end_run(ViewerState& state) {
  state.run.computation_busy = false;
  state.run.interp_cache_invalid = true;
  call_hook(state.hooks.redraw_map, state);
  call_hook(state.hooks.enable_compute_controls, state);
}

// The grids, the tables and the view stay as they were, and the map shows them again.
void end_without_memory(ViewerState& state, int n) {
  MainDialog main{state.dialogs, state.dlg_main};
  main.set_text(kControlStatus, "Not enough memory for this resolution.");
  main.flush();
  end_run(state);
  if (state.message_boxes) {
    const std::string text = "Not enough memory for a grid of " + std::to_string(n) + " x " +
                             std::to_string(n) + " points.";
    state.message_boxes->show(
        {text, "Lumorra Error:", platform::Buttons::ok, platform::Icon::error});
  }
}

double grid_coordinate(float lo, float hi, int i, int n) {
  if (n < 2) return double(lo);
  return double(lo) + (double(hi) - double(lo)) * double(i - 1) / double(n - 1);
}

}  // namespace

int default_grid_threads() {
  // 0 when the count is not known.
  const int cores = int(std::thread::hardware_concurrency());
  return std::max(cores - 1, 1);
}

void initialise_extremal_tables(ExtremalTables& tables) {
  for (int f = 1; f <= 3; ++f) {
    for (int c = 1; c <= 8; ++c) {
      for (int r = 1; r <= 3; ++r) {
        for (int part : kMeasuredParts) {
          tables.min_at(f, c, part, r, 1) = kUnset;
          tables.max_at(f, c, part, r, 1) = -kUnset;
          tables.min_at(f, c, part, r, 2) = 0.0;
        }
        for (int m = 1; m <= 2; ++m) {
          tables.min_at(f, c, 4, r, m) = -kPiSingle;
          tables.max_at(f, c, 4, r, m) = kPiSingle;
        }
      }
    }
  }
}

void start_field_grid_thread(ViewerState& state) {
  bool idle = false;
  if (!state.run.computation_busy.compare_exchange_strong(idle, true)) return;
  call_hook(state.hooks.disable_compute_controls, state);
  // Taken here, on the main thread: the settings may change while the worker runs.
  const int resolution = state.settings.grid_resolution;
  const ViewBox box = state.settings.view_box;
  start_worker(state, [&state, resolution, box] {
    field_grid_thread(state, resolution, box, default_grid_threads());
  });
}

void field_grid_thread(ViewerState& state, int resolution, ViewBox box, int threads) {
  auto run = std::make_shared<GridRun>();
  run->box = box;

  if (state.run.structure_view.load()) {
    end_on_main_thread(state, [&state, run] {
      write_box_size(state.grids, run->box);
      state.run.interp_cache_invalid = true;
      state.run.computation_busy = false;
      call_hook(state.hooks.redraw_map, state);
      call_hook(state.hooks.enable_compute_controls, state);
      call_hook(state.hooks.disable_tool_buttons, state);
    });
    return;
  }
  if (!state.loaded.coefficients.present) {
    end_on_main_thread(state, [&state, run] {
      write_box_size(state.grids, run->box);
      end_run(state);
    });
    return;
  }

  const int n = std::max(resolution, 1);
  run->n = n;
  // The same size is rewritten in place, which needs no memory; a new size is
  // allocated beside the present grids, which stay (shown again) if it does not fit.
  // Nothing on the main thread reads the grids while the run is busy.
  FieldGridSet& present = state.grids;
  const bool in_place =
      present.e_grid.side == n && present.h_grid.side == n && present.s_grid.side == n;
  std::optional<ThreadRoom> room;
  int pool_size = 0;
  try {
    if (!in_place) {
      before_allocation(state.run.seams, 3 * grid_bytes(n));
      allocate(run->e, n);
      allocate(run->h, n);
      allocate(run->s, n);
      run->fresh = true;
    }
    pool_size = ThreadRoom::take_largest(state.run.seams, std::clamp(threads, 1, n), room);
  } catch (const std::bad_alloc&) {
    run->e = run->h = run->s = FieldGrid{};
    end_on_main_thread(state, [&state, run] { end_without_memory(state, run->n); });
    return;
  }
  FieldGrid& e_grid = in_place ? present.e_grid : run->e;
  FieldGrid& h_grid = in_place ? present.h_grid : run->h;
  FieldGrid& s_grid = in_place ? present.s_grid : run->s;
  initialise_extremal_tables(run->tables);

  MainDialog main{state.dialogs, state.dlg_main};
  main.set_integer(kControlProgress, 1, platform::kIndexProgressMin);
  main.set_integer(kControlProgress, n, platform::kIndexProgressMax);
  main.set_text(kControlStatus, "Computing...");
  main.flush();

  // "Ignore Cladding" as it was when the run began: a tick during the run changes the
  // setting, not half of the grid.
  const std::atomic<bool> ignore_cladding{state.settings.ignore_cladding.load()};
  // The cylinders' matrix expansions laid out and tabulated once for the run: the mode
  // does not change while it is busy.
  MatrixLanes lanes;
  lay_out_matrix_lanes(lanes, state.loaded.structure, state.loaded.coefficients);
  tabulate_cylinder_waves(lanes, state.loaded.structure, state.loaded.mode, box);
  SynthesisInputs in = synthesis_inputs(state.loaded, ignore_cladding, state.bessel_log.get());
  in.lanes = &lanes;
  std::vector<RowStats> row_stats(static_cast<std::size_t>(n));
  std::vector<char> row_done(std::size_t(n), 0);
  std::mutex done_mutex;
  std::condition_variable done_cv;
  std::atomic<int> next_row{1};

  // Threads own whole rows, so no two of them write the same grid element.
  auto work = [&] {
    for (;;) {
      const int first = next_row.fetch_add(kRowsPerTake);
      if (first > n) return;
      const int last = std::min(first + kRowsPerTake - 1, n);
      for (int i = first; i <= last; ++i) row_stats[std::size_t(i - 1)].reset();
      // Across the taken rows first, so that each cache line of a grid is filled at
      // once; every row still meets its points in the order j = 1..N.
      for (int j = 1; j <= n; ++j) {
        const double y = grid_coordinate(box.ymin, box.ymax, j, n);
        for (int i = first; i <= last; ++i) {
          const double x = grid_coordinate(box.xmin, box.xmax, i, n);
          PointField e, h, s;
          synthesize_fields_at_point(in, e, h, s, std::sqrt(x * x + y * y), std::atan2(y, x),
                                     false);
          for (int c = 1; c <= 8; ++c) {
            e_grid.at(i, j, c) = e[std::size_t(c - 1)];
            h_grid.at(i, j, c) = h[std::size_t(c - 1)];
            s_grid.at(i, j, c) = s[std::size_t(c - 1)];
          }
          const PointField* fields[3] = {&e, &h, &s};
          add_point(row_stats[std::size_t(i - 1)], fields);
        }
      }
      {
        std::lock_guard<std::mutex> lock(done_mutex);
        for (int i = first; i <= last; ++i) row_done[std::size_t(i - 1)] = 1;
      }
      done_cv.notify_one();
    }
  };
  room->release();
  std::vector<std::thread> pool = start_pool(state.run.seams, pool_size, work);
  // No thread could start (or had room): this one computes, and the bar moves at the end.
  if (pool.empty()) work();

  // Position i is shown while row i is being computed, in row order.
  main.set_integer(kControlProgress, 1, platform::kIndexProgressPos);
  main.flush();
  for (int i = 1; i <= n; ++i) {
    {
      std::unique_lock<std::mutex> lock(done_mutex);
      done_cv.wait(lock, [&] { return row_done[std::size_t(i - 1)] != 0; });
    }
    if (i < n) {
      main.set_integer(kControlProgress, i + 1, platform::kIndexProgressPos);
      main.flush();
    }
  }
  for (std::thread& t : pool) t.join();

  write_statistics(run->tables, row_stats);

  main.set_integer(kControlProgress, n, platform::kIndexProgressPos);
  main.flush();
  main.set_integer(kControlProgress, 0, platform::kIndexProgressPos);
  main.set_text(kControlStatus, "Ready");
  main.flush();

  end_on_main_thread(state, [&state, run] {
    FieldGridSet& grids = state.grids;
    if (run->fresh) {
      // The old grids are released here, after the new ones exist.
      grids.e_grid = std::move(run->e);
      grids.h_grid = std::move(run->h);
      grids.s_grid = std::move(run->s);
    }
    grids.computed_resolution = run->n;
    grids.computed_box = run->box;
    write_box_size(grids, run->box);
    state.extremal = run->tables;
    end_run(state);
  });
}

}  // namespace viewer

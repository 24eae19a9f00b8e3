// Conversions between field-plane coordinates, field-grid indices, k-space
// coordinates, Bloch-grid indices and Map window pixels. Pixels have (0, 0) at the
// top-left with y downwards; the field plane and k-space have y upwards; grid indices
// are 1-based from the bottom-left. Conversions to a pixel or an index round to the
// nearest integer, halves away from zero.
#pragma once

#include <cstdint>

#include "viewer/mode/view_box.h"

namespace viewer {

struct ViewerState;

// What every transform reads at the moment of the call.
struct MapFrame {
  int width = 0;    // W: viewport width of the last reshape
  int height = 0;   // H
  ViewBox box;      // the current view box
  int grid_n = 0;   // N: the field grids' own resolution
  int bloch_r = 0;  // R: the Bloch result's own resolution
  float k_offset = 0.0f;
  float k_span = 0.0f;
};

MapFrame map_frame(const ViewerState& state);

// A GDI rectangle: a fill covers left..right-1 and top..bottom-1.
struct PixelRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

std::int32_t round_half_away(double v);

void world_to_pixel(const MapFrame& f, double x, double y, std::int32_t& px, std::int32_t& py);
void pixel_to_world(const MapFrame& f, std::int32_t px, std::int32_t py, double& x, double& y);
void grid_to_world(const MapFrame& f, int i, int j, double& x, double& y);
void pixel_to_grid_index(const MapFrame& f, std::int32_t px, std::int32_t py, std::int32_t& i,
                         std::int32_t& j);
void grid_to_pixel(const MapFrame& f, double gi, double gj, std::int32_t& px, std::int32_t& py);
void pixel_to_kspace(const MapFrame& f, std::int32_t px, std::int32_t py, double& kx, double& ky);
void kspace_to_pixel(const MapFrame& f, double kx, double ky, std::int32_t& px, std::int32_t& py);
void pixel_to_bloch_index(const MapFrame& f, std::int32_t px, std::int32_t py, std::int32_t& i,
                          std::int32_t& j);
void bloch_index_to_pixel(const MapFrame& f, double gi, double gj, std::int32_t& px,
                          std::int32_t& py);
void bloch_index_to_kspace(const MapFrame& f, int i, int j, double& kx, double& ky);
PixelRect grid_cell_rect(const MapFrame& f, int i, int j);
PixelRect bloch_cell_rect(const MapFrame& f, int i, int j);

}  // namespace viewer

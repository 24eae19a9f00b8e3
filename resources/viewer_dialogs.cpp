/*
 * Builds the fixed layouts of the viewer's two dialogs as data: each template is a titled box plus
 * a flat list of controls, given by id, kind, text, position, size and style flags. Two builder
 * functions fill the lists through the small helpers of detail, and two accessors hand out the
 * result. Each accessor builds its template at its first call and returns a const reference to
 * that same object from then on, so callers share one copy. Nothing here reacts to input; the ids
 * are the link between a control and the code that uses it.
 */
#include "resources/viewer_dialogs.h"

#include "resources/template_builders.h"
#include "resources/viewer_ids.h"

namespace resources {

using detail::control;
using detail::dialog;
using detail::drop_down;
using detail::group;
using detail::text_at;
using K = ControlKind;
namespace main_ids = viewer::main_ids;
namespace tools_ids = viewer::tools_ids;

// Decorations come first so that every control lies above them. The widths of the
// texts without id end where the control they name begins.
static DialogTemplate make_main_dialog() {
  // A variable called dialog would hide the helper dialog() within its own initialiser, hence d.
  // The box is 182 wide and 365 high, and the lowest parts are fitted to that: the bottom frame
  // runs from 344 to 364 and holds the status line (346 to 355) and the progress bar (356 to 362).
  // A new row therefore needs a greater height here and a shift of everything below it.
  DialogTemplate d = dialog(main_ids::kDialog, "Lumorra Field Explorer", 40, 40, 182, 365,
                            kSystemMenu | kMinimiseBox | kInTaskbar);
  // A label with an id can be reached and changed later; text_at gives fixed text without one.
  // kDigitsOnly stands on the resolution but not on the ranges or the zoom, where it would shut
  // out a sign or a decimal point. A control with kHidden may share space with another, as CANCEL
  // does with Ignore Cladding, so showing it needs a new place for it. The last number of a
  // drop_down leaves room for the open list: the field list starts at 179 and with 46 reaches 225,
  // across the file row at 197.
  d.controls = {
      group("Coordinates", 7, 21, 173, 35),
      group("Color Range", 7, 76, 173, 45),
      group("Current Coordinates", 7, 124, 173, 25),
      group("Zoom", 7, 150, 173, 25),
      control(kNoId, K::frame, "", 0, 344, 182, 20),
      control(main_ids::kIgnoreCladding, K::check_box, "Ignore Cladding", 59, 9, 64, 10),
      control(main_ids::kDrawCylinders, K::check_box, "Draw Cylinders", 8, 2, 59, 9),
      control(main_ids::kFillCylinders, K::check_box, "Fill Cylinders", 8, 10, 50, 9),
      control(main_ids::kRefresh, K::default_push_button, "Refresh", 129, 1, 50, 11),
      control(main_ids::kRedraw, K::push_button, "Redraw", 131, 13, 50, 12, kHidden | kDisabled),
      control(main_ids::kCancel, K::push_button, "CANCEL", 73, 8, 33, 11, kHidden),
      text_at("Left", 17, 33, 23, 9),
      control(main_ids::kXmin, K::edit, "", 42, 31, 40, 12, kRightAligned),
      control(main_ids::kXmax, K::edit, "", 112, 31, 40, 12, kRightAligned),
      control(main_ids::kYmin, K::edit, "", 42, 41, 40, 12, kRightAligned),
      control(main_ids::kYmax, K::edit, "", 112, 41, 40, 12, kRightAligned),
      control(main_ids::kBottomLabel, K::label, "Bottom", 17, 43, 23, 9),
      control(main_ids::kTopLabel, K::label, "Top", 87, 43, 23, 11),
      control(main_ids::kRightLabel, K::label, "Right", 87, 33, 23, 11),
      control(main_ids::kResolutionLabel, K::label, "Resolution :", 9, 62, 35, 10),
      control(main_ids::kResolution, K::edit, "", 44, 61, 35, 12, kDigitsOnly | kRightAligned),
      control(main_ids::kNoCladding, K::check_box, "No Cladding", 82, 58, 51, 10),
      control(main_ids::kNoJacket, K::check_box, "No Jacket", 135, 58, 45, 10, kDisabled),
      control(main_ids::kInterpolate, K::check_box, "Interpolate", 82, 68, 48, 9),
      control(main_ids::kContour, K::check_box, "Contour", 135, 68, 44, 10, kDisabled),
      control(main_ids::kMinimumLabel, K::label, "Minimum", 12, 87, 30, 10),
      control(main_ids::kMaximumLabel, K::label, "Maximum", 87, 87, 30, 10),
      control(main_ids::kColourMin, K::edit, "", 42, 85, 40, 12, kRightAligned),
      control(main_ids::kColourMax, K::edit, "", 119, 85, 40, 12, kRightAligned),
      control(main_ids::kUseExtremal, K::check_box, "Use extremal values", 9, 100, 76, 9),
      control(main_ids::kColour, K::check_box, "Color", 95, 101, 29, 8),
      control(main_ids::kFluxNorm, K::check_box, "Flux norm", 95, 110, 63, 8),
      control(main_ids::kInverseColours, K::check_box, "Inverse Color Scale", 9, 110, 79, 8),
      control(main_ids::kPresetColour, K::push_button, "800x800 col", 94, 112, 38, 8, kHidden),
      control(main_ids::kPresetBw, K::push_button, "800x800 bw", 134, 112, 44, 8, kHidden),
      text_at("X :", 10, 134, 8),
      control(main_ids::kCursorX, K::edit, "", 18, 133, 40, 12, kRightAligned),
      text_at("Y :", 60, 134, 8),
      control(main_ids::kCursorY, K::edit, "", 68, 133, 41, 12, kRightAligned),
      control(main_ids::kZLabel, K::label, "Z :", 111, 134, 8, 10),
      control(main_ids::kCursorValue, K::edit, "", 121, 133, 57, 12,
              kReadOnly | kDigitsOnly | kRightAligned),
      text_at("Zoom Factor :", 17, 160, 44),
      control(main_ids::kZoom, K::edit, "", 62, 160, 40, 12, kRightAligned),
      control(main_ids::kZoomNow, K::push_button, "Zoom now", 107, 160, 50, 10),
      drop_down(main_ids::kFieldCombo, {"E", "H", "S"}, 7, 179, 35, 46),
      drop_down(main_ids::kComponentCombo,
                {"x", "y", "z", "r", "theta", "norm", "Bloch Transform", "structure"}, 47, 179, 30,
                63),
      drop_down(main_ids::kPartCombo, {"real", "imag", "abs", "phase", "log(abs)"}, 92, 179, 50,
                59),
      text_at("File :", 7, 197, 15),
      control(main_ids::kFileName, K::edit, "", 22, 197, 158, 12),
      control(main_ids::kOpenFile, K::push_button, "Open File", 5, 211, 33, 15),
      control(main_ids::kOpenFileDialog, K::push_button, "Open File...", 38, 211, 37, 15),
      control(main_ids::kViewPositionFile, K::push_button, "view pos file...", 75, 211, 55, 15),
      control(main_ids::kMoreOptions, K::push_button, "More options...", 130, 211, 50, 15),
      text_at("Position File :", 4, 229, 44),
      control(main_ids::kPositionFileLabel, K::label, "-", 49, 229, 130, 10),
      text_at("Operation :", 4, 239, 44),
      control(main_ids::kOperation, K::label, "-", 49, 239, 130, 10),
      text_at("Sym. Class :", 4, 250, 44),
      control(main_ids::kSymmetryClass, K::label, "-", 49, 249, 130, 10),
      text_at("Mode Class Number:", 4, 260, 69),
      control(main_ids::kModeClass, K::label, "-", 74, 259, 105, 10),
      text_at("n_eff :", 4, 272, 29),
      control(main_ids::kEffectiveIndex, K::edit, "", 34, 269, 145, 12, kReadOnly),
      text_at("lambda :", 4, 283, 44),
      control(main_ids::kWavelength, K::label, "-", 49, 281, 130, 10),
      text_at("order :", 4, 293, 44),
      control(main_ids::kOrder, K::label, "-", 49, 291, 130, 10),
      text_at("gorder :", 4, 303, 44),
      control(main_ids::kGorder, K::label, "-", 49, 301, 130, 10),
      text_at("d/pitch :", 4, 314, 29),
      control(main_ids::kDiameterPitch, K::edit, "", 34, 311, 145, 12, kReadOnly),
      text_at("Window Size :", 3, 327, 48),
      control(main_ids::kWindowWidth, K::label, "200", 52, 327, 25, 9, kRightAligned),
      text_at("x", 85, 326, 7),
      control(main_ids::kWindowHeight, K::label, "200", 93, 327, 27, 9, kRightAligned),
      control(main_ids::kExit, K::push_button, "Exit", 129, 325, 50, 14),
      control(main_ids::kStatus, K::label, "No file open", 3, 346, 177, 9),
      control(main_ids::kProgress, K::progress_bar, "", 2, 356, 175, 6, kSmooth),
  };
  // The picture is made apart from the list because its bitmap number is set as a field on the
  // finished ControlTemplate, not passed to control(). It has no id, so it cannot be looked up by
  // one. At 144 it stands just right of the part list, which ends at 92 + 50 = 142.
  ControlTemplate picture = control(kNoId, K::picture, "", 144, 178, 11, 11);
  picture.bitmap = 111;
  // Must follow the assignment to controls, which replaces the whole list and would drop a picture
  // added earlier.
  d.controls.push_back(picture);
  return d;
}

static DialogTemplate make_tools_dialog() {
  // The group boxes are stacked with small gaps: 7 to 46, 50 to 135, 139 to 197, 201 to 250 and
  // 253 to 293, then the bottom buttons, which end at 312 of the 317 units of height. A row added
  // to one box means a greater height for that box and for the dialog, and the same shift for the
  // controls below.
  DialogTemplate d = dialog(tools_ids::kDialog, "Lumorra Advanced Tools", 400, 0, 205, 317,
                            kSystemMenu | kToolWindow);
  // The loss box and its labels carry ids, unlike the other group boxes, so code can address them.
  // The ids of the four radio buttons do not follow their order on screen: Cylinder 1068, Cladding
  // 1070, Jacket 1069, Cladding Continuity 1071. The effective area's lists repeat the order of
  // the main dialog's lists, so E, H, S are items 0 to 2 and x to norm are items 0 to 5 in both.
  // Write Bitmaps overlaps the Write file button and keeps clear of it only through kHidden.
  d.controls = {
      group("Field", 7, 7, 193, 39),
      group("Wijngaard test", 5, 50, 195, 85),
      control(tools_ids::kLossGroup, K::group_box, "Loss", 7, 139, 193, 58),
      group("Effective Core Area", 7, 201, 193, 49),
      group("Bloch Transform", 7, 253, 193, 40),
      text_at("Format :", 10, 18, 24),
      drop_down(tools_ids::kExportFormat,
                {"selected part text xyz (*.txt)", "Selected Complex Field text xyz (*.txt)",
                 "selected part text matrix (*.txt)", "Selected Complex Field text matrix (*.txt)",
                 "x,y coor matrix (*.txt)", "as seen Windows Bitmap(*.bmp)"},
                35, 15, 125, 73),
      control(tools_ids::kWriteFile, K::push_button, "Write file...", 23, 31, 55, 9),
      control(tools_ids::kWriteBitmaps, K::push_button, "Write Bitmaps", 27, 33, 61, 9,
              kHidden | kDisabled),
      control(tools_ids::kWritePositionFile, K::push_button, "write pos file...", 133, 31, 55, 9),
      text_at("Number of points :", 10, 58, 88),
      control(tools_ids::kWijngaardPoints, K::edit, "", 100, 58, 37, 12, kDigitsOnly),
      control(tools_ids::kWijngaardWriteTrace, K::check_box, "Write File", 140, 59, 45, 10),
      text_at("Field :", 10, 71, 24),
      drop_down(tools_ids::kWijngaardField, {"E_z", "H_z"}, 35, 69, 35, 45),
      control(tools_ids::kWijngaardCheck, K::push_button, "Check it!", 141, 70, 47, 12),
      control(tools_ids::kWijngaardCylinder, K::radio_button, "Cylinder", 11, 84, 37, 10),
      control(tools_ids::kWijngaardCladding, K::radio_button, "Cladding", 50, 84, 40, 10),
      control(tools_ids::kWijngaardJacket, K::radio_button, "Jacket", 90, 84, 35, 10),
      control(tools_ids::kWijngaardContinuity, K::radio_button, "Cladding Continuity", 125, 84, 75,
              10),
      text_at("Cylinder primary number :", 10, 95, 98),
      control(tools_ids::kWijngaardPrimary, K::edit, "", 110, 95, 37, 12, kDigitsOnly),
      text_at("Cylinder secondary number :", 10, 107, 98),
      control(tools_ids::kWijngaardSecondary, K::edit, "", 110, 107, 37, 12, kDigitsOnly),
      text_at("W=", 73, 120, 20),
      control(tools_ids::kWijngaardResult, K::edit, "", 95, 119, 100, 12, kReadOnly),
      control(tools_ids::kLossPointsLabel, K::label, "Number of points:", 10, 151, 55, 10),
      control(tools_ids::kLossRadiusLabel, K::label, "radius:", 10, 161, 55, 10),
      control(tools_ids::kLossLabel, K::label, "Loss:", 10, 171, 20, 10),
      control(tools_ids::kLossImNeffLabel, K::label, "Im(n_eff):", 10, 183, 30, 10),
      control(tools_ids::kLossPoints, K::edit, "", 95, 149, 40, 12, kDigitsOnly),
      control(tools_ids::kLossRadius, K::edit, "", 95, 159, 40, 12),
      control(tools_ids::kLossResult, K::edit, "", 95, 170, 100, 12, kReadOnly),
      control(tools_ids::kLossImNeff, K::edit, "", 95, 182, 100, 12, kReadOnly),
      control(tools_ids::kLossCompute, K::push_button, "Compute !", 138, 149, 47, 12),
      text_at("A_eff=", 14, 213, 20),
      control(tools_ids::kAeffResult, K::edit, "", 35, 211, 101, 12, kReadOnly),
      control(tools_ids::kAeffCompute, K::push_button, "Compute !", 140, 211, 50, 10),
      text_at("Field :", 10, 228, 29),
      drop_down(tools_ids::kAeffField, {"E", "H", "S"}, 40, 226, 55, 40),
      text_at("Component :", 100, 228, 39),
      drop_down(tools_ids::kAeffComponent, {"x", "y", "z", "r", "theta", "norm"}, 140, 226, 45, 60),
      control(tools_ids::kAeffPitch, K::check_box, "Normalize to pitch", 39, 241, 127, 8),
      text_at("Field :", 10, 264, 24),
      drop_down(tools_ids::kBlochField, {"E_z", "H_z"}, 35, 262, 40, 57),
      text_at("Order :", 79, 264, 25),
      control(tools_ids::kBlochOrder, K::edit, "", 105, 262, 40, 12, kDigitsOnly),
      text_at("Resolution :", 11, 282, 42),
      control(tools_ids::kBlochResolution, K::edit, "", 54, 280, 40, 12, kDigitsOnly),
      control(tools_ids::kBlochCompute, K::default_push_button, "Compute", 106, 279, 84, 11),
      control(tools_ids::kColourScale, K::push_button, "Show Colour Scale", 5, 299, 65, 13),
      control(tools_ids::kCancel, K::push_button, "CANCEL", 70, 298, 50, 14, kHidden),
      control(tools_ids::kClose, K::default_push_button, "close", 150, 298, 50, 14),
  };
  return d;
}

// Look up this template's controls with main_ids only. The ids are plain ints, so a tools_ids name
// compiles as well but means another control: 1071 is No Jacket here and Cladding Continuity in
// the tools dialog.
const DialogTemplate& viewer_main_dialog() {
  // Built once, even when several threads make the first call together, as the language promises
  // for a static local. Inside this function the variable hides the helper of the same name.
  static const DialogTemplate dialog = make_main_dialog();
  return dialog;
}

const DialogTemplate& viewer_tools_dialog() {
  // Independent of the main dialog: asking for one template does not build the other.
  static const DialogTemplate dialog = make_tools_dialog();
  return dialog;
}

}  // namespace resources

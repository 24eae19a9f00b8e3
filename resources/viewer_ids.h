// The control ids of the viewer's two dialogs, one name for each control: the
// templates build the dialogs with them and the viewer reaches the controls by them.
// An id is unique within its dialog only (1057 is a button in one, an edit in the
// other), so each dialog has a namespace of its own.
#pragma once

namespace viewer {

// The main dialog ("Lumorra Field Explorer").
namespace main_ids {
inline constexpr int kDialog = 101;
inline constexpr int kCancel = 2, kExit = 30001, kRedraw = 30002;
// Drawing.
inline constexpr int kIgnoreCladding = 1110, kDrawCylinders = 1040, kFillCylinders = 1051;
inline constexpr int kRefresh = 1042;
inline constexpr int kNoCladding = 1072, kNoJacket = 1071, kInterpolate = 1097, kContour = 1073;
inline constexpr int kFieldCombo = 1032, kComponentCombo = 1033, kPartCombo = 1034;
// The view box and the grid.
inline constexpr int kXmin = 1015, kYmin = 1016, kXmax = 1017, kYmax = 1018;
inline constexpr int kResolution = 1019;
inline constexpr int kBottomLabel = 1007, kTopLabel = 1008, kRightLabel = 1009;
inline constexpr int kResolutionLabel = 1014;
// The colour range.
inline constexpr int kColourMin = 1020, kColourMax = 1021, kUseExtremal = 1041;
inline constexpr int kColour = 1087, kFluxNorm = 1096, kInverseColours = 1106;
inline constexpr int kMinimumLabel = 1011, kMaximumLabel = 1010;
inline constexpr int kPresetColour = 1108, kPresetBw = 1109;
// The cursor and the zoom.
inline constexpr int kCursorX = 1022, kCursorY = 1023, kCursorValue = 1024, kZLabel = 1025;
inline constexpr int kZoom = 1026, kZoomNow = 1027;
// Files.
inline constexpr int kFileName = 1028, kOpenFile = 1013, kOpenFileDialog = 1029;
inline constexpr int kViewPositionFile = 1057, kMoreOptions = 1012;
// The loaded mode's information.
inline constexpr int kPositionFileLabel = 1043, kOperation = 1050, kSymmetryClass = 1044;
inline constexpr int kModeClass = 1045, kEffectiveIndex = 1046, kWavelength = 1047;
inline constexpr int kOrder = 1048, kGorder = 1049, kDiameterPitch = 1052;
// The Map window's size, the status line and the progress bar.
inline constexpr int kWindowWidth = 1060, kWindowHeight = 1061;
inline constexpr int kStatus = 1039, kProgress = 1038;
}  // namespace main_ids

// The tools dialog ("Lumorra Advanced Tools").
namespace tools_ids {
inline constexpr int kDialog = 105;
inline constexpr int kCancel = 2, kClose = 8;
// Exports.
inline constexpr int kExportFormat = 1054, kWriteFile = 1055, kWriteBitmaps = 1095;
inline constexpr int kWritePositionFile = 1090;
// The Wijngaard test.
inline constexpr int kWijngaardPoints = 1056, kWijngaardWriteTrace = 1061;
inline constexpr int kWijngaardField = 1074, kWijngaardCheck = 1058;
inline constexpr int kWijngaardCylinder = 1068, kWijngaardCladding = 1070;
inline constexpr int kWijngaardJacket = 1069, kWijngaardContinuity = 1071;
inline constexpr int kWijngaardPrimary = 1059, kWijngaardSecondary = 1057;
inline constexpr int kWijngaardResult = 1060;
// The loss.
inline constexpr int kLossGroup = 1078, kLossPointsLabel = 1082, kLossRadiusLabel = 1079;
inline constexpr int kLossLabel = 1080, kLossImNeffLabel = 1081;
inline constexpr int kLossPoints = 1063, kLossRadius = 1066, kLossResult = 1064;
inline constexpr int kLossImNeff = 1065, kLossCompute = 1062;
// The effective area.
inline constexpr int kAeffResult = 1085, kAeffCompute = 1084, kAeffField = 1086;
inline constexpr int kAeffComponent = 1087, kAeffPitch = 1107;
// The Bloch transform.
inline constexpr int kBlochField = 1099, kBlochOrder = 1101, kBlochResolution = 1102;
inline constexpr int kBlochCompute = 1098, kColourScale = 1109;
}  // namespace tools_ids

}  // namespace viewer

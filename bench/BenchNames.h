#pragma once

// The names under which the benchmarks report, shared by the benchmarks and the target check.
namespace BenchName {
inline constexpr const char *DrawLevel = "DrawLevel/full_level";
inline constexpr const char *DrawLevelBaseline = "DrawLevel/baseline_memcpy_68_blocks";
inline constexpr const char *PointerMove = "PointerMove/paint_and_repaint";
inline constexpr const char *PointerMoveBaseline = "PointerMove/baseline_memcpy_bare_repaint";
inline constexpr const char *LevelChange = "LevelChange/scroll_bar_value";
inline constexpr const char *LevelChangeBaseline =
    "LevelChange/baseline_open_fstat_pread34_close_memcpy_settext";
inline constexpr const char *SaveAll = "SaveAll/save_button";
inline constexpr const char *SaveAllBaseline = "SaveAll/baseline_4x_open_fstat_pwrite_close";
} // namespace BenchName

#pragma once

#include <string>

// The settings file "Korvanel.ini" in the program folder, and the older "Korvanel.cfg".
namespace kv {

inline constexpr const char* INI_NAME = "Korvanel.ini";
inline constexpr const char* OLD_CFG_NAME = "Korvanel.cfg";
inline constexpr const char* INI_SECTION = "Korvanel.ini";
inline constexpr const char* INI_MAIN_SECTION = "Main";

// Writes every key of the settings in one atomic save, the lines in the order 39 key writes
// would leave them. False, with `error` set, when the file could not be written.
bool write_ini(std::string* error = nullptr);
// Reads the settings file back into the settings; a missing file or key reads as empty.
void read_ini();
// Reads the older settings file; callers call it only when the file exists.
void read_Korvanel_cfg();
// The save most callers use: only when the settings file exists in the program folder and its
// stored version is exactly the current one. True when nothing needed writing or it was written.
bool save_settings_guarded(std::string* error = nullptr);
// `CALLSIGN` trimmed, filled with blanks and cut to 14 characters.
void derive_my_call14();
// A blank `op_iota_island` becomes "Honshu Island", the island of a station that chose none.
void default_iota_island();

}  // namespace kv

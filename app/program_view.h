#pragma once

namespace kv {

class qt_services;

// The program's start on the desktop: the Japanese font, the services and every window's view.
// The program and its start benchmark both start this way.
void start_program_views(qt_services& services);

// Every window's view but the main window's, which start_program_views registers with the
// services as the owner of dialogs.
void register_dialog_views();

}  // namespace kv

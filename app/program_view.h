#pragma once

namespace kv {

class qt_services;

// The program's start on the desktop: the Japanese font, the services and every window's view.
// The program and its start benchmark both start this way.
void start_program_views(qt_services& services);

}  // namespace kv

/*
 * Holds the installed services object and starts programs without a shell, detached from this
 * process.
 */
#include "platform/services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace kv {
namespace {
services* g_services = nullptr;
}

services& svc() {
  if (!g_services) throw std::logic_error("no platform services installed");
  return *g_services;
}

// The pointer is not owned: the object must live as long as svc() is used, and null makes svc()
// throw again.
void set_services(services* s) { g_services = s; }

bool spawn_detached(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty()) return false;
  std::vector<std::string> argv_store;
  argv_store.push_back(program);
  argv_store.insert(argv_store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer into argv_store, so it must be complete before this loop and outlive the
  // spawn.
  for (auto& a : argv_store) argv.push_back(a.data());
  argv.push_back(nullptr);

  // A double fork leaves the started program to the system: we do not wait for it.
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::setsid();
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Looks the program up in PATH when its name has no slash.
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::_exit(rc == 0 ? 0 : 127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // True means the program was started; the exit status seen here is the middle child's, not the
  // program's.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool open_with_desktop(const std::string& target) { return spawn_detached("xdg-open", {target}); }

}  // namespace kv

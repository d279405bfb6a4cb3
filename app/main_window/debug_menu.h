#pragma once

// The debug mode menu and the help entry.
namespace kv {

void mnuDebug_mode_Click();
void mnuDispHelp_Click();

}  // namespace kv

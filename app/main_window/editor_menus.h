#pragma once

// The "編集" menu: the Cabrillo output and two reference files in the external editor.
namespace kv {

void mnu_mc_Click();
void mnu_contest_name_Click();
void mnu_email_add_Click();
void Check1_Click();
// The notice when no editor program is set.
void check_cfg();
void read_cfg2();

}  // namespace kv

#pragma once

// The start button's conversion run and the quit button.
namespace kv {

void kaishi_Click();
void kaishi_1();
void owari_Click();

}  // namespace kv

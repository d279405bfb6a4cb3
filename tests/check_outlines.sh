#!/bin/sh
# A step that is built must not keep its outline: the linker could take the outline instead.
cd "$(dirname "$0")/.." || exit 2
status=0
for name in $(sed -n 's/^KV_OUTLINE(\([A-Za-z0-9_]*\)).*/\1/p' app/pending_steps.cpp); do
  found=$(grep -rlE --include="*.cpp" "^void ${name}\(\) *\{" app readers writers dialogs delivery 2>/dev/null |
          grep -v '^app/pending_steps.cpp$')
  if [ -n "$found" ]; then
    echo "$name is built in $found but still has an outline in app/pending_steps.cpp"
    status=1
  fi
done
exit $status

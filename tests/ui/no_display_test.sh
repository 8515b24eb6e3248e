#!/bin/sh
# Without a display the program ends at once with status 1 and one line on
# standard error that says where the list can be made instead.
#   no_display_test.sh QUAVERON
program=$1
err=$(env -u DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null)
status=$?
want="quaveron: no display to open the window on (DISPLAY is not set); quaveron-list makes the list without one."
[ "$status" -eq 1 ] || { echo "status $status, not 1"; exit 1; }
[ "$err" = "$want" ] || { echo "standard error: $err"; exit 1; }

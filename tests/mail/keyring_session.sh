#!/bin/sh
# Runs a command inside a fresh login keyring: call it under dbus-run-session
# with HOME and XDG_RUNTIME_DIR pointing at empty folders. The default
# collection then exists unlocked and no prompt appears.
set -e
printf test | gnome-keyring-daemon --daemonize --login >/dev/null
gnome-keyring-daemon --start --components=secrets >/dev/null
exec "$@"

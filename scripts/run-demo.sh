#!/usr/bin/env bash
# Installs what is missing, builds, makes a demo store if there is none, and starts the program
# on it. Log in as ADMIN with the password admin.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
home="${VARNEL_DEMO_HOME:-$HOME/varnel-demo}"
if [ ! -f "$home/pos-e.mdb" ]; then
    build/bin/varnel demo --home "$home"
fi
exec build/bin/varnel --home "$home"

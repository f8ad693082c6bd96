#!/usr/bin/env bash
# Sets up, builds and runs the client. Without TALLORA_ACCOUNT_URL it starts the local
# stand-in servers with the demo store first and points the client at them; stopping the
# client stops the stand-in.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
scripts/setup.sh --run
# Only what it runs: the client, the stand-in and the stand-in's two local commands (the phone,
# a follower's message) that the README names (the tests and benchmarks are the test command's;
# build one here with cmake --build build --target <name>).
TARGETS="tallora tallora_standin tallora_phone tallora_follower" scripts/build.sh

standin_pid=""
cleanup() {
  if [ -n "$standin_pid" ]; then kill "$standin_pid" 2>/dev/null || true; wait "$standin_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

if [ -z "${TALLORA_ACCOUNT_URL:-}" ] && [ -x build/bin/tallora_standin ]; then
  port=${TALLORA_STANDIN_PORT:-18080}
  data_dir=${TALLORA_STANDIN_DATA:-$here/build/standin-data}
  mkdir -p "$data_dir"
  build/bin/tallora_standin --port "$port" --relay-port "${TALLORA_RELAY_PORT:-9111}" --data "$data_dir/standin.sqlite" &
  standin_pid=$!
  for _ in $(seq 1 50); do
    if (exec 3<>/dev/tcp/127.0.0.1/"$port") 2>/dev/null; then break; fi
    sleep 0.1
  done
  export TALLORA_ACCOUNT_URL="http://127.0.0.1:$port/zelra/"
  export TALLORA_ACCOUNT_TEST_URL="$TALLORA_ACCOUNT_URL"
fi

build/bin/tallora "$@"

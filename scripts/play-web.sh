#!/usr/bin/env bash
# Builds the web page and serves it on this machine only; open the address it
# prints in a browser. Ctrl+C stops the server. PORT chooses the port.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
port="${PORT:-8640}"
echo "Wuzzles is at http://127.0.0.1:${port}/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site

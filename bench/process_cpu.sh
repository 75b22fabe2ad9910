# CPU of a running process, for the benchmark scripts that source it: the
# percent of one core it uses over a span of seconds ($span, default 10).
clk=$(getconf CLK_TCK)

# utime + stime in clock ticks; the fields after the command name in ().
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

# Percent of one core used by PID over the span.
measure() {
  local pid=$1 before after
  before=$(cpu_ticks "$pid") || return 1
  # The span measured, not a wait for anything.
  sleep "${span:-10}"
  after=$(cpu_ticks "$pid") || return 1
  awk -v d=$((after - before)) -v c="$clk" -v s="${span:-10}" 'BEGIN { printf "%.2f", 100 * d / c / s }'
}

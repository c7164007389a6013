#!/usr/bin/env bash
# Scale-out of stockpot-server over one PostgreSQL behind HAProxy, on a private network of its own:
# network namespaces sp-db (PostgreSQL), sp-s1..sp-s3 (one server each), sp-lb (HAProxy) and
# sp-cl (the load client), joined by a bridge in the namespace sp-net, addresses 10.213.0.0/24
# (used only inside these namespaces). With 1, 2 and 3 instances behind HAProxy it runs the
# upload-only load and the log-in mix (ServerBench load) and prints req/s, p50 and p99 and the
# ratios to one instance; it checks that no acknowledged upload is lost and that top-ups granted
# with `stockpot-server grant` are handed out exactly once whichever instance answers. Everything
# it made is removed on exit, on failure too.
#
#   bench/server/scale-out.sh [--server PATH] [--bench PATH] [--server-args "ARGS"]
#                             [--seconds 10] [--clients 100] [--login-percent 10] [--topups 100] [--smoke]
#
# The server program and the client default to the Release build (STOCKPOT_SERVER_BIN,
# SERVERBENCH_BIN and STOCKPOT_SERVER_ARGS in the environment work as the options do).
# Needs root and `ip netns`; without them it says so and exits 0.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
server_bin="${STOCKPOT_SERVER_BIN:-$root/build/release/server/stockpot-server}"
bench_bin="${SERVERBENCH_BIN:-$root/build/release/bench/server/ServerBench}"
server_args="${STOCKPOT_SERVER_ARGS:-}"
seconds=10
clients=100
login_percent=10
topups=100

while [[ $# -gt 0 ]]; do
    case "$1" in
        --server) server_bin="$2"; shift 2 ;;
        --bench) bench_bin="$2"; shift 2 ;;
        --server-args) server_args="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        --clients) clients="$2"; shift 2 ;;
        --login-percent) login_percent="$2"; shift 2 ;;
        --topups) topups="$2"; shift 2 ;;
        --smoke) seconds=2; clients=10; topups=10; shift ;;
        -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
        *) echo "scale-out.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
done
for number in "$seconds" "$clients" "$topups"; do
    if ! [[ "$number" =~ ^[0-9]+$ ]] || (( number < 1 || number > 3600 )); then
        echo "scale-out.sh: --seconds, --clients and --topups take 1 to 3600" >&2
        exit 2
    fi
done
if ! [[ "$login_percent" =~ ^[0-9]+$ ]] || (( login_percent > 100 )); then
    echo "scale-out.sh: --login-percent takes 0 to 100" >&2
    exit 2
fi

if [[ $EUID -ne 0 ]]; then
    echo "scale-out.sh: needs root to make network namespaces; skipped"
    exit 0
fi
if ! command -v ip >/dev/null || ! ip netns list >/dev/null 2>&1; then
    echo "scale-out.sh: ip netns is not available here; skipped"
    exit 0
fi
probe="sp-probe-$$"
if ! ip netns add "$probe" 2>/dev/null; then
    echo "scale-out.sh: cannot make network namespaces here; skipped"
    exit 0
fi
ip netns del "$probe"
for program in "$server_bin" "$bench_bin"; do
    if [[ ! -x "$program" ]]; then
        echo "scale-out.sh: $program is missing: build Release first (see bench/README.md)" >&2
        exit 1
    fi
done
command -v haproxy >/dev/null || { echo "scale-out.sh: haproxy is not installed" >&2; exit 1; }
pg_bin="$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -1)"
[[ -x "$pg_bin/initdb" ]] || { echo "scale-out.sh: PostgreSQL is not installed" >&2; exit 1; }
id postgres >/dev/null 2>&1 || { echo "scale-out.sh: there is no postgres user to run PostgreSQL as" >&2; exit 1; }

namespaces=(sp-net sp-db sp-lb sp-s1 sp-s2 sp-s3 sp-cl)
for ns in "${namespaces[@]}"; do
    if ip netns list | grep -qw "$ns"; then
        echo "scale-out.sh: the namespace $ns exists already (another run?); remove it with 'ip netns del $ns'" >&2
        exit 1
    fi
done

declare -A address=([db]=10.213.0.10 [lb]=10.213.0.20 [s1]=10.213.0.31 [s2]=10.213.0.32 [s3]=10.213.0.33 [cl]=10.213.0.40)
server_port=8420
lb_port=8000
work=""
pg_data=""
server_pids=()
haproxy_pid=""
made_namespaces=()

cleanup() {
    local status=$?
    trap - EXIT INT TERM
    set +e
    if [[ -n "$haproxy_pid" ]]; then
        kill "$haproxy_pid" 2>/dev/null; wait "$haproxy_pid" 2>/dev/null
    fi
    for pid in "${server_pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${server_pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    if [[ -n "$pg_data" && -f "$pg_data/postmaster.pid" ]]; then
        runuser -u postgres -- "$pg_bin/pg_ctl" -D "$pg_data" -m immediate -w stop >/dev/null 2>&1
    fi
    for ns in "${made_namespaces[@]}"; do
        # Whatever still runs in a namespace of this run was started by it.
        for pid in $(ip netns pids "$ns" 2>/dev/null); do
            kill -9 "$pid" 2>/dev/null
        done
        ip netns del "$ns" 2>/dev/null
    done
    if [[ -n "$work" ]]; then
        if [[ $status -ne 0 ]]; then
            for log in "$work"/*.log; do
                [[ -f "$log" ]] && { echo "--- last lines of $(basename "$log")"; tail -n 5 "$log"; }
            done
        fi
        rm -rf "$work"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

work="$(mktemp -d /tmp/stockpot-scale.XXXXXX)"
chmod 755 "$work"

# --- the network: a bridge in sp-net, one veth pair per namespace
for ns in "${namespaces[@]}"; do
    ip netns add "$ns"
    made_namespaces+=("$ns")
    ip -n "$ns" link set lo up
done
ip -n sp-net link add sp-br type bridge
ip -n sp-net link set sp-br up
for short in db lb s1 s2 s3 cl; do
    ip -n sp-net link add "v-$short" type veth peer name eth0 netns "sp-$short"
    ip -n sp-net link set "v-$short" master sp-br up
    ip -n "sp-$short" addr add "${address[$short]}/24" dev eth0
    ip -n "sp-$short" link set eth0 up
done

# --- kernel limits: the client's ports and the listen queues are per namespace; raised, if
# needed, inside this run's namespaces only
read -r low high < <(ip netns exec sp-cl sysctl -n net.ipv4.ip_local_port_range)
if (( high - low < clients * 4 )); then
    echo "scale-out.sh: the client namespace has only $((high - low)) local ports" >&2
    exit 1
fi
for ns in sp-lb sp-s1 sp-s2 sp-s3 sp-db; do
    if (( $(ip netns exec "$ns" sysctl -n net.core.somaxconn) < 1024 )); then
        ip netns exec "$ns" sysctl -qw net.core.somaxconn=4096
    fi
done
file_max="$(sysctl -n fs.file-max)"
if (( file_max < 65536 )); then
    echo "scale-out.sh: fs.file-max is $file_max; the run needs some tens of thousands of files" >&2
    exit 1
fi
ulimit -n "$(ulimit -Hn)"

# --- PostgreSQL in sp-db, durable (fsync on), reachable from the private network only
pg_data="$work/pg/data"
mkdir -p "$work/pg"
chown postgres: "$work/pg"
chmod 700 "$work/pg"
runuser -u postgres -- "$pg_bin/initdb" -D "$pg_data" -U postgres -A trust -E UTF8 --no-instructions \
    >"$work/initdb.log" 2>&1
echo "host all all 10.213.0.0/24 trust" >>"$pg_data/pg_hba.conf"
ip netns exec sp-db runuser -u postgres -- "$pg_bin/pg_ctl" -D "$pg_data" -l "$work/pg/postgres.log" -w -t 60 \
    -o "-c listen_addresses=${address[db]} -k $work/pg -p 5432 -c max_connections=300" start >"$work/pg_ctl.log" 2>&1
runuser -u postgres -- "$pg_bin/createdb" -h "$work/pg" -p 5432 -U postgres stockpot
database="postgresql://postgres@${address[db]}:5432/stockpot"

# --- three servers, one per namespace, started one after the other (the first makes the schema)
for i in 1 2 3; do
    log="$work/s$i.log"
    # shellcheck disable=SC2086
    ip netns exec "sp-s$i" "$server_bin" serve --db "$database" --listen "0.0.0.0:$server_port" \
        --test-weak-password-hashing $server_args >"$log" 2>&1 &
    server_pids+=($!)
    for _ in $(seq 300); do
        grep -q "listening on" "$log" && break
        kill -0 "${server_pids[-1]}" 2>/dev/null || { echo "scale-out.sh: server $i did not start" >&2; exit 1; }
        sleep 0.1
    done
    grep -q "listening on" "$log" || { echo "scale-out.sh: server $i did not start in 30 s" >&2; exit 1; }
done

start_haproxy() {
    local instances=$1 config="$work/haproxy-$1.cfg"
    {
        printf 'global\n    maxconn 4000\n\n'
        printf 'defaults\n    mode http\n    option http-keep-alive\n'
        printf '    timeout connect 5s\n    timeout client 30s\n    timeout server 30s\n\n'
        printf 'frontend players\n    bind %s:%d\n    default_backend servers\n\n' "${address[lb]}" "$lb_port"
        printf 'backend servers\n    balance roundrobin\n    option httpchk GET /healthz\n'
        printf '    http-check expect status 200\n'
        for i in $(seq "$instances"); do
            printf '    server s%d %s:%d check inter 1s fall 2 rise 1\n' "$i" "${address[s$i]}" "$server_port"
        done
    } >"$config"
    ip netns exec sp-lb haproxy -db -f "$config" >"$work/haproxy-$instances.log" 2>&1 &
    haproxy_pid=$!
    for _ in $(seq 100); do
        if ip netns exec sp-cl curl -sf -m 1 "http://${address[lb]}:$lb_port/healthz" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    echo "scale-out.sh: HAProxy with $instances instances did not answer" >&2
    exit 1
}

stop_haproxy() {
    kill "$haproxy_pid" 2>/dev/null || true
    wait "$haproxy_pid" 2>/dev/null || true
    haproxy_pid=""
}

failures=0
declare -A rps p50 p99
run_point() {
    local instances=$1 mix=$2 percent=$3 output
    output="$work/load-$instances-$mix.out"
    if ! timeout $((seconds + 180)) ip netns exec sp-cl "$bench_bin" load --target "${address[lb]}:$lb_port" \
        --seconds "$seconds" --clients "$clients" --login-percent "$percent" \
        --prefix "scale-$instances-$mix-$$" >"$output" 2>&1; then
        echo "scale-out.sh: the $mix run with $instances instances failed or lost data:" >&2
        cat "$output" >&2
        failures=$((failures + 1))
    fi
    local result
    result="$(grep '^RESULT' "$output" || echo "RESULT rps=0 p50_ms=0 p99_ms=0 failed=0 lost=0")"
    rps[$instances,$mix]="$(sed -n 's/.* rps=\([^ ]*\).*/\1/p' <<<"$result")"
    p50[$instances,$mix]="$(sed -n 's/.* p50_ms=\([^ ]*\).*/\1/p' <<<"$result")"
    p99[$instances,$mix]="$(sed -n 's/.* p99_ms=\([^ ]*\).*/\1/p' <<<"$result")"
    local failed lost
    failed="$(sed -n 's/.* failed=\([^ ]*\).*/\1/p' <<<"$result")"
    lost="$(sed -n 's/.* lost=\([^ ]*\).*/\1/p' <<<"$result")"
    printf '%9d  %-11s %9s %8s %8s %7s %5s\n' "$instances" "$mix" "${rps[$instances,$mix]}" \
        "${p50[$instances,$mix]}" "${p99[$instances,$mix]}" "$failed" "$lost"
}

echo "stockpot-server: $server_bin $server_args"
echo "$clients clients from sp-cl through HAProxy (roundrobin), $seconds s per point, PostgreSQL with fsync on"
printf '%9s  %-11s %9s %8s %8s %7s %5s\n' instances mix req/s "p50 ms" "p99 ms" failed lost
for instances in 1 2 3; do
    start_haproxy "$instances"
    run_point "$instances" upload 0
    run_point "$instances" login-mix "$login_percent"
    if (( instances < 3 )); then
        stop_haproxy
    fi
done
echo "ratios to one instance (req/s):"
for mix in upload login-mix; do
    for instances in 2 3; do
        awk -v a="${rps[$instances,$mix]}" -v b="${rps[1,$mix]}" -v n="$instances" -v m="$mix" \
            'BEGIN { printf "  %-10s %d instances: %.2fx\n", m, n, (b > 0 ? a / b : 0) }'
    done
done

# --- top-ups exactly once across instances: grants from the instances' namespaces while the
# client polls through HAProxy (each query may reach another instance)
email="topups-$$@example.com"
password="topups-password-$$"
ip netns exec sp-cl "$bench_bin" register --target "${address[lb]}:$lb_port" --email "$email" --password "$password" \
    >"$work/register.log" 2>&1
timeout 180 ip netns exec sp-cl "$bench_bin" topups --target "${address[lb]}:$lb_port" --email "$email" \
    --password "$password" --expect-coins $((topups * 10)) --expect-gems "$topups" --seconds 120 \
    >"$work/topups.out" 2>&1 &
poller=$!
granted=0
for (( k = 0; k < topups; k += 3 )); do
    grants=()
    for (( instance = 1; instance <= 3 && k + instance <= topups; ++instance )); do
        ip netns exec "sp-s$instance" "$server_bin" grant --db "$database" --email "$email" --gems 1 --coins 10 \
            >>"$work/grants.log" 2>&1 &
        grants+=($!)
    done
    for pid in "${grants[@]}"; do
        if wait "$pid"; then
            granted=$((granted + 1))
        fi
    done
done
if ! wait "$poller"; then
    failures=$((failures + 1))
fi
echo "top-ups: $granted of $topups grants of 10 coins and 1 gem committed, three at a time from the instances' namespaces"
if (( granted != topups )); then
    echo "scale-out.sh: some grants failed:" >&2
    tail -n 5 "$work/grants.log" >&2
    failures=$((failures + 1))
fi
sed 's/^/  /' "$work/topups.out" | grep -v RESULT || true

if (( failures > 0 )); then
    echo "scale-out.sh: $failures check(s) failed"
    exit 1
fi
echo "scale-out.sh: nothing lost, top-ups exactly once"

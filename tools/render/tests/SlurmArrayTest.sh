#!/usr/bin/env bash
# decorrender as a real Slurm array job: starts a single-node Slurm of its own (munged,
# slurmctld and slurmd on 127.0.0.1, free ports, its own munge key, everything in a temporary
# folder), submits the job script of tools/render/slurm as a 4-task array on a small library,
# waits for it, and checks with --join that the shares hold every design exactly once and
# with --verify that every listed picture is whole. Every daemon it started is stopped when
# it ends, whatever happens.
#
# Usage: SlurmArrayTest.sh DECORRENDER WRITE_SCENE_LIBRARY JOB_SCRIPT
set -uo pipefail
decorrender=$1
write_library=$2
job_script=$3

for tool in munged slurmctld slurmd sbatch sinfo squeue scancel python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "SlurmArrayTest: $tool is not installed (scripts/install-deps.sh installs slurm-wlm and munge)"
        exit 1
    fi
done

dir=$(mktemp -d /tmp/decorrender-slurm.XXXXXX)
daemons=()
stop_all() {
    if [ -n "${SLURM_CONF:-}" ]; then
        timeout 10 scancel --quiet --user="$(id -un)" >/dev/null 2>&1
        for _ in $(seq 50); do
            [ -z "$(timeout 5 squeue -h 2>/dev/null)" ] && break
            sleep 0.2
        done
    fi
    for pid in "${daemons[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${daemons[@]}"; do
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$dir"
}
trap stop_all EXIT
trap 'exit 1' INT TERM

fail() {
    echo "SlurmArrayTest: $*"
    for log in "$dir"/*.log "$dir"/work/*.log; do
        [ -f "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
    done
    exit 1
}

read -r controller_port node_port < <(python3 -c '
import socket
held = [socket.socket() for _ in range(2)]
for s in held:
    s.bind(("127.0.0.1", 0))
print(*(s.getsockname()[1] for s in held))')

mkdir -p "$dir/state" "$dir/spool" "$dir/work" "$dir/designs"
chmod 700 "$dir"
head -c 1024 /dev/urandom >"$dir/munge.key"
chmod 400 "$dir/munge.key"
munged --foreground --force --socket="$dir/munge.socket" --key-file="$dir/munge.key" \
    --pid-file="$dir/munged.pid" --log-file="$dir/munged.log" --seed-file="$dir/munged.seed" \
    >"$dir/munged.out" 2>&1 &
daemons+=($!)

user=$(id -un)
cat >"$dir/slurm.conf" <<CONF
ClusterName=decorrendertest
SlurmctldHost=$(hostname -s)(127.0.0.1)
SlurmctldPort=$controller_port
SlurmdPort=$node_port
SlurmUser=$user
SlurmdUser=$user
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$dir/munge.socket
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
ReturnToService=2
NodeName=decorrender-node NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=render Nodes=decorrender-node Default=YES MaxTime=10 State=UP
CONF
export SLURM_CONF=$dir/slurm.conf

for _ in $(seq 50); do
    [ -S "$dir/munge.socket" ] && break
    sleep 0.1
done
[ -S "$dir/munge.socket" ] || fail "munged did not start"
slurmctld -D -i -f "$SLURM_CONF" >"$dir/slurmctld.out" 2>&1 &
daemons+=($!)
slurmd -D -N decorrender-node -f "$SLURM_CONF" >"$dir/slurmd.out" 2>&1 &
daemons+=($!)

# ctest ends the test at 180 s, too late for this script to stop its daemons: it gives up
# well before.
ready=""
while [ "$SECONDS" -lt 60 ]; do
    state=$(timeout 5 sinfo -h -N -o %T 2>/dev/null)
    if [ "$state" = idle ]; then
        ready=1
        break
    fi
    sleep 0.2
done
[ -n "$ready" ] || fail "the node did not come up (state '${state:-none}')"

"$write_library" "$dir/scene.zrl" || fail "cannot write the library"
PATH="$(cd "$(dirname "$decorrender")" && pwd):$PATH"
export PATH
timeout $((150 - SECONDS)) sbatch --wait --array=1-4 --chdir="$dir/work" --output="$dir/work/task-%a.log" \
    --export=ALL,LIBRARY="$dir/scene.zrl",DESIGNS="$dir/designs",FORMAT=ppm "$job_script" \
    >"$dir/sbatch.out" 2>&1 || fail "the array job failed: $(cat "$dir/sbatch.out")"

joined=$("$decorrender" --join -o "$dir/designs" "$dir/designs" 2>&1) || fail "--join: $joined"
[ "$joined" = "joined 4 shares, 12 pictures, into $dir/designs" ] || fail "--join said: $joined"
verified=$("$decorrender" --verify "$dir/designs" 2>&1) || fail "--verify: $verified"
[ "$verified" = "12 listed pictures, all whole" ] || fail "--verify said: $verified"
for k in 1 2 3 4; do
    [ -f "$dir/designs/index-$k-of-4.csv" ] || fail "no index of share $k"
done
echo "SlurmArrayTest: 4 array tasks rendered 12 designs; joined and verified"

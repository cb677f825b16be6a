#!/bin/bash
# Renders every design of a scene library as a Slurm array job: each task renders the share
# its array index names (--shard auto reads SLURM_ARRAY_TASK_ID, _MIN and _MAX), all into one
# folder, each with its own index-K-of-N.csv and manifest-K-of-N.jsonl.
#
#   LIBRARY=/shared/Kitchen.zrl DESIGNS=/shared/designs sbatch --array=1-16 decorrender-array.sbatch
#
# When every task has ended, check and join the shares:
#
#   decorrender --join -o /shared/designs /shared/designs && decorrender --verify /shared/designs
#
# A task that was stopped, killed or requeued renders only what its manifest does not yet
# list when it runs again (--resume).
#SBATCH --job-name=decorrender
#SBATCH --array=1-4
#SBATCH --cpus-per-task=1
#SBATCH --requeue
set -euo pipefail
: "${LIBRARY:?set LIBRARY to the scene library}"
: "${DESIGNS:?set DESIGNS to the folder the pictures go into}"
exec decorrender "$LIBRARY" --all -o "$DESIGNS" --format "${FORMAT:-jpg}" --shard auto --resume \
    --quiet -j "${SLURM_CPUS_PER_TASK:-1}"

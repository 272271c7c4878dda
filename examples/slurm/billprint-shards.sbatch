#!/bin/bash
# A batch spread over a Slurm job array: task K of the array runs shard K of
# the bill data files in BILLS, so that every file is done by one task.
#
#   sbatch billprint-shards.sbatch BILLS PDFS REPORTS
#
# PDFS gets the PDF files, REPORTS one report per task,
# report-<job>_<task>.jsonl, which a re-run never replaces. Options given to
# sbatch take precedence over the lines below (--cpus-per-task to fit the
# nodes; --array=2 runs task 2 again, on its own shard).
#SBATCH --job-name=billprint
#SBATCH --array=0-3
#SBATCH --cpus-per-task=4
#SBATCH --output=billprint-%A_%a.out
set -eu

# N of --shard K/N, fixed here rather than taken from the array, so that a
# task re-submitted alone keeps its shard. Keep --array at 0-(shards-1).
shards=4
bills=$1 pdfs=$2 reports=$3

exec BillPrintQZMW --batch "field separator," "quote mark is:@" \
    --shard "$SLURM_ARRAY_TASK_ID/$shards" --jobs "$SLURM_CPUS_PER_TASK" \
    --pdf-dir "$pdfs" --report "$reports/report-${SLURM_ARRAY_JOB_ID}_$SLURM_ARRAY_TASK_ID.jsonl" \
    "$bills"

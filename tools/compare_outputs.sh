#!/bin/sh
# Writes every output of the sample jobs and a few more with two builds of
# kestro-cli and lists the files that differ. A change that only reshapes
# code must list none.
# Usage: tools/compare_outputs.sh OLD_CLI NEW_CLI [WORKDIR]
# Needs pdftotext and pdftoppm (Debian: poppler-utils).
set -eu
old=$(realpath "$1"); new=$(realpath "$2"); work=${3:-$(mktemp -d)}
here=$(dirname "$(realpath "$0")")
unset DISPLAY
export QT_QPA_PLATFORM=offscreen

outputs() { # CLI DIR
    cli=$1; dir=$2; db=$dir/jobs.db
    mkdir -p "$dir"
    "$cli" --db "$db" init >/dev/null
    "$cli" --db "$db" export --code 217 --json "$dir/217.json"
    "$cli" --db "$db" export --code 219 --json "$dir/219.json"
    python3 "$here/extra_jobs.py" "$dir/217.json" "$dir/219.json" "$dir"
    for f in cantilever gable concrete-gable; do "$cli" --db "$db" import "$dir/$f.json" >/dev/null; done
    "$cli" --db "$db" generate --type 2 --total 9 --unit-height 3 --left 5 --right 4 --name "Two-bay units" >/dev/null
    codes=$("$cli" --db "$db" list | cut -f1)
    for code in $codes; do
        for a in method exact; do
            o=$dir/$code-$a
            "$cli" --db "$db" calc --code "$code" --analysis $a --force --json "$o.json" --report \
                --pdf "$o.report.pdf" --sheet "$o.sheet.pdf" >"$o.report.txt" 2>"$o.stderr" || echo "exit $?" >>"$o.stderr"
            "$cli" --db "$db" check --code "$code" --analysis $a --json "$o.check.json" >"$o.check.txt" 2>&1 || true
            for p in 1 2 3 4 5 6 7; do
                "$cli" --db "$db" draw --code "$code" --analysis $a --plot $p --json "$o.plot$p.json" \
                    --svg "$o.plot$p.svg" --dxf "$o.plot$p.dxf" --png "$o.plot$p.png" --pdf "$o.plot$p.pdf" \
                    >/dev/null 2>"$o.plot$p.stderr" || echo "exit $?" >>"$o.plot$p.stderr"
            done
        done
    done
    # PDFs carry their time of making and embed fonts in no fixed order:
    # their text and their pages drawn at 50 dpi are compared instead.
    for f in "$dir"/*.pdf; do
        pdftotext -layout "$f" "$f.txt"
        pdftoppm -r 50 -png "$f" "$f.page"
        rm "$f"
    done
}

outputs "$old" "$work/old" &
outputs "$new" "$work/new"
wait
cd "$work"
differing=0
for f in old/*; do
    n=new/${f#old/}
    case $f in *.db) continue ;; esac
    if ! cmp -s "$f" "$n"; then echo "differs: ${f#old/}"; differing=$((differing + 1)); fi
done
echo "$(ls old | wc -l) files compared, $differing differ ($work)"
[ "$differing" -eq 0 ]

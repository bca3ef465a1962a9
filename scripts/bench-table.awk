# scripts/bench's table from its results (round, path, ours, raw, peak KiB, the raw side's peak KiB; raw
# "-": no counterpart, raw peak "-": not known).
# Per path: the medians of the rounds, the smallest and the largest ratio with their spread (the largest less the
# smallest, in per cent of the median), the goal and the largest peak of each side. A path is over its goal when
# its median ratio is. With tiny set, a path with a counterpart and no goal fails the run.
#
# With scale set, the results are the one-agent stages at several sizes (size, round, stage, seconds,
# peak KiB, month: "January", "December" or "-" for the stages before the year; the stage "@bureau" the
# local bureau's peak over its run, "@joint" the most both processes held at once): per stage the median
# seconds of each month at each size and, for every size past the first, the per-payee cost against the
# first size's, over its goal (the path "per payee") when the median is; then the largest peaks of the
# client, of the bureau and of both together.

# The goals come first, from the README's table between its goal markers: the largest ratio a path may
# have, by the start of its name (the first that matches).
BEGIN { FS = "\t" }

FNR == NR {
    if ($0 ~ /^<!-- goals/)
        inGoals = 1
    else if ($0 ~ /^<!-- end of goals/)
        inGoals = 0
    else if (inGoals && $0 ~ /^\| [^|]+ \| [0-9.]+ \|$/) {
        split($0, cell, "|")
        gsub(/^ +| +$/, "", cell[2])
        gsub(/^ +| +$/, "", cell[3])
        prefix[++goals] = cell[2]
        limit[goals] = cell[3] + 0
    }
    next
}

function goal(path,    i) {
    for (i = 1; i <= goals; i++)
        if (index(path, prefix[i]) == 1)
            return limit[i]
    return ""
}

function median(list,    a, i, j, t, k) {
    k = split(list, a, " ")
    for (i = 2; i <= k; i++)
        for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; j--) {
            t = a[j]; a[j] = a[j - 1]; a[j - 1] = t
        }
    return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
}

# Seconds to three decimals, or three digits when smaller than that.
function seconds(v) {
    return v >= 0.001 || v == 0 ? sprintf("%.3f", v) : sprintf("%.3g", v)
}

function smallest(list,    a, i, k, m) {
    k = split(list, a, " ")
    m = a[1]
    for (i = 2; i <= k; i++)
        if (a[i] + 0 < m + 0)
            m = a[i]
    return m
}

function largest(list,    a, i, k, m) {
    k = split(list, a, " ")
    m = a[1]
    for (i = 2; i <= k; i++)
        if (a[i] + 0 > m + 0)
            m = a[i]
    return m
}

scale {
    if (!($1 in sized)) {
        sized[$1] = 1
        size[++sizes] = $1
    }
    if ($3 == "@bureau" || $3 == "@joint") {
        if ($5 + 0 > sidePeak[$3, $1])
            sidePeak[$3, $1] = $5 + 0
        next
    }
    # A stage first seen in a later month (December's fetch) stands after the stage before it there.
    run = $1 SUBSEP $2
    if (!($3 in seen)) {
        seen[$3] = 1
        at = paths + 1
        if (run in previous)
            for (i = 1; i <= paths; i++)
                if (order[i] == previous[run])
                    at = i + 1
        for (i = ++paths; i > at; i--)
            order[i] = order[i - 1]
        order[at] = $3
    }
    previous[run] = $3
    # The stages before the year stand in the first month's column.
    month = $6 == "" || $6 == "-" ? "" : $6
    if (month != "" && !(month in monthSeen)) {
        monthSeen[month] = 1
        monthOf[++months] = month
    }
    times[$3, $1, month] = times[$3, $1, month] " " $4
    if ($5 + 0 > peak[$1])
        peak[$1] = $5 + 0
    next
}

{
    path = $2
    if (!(path in seen)) {
        seen[path] = 1
        order[++paths] = path
    }
    ours[path] = ours[path] " " $3
    if ($4 != "-" && $4 + 0 > 0) {
        raws[path] = raws[path] " " $4
        ratios[path] = ratios[path] " " ($3 / $4)
    }
    if ($5 + 0 > peak[path])
        peak[path] = $5 + 0
    if ($6 != "" && $6 != "-" && $6 + 0 > rawPeak[path])
        rawPeak[path] = $6 + 0
}

# The median seconds of a stage at a size in a month's column, or "" when it has none there.
function stageTime(p, n, m) {
    if ((p, n, m) in times)
        return median(times[p, n, m])
    if (m == monthOf[1] && (p, n, "") in times)
        return median(times[p, n, ""])
    return ""
}

function peakLine(name, key,    j, line) {
    line = sprintf("%-44s", name)
    for (j = 1; j <= sizes; j++)
        line = line sprintf(" %21s", (key, size[j]) in sidePeak ? sprintf("%.1f", sidePeak[key, size[j]] / 1024) : "-")
    print line
}

function scaleTable(    i, j, k, p, t, line, base, cost, limitOf) {
    limitOf = goal("per payee")
    if (months == 0)
        monthOf[++months] = ""
    line = sprintf("%-44s", "stage")
    for (j = 1; j <= sizes; j++)
        for (k = 1; k <= months; k++)
            line = line sprintf(" %21s", size[j] (monthOf[k] == "" ? "" : " " monthOf[k]) " (s)")
    for (j = 2; j <= sizes; j++)
        for (k = 1; k <= months; k++)
            line = line sprintf(" %21s", "per payee" (monthOf[k] == "" ? "" : " " monthOf[k]))
    print line "  goal " limitOf
    for (i = 1; i <= paths; i++) {
        p = order[i]
        line = sprintf("%-44s", p)
        for (j = 1; j <= sizes; j++)
            for (k = 1; k <= months; k++) {
                t = stageTime(p, size[j], monthOf[k])
                line = line sprintf(" %21s", t == "" ? "-" : seconds(t))
            }
        for (j = 2; j <= sizes; j++)
            for (k = 1; k <= months; k++) {
                base = stageTime(p, size[1], monthOf[k])
                t = stageTime(p, size[j], monthOf[k])
                cost = base != "" && base > 0 && t != "" ? t / size[j] / (base / size[1]) : 0
                line = line sprintf(" %21s", cost > 0 ? sprintf("%.2f", cost) : "-")
                if (cost > limitOf + 0 && limitOf != "")
                    line = line " OVER"
            }
        print line
    }
    line = sprintf("%-44s", "peak of the client (MiB)")
    for (j = 1; j <= sizes; j++)
        line = line sprintf(" %21.1f", peak[size[j]] / 1024)
    print line
    peakLine("peak of the local bureau, its stop too (MiB)", "@bureau")
    peakLine("most of both at the same moment (MiB)", "@joint")
}

END {
    if (scale) {
        scaleTable()
        exit 0
    }
    printf "%-58s %10s %10s %7s %7s %7s %7s %5s %5s %11s %11s\n", "path", "ours (s)", "raw (s)", "ratio", "min",
        "max", "spread", "goal", "", "peak (MiB)", "raw (MiB)"
    failed = 0
    for (i = 1; i <= paths; i++) {
        p = order[i]
        limitOf = goal(p)
        raw = p in raws ? seconds(median(raws[p])) : "-"
        ratio = p in ratios ? sprintf("%.2f", median(ratios[p])) : ""
        low = p in ratios ? sprintf("%.2f", smallest(ratios[p])) : ""
        high = p in ratios ? sprintf("%.2f", largest(ratios[p])) : ""
        # How far the rounds lie apart, against their median: a row that swings shows it here.
        spread = ""
        if (p in ratios && median(ratios[p]) > 0)
            spread = sprintf("%.0f%%", 100 * (high - low) / median(ratios[p]))
        verdict = tiny || ratio == "" || limitOf == "" ? "" : (ratio + 0 <= limitOf ? "ok" : "OVER")
        printf "%-58s %10s %10s %7s %7s %7s %7s %5s %5s %11.1f %11s\n", p, seconds(median(ours[p])), raw, ratio,
            low, high, spread, ratio == "" ? "" : limitOf,
            verdict, peak[p] / 1024, p in rawPeak ? sprintf("%.1f", rawPeak[p] / 1024) : "-"
        if (tiny && ratio != "" && limitOf == "") {
            print "scripts/bench: no goal for \"" p "\"" > "/dev/stderr"
            failed = 1
        }
    }
    exit failed
}

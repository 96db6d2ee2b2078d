#!/bin/sh
# review_tool schedule on the reference histories (tests/fixtures/review, made by
# scripts/review/fsrs_vectors.js) and on lines it must refuse.
# Usage: review_tool_test.sh <review_tool> <fixtures folder>
set -u
tool=$1
fixtures=$2
status=0

if ! "$tool" schedule < "$fixtures/schedule_in.csv" | diff -u "$fixtures/schedule_out.csv" -; then
    echo "FAIL: schedule differs from the reference" >&2
    status=1
fi

# A header line is skipped; CRLF line ends are read.
got=$(printf 'card,time,rating\r\nw1,2027-01-04T09:00:00Z,3\r\n' | "$tool" schedule)
if [ "$got" != "w1,2027-01-04T09:00:00Z,3,2.3065,2.1181,3" ]; then
    echo "FAIL: header or CRLF: $got" >&2
    status=1
fi

for bad in 'w1,2027-01-04T09:00:00Z,5' 'w1,2027-01-04,3' 'w1,2027-01-04T09:00:00Z' ',2027-01-04T09:00:00Z,3' \
           'w1,2027-01-05T09:00:00Z,3
w1,2027-01-04T09:00:00Z,3'; do
    if printf '%s\n' "$bad" | "$tool" schedule > /dev/null 2>&1; then
        echo "FAIL: accepted: $bad" >&2
        status=1
    fi
done
if "$tool" > /dev/null 2>&1; then
    echo "FAIL: no command accepted" >&2
    status=1
fi
exit $status

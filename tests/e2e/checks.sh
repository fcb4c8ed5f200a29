# Shared by the end-to-end scripts: counted checks and polling with a deadline.
PASSED=0 FAILED=0

# check DESCRIPTION COMMAND...
check() {
    local what="$1"
    shift
    if "$@"; then echo "ok   - $what"; PASSED=$((PASSED + 1)); else echo "FAIL - $what"; FAILED=$((FAILED + 1)); fi
}

# wait_for SECONDS COMMAND...: true once the command succeeds within the time.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.2
    done
}

# finish: the closing line and the exit status.
finish() {
    echo "$PASSED passed, $FAILED failed"
    [ "$FAILED" -eq 0 ]
}
